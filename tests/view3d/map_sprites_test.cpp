// The Things' sprites on the map: in Things mode at scale 1/2 and closer each Thing shows
// its sprite inside its circle; further out, and in the other modes, the mark alone.
#include <gtest/gtest.h>

#include <set>

#include "editor/view.h"
#include "level/level.h"
#include "objects/level_fixture.h"
#include "platform/screen.h"
#include "properties/names.h"
#include "ui/graphics.h"
#include "view3d/render3d.h"
#include "viewers/preview_fixture.h"

namespace
{

constexpr uint8_t SpriteColour = 222;
uint8_t SpriteFill(int, int) { return SpriteColour; }

class MapSpritesTest : public PreviewTest
{
protected:
    void SetUp() override
    {
        PreviewTest::SetUp();
        EmptyLevel();
        OpenMainArchive({{"POSSA0", SolidPicture(16, 16, SpriteFill)}});
        AddThing(0, 0, 3004);
        CentreViewOn(0, 0);
    }
    void TearDown() override
    {
        FreeViewArt();
        EmptyLevel();
        PreviewTest::TearDown();
    }

    // The colours shown inside the Thing's circle, the cross left out.
    static std::set<int> InsideCircle(float scale, int16_t mode)
    {
        ViewScale = scale;
        DrawLevelMap(mode, 0, 0);
        int r = static_cast<int>(ThingRadius(3004) * scale);
        std::set<int> shown;
        for (int dx = -r / 2; dx <= r / 2; dx++)
            for (int dy = -r / 2; dy <= r / 2; dy++)
                if (dx != 0 && dy != 0)
                    shown.insert(GetScreenPixel(ScreenCenterX + dx, ScreenCenterY + dy));
        return shown;
    }
};

TEST_F(MapSpritesTest, SpriteInsideTheCircleFromHalfScale)
{
    struct Case
    {
        float scale;
        int16_t mode;
        bool sprite;
    };
    const Case cases[] = {
        {1.0f, ObjThings, true}, {0.5f, ObjThings, true},     {2.0f, ObjThings, true},
        {0.25f, ObjThings, false}, {1.0f / 3, ObjThings, false}, {1.0f, ObjLineDefs, false},
    };
    for (const Case &c : cases)
    {
        std::set<int> shown = InsideCircle(c.scale, c.mode);
        EXPECT_EQ(shown.count(SpriteColour) > 0, c.sprite) << "scale " << c.scale << ", mode " << c.mode;
    }
    // At 1/4 the circle and the cross are there as before.
    ViewScale = 0.25f;
    DrawLevelMap(ObjThings, 0, 0);
    EXPECT_EQ(GetScreenPixel(ScreenCenterX, ScreenCenterY), TranslateColor(ThingColour(3004)));
}

}  // namespace
