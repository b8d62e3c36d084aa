// Drawing with the pointer, below the editor: where a click of the drawing lands, whether
// the next side of a path may go there, and building a closed path into the level with
// its LineDefs, SideDefs and Sectors.
#pragma once

#include <cstdint>
#include <vector>

// A corner of a drawn path, in map units.
struct DrawCorner
{
    int16_t x, y;
};

// What a click of the drawing lands on: an existing vertex, a point of an existing LineDef
// (which the corner will split), or open map.
enum DrawTargetKind : int16_t
{
    TargetFree,
    TargetVertex,
    TargetLineDef,
};

struct DrawTarget
{
    int16_t kind;
    int16_t number;  // the vertex or LineDef, -1 for open map
    int16_t x, y;    // where the corner goes
};

// Where a click at the map point (x, y) puts a corner: onto the nearest vertex within
// `reach` map units, else onto the nearest LineDef within `reach` (at the grid point
// (gridX, gridY) moved onto it when that stays on the LineDef), else at the grid point.
DrawTarget FindDrawTarget(int32_t x, int32_t y, int16_t gridX, int16_t gridY, double reach);

// Whether the side from the path's last corner to `next` may be drawn: it has a length,
// and it neither crosses nor runs along a side drawn before, nor ends on a corner before
// (only a closing side may end on the first corner).
bool PathSideAllowed(const std::vector<DrawCorner> &corners, DrawCorner next, bool closing);

// Whether a path (closed from its last corner to its first with `loop`) meets the level:
// a corner on a vertex or a LineDef, or a side crossing a LineDef or passing a vertex.
bool PathMeetsLevel(const std::vector<DrawCorner> &corners, bool loop);

// Builds a closed path into the level: a loop of corners (the last joins the first), or a
// path from wall to wall (loop false: its ends lie on vertices or LineDefs of the level).
// Crossings split both LineDefs, corners on LineDefs split them, a side along an existing
// LineDef takes that LineDef, and every region the path closes gets its Sector: a new one
// in empty space, a copy of the Sector it was drawn in, or the old Sector kept. The new
// LineDefs along the path are appended to `made`. A path that closes nothing, or that the
// level has no room for, beeps with a notice and leaves the level exactly as it was.
bool BuildDrawnPath(const std::vector<DrawCorner> &corners, bool loop, std::vector<int16_t> *made);
