// Stairs from the Objects menu: the records of a run in empty space and inside a room, the
// heights of rising and falling runs, refusals, and a saved run that the node builder and
// the closed-Sector check accept.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "checks/check_fixture.h"
#include "checks/checks.h"
#include "level/bsp_validator.h"
#include "level/memory_level.h"
#include "level/save.h"
#include "objects/editor_menus.h"
#include "objects/operation_fixture.h"
#include "startup/options.h"
#include "support/scratch.h"

namespace
{
// The heights of every Sector, "floor/ceiling" separated by blanks.
std::string Heights()
{
    std::string text;
    for (int16_t s = 0; s < SectorCount; s++)
        text += (s ? " " : "") + std::to_string(Sectors[s].floorHeight) + "/" + std::to_string(Sectors[s].ceilingHeight);
    return text;
}

// The flags of every LineDef, separated by blanks.
std::string Flags()
{
    std::string text;
    for (int16_t i = 0; i < LineDefCount; i++)
        text += (i ? " " : "") + std::to_string(LineDefs[i].flags);
    return text;
}

std::string Name(const char field[8])
{
    return std::string(field, strnlen(field, 8));
}
}  // namespace

// Four steps 64 wide and 32 deep from (0, 0): the west column v0-v4, the east column v5-v9;
// the outline runs clockwise (up the west side, across the top, down the east side, back
// along the bottom), then the three shared edges, each step's lower side on its right.
TEST_F(OperationTest, FourStairsInEmptySpace)
{
    InsertStairs(-1, 0, 0, 4, 64, 32, 16);
    EXPECT_EQ(DescribeLevel(), "V -32,0 -32,32 -32,64 -32,96 -32,128 32,0 32,32 32,64 32,96 32,128"
                               " | L 0>1:0/- 1>2:1/- 2>3:2/- 3>4:3/- 4>9:4/- 9>8:5/- 8>7:6/- 7>6:7/- 6>5:8/-"
                               " 5>0:9/- 1>6:10/11 2>7:12/13 3>8:14/15"
                               " | S 0 1 2 3 3 3 2 1 0 0 0 1 1 2 2 3 | Z 4");
    EXPECT_EQ(Heights(), "0/176 16/176 32/176 48/176");
    EXPECT_EQ(Flags(), "1 1 1 1 1 1 1 1 1 1 4 4 4");
    EXPECT_EQ(Name(SideDefs[0].normalTexture), "GRAY4");
    EXPECT_EQ(Name(SideDefs[10].normalTexture), "-");
    EXPECT_EQ(Name(SideDefs[10].lowerTexture), "GRAY1");
    EXPECT_EQ(Name(SideDefs[11].lowerTexture), "GRAY1");
    EXPECT_EQ(BeepsHeard(), 0);
    EXPECT_EQ(LevelChanged, 1);
    EXPECT_EQ(GeometryChanged, 1);
}

// Inside a room the outline is two-sided: the steps on the right, the room on the left.
// The first step stands one rise above the room's floor; a falling run has its ceilings
// above its first, highest step.
TEST_F(OperationTest, FourStairsInsideARoom)
{
    AddRoom(-512, -512, 512, 512, AddSector());
    Sectors[0].floorHeight = 40;
    InsertStairs(0, 0, 0, 4, 64, 32, -8);
    EXPECT_EQ(DescribeLevel(), "V -512,-512 -512,512 512,512 512,-512 -32,0 -32,32 -32,64 -32,96 -32,128"
                               " 32,0 32,32 32,64 32,96 32,128"
                               " | L 0>1:0/- 1>2:1/- 2>3:2/- 3>0:3/- 4>5:4/5 5>6:6/7 6>7:8/9 7>8:10/11 8>13:12/13"
                               " 13>12:14/15 12>11:16/17 11>10:18/19 10>9:20/21 9>4:22/23"
                               " 5>10:24/25 6>11:26/27 7>12:28/29"
                               " | S 0 0 0 0 1 0 2 0 3 0 4 0 4 0 4 0 3 0 2 0 1 0 1 0 1 2 2 3 3 4 | Z 5");
    EXPECT_EQ(Heights(), "40/128 32/160 24/160 16/160 8/160");
    EXPECT_EQ(Flags(), "1 1 1 1 4 4 4 4 4 4 4 4 4 4 4 4 4");
    EXPECT_EQ(BeepsHeard(), 0);
}

TEST_F(OperationTest, StairsOutOfTheirLimitsOrPastTheMapAreRefused)
{
    struct Case
    {
        const char *what;
        int16_t steps, width, depth, rise, y;
    } cases[] = {
        {"one step", 1, 64, 32, 16, 0},
        {"65 steps", 65, 64, 32, 16, 0},
        {"no rise", 4, 64, 32, 0, 0},
        {"a rise of 129", 4, 64, 32, 129, 0},
        {"steps 7 wide", 4, 7, 32, 16, 0},
        {"steps 1025 deep", 4, 64, 1025, 16, 0},
        {"a run past the north edge", 64, 64, 1024, 16, 0},
        {"a run starting near the north edge", 4, 64, 32, 16, 32700},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        ExpectRefused([&c] { InsertStairs(-1, 0, c.y, c.steps, c.width, c.depth, c.rise); }, "");
    }
    // Heights beyond 16 bits: the last step of a room whose floor is already high.
    AddRoom(-512, -512, 512, 512, AddSector());
    Sectors[0].floorHeight = 32000;
    ExpectRefused([] { InsertStairs(0, 0, 0, 64, 8, 8, 128); }, "");
}

// The run is asked for in four boxes; a rise of 0 is refused and asked again, and Esc in
// any box inserts nothing.
TEST_F(OperationTest, TheStairsAreAskedForStepByStep)
{
    Run("key 3\ntext 3\nkey Enter\ntext 16\nkey Enter\ntext 8\nkey Enter\ntext 0\nkey Enter\ntext 24\nkey Enter",
        [] { InsertPredefinedObject(-1, -1, 0, 0); });
    EXPECT_EQ(SectorCount, 3);
    EXPECT_EQ(Heights(), "0/176 24/176 48/176");
    EXPECT_EQ(BeepsHeard(), 1);
    for (const char *keys : {"key 3\nkey Esc", "key 3\nkey Enter\nkey Enter\nkey Esc", "key 3\nkey Enter\nkey Enter\nkey Enter\nkey Esc"})
    {
        SCOPED_TRACE(keys);
        EmptyLevel();
        Run(keys, [] { InsertPredefinedObject(-1, -1, 0, 0); });
        EXPECT_EQ(DescribeLevel(), "V | L | S | Z 0");
    }
}

// Saved with its nodes built, a run inside a room and one in empty space beside it give
// sound BSP data, and every Sector is closed.
TEST_F(CheckTest, SavedStairsAreSoundAndClosed)
{
    ScratchFolder folder;
    AddRoom(-512, -512, 512, 512, AddSector());
    InsertStairs(0, 0, -256, 4, 128, 64, 24);
    InsertStairs(-1, 1024, 0, 4, 64, 32, 16);
    RunCheck("", [] { VerifySectorClosure(); });
    EXPECT_EQ(BeepsHeard(), 0);
    EXPECT_EQ(LogText(), "\nVerifying Sectors...\n");
    testing::internal::CaptureStdout();
    int16_t written = WriteLevelArchive("STAIRS.WAD", 1, nullptr);
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(written, 1);
    EXPECT_EQ(ValidateWrittenLevel(ReadWrittenWad("STAIRS.WAD")), std::vector<std::string>{});
}
