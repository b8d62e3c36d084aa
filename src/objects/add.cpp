#include <cstdlib>
#include <cstring>

#include "level/level.h"
#include "objects/objects.h"
#include "startup/errors.h"
#include "startup/options.h"
#include "ui/input.h"

// A count is a signed 16-bit number, so no kind holds more objects than this.
constexpr int16_t MaxObjectCount = 32767;

// Grows an array by one record: a fresh allocation when it was empty.
template <typename Record>
static Record *GrowByOne(Record *array, int16_t count)
{
    void *grown = array == nullptr ? malloc(sizeof(Record))
                                   : realloc(array, sizeof(Record) * (count + 1));
    if (grown == nullptr)
        FatalError("not enough memory for %d level objects", count + 1);
    return static_cast<Record *>(grown);
}

// The count of an editable kind, or nullptr for another kind.
static const int16_t *CountOf(int16_t kind)
{
    switch (kind)
    {
    case ObjThings:
        return &ThingCount;
    case ObjVertexes:
        return &VertexCount;
    case ObjLineDefs:
        return &LineDefCount;
    case ObjSideDefs:
        return &SideDefCount;
    case ObjSectors:
        return &SectorCount;
    default:
        return nullptr;
    }
}

bool RoomForObjects(int32_t vertexes, int32_t lineDefs, int32_t sideDefs, int32_t sectors)
{
    return VertexCount + vertexes <= MaxObjectCount && LineDefCount + lineDefs <= MaxObjectCount &&
           SideDefCount + sideDefs <= MaxObjectCount && SectorCount + sectors <= MaxObjectCount;
}

void SetName8(char field[8], const char *text)
{
    size_t length = strnlen(text, 8);
    memset(field, 0, 8);
    memcpy(field, text, length);
}

// A kind that already holds as many objects as its count can number gets a beep and
// nothing more, like a kind that cannot be added. A new LineDef, SideDef or Sector, or a
// vertex on the grid, sets GeometryChanged: the saved BLOCKMAP must list the LineDef and
// the REJECT table grows with the Sectors, so the old BSP data no longer fits the level.
void AddObject(int16_t kind, int16_t copyFrom, int16_t x, int16_t y)
{
    LevelChanged = 1;
    const int16_t *count = CountOf(kind);
    if (count != nullptr && *count == MaxObjectCount)
    {
        Beep();
        return;
    }
    switch (kind)
    {
    case ObjThings:
    {
        Things = GrowByOne(Things, ThingCount);
        Thing &thing = Things[ThingCount];
        thing.x = x;
        thing.y = y;
        if (copyFrom >= 0)
        {
            thing.type = Things[copyFrom].type;
            thing.angle = Things[copyFrom].angle;
            thing.flags = Things[copyFrom].flags;
        }
        else
        {
            thing.type = 3004;
            thing.angle = 0;
            thing.flags = 7;  // present at every skill level
        }
        ThingCount++;
        break;
    }
    case ObjVertexes:
    {
        Vertexes = GrowByOne(Vertexes, VertexCount);
        Vertex &vertex = Vertexes[VertexCount];
        if (copyFrom == ExactPosition)
        {
            vertex.x = x;
            vertex.y = y;
        }
        else
        {
            // New vertices sit on the 8-unit grid, at or below the point.
            vertex.x = static_cast<int16_t>(x & -8);
            vertex.y = static_cast<int16_t>(y & -8);
            WidenLevelBounds(vertex.x, vertex.y);
            GeometryChanged = 1;
        }
        VertexCount++;
        break;
    }
    case ObjLineDefs:
    {
        LineDefs = GrowByOne(LineDefs, LineDefCount);
        LineDef &lineDef = LineDefs[LineDefCount];
        if (copyFrom >= 0)
        {
            lineDef.start = LineDefs[copyFrom].start;
            lineDef.end = LineDefs[copyFrom].end;
            lineDef.flags = LineDefs[copyFrom].flags;
            lineDef.type = LineDefs[copyFrom].type;
            lineDef.tag = LineDefs[copyFrom].tag;
        }
        else
        {
            lineDef.start = 0;
            lineDef.end = static_cast<int16_t>(VertexCount - 1);
            lineDef.flags = 1;  // impassible
            lineDef.type = 0;
            lineDef.tag = 0;
        }
        lineDef.sideDef1 = -1;
        lineDef.sideDef2 = -1;
        LineDefCount++;
        GeometryChanged = 1;
        break;
    }
    case ObjSideDefs:
    {
        SideDefs = GrowByOne(SideDefs, SideDefCount);
        SideDef &sideDef = SideDefs[SideDefCount];
        if (copyFrom >= 0)
            sideDef = SideDefs[copyFrom];
        else
        {
            sideDef.xOffset = 0;
            sideDef.yOffset = 0;
            SetName8(sideDef.upperTexture, "-");
            SetName8(sideDef.lowerTexture, "-");
            SetName8(sideDef.normalTexture, DefaultWallTexture);
            sideDef.sector = static_cast<int16_t>(SectorCount - 1);
        }
        SideDefCount++;
        GeometryChanged = 1;
        break;
    }
    case ObjSectors:
    {
        Sectors = GrowByOne(Sectors, SectorCount);
        Sector &sector = Sectors[SectorCount];
        if (copyFrom >= 0)
            sector = Sectors[copyFrom];
        else
        {
            sector.floorHeight = DefaultFloorHeight;
            sector.ceilingHeight = DefaultCeilingHeight;
            SetName8(sector.floorTexture, DefaultFloorTexture);
            SetName8(sector.ceilingTexture, DefaultCeilingTexture);
            sector.light = 255;
            sector.special = 0;
            sector.tag = 0;
        }
        SectorCount++;
        GeometryChanged = 1;
        break;
    }
    default:
        Beep();
        break;
    }
}
