// Turning LineDefs round and cutting them in two.
#include <vector>

#include "level/level.h"
#include "objects/objects.h"
#include "objects/operations.h"
#include "ui/input.h"

void ReverseLineDefs(SelectionList list, int16_t withVertices)
{
    for (SelectionNode *node = list; node != nullptr; node = node->next)
    {
        LineDef &lineDef = LineDefs[node->objNum];
        if (withVertices)
            std::swap(lineDef.start, lineDef.end);
        std::swap(lineDef.sideDef1, lineDef.sideDef2);
    }
    LevelChanged = 1;
    GeometryChanged = 1;
}

void SplitLineDef(int16_t n, int16_t vertex)
{
    AddObject(ObjLineDefs, n);
    int16_t copy = static_cast<int16_t>(LineDefCount - 1);
    LineDefs[n].end = vertex;
    LineDefs[copy].start = vertex;
    if (LineDefs[n].sideDef1 >= 0)
    {
        AddObject(ObjSideDefs, LineDefs[n].sideDef1);
        LineDefs[copy].sideDef1 = static_cast<int16_t>(SideDefCount - 1);
    }
    if (LineDefs[n].sideDef2 >= 0)
    {
        AddObject(ObjSideDefs, LineDefs[n].sideDef2);
        LineDefs[copy].sideDef2 = static_cast<int16_t>(SideDefCount - 1);
    }
    LevelChanged = 1;
    GeometryChanged = 1;
}

namespace
{
// A LineDef shorter than 2 units has no point between its ends to split it at.
bool TooShortToHalve(int16_t n)
{
    const Vertex &start = Vertexes[LineDefs[n].start], &end = Vertexes[LineDefs[n].end];
    int32_t dx = end.x - start.x, dy = end.y - start.y;
    return dx * dx + dy * dy < 4;
}

// The SideDefs a LineDef has.
int32_t SidesOf(int16_t n)
{
    return (LineDefs[n].sideDef1 >= 0) + (LineDefs[n].sideDef2 >= 0);
}

// Adds the vertex that halves LineDef n: at its middle snapped to the 8-unit grid, or at
// the middle itself when the grid point is one of the LineDef's ends (a half of no length
// would be a partition without a direction for the node builder).
void AddMiddleVertex(int16_t n)
{
    const Vertex start = Vertexes[LineDefs[n].start], end = Vertexes[LineDefs[n].end];
    auto middleX = static_cast<int16_t>((start.x + end.x) / 2);
    auto middleY = static_cast<int16_t>((start.y + end.y) / 2);
    int16_t gridX = static_cast<int16_t>(middleX & -8), gridY = static_cast<int16_t>(middleY & -8);
    bool onAnEnd = (gridX == start.x && gridY == start.y) || (gridX == end.x && gridY == end.y);
    if (!onAnEnd)
    {
        AddObject(ObjVertexes, -1, middleX, middleY);
        return;
    }
    AddObject(ObjVertexes, ExactPosition, middleX, middleY);
    WidenLevelBounds(middleX, middleY);
}
}  // namespace

// LineDefs too short to halve are skipped with a beep. When the level cannot take the new
// records of the whole list, it beeps and halves none.
void HalveLineDefs(SelectionList list)
{
    int32_t halves = 0, sides = 0;
    for (SelectionNode *node = list; node != nullptr; node = node->next)
        if (!TooShortToHalve(node->objNum))
        {
            halves++;
            sides += SidesOf(node->objNum);
        }
    if (!RoomForObjects(halves, halves, sides, 0))
    {
        Beep();
        return;
    }
    for (SelectionNode *node = list; node != nullptr; node = node->next)
    {
        if (TooShortToHalve(node->objNum))
        {
            Beep();
            continue;
        }
        AddMiddleVertex(node->objNum);
        SplitLineDef(node->objNum, static_cast<int16_t>(VertexCount - 1));
    }
}
