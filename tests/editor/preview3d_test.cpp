// Walking in the 3D view and editing what lies under its cross, driven by input scripts on
// the headless screen: where each key takes the eye, and the property menus opened from the
// view, each change one undo step.
#include <gtest/gtest.h>

#include <cstring>

#include "editor/preview3d.h"
#include "editor/undo.h"
#include "level/level.h"
#include "level/name_field.h"
#include "objects/level_fixture.h"
#include "ui/dialogs_support.h"
#include "view3d/render3d.h"
#include "viewers/preview_fixture.h"

namespace
{

uint8_t Grey(int, int) { return 90; }

class Walk3DTest : public PreviewTest
{
protected:
    // A room from (-512, -64) to (512, 384) with floor 0, and north of it, past a two-sided
    // line at y 384, a room up to y 700 whose floor is 24.
    void SetUp() override
    {
        PreviewTest::SetUp();
        EmptyLevel();
        OpenMainArchive({{"PNAMES", PatchNamesLump({"PGREY"})},
                         {"TEXTURE1", TextureLump({{"GREY", 64, 64, {{0, 0, 0}}}})},
                         {"PGREY", SolidPicture(64, 64, Grey)},
                         {"FLOOR", FlatLump(Grey)}});
        int16_t nearSector = AddSector(), farSector = AddSector();
        Sectors[farSector].floorHeight = 24;
        for (int16_t s : {nearSector, farSector})
        {
            Sectors[s].ceilingHeight = 128;
            SetNameField(Sectors[s].floorTexture, "FLOOR");
            SetNameField(Sectors[s].ceilingTexture, "FLOOR");
            Sectors[s].light = 255;
        }
        int16_t a = AddVertex(-512, -64), b = AddVertex(-512, 384), c = AddVertex(512, 384), d = AddVertex(512, -64);
        int16_t e = AddVertex(-512, 700), f = AddVertex(512, 700);
        const int16_t walls[][3] = {{a, b, nearSector}, {c, d, nearSector}, {d, a, nearSector},
                                    {b, e, farSector},  {e, f, farSector},  {f, c, farSector}};
        for (const auto &wall : walls)
        {
            int16_t side = AddSideDef(wall[2]);
            SetNameField(SideDefs[side].normalTexture, "GREY");
            AddLineDef(wall[0], wall[1], side);
        }
        int16_t nearSide = AddSideDef(nearSector), farSide = AddSideDef(farSector);
        for (int16_t side : {nearSide, farSide})
        {
            SetNameField(SideDefs[side].normalTexture, "-");
            SetNameField(SideDefs[side].upperTexture, "-");
            SetNameField(SideDefs[side].lowerTexture, "GREY");
        }
        shared = AddLineDef(b, c, nearSide, farSide);
        StartUndoHistory();
        ASSERT_TRUE(BuildViewWorld());
    }
    void TearDown() override
    {
        FreeViewWorld();
        FreeUndoHistory();
        EmptyLevel();
        PreviewTest::TearDown();
    }
    int16_t shared = -1;
};

// Each key moves or turns the eye by its step; the eye follows the floor it walks onto.
TEST_F(Walk3DTest, KeysMoveTheEye)
{
    struct Case
    {
        const char *keys;
        double x, y, z, angle;
    };
    const Case cases[] = {
        {"key Up\nkey Up\n", 0, 32, 41, 90},
        {"key Down\n", 0, -16, 41, 90},
        {"key Alt+Right\n", 16, 0, 41, 90},
        {"key Alt+Left\nkey ,\nkey .\n", -16, 0, 41, 90},
        {"key Left\nkey Left\n", 0, 0, 41, 100},
        {"key Right\n", 0, 0, 41, 85},
        {"hold lshift on\nkey Up\nhold lshift off\n", 0, 48, 41, 90},
        {"key PgUp\nkey PgDn\nkey PgDn\n", 0, 0, 33, 90},
        {"key PgUp\nkey Shift+Up\n", 0, 48, 49, 90},
    };
    for (const Case &c : cases)
    {
        UseScript(std::string(c.keys) + "key Esc\n");
        ViewPoint end = Walk3DView({0, 0, 41, 90}, -1);
        EXPECT_NEAR(end.x, c.x, 1e-9) << c.keys;
        EXPECT_NEAR(end.y, c.y, 1e-9) << c.keys;
        EXPECT_NEAR(end.z, c.z, 1e-9) << c.keys;
        EXPECT_NEAR(end.angle, c.angle, 1e-9) << c.keys;
    }
    // Walking over the line at y 384 onto the floor at 24 lifts the eye, F6 leaves too.
    UseScript("key Up\nkey Up\nkey F6\n");
    ViewPoint end = Walk3DView({0, 360, 41, 90}, -1);
    EXPECT_NEAR(end.z, 24 + 41, 1e-9);
    EXPECT_NEAR(LastViewAngle, 90, 1e-9);
}

// Enter opens the property menu of the SideDef under the cross; the change is one undo
// step, undone and redone in the view.
TEST_F(Walk3DTest, EditUnderTheCrossIsOneUndoStep)
{
    int16_t side = LineDefs[shared].sideDef1;
    // From (0, 100) 16 units above the floor the cross lies on the lower texture.
    UseScript("key PgDn\nkey PgDn\nkey PgDn\nkey Enter\nkey 4\ntext 12\nkey Enter\nwait 1\nkey Esc\n");
    Walk3DView({0, 100, 41, 90}, -1);
    EXPECT_EQ(SideDefs[side].xOffset, 12);
    EXPECT_EQ(UndoStepsAvailable(), 1);
    UseScript("key Ctrl+Z\nkey Esc\n");
    Walk3DView({0, 100, 41, 90}, -1);
    EXPECT_EQ(SideDefs[side].xOffset, 0);
    UseScript("key Ctrl+Y\nkey Esc\n");
    Walk3DView({0, 100, 41, 90}, -1);
    EXPECT_EQ(SideDefs[side].xOffset, 12);
    // With nothing left to redo, Ctrl+Y beeps.
    UseScript("key Ctrl+Y\nkey Esc\n");
    Walk3DView({0, 100, 41, 90}, -1);
    EXPECT_EQ(BeepsHeard(), 1);
}

}  // namespace
