// Deleting many objects compacts each array once. This checks it against a plain
// transcription of the editor's rule, which handles the list head first and shifts the
// arrays and renumbers references after every single record, on generated levels.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <random>
#include <vector>

#include "objects/level_fixture.h"
#include "objects/objects.h"

namespace
{
struct Flags
{
    int16_t levelChanged = 0, geometryChanged = 0;
};

void RemoveByRule(LevelRecords &level, Flags &flags, int16_t kind, std::deque<int16_t> list);

void RemoveOneByRule(LevelRecords &level, Flags &flags, int16_t kind, int16_t n)
{
    RemoveByRule(level, flags, kind, {n});
}

// The rule as written: take the head n, delete what depends on n, delete record n, lower
// every later number of the list, drop the head. Deleting anything but Things changes the
// geometry.
void RemoveByRule(LevelRecords &level, Flags &flags, int16_t kind, std::deque<int16_t> list)
{
    flags.levelChanged = 1;
    while (!list.empty())
    {
        int16_t n = list.front();
        size_t count = kind == ObjThings     ? level.things.size()
                       : kind == ObjVertexes ? level.vertexes.size()
                       : kind == ObjLineDefs ? level.lineDefs.size()
                       : kind == ObjSideDefs ? level.sideDefs.size()
                                             : level.sectors.size();
        if (n < 0 || static_cast<size_t>(n) >= count)  // names no record
        {
            list.pop_front();
            continue;
        }
        switch (kind)
        {
        case ObjThings:
            level.things.erase(level.things.begin() + n);
            break;
        case ObjVertexes:
            for (size_t i = 0; i < level.lineDefs.size();)
            {
                LineDef &line = level.lineDefs[i];
                if (line.start == n || line.end == n)
                {
                    RemoveOneByRule(level, flags, ObjLineDefs, static_cast<int16_t>(i));
                    continue;
                }
                if (line.start > n)
                    line.start--;
                if (line.end > n)
                    line.end--;
                i++;
            }
            level.vertexes.erase(level.vertexes.begin() + n);
            break;
        case ObjLineDefs:
            if (level.lineDefs[n].sideDef1 >= 0)
                RemoveOneByRule(level, flags, ObjSideDefs, level.lineDefs[n].sideDef1);
            if (level.lineDefs[n].sideDef2 >= 0)
                RemoveOneByRule(level, flags, ObjSideDefs, level.lineDefs[n].sideDef2);
            level.lineDefs.erase(level.lineDefs.begin() + n);
            break;
        case ObjSideDefs:
            for (LineDef &line : level.lineDefs)
                for (int16_t *side : {&line.sideDef1, &line.sideDef2})
                    if (*side == n)
                        *side = -1;
                    else if (*side > n)
                        (*side)--;
            level.sideDefs.erase(level.sideDefs.begin() + n);
            break;
        case ObjSectors:
            for (size_t i = 0; i < level.sideDefs.size();)
            {
                if (level.sideDefs[i].sector == n)
                {
                    RemoveOneByRule(level, flags, ObjSideDefs, static_cast<int16_t>(i));
                    continue;
                }
                if (level.sideDefs[i].sector > n)
                    level.sideDefs[i].sector--;
                i++;
            }
            level.sectors.erase(level.sectors.begin() + n);
            break;
        }
        // Every count but the Things' is part of the geometry the BSP data was built for.
        if (kind != ObjThings)
            flags.geometryChanged = 1;
        for (int16_t &entry : list)
            if (entry > n)
                entry--;
        list.pop_front();
    }
    if (kind == ObjSideDefs)
        flags.geometryChanged = 1;
}

// A random level: vertices that some LineDefs join, SideDefs facing random Sectors, mostly
// one SideDef per side, some LineDefs with one side or none, a few SideDefs shared by both
// sides of a LineDef or by two LineDefs, and vertices that no LineDef uses.
void BuildRandomLevel(std::mt19937 &random, int vertexes, int lineDefs, int sectors)
{
    auto below = [&](int n) { return static_cast<int16_t>(std::uniform_int_distribution<int>(0, n - 1)(random)); };
    for (int i = 0; i < vertexes; i++)
        AddVertex(below(4000), below(4000));
    for (int i = 0; i < sectors; i++)
        AddSector();
    for (int i = 0; i < lineDefs / 3; i++)
        AddThing(below(4000), below(4000), static_cast<int16_t>(i));
    for (int i = 0; i < lineDefs; i++)
    {
        int16_t start = below(vertexes), end = below(vertexes);
        int shape = below(20);
        int16_t right = -1, left = -1;
        if (shape > 1)
            right = AddSideDef(below(sectors));
        if (shape > 10)
            left = AddSideDef(below(sectors));
        if (shape == 1 && SideDefCount > 0)
            right = left = below(SideDefCount);  // one SideDef on both sides
        if (shape == 0 && SideDefCount > 0)
            left = below(SideDefCount);  // shared with another LineDef
        AddLineDef(start, end, right, left);
    }
    for (int16_t i = 0; i < SideDefCount; i++)
        SideDefs[i].xOffset = i;
    for (int16_t i = 0; i < LineDefCount; i++)
        LineDefs[i].type = i;
}

// A random list of distinct numbers below `count`, in random order; now and then a number
// listed twice or one past the end.
std::vector<int16_t> RandomList(std::mt19937 &random, int count, int size, bool odd)
{
    std::vector<int16_t> all(static_cast<size_t>(count));
    for (int i = 0; i < count; i++)
        all[static_cast<size_t>(i)] = static_cast<int16_t>(i);
    std::shuffle(all.begin(), all.end(), random);
    all.resize(static_cast<size_t>(std::min(size, count)));
    if (odd && !all.empty())
    {
        all.insert(all.begin() + static_cast<long>(all.size() / 2), all.front());
        all.push_back(static_cast<int16_t>(count + 3));
    }
    return all;
}
}  // namespace

