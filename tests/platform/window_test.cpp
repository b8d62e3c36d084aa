// The window presenter's geometry: where the picture lies and which pixel the mouse is on.
#include <gtest/gtest.h>

#include "platform/device.h"

TEST(WindowPicture, TakesTheLargestWholeScaleCentredWithItsAspect)
{
    struct Case
    {
        int outW, outH, width, height;
        SDL_Rect dest;
    };
    const Case cases[] = {
        {640, 480, 640, 480, {0, 0, 640, 480}},        // exact fit
        {1400, 1000, 640, 480, {60, 20, 1280, 960}},   // scale 2, centred
        {1920, 1080, 320, 200, {160, 40, 1600, 1000}}, // scale 5, limited by the height
        {1000, 2000, 320, 200, {20, 700, 960, 600}},   // scale 3, limited by the width
        {1279, 959, 640, 480, {319, 239, 640, 480}},   // just short of scale 2
        {320, 240, 640, 480, {0, 0, 320, 240}},        // smaller window: shrunk to fit
        {100, 400, 640, 480, {0, 162, 100, 75}},
    };
    for (const Case &c : cases)
    {
        SDL_Rect d = FitPicture(c.outW, c.outH, c.width, c.height);
        EXPECT_EQ(d.x, c.dest.x) << c.outW << "x" << c.outH;
        EXPECT_EQ(d.y, c.dest.y) << c.outW << "x" << c.outH;
        EXPECT_EQ(d.w, c.dest.w) << c.outW << "x" << c.outH;
        EXPECT_EQ(d.h, c.dest.h) << c.outW << "x" << c.outH;
    }
}

TEST(WindowPicture, MousePointsMapToFramebufferPixels)
{
    const SDL_Rect dest = {60, 20, 1280, 960};  // 640x480 at scale 2
    struct Case
    {
        double ox, oy;
        int x, y;
    };
    const Case cases[] = {{60, 20, 0, 0},       {61.9, 21.9, 0, 0}, {62, 22, 1, 1},     {360, 260, 150, 120},
                          {1339, 979, 639, 479}, {59, 19, -1, -1},  {1340, 980, 640, 480}};
    for (const Case &c : cases)
    {
        int x = 0, y = 0;
        PictureToScreen(dest, 640, 480, c.ox, c.oy, &x, &y);
        EXPECT_EQ(x, c.x) << c.ox;
        EXPECT_EQ(y, c.y) << c.oy;
    }
}
