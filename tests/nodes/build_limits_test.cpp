// The builder's limits: a level that needs more than 32767 segs or vertices stops the
// build with a FatalError, and everything the build held is released on the way (the
// sanitizer run's leak check fails these tests otherwise).
#include <gtest/gtest.h>

#include <string>

#include "level/memory_level.h"
#include "nodes/node_fixture.h"
#include "nodes/nodes.h"
#include "support/fatal.h"

namespace
{

// A wall W from (-100, -50) to (100, -50), a two-sided wall V across it from (0, -100) to
// (0, 100) and a wall H from (-100, 50) to (100, 50): the build splits three segs. Before
// them come `padding` vertices that no LineDef uses.
MemoryLevel ThreeSplitsAfter(int padding)
{
    MemoryLevel level;
    level.vertexes.assign(static_cast<size_t>(padding), Vertex{0, 0});
    level.vertexes.insert(level.vertexes.end(), {{-100, -50}, {100, -50}, {0, -100}, {0, 100}, {-100, 50}, {100, 50}});
    auto v = static_cast<int16_t>(padding);
    level.lineDefs = {{v, static_cast<int16_t>(v + 1), 0, -1},
                      {static_cast<int16_t>(v + 2), static_cast<int16_t>(v + 3), 0, 0},
                      {static_cast<int16_t>(v + 4), static_cast<int16_t>(v + 5), 0, -1}};
    level.sideDefSectors = {0};
    level.sectorCount = 1;
    return level;
}

}  // namespace

TEST_F(NodeBuilderTest, LevelsPastTheLimitsStopTheBuildAndReleaseWhatItHeld)
{
    const std::string tooManyVertices = "too many Vertices: splitting the Segs needs more than 32767";
    struct Case
    {
        const char *what;
        MemoryLevel level;
        bool reference;
        std::string message;
    };
    const Case cases[] = {
        // The first split makes the 32767th vertex, the second would make one more.
        {"vertices", ThreeSplitsAfter(32766 - 6), false, tooManyVertices},
        {"vertices, plain builder", ThreeSplitsAfter(32766 - 6), true, tooManyVertices},
        {"one vertex fewer", ThreeSplitsAfter(32764 - 6), false, ""},
        // The right side's 16384 segs are placed, the left side's last one is one too many.
        {"segs", WallRow(16384), false, "too many Segs: the level needs more than 32767"},
        {"one seg fewer", WallRow(16383), false, ""},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        SetMemoryLevel(c.level);
        SegStore segs = BuildInitialSegs();
        int16_t child = 0;
        std::string message = FatalMessageOf([&] {
            if (c.reference)
                ReferenceCreateNodes(&NodeRoot, &child, segs);
            else
                CreateNodes(&NodeRoot, &child, segs);
        });
        EXPECT_EQ(message, c.message);
        // A stopped build hands out no tree; a finished one made its nodes.
        EXPECT_EQ(NodeRoot == nullptr, !c.message.empty());
        FreeBuiltNodes();
        ClearMemoryLevel();
    }
}
