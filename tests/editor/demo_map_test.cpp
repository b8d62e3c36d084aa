// The demo archive's first level drawn in each mode: every LineDef shows its mode's colour
// at its middle, and in Things mode every Thing its own colour at its centre.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>

#include "editor/view.h"
#include "level/level.h"
#include "level/level_archive.h"
#include "level/load.h"
#include "makedemo/demo_archive.h"
#include "platform/screen.h"
#include "properties/names.h"
#include "ui/dialogs_support.h"
#include "ui/graphics.h"

namespace
{
class DemoMapTest : public LevelArchiveTest
{
protected:
    void SetUp() override
    {
        LevelArchiveTest::SetUp();
        std::vector<Lump> lumps;
        for (const DemoEntry &entry : DemoEntries())
            lumps.push_back({entry.name, entry.data});
        OpenMainArchive(lumps);
        screen = std::make_unique<DialogScreen>(2);
        LoadLevel(1, 1);
        // The whole level on the screen, at the closest scale 1/n that holds it.
        CentreViewOn(static_cast<int16_t>((LevelMinX + LevelMaxX) / 2), static_cast<int16_t>((LevelMinY + LevelMaxY) / 2));
        int n = 1;
        while ((LevelMaxX - LevelMinX) / n > 600 || (LevelMaxY - LevelMinY) / n > 420)
            n++;
        ViewScale = 1.0f / static_cast<float>(n);
    }
    void TearDown() override
    {
        screen.reset();
        ViewOriginX = ViewOriginY = 0;
        ViewScale = 1.0f;
        LevelArchiveTest::TearDown();
    }

    // Whether a pixel at a map point, or next to it, has the colour: a short slanted line
    // can pass one pixel beside its middle's own pixel.
    static bool NearMapPoint(int x, int y, int16_t colour)
    {
        int sx = ScreenCenterX + static_cast<int>(ViewScale * static_cast<float>(x - ViewOriginX));
        int sy = ScreenCenterY + static_cast<int>(ViewScale * static_cast<float>(ViewOriginY - y));
        return IndicesIn(sx - 1, sy - 1, sx + 1, sy + 1).count(static_cast<uint8_t>(TranslateColor(colour))) > 0;
    }

    std::unique_ptr<DialogScreen> screen;
};

int16_t SideSector(int16_t sideDef)
{
    return sideDef < 0 ? -1 : SideDefs[sideDef].sector;
}

// The colour a LineDef is drawn in, by the mode.
int16_t ExpectedColour(int16_t mode, const LineDef &l)
{
    int16_t plain = (l.flags & 1) ? WHITE : LIGHTGRAY;
    switch (mode)
    {
    case ObjLineDefs:
        if (l.type > 0 && l.tag > 0)
            return LIGHTMAGENTA;
        if (l.tag > 0)
            return LIGHTRED;
        if (l.type > 0)
            return LIGHTGREEN;
        return plain;
    case ObjVertexes:
        return LIGHTGRAY;
    case ObjSectors:
    {
        int16_t colour = plain;
        for (int16_t s : {SideSector(l.sideDef1), SideSector(l.sideDef2)})
            if (s >= 0 && Sectors[s].tag > 0)
                colour = LIGHTGREEN;
            else if (s >= 0 && Sectors[s].special > 0)
                colour = LIGHTCYAN;
        return colour;
    }
    default:
        return plain;
    }
}
}  // namespace

TEST_F(DemoMapTest, EveryLineDefShowsItsModesColourAtItsMiddle)
{
    ASSERT_GT(LineDefCount, 50);
    for (int16_t mode : {ObjThings, ObjLineDefs, ObjVertexes, ObjSectors})
    {
        SCOPED_TRACE(ObjectKindName(mode));
        DrawLevelMap(mode, 0, 1);
        // Things, vertex marks and crossing lines cover a few middles.
        int shown = 0;
        std::set<int16_t> colours;
        for (int16_t i = 0; i < LineDefCount; i++)
        {
            const Vertex &s = Vertexes[LineDefs[i].start], &e = Vertexes[LineDefs[i].end];
            int16_t colour = ExpectedColour(mode, LineDefs[i]);
            colours.insert(colour);
            shown += NearMapPoint((s.x + e.x) / 2, (s.y + e.y) / 2, colour);
        }
        EXPECT_GE(shown * 10, LineDefCount * 9) << shown << " of " << LineDefCount;
        // The level has doors, a lift, slime and impassable walls: each mode shows several colours.
        EXPECT_GE(colours.size(), mode == ObjVertexes ? 1u : 2u);
        EXPECT_TRUE(TextShownAt(5, ScreenMaxY - 8, std::string("Editing ") + ObjectKindName(mode) + " on E1M1", BLACK, LIGHTGRAY));
    }
}

TEST_F(DemoMapTest, EveryThingShowsItsColourInThingsMode)
{
    ASSERT_GT(ThingCount, 5);
    DrawLevelMap(ObjThings, 0, 1);
    int shown = 0;
    for (int16_t i = 0; i < ThingCount; i++)
        shown += NearMapPoint(Things[i].x, Things[i].y, ThingColour(Things[i].type));
    EXPECT_GE(shown * 10, ThingCount * 9) << shown << " of " << ThingCount;
}
