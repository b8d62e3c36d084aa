// Pictures, flats and texture entries with random damage through every preview: whatever
// their bytes, a preview draws inside its rectangle (and the size field) or shows the grey
// cross, and never reads outside the entry (ReadEntryBytes would stop on a read outside
// it; the sanitizer build catches any other) nor ends the program.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/screen.h"
#include "ui/graphics.h"
#include "viewers/pictures.h"
#include "viewers/preview_fixture.h"
#include "viewers/raw_preview.h"
#include "viewers/textures.h"

namespace
{

// Damages a few bytes, most often among the numbers at the start (header, offsets, counts);
// now and then cuts the entry short or lengthens it.
std::vector<uint8_t> Damage(std::vector<uint8_t> bytes, std::mt19937 &random, size_t numbersEnd)
{
    // An empty entry has no byte to change, and `random() % bytes.size()` would divide by zero, so
    // it is returned unchanged.
    if (bytes.empty())
        return bytes;
    // The span of numbers is kept between 1 and the entry's size, so `% numbersEnd` never divides
    // by zero and always picks an index inside the entry.
    numbersEnd = std::min(std::max<size_t>(numbersEnd, 1), bytes.size());
    // Between 1 and 6 bytes change on each call.
    int changes = 1 + static_cast<int>(random() % 6);
    for (int i = 0; i < changes; i++)
    {
        // Half of the changes fall among the leading numbers, and the rest fall anywhere in the
        // entry.
        size_t at = random() % 2 ? random() % numbersEnd : random() % bytes.size();
        // These are the extreme values of a byte and the values at its sign boundary.
        static const uint8_t Special[] = {0, 0xFF, 0x7F, 0x80, 1, 255};
        bytes[at] = random() % 2 ? Special[random() % 6] : static_cast<uint8_t>(random());
    }
    // One call in ten cuts the entry to a shorter length, possibly zero, and one in ten appends up
    // to 63 copies of one random byte.
    switch (random() % 10)
    {
    case 0: bytes.resize(random() % bytes.size()); break;
    case 1: bytes.resize(bytes.size() + random() % 64, static_cast<uint8_t>(random())); break;
    default: break;
    }
    return bytes;
}

// Pictures to damage: solid, with gaps and several posts, one column of long posts.
std::vector<std::vector<uint8_t>> SamplePictures()
{
    // Twelve columns, each with posts at rows 0, 9 and 200; the picture is 210 high, so the last
    // post ends at its bottom row.
    std::vector<Column> gappy;
    for (int x = 0; x < 12; x++)
        gappy.push_back({{0, std::vector<uint8_t>(5, 40)}, {9, std::vector<uint8_t>(3, 50)}, {200, {60}}});
    // The third sample has two columns, each a single post of 250 pixels from row 0.
    return {SolidPicture(24, 40, PatternA), PictureLump(210, gappy),
            PictureLump(250, {{{0, std::vector<uint8_t>(250, 10)}, {0, std::vector<uint8_t>(250, 20)}}})};
}

std::vector<uint8_t> SampleTextures()
{
    return TextureLump({{"ONE", 64, 128, {{0, 0, 0}, {-8, 4, 1}}},
                        {"TWO", 300, 200, {{0, 0, 1}, {64, 0, 0}, {128, 60, 2}}},
                        {"THREE", 8, 8, {{2, 2, 2}}}});
}

std::vector<Lump> GoodTextureArchive()
{
    return {{"PA", SolidPicture(64, 64, PatternA)},
            {"PB", SolidPicture(24, 40, PatternB)},
            {"PC", SamplePictures()[1]},
            {"PNAMES", PatchNamesLump({"PA", "PB", "PC"})},
            {"TEXTURE1", SampleTextures()},
            {"FLOOR", FlatLump(PatternA)}};
}

// Whether every pixel just outside the preview rectangle and the size field is still 0.
bool NothingDrawnAround(int x1, int y1, int x2, int y2)
{
    // True when every pixel of the rectangle still holds index 0.
    auto blank = [](int xa, int ya, int xb, int yb) { return IndicesIn(xa, ya, xb, yb) == std::set<uint8_t>{0}; };
    // Checks the one-pixel frame around the preview and two 64-pixel rows to its left, at y1 + 39
    // and y1 + 51, around the size field.
    return blank(x1 - 1, y1 - 1, x2 + 1, y1 - 1) && blank(x1 - 1, y2 + 1, x2 + 1, y2 + 1) &&
           blank(x1 - 1, y1, x1 - 1, y2) && blank(x2 + 1, y1, x2 + 1, y2) &&
           blank(x1 - 172, y1 + 39, x1 - 109, y1 + 39) && blank(x1 - 172, y1 + 51, x1 - 109, y1 + 51);
}

using DamagedPictures = PreviewTest;

}  // namespace

