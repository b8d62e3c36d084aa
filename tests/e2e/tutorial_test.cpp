// The tutorial of the user's manual ("Your first level"), step by step as its input
// script, through the real zem binary: the level it saves is the one the manual describes
// and passes the checks and the BSP validator.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "e2e/editor_run.h"

namespace
{
std::string TutorialScript()
{
    std::ifstream file(std::string(ZEM_SOURCE_DIR) + "/tests/e2e/tutorial/first_level.zs");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}
}  // namespace

TEST_F(EditorRun, TutorialBuildsAndSavesTheFirstLevel)
{
    // The manual's tutorial starts at the default scale.
    folder.Write("ZEM.INI", std::string("reminder1 = no\n"));
    ZemRun run = Run("c 1 1\nw\nq\n", TutorialScript());
    ASSERT_TRUE(EndedNormally(run));
    EXPECT_NE(run.output.find("E1M1.WAD              PWAD  (Patch wad file for episode 1 level 1)\n"),
              std::string::npos)
        << run.output;

    SavedLevelArchive saved = Saved("E1M1.WAD");
    ASSERT_TRUE(saved.exists);
    EXPECT_EQ(saved.marker, "E1M1");
    EXPECT_EQ(saved.faults, std::vector<std::string>{});
    const LevelRecords &level = saved.records;
    const std::vector<Vertex> corners = {{-256, -192}, {256, -192}, {256, 192}, {-256, 192}};
    ASSERT_EQ(level.vertexes.size(), corners.size());
    for (size_t i = 0; i < corners.size(); i++)
    {
        EXPECT_EQ(level.vertexes[i].x, corners[i].x) << i;
        EXPECT_EQ(level.vertexes[i].y, corners[i].y) << i;
    }
    ASSERT_EQ(level.sectors.size(), 1u);
    EXPECT_EQ(level.sectors[0].floorHeight, 0);
    EXPECT_EQ(level.sectors[0].ceilingHeight, 128);
    EXPECT_EQ(std::string(level.sectors[0].floorTexture, 8), std::string("FLOOR0_3", 8));
    ASSERT_EQ(level.lineDefs.size(), 4u);
    ASSERT_EQ(level.sideDefs.size(), 4u);
    for (const LineDef &lineDef : level.lineDefs)
    {
        EXPECT_EQ(lineDef.sideDef2, -1);
        ASSERT_GE(lineDef.sideDef1, 0);
        EXPECT_EQ(level.sideDefs[static_cast<size_t>(lineDef.sideDef1)].sector, 0);
    }
    // Two Troopers at the right, the player start at the left facing east, the shotgun in
    // front of the player; one pixel is two map units at scale 1/2.
    const std::vector<Thing> things = {
        {160, 96, 0, 3004, 7}, {160, -96, 0, 3004, 7}, {-160, 0, 0, 1, 7}, {0, 96, 0, 2001, 7}};
    EXPECT_EQ(level.things, things);
}
