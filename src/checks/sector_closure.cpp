// Whether every Sector is closed. First each Sector's boundary must balance at every
// vertex: a side that leaves a vertex needs a side that arrives there. Then every side of
// every LineDef must look, across the Sector, onto a LineDef that faces the same Sector.
//
// The balance is taken per Sector over its own LineDefs only, so the check costs one pass
// over the LineDefs and not one pass over all vertices for each Sector; the vertices of a
// Sector are then reported in number order, as a scan of all of them would.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "checks/checks.h"
#include "checks/check_support.h"
#include "editor/view.h"
#include "level/level.h"
#include "objects/geometry.h"
#include "startup/errors.h"

namespace
{
// Marks of a vertex on a Sector's boundary.
constexpr uint8_t SideLeaves = 1;
constexpr uint8_t SideArrives = 2;

// One side of a LineDef on a Sector's boundary, as the vertex it leaves and the vertex it
// arrives at.
struct BoundarySide
{
    int16_t leaves, arrives;
};

// Every Sector's boundary sides. The first side of a LineDef runs from its start to its
// end, the second side the other way.
std::vector<std::vector<BoundarySide>> SectorBoundaries()
{
    std::vector<std::vector<BoundarySide>> sides(static_cast<size_t>(SectorCount));
    for (int16_t i = 0; i < LineDefCount; i++)
    {
        const LineDef &lineDef = LineDefs[i];
        int16_t first = SectorOfSideDef(lineDef.sideDef1), second = SectorOfSideDef(lineDef.sideDef2);
        if (first >= 0)
            sides[static_cast<size_t>(first)].push_back({lineDef.start, lineDef.end});
        if (second >= 0)
            sides[static_cast<size_t>(second)].push_back({lineDef.end, lineDef.start});
    }
    return sides;
}

// The vertex balance. Returns false when the user asked to see a vertex.
bool CheckVertexBalance()
{
    std::vector<uint8_t> marks(static_cast<size_t>(VertexCount), 0);
    std::vector<int16_t> touched;
    std::vector<std::vector<BoundarySide>> boundaries = SectorBoundaries();
    for (int16_t s = 0; s < SectorCount; s++)
    {
        touched.clear();
        for (const BoundarySide &side : boundaries[static_cast<size_t>(s)])
        {
            marks[static_cast<size_t>(side.leaves)] |= SideLeaves;
            marks[static_cast<size_t>(side.arrives)] |= SideArrives;
            touched.push_back(side.leaves);
            touched.push_back(side.arrives);
        }
        std::sort(touched.begin(), touched.end());
        touched.erase(std::unique(touched.begin(), touched.end()), touched.end());
        bool stop = false;
        for (int16_t v : touched)
        {
            uint8_t mark = marks[static_cast<size_t>(v)];
            marks[static_cast<size_t>(v)] = 0;
            if (stop || (mark != SideLeaves && mark != SideArrives))
                continue;
            char line1[80], line2[80];
            snprintf(line1, sizeof line1, "Sector #%d is not closed!", s);
            snprintf(line2, sizeof line2, mark == SideLeaves ? "There is no SideDef ending at Vertex #%d"
                                                              : "There is no SideDef starting at Vertex #%d",
                     v);
            if (ReportCheckFailure(-1, -1, line1, line2, 0))
            {
                GoToObject(ObjVertexes, v);
                stop = true;
            }
            else
                ShowCheckingNotice(-1, -1);
        }
        if (stop)
            return false;
    }
    return true;
}

// Whether one side of LineDef i looks across its Sector onto the same Sector. Returns false
// when the user asked to see the LineDef.
bool CheckFacing(int16_t i, int16_t sideDef, int16_t side, const SideIndex &index)
{
    int16_t sector = SectorOfSideDef(sideDef);
    if (sideDef < 0)
        return true;
    int16_t facing = FindSectorOnSide(i, side, index);
    if (facing == sector)
        return true;
    const char *which = side == SideRight ? "first" : "second";
    char line1[80], line2[100];
    if (facing < 0)
    {
        snprintf(line1, sizeof line1, "Sector #%d is not closed!", sector);
        snprintf(line2, sizeof line2, "Check LineDef #%d (%s SideDef: #%d)", i, which, sideDef);
    }
    else
    {
        snprintf(line1, sizeof line1, "Sectors #%d and #%d are not closed!", sector, facing);
        snprintf(line2, sizeof line2, "Check LineDef #%d (%s SideDef: #%d) and the one facing it", i, which, sideDef);
    }
    if (ReportCheckFailure(-1, -1, line1, line2, 0))
    {
        GoToObject(ObjLineDefs, i);
        return false;
    }
    ShowCheckingNotice(-1, -1);
    return true;
}
}  // namespace

void VerifySectorClosure()
{
    WriteLog("\nVerifying Sectors...\n");
    ShowCheckingNotice(-1, -1);
    if (!CheckVertexBalance())
        return;
    // The check only reports, so the level stays as it is while the index serves.
    const SideIndex index = BuildSideIndex();
    for (int16_t i = 0; i < LineDefCount; i++)
        if (!CheckFacing(i, LineDefs[i].sideDef1, SideRight, index) ||
            !CheckFacing(i, LineDefs[i].sideDef2, SideLeft, index))
            return;
}
