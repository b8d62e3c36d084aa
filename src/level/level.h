// The level being edited: five global arrays of plain records whose layouts are those of
// the level's lumps, their counts, the level bounds and the two change flags. Every part of
// the editor indexes these arrays directly and keeps each count equal to its array's length.
#pragma once

#include <cstdint>

#include "wad/wad.h"

// "THINGS", 10 bytes.
struct Thing
{
    int16_t x, y;   // map position
    int16_t angle;  // facing, in degrees
    int16_t type;   // thing type number
    int16_t flags;  // skill levels and game modes
};

// "LINEDEFS", 14 bytes.
struct LineDef
{
    int16_t start, end;  // Vertex numbers
    int16_t flags;
    int16_t type;        // special type
    int16_t tag;         // sector tag it acts on
    int16_t sideDef1;    // right-hand SideDef, -1 for none
    int16_t sideDef2;    // left-hand SideDef, -1 for none
};

// "SIDEDEFS", 30 bytes.
struct SideDef
{
    int16_t xOffset, yOffset;
    char upperTexture[8];
    char lowerTexture[8];
    char normalTexture[8];
    int16_t sector;  // the Sector this side faces
};

// "VERTEXES", 4 bytes.
struct Vertex
{
    int16_t x, y;
};

// "SECTORS", 26 bytes.
struct Sector
{
    int16_t floorHeight, ceilingHeight;
    char floorTexture[8];
    char ceilingTexture[8];
    int16_t light;
    int16_t special;  // sector type number
    int16_t tag;
};

constexpr int ThingSize = 10;
constexpr int LineDefSize = 14;
constexpr int SideDefSize = 30;
constexpr int VertexSize = 4;
constexpr int SectorSize = 26;
static_assert(sizeof(Thing) == ThingSize && sizeof(LineDef) == LineDefSize &&
                  sizeof(SideDef) == SideDefSize && sizeof(Vertex) == VertexSize &&
                  sizeof(Sector) == SectorSize,
              "level records have the sizes of their lump records");

// The kinds of level objects, numbered as the level's lumps follow its marker.
enum ObjectKind : int16_t
{
    ObjThings = 1,
    ObjLineDefs = 2,
    ObjSideDefs = 3,
    ObjVertexes = 4,
    ObjSegs = 5,
    ObjSSectors = 6,
    ObjNodes = 7,
    ObjSectors = 8,
    ObjReject = 9,
    ObjBlockmap = 10,
};

// Arrays allocated with malloc/realloc, one record at a time; an empty array is nullptr.
extern Thing *Things;
extern int16_t ThingCount;
extern LineDef *LineDefs;
extern int16_t LineDefCount;
extern SideDef *SideDefs;
extern int16_t SideDefCount;
extern Vertex *Vertexes;
extern int16_t VertexCount;
extern Sector *Sectors;
extern int16_t SectorCount;

// The master entry of the level's marker ("E%dM%d"); nullptr outside the editor.
extern MasterDirEntry *LevelDirEntry;

// Extremes of the vertex coordinates; see ResetLevelBounds.
extern int16_t LevelMinX, LevelMaxX, LevelMinY, LevelMaxY;

// The level differs from what was last saved.
extern int16_t LevelChanged;
// The geometry changed since the last save, so the BSP data must be rebuilt.
extern int16_t GeometryChanged;

// Sets the bounds to their start values before a scan: minima 32767, maxima -32767.
void ResetLevelBounds();
// Widens the bounds to include one point.
void WidenLevelBounds(int16_t x, int16_t y);
// Recomputes the bounds from every vertex; with no vertices they keep their start values.
void ComputeLevelBounds();
