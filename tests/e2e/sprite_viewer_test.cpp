// The shell's "V[iew]" through the real zem binary, headless, driven by an input script:
// the sprite viewer opens on the graphics screen, its preview shows each sprite exactly as
// the picture decoder draws it, and typing the name of any entry (a level marker, a
// palette, a sound, the last entry of the file) shows a cross or a picture, never an end
// of the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "makedemo/demo_archive.h"
#include "platform/screen.h"
#include "support/png_read.h"
#include "support/run_zem.h"
#include "support/scratch.h"
#include "ui/dialogs_support.h"
#include "ui/graphics.h"
#include "viewers/picture_lumps.h"
#include "viewers/pictures.h"
#include "wadwrite.h"

namespace
{

const std::string Quiet = "reminder1 = no\n";

// A scratch folder where zem runs headless with an input script.
class SpriteViewerRun : public testing::Test
{
protected:
    void SetUp() override
    {
        folder.Write("ZEM.INI", Quiet);
        setenv("ZEM_VIDEO", "headless", 1);
    }
    void TearDown() override
    {
        unsetenv("ZEM_VIDEO");
        unsetenv("ZEM_SCRIPT");
    }

    ZemRun RunWithScript(const std::vector<std::string> &arguments, const std::string &shell, const std::string &script)
    {
        folder.Write("view.zs", script);
        setenv("ZEM_SCRIPT", (folder.Path() + "/view.zs").c_str(), 1);
        ZemRun run = RunZemBinary(arguments, shell);
        unsetenv("ZEM_SCRIPT");
        return run;
    }

    ScratchFolder folder;
};

// The preview rectangle (x1, y1, x2, y2) of the sprite viewer's box on a screen.
struct Rect
{
    int x1, y1, x2, y2;
};

// Whether the screenshot shows, inside `r`, exactly what the decoder draws of `bytes` into
// a cleared rectangle, in a screen of the video mode.
::testing::AssertionResult PreviewShows(const DecodedPng &png, Rect r, const std::vector<uint8_t> &bytes,
                                        int16_t videoMode)
{
    DialogScreen screen(videoMode);
    if (png.width != static_cast<uint32_t>(Screen.width) || png.height != static_cast<uint32_t>(Screen.height))
        return ::testing::AssertionFailure() << "the screenshot is " << png.width << "x" << png.height;
    ClearScreen();
    DrawPictureBytes(static_cast<int16_t>(r.x1), static_cast<int16_t>(r.y1), static_cast<int16_t>(r.x2),
                     static_cast<int16_t>(r.y2),
                     EntryBytesInMemory(bytes.data(), static_cast<int32_t>(bytes.size())));
    for (int y = r.y1; y <= r.y2; y++)
        for (int x = r.x1; x <= r.x2; x++)
            if (png.indices[static_cast<size_t>(y) * png.width + x] != GetScreenPixel(x, y))
                return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") differs";
    return ::testing::AssertionSuccess();
}

// The demo archive's sprites in sorted order.
std::vector<std::string> DemoSpriteNames()
{
    std::vector<std::string> names;
    int start = FindDemoEntry("S_START");
    for (size_t i = static_cast<size_t>(start) + 1; DemoEntries()[i].name != "S_END"; i++)
        names.push_back(DemoEntries()[i].name);
    std::sort(names.begin(), names.end());
    return names;
}

// The sprite viewer's preview in the 640x480 screen, where the box is centred: its text
// width is that of the longest sprite name.
Rect CentredPreview(const std::vector<std::string> &names)
{
    int t = 1;
    for (const std::string &name : names)
        t = std::max(t, static_cast<int>(name.size()));
    int width = 8 * t + 110 + 10 + 256;
    int left = (639 - width) / 2, top = (479 - 148) / 2;
    return {left + 8 * t + 113, top + 11, left + 8 * t + 113 + 255, top + 11 + 127};
}

const std::vector<uint8_t> &DemoData(const std::string &name)
{
    return DemoEntries()[static_cast<size_t>(FindDemoEntry(name))].data;
}

}  // namespace

TEST_F(SpriteViewerRun, ViewShowsTheDemoSpritesFromTheFirstInSortedOrder)
{
    ASSERT_EQ(RunMakeDemo("VARN.WAD"), 0);
    ZemRun run = RunWithScript({}, "v\nq\n",
                               "wait 50\nsnap first.png\nkey Down\nwait 50\nsnap second.png\nkey Esc\n");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("Switching to graphics mode...\n"), std::string::npos);
    EXPECT_NE(run.output.find("Goodbye...\n"), std::string::npos);

    std::vector<std::string> names = DemoSpriteNames();
    Rect preview = CentredPreview(names);
    EXPECT_TRUE(PreviewShows(DecodePng(folder.Read("first.png")), preview, DemoData(names[0]), 2)) << names[0];
    EXPECT_TRUE(PreviewShows(DecodePng(folder.Read("second.png")), preview, DemoData(names[1]), 2)) << names[1];
}

TEST_F(SpriteViewerRun, ViewWithANameStartsAtThatSprite)
{
    ASSERT_EQ(RunMakeDemo("VARN.WAD"), 0);
    ZemRun run = RunWithScript({}, "view spdra1\nq\n", "wait 50\nsnap spider.png\nkey Enter\n");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(PreviewShows(DecodePng(folder.Read("spider.png")), CentredPreview(DemoSpriteNames()),
                             DemoData("SPDRA1"), 2));
}

TEST_F(SpriteViewerRun, TypingTheNameOfAnyEntryShowsACrossOrAPicture)
{
    // A main archive with a sprite name of 8 characters (so that every name can be typed
    // whole), a palette, a level marker of no bytes, a sound and an odd last entry. In the
    // 16-colour mode the viewer switches to 320x200 with its box at the left edge: the
    // preview is at (8 * 8 + 113, (199 - 148) / 2 + 11) and cut at the screen's edge.
    std::vector<uint8_t> palette;
    for (int i = 0; i < 768 * 14; i++)
        palette.push_back(static_cast<uint8_t>(i * 7));
    std::vector<Lump> lumps = {{"PLAYPAL", palette},
                               {"E1M1", {}},
                               {"THINGS", std::vector<uint8_t>(20, 1)},
                               {"S_START", {}},
                               {"SARGB5B1", SolidPicture(30, 40, PatternA)},
                               {"TROOA1", SolidPicture(12, 12, PatternB)},
                               {"S_END", {}},
                               {"DSPISTOL", {3, 0, 0x11, 0x2B, 0x10, 0, 0, 0, 128, 129, 130, 131}},
                               {"LAST", {0x02, 0x00, 0x07}}};
    folder.Write("VARN.WAD", BuildWadImage("IWAD", lumps));
    const std::vector<std::string> typed = {"E1M1", "PLAYPAL", "DSPISTOL", "LAST", "THINGS", "SARGB5B1", "NOSUCH"};
    std::string shell, script;
    for (const std::string &name : typed)
    {
        shell += "v\n";
        script += "text " + name + "\nwait 50\nsnap " + name + ".png\nkey Esc\n";
    }
    ZemRun run = RunWithScript({"-v", "0"}, shell + "q\n", script);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("Goodbye...\n"), std::string::npos);

    Rect preview = {177, 36, 319, 163};
    for (const std::string &name : typed)
    {
        std::vector<uint8_t> bytes;
        for (const Lump &lump : lumps)
            if (lump.name == name)
                bytes = lump.data;
        EXPECT_TRUE(PreviewShows(DecodePng(folder.Read(name + ".png")), preview, bytes, 1)) << name;
    }
}
