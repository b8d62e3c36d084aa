// The 3D view on every level of the demo archive, from each player start: a picture with
// something in it, no fault (the tests also run under the sanitizers), and the level left
// exactly as it was. And the demo archive has a sprite for every Thing type it uses.
#include <gtest/gtest.h>

#include <set>

#include "level/level.h"
#include "level/load.h"
#include "makedemo/demo_archive.h"
#include "objects/level_fixture.h"
#include "platform/screen.h"
#include "support/scratch.h"
#include "ui/dialogs_support.h"
#include "view3d/render3d.h"
#include "wad/wad.h"

namespace
{

class DemoViewsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        setenv("ZEM_VIDEO", "headless", 1);
        ASSERT_EQ(RunMakeDemo("VARN.WAD"), 0);
        OpenMainWad("VARN.WAD");
        screen = std::make_unique<DialogScreen>();
    }
    void TearDown() override
    {
        FreeViewWorld();
        FreeLevel();
        screen.reset();
        CloseAllWads();
        unsetenv("ZEM_VIDEO");
    }
    ScratchFolder folder;
    std::unique_ptr<DialogScreen> screen;
};

TEST_F(DemoViewsTest, EveryLevelFromEachPlayerStart)
{
    int views = 0;
    for (int16_t episode = 1; episode <= 3; episode++)
        for (int16_t mission = 1; mission <= 9; mission++)
        {
            SCOPED_TRACE("E" + std::to_string(episode) + "M" + std::to_string(mission));
            LoadLevel(episode, mission);
            LevelRecords before = CopyOfLevel();
            ASSERT_TRUE(BuildViewWorld());
            EXPECT_EQ(FirstDifference(before, CopyOfLevel()), "");
            for (int16_t n = 0; n < ThingCount; n++)
            {
                const Thing &start = Things[n];
                if (start.type < 1 || start.type > 4)
                    continue;
                int16_t sector = ViewSectorAt(start.x, start.y);
                ASSERT_GE(sector, 0) << "player start " << start.type;
                ViewPick pick;
                RenderView({static_cast<double>(start.x), static_cast<double>(start.y),
                            Sectors[sector].floorHeight + static_cast<double>(ViewEyeHeight),
                            static_cast<double>(start.angle)},
                           Screen.width, Screen.height - 12, n, &pick);
                std::set<uint8_t> colours(Screen.pixels.begin(), Screen.pixels.end());
                EXPECT_GT(colours.size(), 3u) << "player start " << start.type;
                EXPECT_NE(pick.kind, PickNothing) << "player start " << start.type;
                views++;
            }
            FreeViewWorld();
            FreeLevel();
        }
    EXPECT_GE(views, 27);
}

// Every Thing type of the demo levels that has a sprite in the table finds its pictures,
// seen from any side.
TEST_F(DemoViewsTest, EveryThingTypeHasItsSprite)
{
    std::set<int16_t> types;
    for (int16_t episode = 1; episode <= 3; episode++)
        for (int16_t mission = 1; mission <= 9; mission++)
        {
            LoadLevel(episode, mission);
            for (int16_t n = 0; n < ThingCount; n++)
                types.insert(Things[n].type);
            FreeLevel();
        }
    for (int16_t type : types)
    {
        char sprite[5];
        char frame;
        if (!ThingSpriteName(type, sprite, &frame))
            continue;
        for (int rotation = 1; rotation <= 8; rotation++)
        {
            bool mirrored;
            const ViewPicture *picture = ViewSpriteRotation(sprite, frame, rotation, &mirrored);
            ASSERT_NE(picture, nullptr) << "type " << type << " " << sprite << frame << " rotation " << rotation;
            EXPECT_FALSE(picture->missing) << "type " << type;
        }
    }
}

// A figure's sprite has its own front, turned and back views; the turned views 6 to 8 are
// the views 4 to 2 mirrored.
TEST_F(DemoViewsTest, FigureRotationsAndMirrors)
{
    struct Case
    {
        int rotation;
        bool mirrored;
    };
    const Case cases[] = {{1, false}, {2, false}, {3, false}, {4, false}, {5, false},
                          {6, true},  {7, true},  {8, true}};
    const ViewPicture *views[9] = {};
    for (const Case &c : cases)
    {
        bool mirrored;
        views[c.rotation] = ViewSpriteRotation("POSS", 'A', c.rotation, &mirrored);
        ASSERT_NE(views[c.rotation], nullptr) << c.rotation;
        EXPECT_EQ(mirrored, c.mirrored) << c.rotation;
    }
    EXPECT_EQ(views[2], views[8]);
    EXPECT_EQ(views[3], views[7]);
    EXPECT_EQ(views[4], views[6]);
    EXPECT_NE(views[1]->pixels, views[5]->pixels);
}

}  // namespace
