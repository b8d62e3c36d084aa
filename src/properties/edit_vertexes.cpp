// The Vertex menu: the position, which moves every listed vertex by the same amount.
#include <algorithm>

#include "properties/edit_kinds.h"
#include "ui/dialogs.h"

namespace
{

// Vertices may go at least this far from the origin, whatever the level's bounds.
constexpr int16_t VertexReach = 10000;

void ChangeVertexPosition(int16_t x, int16_t y, SelectionList list, bool vertical)
{
    // The lower bound is whichever is further out: the level's bound or -10000. For example,
    // LevelMinX -3000 gives -10000, and -12000 gives -12000. The cast is needed because negating
    // the int16_t promotes it to int, and std::min needs both arguments of the same type.
    int16_t min = std::min(vertical ? LevelMinY : LevelMinX, static_cast<int16_t>(-VertexReach));
    // The same rule applies to the upper bound, using the larger of the level's bound and 10000.
    int16_t max = std::max(vertical ? LevelMaxY : LevelMaxX, VertexReach);
    const Vertex &head = Vertexes[list->objNum];
    int16_t value = AskInteger(x, y, min, max, vertical ? head.y : head.x);
    if (value == CancelledInteger)
        return;
    // ShiftAll's result decides whether the geometry is marked as changed. A zero result leaves
    // GeometryChanged untouched.
    int16_t moved = vertical ? ShiftAll(list, value, [](int16_t n) -> int16_t & { return Vertexes[n].y; })
                             : ShiftAll(list, value, [](int16_t n) -> int16_t & { return Vertexes[n].x; });
    if (moved)
        GeometryChanged = 1;
}

}  // namespace

void EditVertexProperties(int16_t x, int16_t y, SelectionList list)
{
    const Vertex &head = Vertexes[list->objNum];
    // Both lines show the head vertex's coordinates.
    std::vector<std::string> lines = {MenuLine("Change X position (Current: %d)", head.x),
                                      MenuLine("Change Y position (Current: %d)", head.y)};
    switch (ShowMenuLines(x, y, MenuLine("Edit Vertex #%d", list->objNum), lines))
    {
    case 1:
        ChangeVertexPosition(static_cast<int16_t>(x + 42), static_cast<int16_t>(y + 34), list, false);
        break;
    case 2:
        ChangeVertexPosition(static_cast<int16_t>(x + 42), static_cast<int16_t>(y + 44), list, true);
        break;
    default:
        break;
    }
}