using RemoveEquivalence = LevelTest;

TEST_F(RemoveEquivalence, CompactingOnceGivesWhatDeletingOneByOneGives)
{
    std::mt19937 random(1234);
    struct Shape
    {
        int vertexes, lineDefs, sectors, listSize;
        bool odd;
    };
    const Shape shapes[] = {{12, 10, 3, 1, false}, {30, 40, 6, 5, false},  {60, 80, 10, 20, true},
                            {200, 300, 30, 120, false}, {500, 700, 60, 300, true}};
    for (const Shape &shape : shapes)
        for (int16_t kind : std::vector<int16_t>{ObjThings, ObjVertexes, ObjLineDefs, ObjSideDefs, ObjSectors})
            for (int round = 0; round < 4; round++)
            {
                EmptyLevel();
                BuildRandomLevel(random, shape.vertexes, shape.lineDefs, shape.sectors);
                int count = kind == ObjThings     ? ThingCount
                            : kind == ObjVertexes ? VertexCount
                            : kind == ObjLineDefs ? LineDefCount
                            : kind == ObjSideDefs ? SideDefCount
                                                  : SectorCount;
                std::vector<int16_t> numbers = RandomList(random, count, shape.listSize * (round + 1) / 2, shape.odd);

                LevelRecords expected = CopyOfLevel();
                Flags flags;
                RemoveByRule(expected, flags, kind, std::deque<int16_t>(numbers.begin(), numbers.end()));

                LevelChanged = 0;
                GeometryChanged = 0;
                SelectionList list = ListOf(numbers);
                RemoveObjects(kind, &list);
                EXPECT_EQ(FirstDifference(CopyOfLevel(), expected), "")
                    << "kind " << kind << ", " << numbers.size() << " listed of " << count;
                EXPECT_EQ(list, nullptr);
                EXPECT_EQ(LevelChanged, flags.levelChanged);
                EXPECT_EQ(GeometryChanged, flags.geometryChanged) << "kind " << kind;
                ForgetSelection(&list);
            }
}
