// Dragging: the selection follows the pointer by the displacement from a reference point,
// which each step moves along. All sums are 16-bit, as the level's numbers are.
#include <vector>

#include "level/level.h"
#include "objects/objects.h"
#include "platform/int16.h"

namespace
{
// Where the last drag step ended; the next step moves by the distance from here.
struct
{
    int16_t x, y;
} MoveReference = {0, 0};

// Adds a listed vertex to a list of vertices, once.
void GatherVertex(SelectionList *vertexes, std::vector<char> &gathered, int16_t vertex)
{
    if (gathered[static_cast<size_t>(vertex)])
        return;
    gathered[static_cast<size_t>(vertex)] = 1;
    SelectObject(vertexes, vertex);
}

bool Faces(const LineDef &lineDef, const std::vector<char> &listedSectors)
{
    for (int16_t sideDef : {lineDef.sideDef1, lineDef.sideDef2})
        if (sideDef >= 0)
        {
            int16_t sector = SideDefs[sideDef].sector;
            if (sector >= 0 && sector < SectorCount && listedSectors[static_cast<size_t>(sector)])
                return true;
        }
    return false;
}
}  // namespace

// The level bounds stay as they are: a move does not widen them.
int16_t MoveObjectsTo(int16_t kind, SelectionList list, int16_t x, int16_t y, int16_t grid)
{
    if (grid > 0)
    {
        x = Wrap16((x + grid / 2) & -grid);
        y = Wrap16((y + grid / 2) & -grid);
    }
    if (list == nullptr)
    {
        MoveReference = {x, y};
        return 1;
    }
    int16_t dx = Wrap16(x - MoveReference.x), dy = Wrap16(y - MoveReference.y);
    if (dx == 0 && dy == 0)
        return 0;

    switch (kind)
    {
    case ObjThings:
        for (SelectionNode *node = list; node != nullptr; node = node->next)
        {
            Thing &thing = Things[node->objNum];
            thing.x = Wrap16(thing.x + dx);
            thing.y = Wrap16(thing.y + dy);
        }
        MoveReference = {x, y};
        LevelChanged = 1;
        break;
    case ObjVertexes:
        for (SelectionNode *node = list; node != nullptr; node = node->next)
        {
            Vertex &vertex = Vertexes[node->objNum];
            vertex.x = Wrap16(vertex.x + dx);
            vertex.y = Wrap16(vertex.y + dy);
        }
        MoveReference = {x, y};
        LevelChanged = 1;
        GeometryChanged = 1;
        break;
    case ObjLineDefs:
    case ObjSectors:
    {
        // Each vertex moves once, however many of the moved LineDefs end at it.
        SelectionList vertexes = nullptr;
        std::vector<char> gathered(static_cast<size_t>(VertexCount), 0);
        if (kind == ObjLineDefs)
            for (SelectionNode *node = list; node != nullptr; node = node->next)
            {
                GatherVertex(&vertexes, gathered, LineDefs[node->objNum].start);
                GatherVertex(&vertexes, gathered, LineDefs[node->objNum].end);
            }
        else
        {
            std::vector<char> listedSectors(static_cast<size_t>(SectorCount), 0);
            for (SelectionNode *node = list; node != nullptr; node = node->next)
                listedSectors[static_cast<size_t>(node->objNum)] = 1;
            for (int16_t i = 0; i < LineDefCount; i++)
                if (Faces(LineDefs[i], listedSectors))
                {
                    GatherVertex(&vertexes, gathered, LineDefs[i].start);
                    GatherVertex(&vertexes, gathered, LineDefs[i].end);
                }
        }
        MoveObjectsTo(ObjVertexes, vertexes, x, y, grid);
        ForgetSelection(&vertexes);
        break;
    }
    default:
        break;
    }
    return 1;
}
