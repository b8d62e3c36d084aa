// The level bounds: start values before a scan, widened by every vertex.
#include <gtest/gtest.h>

#include <vector>

#include "level/level.h"
#include "objects/level_fixture.h"

using LevelBounds = LevelTest;

TEST_F(LevelBounds, ComputedFromEveryVertexOrLeftAtTheStartValuesWithoutOne)
{
    struct Case
    {
        const char *what;
        std::vector<Vertex> vertexes;
        int16_t minX, maxX, minY, maxY;
    };
    const Case cases[] = {
        {"no vertex", {}, 32767, -32767, 32767, -32767},
        {"one vertex", {{5, -7}}, 5, 5, -7, -7},
        {"the extremes", {{-32768, 32767}, {32767, -32768}, {0, 0}}, -32768, 32767, -32768, 32767},
        {"a vertex at -32767 and 32767", {{-32767, 32767}}, -32767, -32767, 32767, 32767},
    };
    for (const Case &c : cases)
    {
        EmptyLevel();
        for (const Vertex &v : c.vertexes)
            AddVertex(v.x, v.y);
        // Bounds left over from an earlier level must not survive the scan.
        LevelMinX = LevelMinY = -1000;
        LevelMaxX = LevelMaxY = 1000;
        ComputeLevelBounds();
        EXPECT_EQ(LevelMinX, c.minX) << c.what;
        EXPECT_EQ(LevelMaxX, c.maxX) << c.what;
        EXPECT_EQ(LevelMinY, c.minY) << c.what;
        EXPECT_EQ(LevelMaxY, c.maxY) << c.what;
    }
}
