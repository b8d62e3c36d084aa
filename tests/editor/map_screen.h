// The editor's screen for one test: an empty level, the headless 640x480 screen with the
// mouse, the view at scale 1 with map (0, 0) at the centre, so that map (x, y) is pixel
// (319 + x, 239 - y), and the level marker E1M1 as the level being edited.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "objects/level_fixture.h"
#include "ui/dialogs_support.h"
#include "wad/wad.h"

class MapScreenTest : public LevelTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The palette index at a map point, with the view as set up.
    static int MapPixel(int x, int y);

    std::unique_ptr<DialogScreen> screen;
    MasterDirEntry levelEntry{};
};

// A map point and the colour expected there (BLACK for an unlit pixel).
struct Probe
{
    int x, y;
    int16_t colour;
};

// Checks each probe at the pixel of its map point (scale 1, map (0, 0) at the centre).
void ExpectProbes(const std::vector<Probe> &probes, const char *what);
