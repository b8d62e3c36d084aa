// A damaged texture directory does not keep the editor shut: the wall texture list takes
// what the entry holds, and one notice names the entry and what was skipped.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "e2e/editor_run.h"
#include "support/bytes.h"
#include "ui/graphics.h"
#include "wadwrite.h"

namespace
{
// The centred notice box's two lines, as ShowNotice draws them on 640x480.
bool NoticeInPng(const DecodedPng &png, const std::string &line1, const std::string &line2)
{
    size_t longest = std::max<size_t>({line1.size(), line2.size(), 30});
    int width = 8 * static_cast<int>(longest) + 22;
    int left = (639 - width) / 2, top = (479 - 53) / 2;
    return PngShowsText(png, left + 10, top + 8, line1, WHITE, LIGHTGRAY) &&
           PngShowsText(png, left + 10, top + 18, line2, WHITE, LIGHTGRAY);
}

// A TEXTURE1 of 56 bytes whose count says 2147483647: its 13 offsets are the two given
// (the first record at 12, the second sent to 5000) and eleven read from the records'
// bytes, all outside the entry.
std::vector<uint8_t> DamagedTexture1()
{
    std::vector<uint8_t> bytes;
    PutInt32(bytes, 0x7fffffff);
    PutInt32(bytes, 12);
    PutInt32(bytes, 5000);
    for (const char *name : {"ZZWALL01", "ZZWALL02"})
    {
        PutName8(bytes, name);
        bytes.insert(bytes.end(), 14, 0xEE);
    }
    return bytes;
}
}  // namespace

TEST_F(EditorRun, ADamagedTextureDirectoryOpensTheEditorWithOneNotice)
{
    folder.Write("DAMAGED.WAD", BuildWadImage("PWAD", {{"TEXTURE1", DamagedTexture1()}}));
    ZemRun run = Run("r damaged.wad\ne 1 1\nq\n", "wait 2\nsnap notice.png\nkey Enter\nwait 2\nsnap map.png\nkey q\n");
    EXPECT_TRUE(EndedNormally(run));
    EXPECT_TRUE(NoticeInPng(Snap("notice.png"), "TEXTURE1 is damaged (56 bytes); names read from it: 1.",
                            "Skipped: 2147483634 textures past its end, 12 records outside it."));
    EXPECT_FALSE(NoticeInPng(Snap("map.png"), "TEXTURE1 is damaged (56 bytes); names read from it: 1.",
                             "Skipped: 2147483634 textures past its end, 12 records outside it."))
        << "the notice is given once";
}
