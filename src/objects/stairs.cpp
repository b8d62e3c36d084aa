// Stairs: a straight run of rectangular step Sectors going north from a map point. The run
// is a ladder of vertices, a west column and an east column with one row per step edge;
// each step is one Sector, and each pair of neighbouring steps shares one two-sided
// LineDef, so a player walks up the run without a wall between the steps.
//
// Each floor is the one before plus the rise; every ceiling stands at the highest floor
// plus the usual room height (the default ceiling height less the default floor height),
// so that nowhere on the run is the ceiling lower than that above a floor. In empty space
// the run's outline is a one-sided wall round it; inside a Sector the outline is two-sided,
// the steps on its right and that Sector on its left, so the room still closes round them.
//
// Every corner and height is computed in 32 bits and checked before anything is added, and
// the level's room for all the records is asked first: a refused run leaves the level as
// it was.
#include <cstdint>
#include <vector>

#include "level/level.h"
#include "objects/editor_menus.h"
#include "objects/objects.h"
#include "startup/options.h"
#include "ui/input.h"

namespace
{
// LineDef flags of the run: the outline in empty space blocks, the others are two-sided.
constexpr int16_t ImpassableFlag = 1;
constexpr int16_t TwoSidedFlag = 4;

// A new SideDef of a two-sided LineDef, facing `sector`: the lower texture shows where the
// floor steps, the upper where the ceiling does, the middle is left empty.
int16_t AddStepSide(int16_t sector)
{
    AddObject(ObjSideDefs, -1);
    SideDef &side = SideDefs[SideDefCount - 1];
    SetName8(side.upperTexture, DefaultUpperTexture);
    SetName8(side.lowerTexture, DefaultLowerTexture);
    SetName8(side.normalTexture, "-");
    side.sector = sector;
    return static_cast<int16_t>(SideDefCount - 1);
}

// A new wall SideDef facing `sector`, with the default textures of a new object.
int16_t AddWallSide(int16_t sector)
{
    AddObject(ObjSideDefs, -1);
    SideDefs[SideDefCount - 1].sector = sector;
    return static_cast<int16_t>(SideDefCount - 1);
}

// A new LineDef from vertex `start` to vertex `end` with the given sides and flags.
void AddStepLine(int16_t start, int16_t end, int16_t right, int16_t left, int16_t flags)
{
    AddObject(ObjLineDefs, -1);
    LineDef &line = LineDefs[LineDefCount - 1];
    line.start = start;
    line.end = end;
    line.flags = flags;
    line.sideDef1 = right;
    line.sideDef2 = left;
}

bool FitsIn16Bits(int32_t value)
{
    return value >= INT16_MIN && value <= INT16_MAX;
}
}  // namespace

void InsertStairs(int16_t sector, int16_t mx, int16_t my, int16_t steps, int16_t width, int16_t depth, int16_t rise)
{
    if (steps < MinStairSteps || steps > MaxStairSteps || width < MinStairSize || width > MaxStairSize ||
        depth < MinStairSize || depth > MaxStairSize || rise < -MaxStairRise || rise > MaxStairRise || rise == 0)
    {
        Beep();
        return;
    }
    // The corners: the west and east columns, and the rows from the pointer northwards.
    int32_t west = mx - width / 2, east = west + width;
    int32_t south = my, north = south + int32_t{steps} * depth;
    int32_t firstFloor = sector >= 0 ? Sectors[sector].floorHeight + rise : DefaultFloorHeight;
    int32_t lastFloor = firstFloor + int32_t{steps - 1} * rise;
    int32_t ceiling = (rise > 0 ? lastFloor : firstFloor) + DefaultCeilingHeight - DefaultFloorHeight;
    bool onTheMap = FitsIn16Bits(west) && FitsIn16Bits(east) && FitsIn16Bits(south) && FitsIn16Bits(north);
    bool heightsFit = FitsIn16Bits(firstFloor) && FitsIn16Bits(lastFloor) && FitsIn16Bits(ceiling);
    int32_t rows = steps + 1;
    int32_t lines = 3 * int32_t{steps} + 1;
    int32_t sides = sector >= 0 ? 2 * lines : (2 * int32_t{steps} + 2) + 2 * (steps - 1);
    if (!onTheMap || !heightsFit || !RoomForObjects(2 * rows, lines, sides, steps))
    {
        Beep();
        return;
    }

    // Vertices: the west column south to north, then the east column.
    auto firstWest = static_cast<int16_t>(VertexCount);
    for (int32_t i = 0; i < rows; i++)
        AddObject(ObjVertexes, -1, static_cast<int16_t>(west), static_cast<int16_t>(south + i * depth));
    auto firstEast = static_cast<int16_t>(VertexCount);
    for (int32_t i = 0; i < rows; i++)
        AddObject(ObjVertexes, -1, static_cast<int16_t>(east), static_cast<int16_t>(south + i * depth));
    auto westRow = [firstWest](int32_t i) { return static_cast<int16_t>(firstWest + i); };
    auto eastRow = [firstEast](int32_t i) { return static_cast<int16_t>(firstEast + i); };

    // The steps, south to north.
    auto firstStep = static_cast<int16_t>(SectorCount);
    for (int32_t i = 0; i < steps; i++)
    {
        AddObject(ObjSectors, -1);
        Sector &step = Sectors[SectorCount - 1];
        step.floorHeight = static_cast<int16_t>(firstFloor + i * rise);
        step.ceilingHeight = static_cast<int16_t>(ceiling);
    }
    auto stepSector = [firstStep](int32_t i) { return static_cast<int16_t>(firstStep + i); };

    // An outline LineDef with the step on its right: a wall in empty space, an opening onto
    // the surrounding Sector inside one.
    auto outline = [sector](int16_t start, int16_t end, int16_t step) {
        if (sector < 0)
            AddStepLine(start, end, AddWallSide(step), -1, ImpassableFlag);
        else
        {
            int16_t right = AddStepSide(step);
            AddStepLine(start, end, right, AddStepSide(sector), TwoSidedFlag);
        }
    };
    // Clockwise round the run: up the west side, across the top, down the east side and
    // back along the bottom; each step's own sides, then the edge it shares with the next.
    for (int32_t i = 0; i < steps; i++)
        outline(westRow(i), westRow(i + 1), stepSector(i));
    outline(westRow(steps), eastRow(steps), stepSector(steps - 1));
    for (int32_t i = steps; i > 0; i--)
        outline(eastRow(i), eastRow(i - 1), stepSector(i - 1));
    outline(eastRow(0), westRow(0), stepSector(0));
    for (int32_t i = 1; i < steps; i++)
    {
        int16_t right = AddStepSide(stepSector(i - 1));
        AddStepLine(westRow(i), eastRow(i), right, AddStepSide(stepSector(i)), TwoSidedFlag);
    }
}
