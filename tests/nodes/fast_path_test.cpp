// The fast partition search against the plain reference builder on generated levels: the
// whole output must be the same, seg for seg, node for node, vertex for vertex, and sound by
// the BSP check.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "bench_nodes/levelgen.h"
#include "nodes/node_fixture.h"
#include "nodes/partition_search.h"
#include "startup/options.h"

namespace
{
// Walls between points of a small lattice, some sharing a vertex: lines meet at the ends
// of other lines, lie on one another, and cross within 7 units of some end most of the time.
GenLevel LatticeWalls(uint32_t seed, int count, int span, int step)
{
    GenRandom random(seed);
    GenLevel level;
    auto point = [&]() {
        return level.AddVertex(random.Range(-span, span) * step, random.Range(-span, span) * step);
    };
    for (int n = 0; n < count; n++)
    {
        int16_t a = point();
        int16_t b = n > 0 && random.Chance(20) ? static_cast<int16_t>(random.Range(0, a - 1)) : point();
        bool back = random.Chance(50);
        level.AddLine(a, b, !back || random.Chance(50), back);
    }
    return level;
}

struct Generator
{
    const char *name;
    std::function<GenLevel(uint32_t seed)> make;
};

const Generator Generators[] = {
    {"grid of sectors", [](uint32_t seed) { return GridOfSectors(seed, 3 + seed % 5, 2 + seed % 7, 128, 0); }},
    {"jittered grid", [](uint32_t seed) { return GridOfSectors(seed, 2 + seed % 6, 3 + seed % 5, 96, 40); }},
    {"rooms and openings", [](uint32_t seed) { return RoomsAndOpenings(seed, 1 + seed % 4, 1 + seed % 3); }},
    {"random polygons", [](uint32_t seed) { return RandomPolygons(seed, 1 + seed % 12, 600); }},
    {"random walls", [](uint32_t seed) { return RandomWalls(seed, 5 + seed % 60, 2000); }},
    {"walls near the map's edges", [](uint32_t seed) { return RandomWalls(seed, 5 + seed % 40, 32767); }},
    {"collinear rows", [](uint32_t seed) { return CollinearRows(seed, 2 + seed % 30); }},
    {"degenerate", [](uint32_t seed) { return DegenerateLevel(seed, 1 + seed % 40); }},
    {"walls on a fine lattice",
     [](uint32_t seed) { return LatticeWalls(seed, 5 + seed % 80, 4 + seed % 6, 1 + seed % 9); }},
};

// Builds every generated level with both builders under one split factor; the output also
// passes the BSP check, which shares no code with either builder.
void ExpectSameAsReference(int16_t splitFactor, int seeds)
{
    SplitFactor = splitFactor;
    for (const Generator &generator : Generators)
        for (int seed = 1; seed <= seeds; seed++)
        {
            SCOPED_TRACE(std::string(generator.name) + ", seed " + std::to_string(seed) + ", split factor " +
                         std::to_string(splitFactor));
            SetLevelArrays(generator.make(static_cast<uint32_t>(seed)));
            BuildResult fast = BuildLevelNodes(false);
            BuildResult reference = BuildLevelNodes(true);
            ASSERT_EQ(fast, reference) << "fast: " << Describe(fast) << "; reference: " << Describe(reference);
            EXPECT_EQ(ValidateBuilderOutput(SavedLevelOf(fast)), std::vector<std::string>{});
        }
}
}  // namespace

TEST_F(NodeBuilderTest, FastPathMatchesReferenceWithDefaultSplitFactor)
{
    ExpectSameAsReference(8, 40);
}

TEST_F(NodeBuilderTest, FastPathMatchesReferenceWhenBalanceAloneDecides)
{
    ExpectSameAsReference(0, 20);
}

TEST_F(NodeBuilderTest, FastPathMatchesReferenceWithOtherSplitFactors)
{
    for (int16_t factor : {int16_t(1), int16_t(3), int16_t(40), int16_t(32767), int16_t(-1), int16_t(-20)})
        ExpectSameAsReference(factor, 8);
}

namespace
{
// Builds with a second core always free and every search shared with it when the core is
// free, at three split factors; plans start at lists of `plannedListSize` segs.
void ExpectSameAsReferenceOnTwoThreads(int32_t plannedListSize)
{
    SecondCoreFree = [] { return true; };
    PlannedListSize = plannedListSize;
    SharedSearchWork = 0;
    ExpectSameAsReference(8, 20);
    ExpectSameAsReference(0, 8);
    ExpectSameAsReference(40, 4);
}
}  // namespace

// Every left side of 16 segs or more planned on another thread while the build works on the
// right side (on any number of cores): the plans choose what the search chooses, on every
// kind of level. A plan's searches may share the core the build leaves while it waits.
TEST_F(NodeBuilderTest, PlannedSubtreesMatchReference)
{
    ExpectSameAsReferenceOnTwoThreads(PlainListSize);
}

// Every list searched by two threads (none is planned, so that each search has the other
// core): the lines are counted in another order, by turns, and the choice must not change.
TEST_F(NodeBuilderTest, SharedSearchesMatchReference)
{
    ExpectSameAsReferenceOnTwoThreads(INT32_MAX);
}

TEST_F(NodeBuilderTest, FastPathMatchesReferenceOnLargerLevels)
{
    SplitFactor = 8;
    const GenLevel levels[] = {GridOfSectors(7, 20, 20, 64, 20), RoomsAndOpenings(5, 6, 6),
                               RandomWalls(9, 300, 4000), RandomPolygons(3, 60, 3000)};
    for (const GenLevel &level : levels)
    {
        SetLevelArrays(level);
        BuildResult fast = BuildLevelNodes(false);
        ASSERT_EQ(fast, BuildLevelNodes(true)) << Describe(fast);
        EXPECT_EQ(ValidateBuilderOutput(SavedLevelOf(fast)), std::vector<std::string>{}) << Describe(fast);
    }
}
