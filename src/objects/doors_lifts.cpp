// Doors and lifts made from a selected Sector. Both first sort the LineDefs around the
// Sector: two-sided ones are turned, where needed, so that their second side faces the
// Sector and their first side the room outside; one-sided ones are the Sector's walls.
// "Two-sided" here means having a second SideDef.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "level/level.h"
#include "objects/objects.h"
#include "objects/operations.h"
#include "startup/options.h"
#include "ui/dialogs.h"

namespace
{
// Whether an 8-byte texture field holds the name "-" (no texture).
bool IsNoTexture(const char field[8])
{
    return strncmp(field, "-", 8) == 0;
}

bool Faces(int16_t sideDef, int16_t sector)
{
    return sideDef >= 0 && SideDefs[sideDef].sector == sector;
}

// The LineDefs around a Sector: those whose second side faces it, those whose first side
// does (to be turned round), and its one-sided walls.
struct SectorOutline
{
    std::vector<int16_t> inward;
    std::vector<int16_t> reverse;
    std::vector<int16_t> walls;
};

SectorOutline OutlineOf(int16_t sector)
{
    SectorOutline outline;
    for (int16_t i = 0; i < LineDefCount; i++)
    {
        const LineDef &lineDef = LineDefs[i];
        if (lineDef.sideDef1 < 0)
            continue;
        if (lineDef.sideDef2 >= 0)
        {
            if (Faces(lineDef.sideDef2, sector))
                outline.inward.push_back(i);
            if (Faces(lineDef.sideDef1, sector))
                outline.reverse.push_back(i);
        }
        else if (Faces(lineDef.sideDef1, sector))
            outline.walls.push_back(i);
    }
    return outline;
}

// Turns the LineDefs of the reverse list round (with their vertices) and adds them to the
// inward list, each once. Only a non-empty list sets GeometryChanged.
void TurnInward(SectorOutline *outline)
{
    if (outline->reverse.empty())
        return;
    SelectionList list = nullptr;
    for (int16_t n : outline->reverse)
        SelectObject(&list, n);
    ReverseLineDefs(list, 1);
    ForgetSelection(&list);
    for (int16_t n : outline->reverse)
        if (std::find(outline->inward.begin(), outline->inward.end(), n) == outline->inward.end())
            outline->inward.push_back(n);
}

// A one-sided wall: impassable with the given flags, its normal texture set where it has
// none, no upper or lower texture.
void MakeWall(int16_t n, int16_t flags, const char *texture)
{
    LineDefs[n].flags = flags;
    SideDef &side = SideDefs[LineDefs[n].sideDef1];
    if (IsNoTexture(side.normalTexture))
        SetName8(side.normalTexture, texture);
    SetName8(side.upperTexture, "-");
    SetName8(side.lowerTexture, "-");
}

// The outer face of a door or lift: a normal texture moves to the upper (door) or lower
// (lift) field when that is empty, and an empty field then gets the given texture.
void MoveNormalTexture(SideDef &side, char field[8], const char *texture)
{
    if (!IsNoTexture(side.normalTexture))
    {
        if (IsNoTexture(field))
            memcpy(field, side.normalTexture, 8);
        SetName8(side.normalTexture, "-");
    }
    if (IsNoTexture(field))
        SetName8(field, texture);
}
}  // namespace

void BuildDoor(int16_t sector)
{
    SectorOutline outline = OutlineOf(sector);
    size_t sides = outline.inward.size() + outline.reverse.size();
    if (sides <= 1)
    {
        RefuseWithNotice("The door must be connected to two other Sectors.", nullptr);
        return;
    }
    if (sides > 2 && !Expert &&
        !AskConfirmation(-1, -1, "The door will have more than two sides.", "Do you still want to create it?"))
        return;
    TurnInward(&outline);
    for (int16_t n : outline.inward)
    {
        LineDefs[n].type = 1;
        LineDefs[n].flags = 4;
        SideDef &outer = SideDefs[LineDefs[n].sideDef1];
        MoveNormalTexture(outer, outer.upperTexture, "BIGDOOR2");
        SetName8(SideDefs[LineDefs[n].sideDef2].normalTexture, "-");
    }
    for (int16_t n : outline.walls)
        MakeWall(n, 17, "DOORTRAK");
    Sectors[sector].ceilingHeight = Sectors[sector].floorHeight;
    LevelChanged = 1;
}

