// The one way an operation on the level says no: a beep and a notice, the level unchanged.
#include "objects/operations.h"
#include "ui/dialogs.h"
#include "ui/input.h"

void RefuseWithNotice(const char *line1, const char *line2)
{
    Beep();
    ShowNotice(-1, -1, line1, line2);
}
