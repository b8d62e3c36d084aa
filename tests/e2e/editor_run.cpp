/*
 * Backs the EditorRun fixture and its helpers. SetUp puts the demo archive image, built once per
 * test program, and the options file into the scratch folder and sets headless video and a sound
 * log path. Run writes the input script, clears the old sound log and runs the binary with the
 * script variable set only for that run. Saved reads an eleven-entry level archive back into
 * records and runs the BSP validator on it, and Sounds counts log lines by prefix. PngShowsText
 * checks 8x8 glyphs against 256-colour palette indices.
 */
#include "e2e/editor_run.h"

#include <cstdlib>
#include <cstring>
#include <fstream>

#include "level/bsp_validator.h"
#include "level/memory_level.h"
#include "makedemo/demo_archive.h"
#include "editor/help.h"
#include "ui/dialogs_support.h"
#include "ui/graphics.h"
#include "wadwrite.h"

namespace
{
template <typename Record>
std::vector<Record> RecordsOf(const std::vector<uint8_t> &bytes)
{
    // Only whole records are kept: a 25-byte lump of 10-byte records gives 2 records, and its last
    // 5 bytes are dropped.
    std::vector<Record> records(bytes.size() / sizeof(Record));
    // An empty vector's data() may be null, so memcpy is not called at all when there is nothing
    // to copy.
    if (!records.empty())
        memcpy(records.data(), bytes.data(), records.size() * sizeof(Record));
    return records;
}

LevelRecords RecordsFromLumps(const std::vector<uint8_t> &things, const std::vector<uint8_t> &lineDefs,
                              const std::vector<uint8_t> &sideDefs, const std::vector<uint8_t> &vertexes,
                              const std::vector<uint8_t> &sectors)
{
    return {RecordsOf<Thing>(things), RecordsOf<LineDef>(lineDefs), RecordsOf<SideDef>(sideDefs),
            RecordsOf<Vertex>(vertexes), RecordsOf<Sector>(sectors)};
}

// The demo archive's image, made once for the whole test program.
const std::vector<uint8_t> &DemoImage()
{
    // A function-local static is built on the first call and reused by every later test.
    static const std::vector<uint8_t> image = [] {
        std::vector<Lump> lumps;
        for (const DemoEntry &entry : DemoEntries())
            lumps.push_back({entry.name, entry.data});
        return BuildWadImage("IWAD", lumps);
    }();
    return image;
}
}  // namespace

LevelRecords DemoLevelRecords(const std::string &marker)
{
    // The lumps sit at fixed offsets after the marker: things 1, lineDefs 2, sideDefs 3, vertexes
    // 4, sectors 8; the others are not read.
    int at = FindDemoEntry(marker);
    const auto &e = DemoEntries();
    auto lump = [&](int k) { return e[static_cast<size_t>(at + k)].data; };
    return RecordsFromLumps(lump(1), lump(2), lump(3), lump(4), lump(8));
}

void EditorRun::SetUp()
{
    folder.Write("VARN.WAD", DemoImage());
    // Fixtures such as EditorMouse call this SetUp first and then overwrite ZEM.INI with their own
    // options.
    folder.Write("ZEM.INI", std::string("reminder1 = no\nzoom = 1\n"));
    setenv("ZEM_VIDEO", "headless", 1);
    setenv("ZEM_SOUND_LOG", (folder.Path() + "/sound.log").c_str(), 1);
}

void EditorRun::TearDown()
{
    unsetenv("ZEM_VIDEO");
    unsetenv("ZEM_SCRIPT");
    unsetenv("ZEM_SOUND_LOG");
}

ZemRun EditorRun::Run(const std::string &shell, const std::string &script)
{
    folder.Write("run.zs", script);
    // The old log is removed so that Sounds counts only what this run played.
    std::remove((folder.Path() + "/sound.log").c_str());
    setenv("ZEM_SCRIPT", (folder.Path() + "/run.zs").c_str(), 1);
    ZemRun run = RunZemBinary({}, shell);
    // The variable is cleared after the run, so a later run without a script does not read this
    // one.
    unsetenv("ZEM_SCRIPT");
    return run;
}

SavedLevelArchive EditorRun::Saved(const std::string &fileName) const
{
    SavedLevelArchive saved;
    if (!folder.Exists(fileName))
        return saved;
    WrittenWad wad = ReadWrittenWad(folder.Path() + "/" + fileName);
    saved.exists = true;
    // Eleven entries means the marker and ten lumps; otherwise no records are read, and the only
    // fault reported is the entry count.
    if (wad.entries.size() != 11)
    {
        saved.faults.push_back("the archive holds " + std::to_string(wad.entries.size()) + " entries");
        return saved;
    }
    saved.marker = wad.entries[0].name;
    saved.records = RecordsFromLumps(wad.entries[1].data, wad.entries[2].data, wad.entries[3].data,
                                     wad.entries[4].data, wad.entries[8].data);
    saved.faults = ValidateWrittenLevel(wad);
    return saved;
}

int EditorRun::Sounds(const std::string &start) const
{
    std::ifstream log(folder.Path() + "/sound.log");
    int sounds = 0;
    // rfind at position 0 is a prefix test, so "beep" also counts any line that merely starts with
    // it.
    for (std::string line; std::getline(log, line);)
        sounds += line.rfind(start, 0) == 0;
    return sounds;
}

DecodedPng EditorRun::Snap(const std::string &fileName) const
{
    return DecodePng(folder.Read(fileName));
}

uint8_t ColourIndex(int16_t colour)
{
    int16_t mode = GraphicsColorMode;
    // TranslateColor depends on the global mode, so the mode is switched for the call and then put
    // back.
    GraphicsColorMode = -2;  // the 640x480 mode in 256 colours
    auto index = static_cast<uint8_t>(TranslateColor(colour));
    GraphicsColorMode = mode;
    return index;
}

bool PngShowsText(const DecodedPng &png, int x, int y, const std::string &text, int16_t colour, int16_t background)
{
    uint8_t ink = ColourIndex(colour), paper = ColourIndex(background);
    for (size_t i = 0; i < text.size(); i++)
        for (int row = 0; row < 8; row++)
            for (int column = 0; column < 8; column++)
            {
                // Each character is 8 pixels wide; text that would run past the right or bottom
                // edge counts as not shown.
                size_t px = static_cast<size_t>(x) + 8 * i + static_cast<size_t>(column);
                size_t py = static_cast<size_t>(y + row);
                if (px >= png.width || py >= png.height)
                    return false;
                uint8_t pixel = png.indices[py * png.width + px];
                // Every pixel must match exactly, ink where the glyph is set and paper elsewhere,
                // so a different background fails too.
                if (pixel != (GlyphPixel(text[i], column, row) ? ink : paper))
                    return false;
            }
    return true;
}

::testing::AssertionResult EndedNormally(const ZemRun &run)
{
    if (run.status == 0 && run.output.find("Program Error") == std::string::npos)
        return ::testing::AssertionSuccess();
    // The end of the output says what went wrong.
    size_t from = run.output.size() > 600 ? run.output.size() - 600 : 0;
    return ::testing::AssertionFailure() << "status " << run.status << ", output ending:\n" << run.output.substr(from);
}

std::string CloseHelpKeys()
{
    // One Space closes the first box and one closes each page start, so three page starts give
    // four keys.
    size_t pages = 1 + HelpPageStarts(EditorKeyRows, EditorKeyRowCount, LayOutHelpPages(639, 479)).size();
    std::string keys;
    for (size_t page = 0; page < pages; page++)
        keys += "key Space\n";
    return keys;
}
