// Times the archive layer on generated archives: building a main archive next to a plain
// copy of the same file, and opening, merging and listing an archive of many entries.
// Usage: bench_wad [folder]   (default: a fresh folder under /tmp, removed afterwards)
// With ZEM_BENCH_QUICK=1: once, on archives a hundredth of the size.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "benchkit.h"
#include "toolargs.h"
#include "startup/errors.h"
#include "wad/commands.h"
#include "wad/wad.h"
#include "wadwrite.h"

namespace
{

// The ten lumps that follow a level's marker entry, in the order Level appends them.
const char *const LevelLumpNames[10] = {"THINGS", "LINEDEFS", "SIDEDEFS", "VERTEXES", "SEGS",
                                        "SSECTORS", "NODES", "SECTORS", "REJECT", "BLOCKMAP"};

// Makes size bytes that depend only on size and seed, so every run writes identical archives. Each
// step multiplies and adds with 32-bit wraparound, and each byte is the top 8 bits of the state.
std::vector<uint8_t> Bytes(size_t size, uint32_t seed)
{
    std::vector<uint8_t> bytes(size);
    // The seed is multiplied before the first step so that neighbouring seeds such as 1 and 2
    // start far apart. The +1 keeps seed 0 from starting at a zero state.
    uint32_t x = seed * 2654435761u + 1;
    for (uint8_t &b : bytes)
    {
        x = x * 1664525u + 1013904223u;
        b = static_cast<uint8_t>(x >> 24);
    }
    return bytes;
}

// A level is a marker entry with no data, named like "E2M5", followed by ten lumps of lumpSize
// bytes. The lumps are seeded one apart: seed 12 gives THINGS seed 12 and BLOCKMAP seed 21.
std::vector<Lump> Level(int episode, int mission, size_t lumpSize, uint32_t seed)
{
    std::vector<Lump> lumps = {{"E" + std::to_string(episode) + "M" + std::to_string(mission), {}}};
    for (const char *name : LevelLumpNames)
        lumps.push_back({name, Bytes(lumpSize, seed++)});
    return lumps;
}

// Plain copy through a 32 KB buffer, as an archive copy would do it.
void CopyFilePlain(const char *from, const char *to)
{
    FILE *in = fopen(from, "rb");
    FILE *out = fopen(to, "wb");
    // The last read may come back short, so only the got bytes are written each time.
    std::vector<char> buffer(32768);
    size_t got;
    while ((got = fread(buffer.data(), 1, buffer.size(), in)) > 0)
        fwrite(buffer.data(), 1, got, out);
    fclose(in);
    fclose(out);
}

// A size or count of the full workload, a hundredth of it in a quick run.
int Scaled(int full)
{
    // For example, 40000 becomes 400 in a quick run. Any full value under 100 stays at 1 rather
    // than 0.
    return QuickRun() ? std::max(1, full / 100) : full;
}

void BenchBuild()
{
    // About 30 MB: 27 levels of 10 lumps of 40 KB, and 1,500 pictures of 13 KB.
    std::vector<Lump> main;
    uint32_t seed = 1;
    // The seed advances by 11 per level, so each level's ten lump seeds differ from the next
    // level's: the first level gets 12 to 21, the second 23 to 32.
    for (int e = 1; e <= 3; e++)
        for (int m = 1; m <= 9; m++)
            for (Lump &l : Level(e, m, Scaled(40000), seed += 11))
                main.push_back(std::move(l));
    // In a quick run this makes 15 pictures of 130 bytes.
    for (int i = 0; i < Scaled(1500); i++)
        main.push_back({"PIC" + std::to_string(i), Bytes(Scaled(13000), seed++)});
    WriteFileBytes("MAIN.WAD", BuildWadImage("IWAD", main));
    // The three patches use names the main archive also has (E1M1, E2M5 and PIC0, PIC7, ... up to
    // PIC343), so opening them exercises merging. NEWLUMP is a name found in no other archive.
    WriteFileBytes("P1.WAD", BuildWadImage("PWAD", Level(1, 1, Scaled(50000), 999)));
    WriteFileBytes("P2.WAD", BuildWadImage("PWAD", Level(2, 5, Scaled(30000), 777)));
    std::vector<Lump> extra;
    for (int i = 0; i < 50; i++)
        extra.push_back({"PIC" + std::to_string(i * 7), Bytes(Scaled(20000), 5000 + i)});
    extra.push_back({"NEWLUMP", Bytes(Scaled(100000), 4242)});
    WriteFileBytes("P3.WAD", BuildWadImage("PWAD", extra));
    long long size = static_cast<long long>(std::filesystem::file_size("MAIN.WAD"));

    // Each figure is the best of a few runs, so that the page cache is warm for all three.
    const int runs = QuickRun() ? 1 : 3;
    // Each value starts huge so that the first run's time always becomes the minimum.
    double build = 1e30, plain = 1e30, cp = 1e30;
    int cpStatus = 0;
    for (int run = 0; run < runs; run++)
    {
        {
            SilentStdout silent;
            OpenMainWad("MAIN.WAD");
            OpenPatchWad("P1.WAD");
            OpenPatchWad("P2.WAD");
            OpenPatchWad("P3.WAD");
            CloseUnusedWads();
            // Only BuildNewWad is inside the timing; opening the four archives and the call before
            // it are not.
            auto start = std::chrono::steady_clock::now();
            BuildNewWad("NEW.WAD", 0);
            build = std::min(build, MillisecondsSince(start));
            CloseAllWads();
        }
        auto start = std::chrono::steady_clock::now();
        CopyFilePlain("MAIN.WAD", "COPY1.WAD");
        plain = std::min(plain, MillisecondsSince(start));
        start = std::chrono::steady_clock::now();
        // system returns nonzero when cp fails. OR-ing keeps a failure from any run, so the report
        // can flag it.
        cpStatus |= system("cp MAIN.WAD COPY2.WAD");
        cp = std::min(cp, MillisecondsSince(start));
    }
    long long built = static_cast<long long>(std::filesystem::file_size("NEW.WAD"));

    printf("Build of a main archive (%lld bytes from a %lld-byte main archive and 3 patches):\n", built, size);
    printf("  BuildNewWad                 %8.1f ms\n", build);
    printf("  plain 32 KB copy of MAIN    %8.1f ms\n", plain);
    printf("  cp of MAIN                  %8.1f ms%s\n", cp, cpStatus == 0 ? "" : " (cp failed)");
}

void BenchManyEntries()
{
    const int count = Scaled(3000);
    std::vector<Lump> lumps;
    for (int i = 0; i < count; i++)
        lumps.push_back({"L" + std::to_string(i), Bytes(16, i)});
    WriteFileBytes("MANY.WAD", BuildWadImage("IWAD", lumps));
    // Every name in the patch matches one in MANY.WAD, and the order is reversed, so the merge
    // cannot simply walk both lists side by side.
    std::vector<Lump> patch;  // replaces every entry, the last first
    for (int i = count - 1; i >= 0; i--)
        patch.push_back({"L" + std::to_string(i), Bytes(8, i)});
    WriteFileBytes("MANYP.WAD", BuildWadImage("PWAD", patch));

    double open, merge, list, dump;
    {
        SilentStdout silent;
        auto start = std::chrono::steady_clock::now();
        OpenMainWad("MANY.WAD");
        open = MillisecondsSince(start);
        start = std::chrono::steady_clock::now();
        OpenPatchWad("MANYP.WAD");
        CloseUnusedWads();
        merge = MillisecondsSince(start);
        // Output goes to /dev/null so the listing timings exclude any terminal or file writing.
        FILE *null = fopen("/dev/null", "w");
        start = std::chrono::steady_clock::now();
        ListMasterDirectory(null);
        ListWadDirectory(null, WadFileList);
        list = MillisecondsSince(start);
        start = std::chrono::steady_clock::now();
        // The entry dumped is the highest-numbered one, for example L2999 in a full run.
        DumpEntry(null, ("L" + std::to_string(count - 1)).c_str());
        dump = MillisecondsSince(start);
        fclose(null);
        CloseAllWads();
    }
    printf("Archive of %d entries:\n", count);
    printf("  open                        %8.2f ms\n", open);
    printf("  merge a patch of %d        %8.2f ms\n", count, merge);
    printf("  list master and archive     %8.2f ms\n", list);
    printf("  dump the last entry         %8.2f ms\n", dump);
}

} // namespace

