#include "editor/pointer.h"

#include "editor/view.h"
#include "ui/graphics.h"
#include "ui/input.h"

namespace
{
// The figure on the screen: its position, shape and the scale that sized the ruler.
struct DrawnPointer
{
    bool drawn = false;
    int16_t x = 0, y = 0;
    int16_t ruler = 0;
    float scale = 1.0f;
};
DrawnPointer Drawn;

// Draws the pointer figure with the mouse pointer hidden meanwhile.
void XorPointer(int16_t ruler)
{
    if (MousePresent)
        HideMousePointer();
    DrawPointer(ruler);
    if (MousePresent)
        ShowMousePointer();
}
}  // namespace

void DrawOwnPointer(int16_t ruler)
{
    if (Drawn.drawn)
        return;
    XorPointer(ruler);
    Drawn = {true, PointerX, PointerY, ruler, ViewScale};
}

void MoveOwnPointer(int16_t ruler)
{
    if (Drawn.drawn && Drawn.x == PointerX && Drawn.y == PointerY && Drawn.ruler == ruler &&
        (ruler == 0 || Drawn.scale == ViewScale))
        return;
    EraseOwnPointer();
    DrawOwnPointer(ruler);
}

void EraseOwnPointer()
{
    if (!Drawn.drawn)
        return;
    int16_t x = PointerX, y = PointerY;
    float scale = ViewScale;
    PointerX = Drawn.x;
    PointerY = Drawn.y;
    ViewScale = Drawn.scale;
    XorPointer(Drawn.ruler);
    PointerX = x;
    PointerY = y;
    ViewScale = scale;
    Drawn.drawn = false;
}

void ForgetOwnPointer()
{
    Drawn.drawn = false;
}

bool OwnPointerDrawn()
{
    return Drawn.drawn;
}
