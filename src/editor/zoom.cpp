// Zooming about the pointer: the map point under the pointer stays where it is.
#include "editor/commands.h"
#include "editor/view.h"
#include "platform/int16.h"
#include "ui/graphics.h"

namespace
{
// The map units between the screen's centre and the pointer at a scale, one axis.
int32_t UnitsToPointer(int32_t pixels, float scale)
{
    return TruncToInt32(pixels / static_cast<double>(scale));
}
}  // namespace

void ZoomAboutPointer(EditorLoop *loop, float newScale)
{
    int32_t dx = PointerX - ScreenCenterX, dy = ScreenCenterY - PointerY;
    ViewOriginX = Clamp16(int64_t{ViewOriginX} + UnitsToPointer(dx, ViewScale));
    ViewOriginY = Clamp16(int64_t{ViewOriginY} + UnitsToPointer(dy, ViewScale));
    ViewScale = newScale;
    ViewOriginX = Clamp16(int64_t{ViewOriginX} - UnitsToPointer(dx, ViewScale));
    ViewOriginY = Clamp16(int64_t{ViewOriginY} - UnitsToPointer(dy, ViewScale));
    loop->RedrawNeeded = 1;
}