static const char *const UsageText =
    "Usage: bench_wad [folder]\n"
    "Times building a main archive of about 30 MB next to a plain copy, and opening,\n"
    "merging and listing an archive of 3,000 entries, in the folder (default: a fresh\n"
    "folder under /tmp, removed afterwards).\n";

int main(int argc, char **argv)
{
    if (int usage = CheckPlainArguments(argc, argv, "bench_wad", UsageText); usage >= 0)
        return usage;
    ScratchFolder scratch;
    std::string folder;
    // A folder given on the command line is used as is and created if missing. The scratch folder
    // is made only when no folder is given.
    if (argc > 1)
        folder = argv[1];
    else if (scratch.Make())
        folder = scratch.path;
    else
    {
        fprintf(stderr, "bench_wad: cannot make a folder under /tmp\n");
        return 1;
    }
    std::filesystem::create_directories(folder);
    // Every file name used by BenchBuild and BenchManyEntries is relative, so all archives and
    // copies land in this folder.
    std::filesystem::current_path(folder);
    int status = 0;
    try
    {
        BenchBuild();
        BenchManyEntries();
    }
    catch (const FatalExit &e)
    {
        fprintf(stderr, "bench_wad: %s\n", e.message.c_str());
        status = 1;
    }
    std::filesystem::current_path("/");  // out of the scratch folder before it goes
    return status;
}