TEST_F(DamagedPictures, RawBytesOfEveryKindDrawOnlyInsideTheirRectangle)
{
    OpenMainArchive(GoodTextureArchive());
    // A fixed seed damages the same bytes on every run, so a failure repeats.
    std::mt19937 random(20240610);
    ClearScreen();
    std::vector<std::vector<uint8_t>> pictures = SamplePictures();
    for (int i = 0; i < 4000; i++)
    {
        const std::vector<uint8_t> &good = pictures[static_cast<size_t>(i) % pictures.size()];
        // For a picture, the numbers are its 8 header bytes plus 4 per column, read from the
        // undamaged entry; SolidPicture(24, ...) gives 8 + 96 = 104.
        std::vector<uint8_t> bytes = Damage(good, random, 8 + 4 * static_cast<size_t>(LittleInt16(good.data())));
        PreviewRawEntry(RawPicture, bytes.data(), static_cast<int32_t>(bytes.size()));
    }
    for (int i = 0; i < 1000; i++)
    {
        // A flat has no header, so the changes spread over all 4096 bytes.
        std::vector<uint8_t> bytes = Damage(FlatLump(PatternB), random, 4096);
        PreviewRawEntry(RawFlat, bytes.data(), static_cast<int32_t>(bytes.size()));
    }
    std::vector<uint8_t> textures = SampleTextures();
    for (int i = 0; i < 2000; i++)
    {
        // 16 covers the count and the three offsets of the sample textures (4 + 3 * 4).
        std::vector<uint8_t> bytes = Damage(textures, random, 16);
        PreviewRawEntry(RawTextureLump, bytes.data(), static_cast<int32_t>(bytes.size()));
    }
    std::vector<uint8_t> names = PatchNamesLump({"PA", "PB", "PC"});
    for (int i = 0; i < 1000; i++)
    {
        // Only the 4-byte count comes before the names.
        std::vector<uint8_t> bytes = Damage(names, random, 4);
        PreviewRawEntry(RawPatchNames, bytes.data(), static_cast<int32_t>(bytes.size()));
    }
    // The screen is cleared only once, so a stray pixel from any of the previews above would still
    // be there.
    EXPECT_TRUE(NothingDrawnAround(RawPreviewX1, RawPreviewY1, RawPreviewX2, RawPreviewY2));
    EXPECT_EQ(Screen.viewX1, 0);  // every composition gave the whole screen back
    EXPECT_EQ(Screen.viewX2, ScreenMaxX);
}

TEST_F(DamagedPictures, DamagedArchiveEntriesThroughThePreviewsByName)
{
    std::mt19937 random(77);
    std::vector<std::vector<uint8_t>> pictures = SamplePictures();
    for (int round = 0; round < 12; round++)
    {
        std::vector<Lump> lumps;
        std::vector<std::string> patchNames;
        // Sixty damaged pictures named P0 to P59 cycle through the three samples; the textures
        // below refer to them by number.
        for (int i = 0; i < 60; i++)
        {
            const std::vector<uint8_t> &good = pictures[static_cast<size_t>(i) % pictures.size()];
            char name[9];
            snprintf(name, sizeof name, "P%d", i);
            patchNames.push_back(name);
            lumps.push_back({name, Damage(good, random, 8 + 4 * static_cast<size_t>(LittleInt16(good.data())))});
        }
        std::vector<TextureSpec> specs;
        for (int t = 0; t < 20; t++)
            specs.push_back({"T" + std::to_string(t), 64 + t, 128, {{t - 4, 0, t}, {0, 3, 3 * t}, {40, -2, t + 40}}});
        lumps.push_back({"PNAMES", Damage(PatchNamesLump(patchNames), random, 4)});
        lumps.push_back({"TEXTURE1", Damage(TextureLump(specs), random, 100)});
        lumps.push_back({"TEXTURE2", Damage(SampleTextures(), random, 16)});
        lumps.push_back({"FLAT", Damage(FlatLump(PatternA), random, 4096)});
        // Being last, a damaged length or offset here can point past the end of the file.
        lumps.push_back({"LAST", Damage(pictures[0], random, 8)});  // the last lump of the file
        CloseAllWads();
        OpenMainArchive(lumps);
        NoKeyWaiting();

        ClearScreen();
        for (const Lump &lump : lumps)
        {
            // Every lump, whatever its kind, goes through both the flat and the picture preview by
            // name.
            FlatPreview(RawPreviewX1, RawPreviewY1, RawPreviewX2, RawPreviewY2, lump.name.c_str());
            DrawPicture(RawPreviewX1, RawPreviewY1, RawPreviewX2, RawPreviewY2, lump.name.c_str());
        }
        for (int t = 0; t < 20; t++)
        {
            std::string name = "T" + std::to_string(t);
            TexturePreview(RawPreviewX1, RawPreviewY1, RawPreviewX2, RawPreviewY2, name.c_str());
            int16_t width, height;
            GetWallTextureSize(&width, &height, name.c_str());
            EXPECT_TRUE((width > 0 && height > 0) || (width == -1 && height == -1)) << name;
        }
        // These names come from the damaged TEXTURE2 entry.
        for (const char *name : {"ONE", "TWO", "THREE"})
            TexturePreview(RawPreviewX1, RawPreviewY1, RawPreviewX2, RawPreviewY2, name);
        EXPECT_TRUE(NothingDrawnAround(RawPreviewX1, RawPreviewY1, RawPreviewX2, RawPreviewY2)) << "round " << round;
    }
}
