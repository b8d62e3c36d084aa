#include "startup/startup.h"

int RunZem(int, char **)
{
    return 0;
}