// A LineDef whose outer side faces no Sector, a lift that would need a ceiling above the
// highest height there is, or a level whose tags are all taken is refused before anything
// changes.
void BuildLift(int16_t sector)
{
    SectorOutline outline = OutlineOf(sector);
    char line1[80];
    std::vector<int16_t> neighbours;
    auto addNeighbour = [&](int16_t n, int16_t outerSide) {
        int16_t outside = SideDefs[outerSide].sector;
        if (outside < 0)
        {
            snprintf(line1, sizeof line1, "ERROR: LineDef #%d has two sides, but one", n);
            RefuseWithNotice(line1, "side is not bound to any Sector");
            return false;
        }
        if (outside != sector && std::find(neighbours.begin(), neighbours.end(), outside) == neighbours.end())
            neighbours.push_back(outside);
        return true;
    };
    for (int16_t n : outline.inward)
        if (!addNeighbour(n, LineDefs[n].sideDef1))
            return;
    for (int16_t n : outline.reverse)
        if (!addNeighbour(n, LineDefs[n].sideDef2))
            return;
    if (neighbours.empty())
    {
        RefuseWithNotice("The lift must be connected to at least one other Sector.", nullptr);
        return;
    }
    int32_t minFloor = Sectors[neighbours[0]].floorHeight, maxFloor = minFloor;
    for (int16_t o : neighbours)
    {
        minFloor = std::min<int32_t>(minFloor, Sectors[o].floorHeight);
        maxFloor = std::max<int32_t>(maxFloor, Sectors[o].floorHeight);
    }
    Sector &lift = Sectors[sector];
    if (maxFloor + 56 > 32767)
    {
        RefuseWithNotice("The lift would need a ceiling above 32767", nullptr);
        return;
    }
    int16_t tag = LowestFreeTag();
    if (tag < 0)
    {
        RefuseWithNotice("Every tag number is in use", nullptr);
        return;
    }

    TurnInward(&outline);
    if (lift.floorHeight < maxFloor)
        lift.floorHeight = static_cast<int16_t>(maxFloor);
    if (lift.ceilingHeight < maxFloor + 56)
        lift.ceilingHeight = static_cast<int16_t>(maxFloor + 56);
    lift.tag = tag;
    for (int16_t n : outline.inward)
    {
        LineDef &lineDef = LineDefs[n];
        const Sector &outside = Sectors[SideDefs[lineDef.sideDef1].sector];
        lineDef.type = 62;
        lineDef.flags = 4;
        lineDef.tag = tag;
        SideDef &outer = SideDefs[lineDef.sideDef1];
        MoveNormalTexture(outer, outer.lowerTexture, "SHAWN2");
        SideDef &inner = SideDefs[lineDef.sideDef2];
        SetName8(inner.normalTexture, "-");
        if (outside.floorHeight > minFloor)
        {
            if (IsNoTexture(inner.lowerTexture))
                SetName8(inner.lowerTexture, "SHAWN2");
        }
        else
            SetName8(inner.lowerTexture, "-");
        if (lift.ceilingHeight > outside.ceilingHeight && IsNoTexture(inner.upperTexture))
            SetName8(inner.upperTexture, DefaultUpperTexture);
        if (lift.floorHeight <= outside.floorHeight)
        {
            // Walked over from a room level with the lift, whose first side now faces.
            lineDef.type = 88;
            SelectionList one = nullptr;
            SelectObject(&one, n);
            ReverseLineDefs(one, 1);
            ForgetSelection(&one);
        }
    }
    for (int16_t n : outline.walls)
        MakeWall(n, 1, DefaultWallTexture);
    LevelChanged = 1;
}
