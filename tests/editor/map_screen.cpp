/*
 * Sets up and restores the globals the map-screen tests share: a DialogScreen, a view at scale 1
 * centred on map (0, 0), and E1M1 as the current level entry, and turns map points into screen
 * pixels.
 */
#include "editor/map_screen.h"

#include <cstring>

#include "editor/view.h"
#include "level/level.h"
#include "platform/screen.h"
#include "ui/graphics.h"

void MapScreenTest::SetUp()
{
    LevelTest::SetUp();
    screen = std::make_unique<DialogScreen>(2);
    ViewOriginX = 0;
    ViewOriginY = 0;
    ViewScale = 1.0f;
    // The name field holds eight bytes, so the padding zeros are copied with the name.
    memcpy(levelEntry.dir.name, "E1M1\0\0\0\0", 8);
    LevelDirEntry = &levelEntry;
}

void MapScreenTest::TearDown()
{
    // The pointer refers to this fixture's own entry, so it is cleared before that entry is
    // destroyed.
    LevelDirEntry = nullptr;
    screen.reset();
    ViewOriginX = 0;
    ViewOriginY = 0;
    ViewScale = 1.0f;
    LevelTest::TearDown();
}

int MapScreenTest::MapPixel(int x, int y)
{
    // Screen rows grow downward, so map y is subtracted: map (10, 5) is pixel (329, 234).
    return GetScreenPixel(319 + x, 239 - y);
}

void ExpectProbes(const std::vector<Probe> &probes, const char *what)
{
    for (const Probe &p : probes)
        EXPECT_EQ(GetScreenPixel(319 + p.x, 239 - p.y), TranslateColor(p.colour))
            << what << ": map (" << p.x << ", " << p.y << ")";
}
