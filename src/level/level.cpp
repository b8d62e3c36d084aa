/*
 * Holds the edited level as global arrays with their counts, bounds and change flags;
 * ComputeLevelBounds resets the bounds and then widens them with each vertex in turn.
 */
#include "level/level.h"

Thing *Things = nullptr;
int16_t ThingCount = 0;
LineDef *LineDefs = nullptr;
int16_t LineDefCount = 0;
SideDef *SideDefs = nullptr;
int16_t SideDefCount = 0;
Vertex *Vertexes = nullptr;
int16_t VertexCount = 0;
Sector *Sectors = nullptr;
int16_t SectorCount = 0;

MasterDirEntry *LevelDirEntry = nullptr;

int16_t LevelMinX = 32767, LevelMaxX = -32767, LevelMinY = 32767, LevelMaxY = -32767;

int16_t LevelChanged = 0;
int16_t GeometryChanged = 0;

void ResetLevelBounds()
{
    LevelMinX = 32767;
    LevelMinY = 32767;
    LevelMaxX = -32767;
    LevelMaxY = -32767;
}

void WidenLevelBounds(int16_t x, int16_t y)
{
    // Both tests run, without else, so the first point after a reset sets minimum and maximum
    // alike.
    if (x < LevelMinX)
        LevelMinX = x;
    if (x > LevelMaxX)
        LevelMaxX = x;
    if (y < LevelMinY)
        LevelMinY = y;
    if (y > LevelMaxY)
        LevelMaxY = y;
}

void ComputeLevelBounds()
{
    ResetLevelBounds();
    for (int n = 0; n < VertexCount; n++)
        WidenLevelBounds(Vertexes[n].x, Vertexes[n].y);
}
