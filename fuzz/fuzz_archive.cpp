// An archive from outside, opened as the main archive and as a patch archive merged over
// a small main archive of ours, then every archive command run on the result. What ZEM
// writes must read back: a one-entry archive holds the entry's bytes, a new main archive
// built from the master directory opens to the same entries with the same bytes, and the
// compound patch archive of the patch merges over our main archive to them too.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "wad/commands.h"
#include "wad/wad.h"
#include "wadwrite.h"

namespace
{

// How many master entries each command is run on by name.
constexpr int NamedEntries = 8;

// Our main archive for the patch: a palette, a whole level, a level of five lumps, flats.
void WriteOurMainArchive()
{
    std::vector<Lump> lumps = {{"PLAYPAL", {1, 2, 3, 4}}, {"E1M1", {}}};
    for (const char *name : {"THINGS", "LINEDEFS", "SIDEDEFS", "VERTEXES", "SEGS", "SSECTORS", "NODES", "SECTORS",
                             "REJECT", "BLOCKMAP"})
        lumps.push_back({name, {1, 2}});
    lumps.push_back({"E1M2", {}});
    for (const char *name : {"THINGS", "LINEDEFS", "SIDEDEFS", "VERTEXES", "SECTORS"})
        lumps.push_back({name, {3}});
    lumps.insert(lumps.end(), {{"F1_START", {}}, {"FLOOR", {5, 5, 5}}, {"F1_END", {}}, {"ENDTEXT", {'b', 'y', 'e'}}});
    if (!WriteFileBytes(ScratchFile("MAIN.WAD"), BuildWadImage("IWAD", lumps)))
        Finding("cannot write MAIN.WAD");
}

struct Listed
{
    std::string name;
    std::vector<uint8_t> data;
    bool operator==(const Listed &) const = default;
};

std::vector<Listed> MasterEntries()
{
    std::vector<Listed> entries;
    for (MasterDirEntry *entry = MasterDir; entry != nullptr; entry = entry->next)
        entries.push_back({EntryName(entry->dir), EntryData(entry)});
    return entries;
}

std::vector<uint8_t> FileBytes(const char *fileName)
{
    std::vector<uint8_t> bytes;
    FILE *file = fopen(fileName, "rb");
    if (file == nullptr)
        return bytes;
    int c;
    while ((c = fgetc(file)) != EOF)
        bytes.push_back(static_cast<uint8_t>(c));
    fclose(file);
    return bytes;
}

// The listings, then the commands that take an entry name on the first entries.
void RunArchiveCommands()
{
    FILE *sink = fopen("/dev/null", "w");
    ListMasterDirectory(sink);
    for (WadFile *wad = WadFileList; wad != nullptr; wad = wad->next)
        ListWadDirectory(sink, wad);
    int n = 0;
    for (MasterDirEntry *entry = MasterDir; entry != nullptr && n < NamedEntries; entry = entry->next, n++)
    {
        std::string name = EntryName(entry->dir);
        if (!MasterDirHolds(name.c_str()))
            Finding("the master directory does not hold its own entry " + name);
        DumpEntry(sink, name.c_str());

        // The command finds the first entry of the name in any case; that one's bytes must
        // come out.
        MasterDirEntry *first = MasterDir;
        while (strncasecmp(first->dir.name, name.c_str(), 8) != 0)
            first = first->next;
        std::vector<uint8_t> data = EntryData(first);
        FILE *one = fopen(ScratchFile("ONE.WAD"), "wb");
        SaveEntryToWad(one, name.c_str());
        fclose(one);
        std::vector<uint8_t> written = FileBytes(ScratchFile("ONE.WAD"));
        if (written.size() != 28 + data.size() || memcmp(written.data(), "PWAD", 4) != 0 ||
            !std::equal(data.begin(), data.end(), written.begin() + 28))
            Finding("the one-entry archive of " + name + " does not hold its bytes");
        FILE *raw = fopen(ScratchFile("ENTRY.RAW"), "wb");
        ExtractEntry(raw, name.c_str());
        fclose(raw);
        if (FileBytes(ScratchFile("ENTRY.RAW")) != data)
            Finding("the extracted entry " + name + " differs from its bytes");
    }
    fclose(sink);
}

// Builds a new main archive of the master directory and opens it alone: the same entries
// with the same bytes, in the same order.
void CheckNewMainArchive()
{
    std::vector<Listed> before = MasterEntries();
    BuildNewWad(ScratchFile("NEW.WAD"), 0);
    CloseAllWads();
    try
    {
        OpenMainWad(ScratchFile("NEW.WAD"));
    }
    catch (const FatalExit &exit)
    {
        Finding("the new main archive is refused: " + exit.message);
    }
    if (MasterEntries() != before)
        Finding("the new main archive differs from the master directory it was built from");
}

// Groups what the patches supply into a compound patch archive and merges it over our main
// archive alone: the same entries with the same bytes, in the same order.
void CheckCompoundPatchArchive()
{
    std::vector<Listed> before = MasterEntries();
    BuildNewWad(ScratchFile("GROUP.WAD"), 1);
    CloseAllWads();
    try
    {
        OpenMainWad(ScratchFile("MAIN.WAD"));
        OpenPatchWad(ScratchFile("GROUP.WAD"));
    }
    catch (const FatalExit &exit)
    {
        Finding("the compound patch archive is refused: " + exit.message);
    }
    if (MasterEntries() != before)
        Finding("the compound patch archive merges to another master directory than it was built from");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // As the main archive.
    try
    {
        OpenInputAsMainArchive(data, size);
        RunArchiveCommands();
        CheckNewMainArchive();
    }
    catch (const FatalExit &exit)
    {
        CheckRefusal(exit);
    }
    EndSession();

    // As a patch archive over ours.
    WriteOurMainArchive();
    WriteInputFile(ScratchFile("P.WAD"), data, size, "PWAD");
    try
    {
        OpenMainWad(ScratchFile("MAIN.WAD"));
        OpenPatchWad(ScratchFile("P.WAD"));
        CloseUnusedWads();
        RunArchiveCommands();
        CheckCompoundPatchArchive();
    }
    catch (const FatalExit &exit)
    {
        CheckRefusal(exit);
    }
    EndSession();
    return 0;
}
