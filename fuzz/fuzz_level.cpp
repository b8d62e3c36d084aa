// A main archive from outside whose first level is loaded and saved as the editor saves
// it (rebuilding when the geometry changed or the level needs it), into a patch archive
// that is merged at once. The saved level must load again to the very records that were
// saved: a FatalError while merging or loading ZEM's own archive is a finding.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "level/level.h"
#include "level/load.h"
#include "level/save.h"

namespace
{

// The archive the level is saved into.
const char *SavedFile()
{
    return ScratchFile("OUT.WAD");
}

template <typename Record>
std::vector<uint8_t> BytesOf(const Record *records, int16_t count)
{
    const auto *bytes = reinterpret_cast<const uint8_t *>(records);
    return std::vector<uint8_t>(bytes, bytes + sizeof(Record) * static_cast<size_t>(count > 0 ? count : 0));
}

// The five kinds of records as bytes, one block each, to compare two loads.
std::vector<std::vector<uint8_t>> LevelRecordBytes()
{
    return {BytesOf(Things, ThingCount), BytesOf(LineDefs, LineDefCount), BytesOf(SideDefs, SideDefCount),
            BytesOf(Vertexes, VertexCount), BytesOf(Sectors, SectorCount)};
}

// The first level marker of the master directory that the level commands reach (E1M1 to
// E3M9), or false.
bool FirstLevel(int16_t *episode, int16_t *mission)
{
    for (MasterDirEntry *entry = MasterDir; entry != nullptr; entry = entry->next)
    {
        const char *name = entry->dir.name;
        if (name[0] == 'E' && name[1] >= '1' && name[1] <= '3' && name[2] == 'M' && name[3] >= '1' &&
            name[3] <= '9' && name[4] == '\0')
        {
            *episode = static_cast<int16_t>(name[1] - '0');
            *mission = static_cast<int16_t>(name[3] - '0');
            return true;
        }
    }
    return false;
}

// Saves the level loaded and loads it again from the saved archive.
void SaveAndReload(int16_t episode, int16_t mission)
{
    std::vector<std::vector<uint8_t>> saved = LevelRecordBytes();
    remove(SavedFile());
    int16_t written = 0;
    try
    {
        written = SaveLevel(SavedFile());
    }
    catch (const FatalExit &exit)
    {
        // Limits of the level format ("too many Segs") refuse the level; a fatal error about
        // the archive just written is ZEM's own fault.
        if (exit.message.find(SavedFile()) != std::string::npos)
            Finding("saving: " + exit.message);
        throw;
    }
    if (!written)
        return;  // too large for its BLOCKMAP: nothing was written
    FreeLevel();
    try
    {
        LoadLevel(episode, mission);
    }
    catch (const FatalExit &exit)
    {
        Finding("loading the saved level: " + exit.message);
    }
    if (LevelRecordBytes() != saved)
        Finding("the saved level loads to other records than were saved");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    try
    {
        OpenInputAsMainArchive(data, size);
        int16_t episode, mission;
        if (FirstLevel(&episode, &mission))
        {
            LoadLevel(episode, mission);
            // The last byte decides whether the geometry counts as changed, so that both the
            // rebuild and the copy of the old BSP data are tried.
            LevelChanged = 1;
            GeometryChanged = size > 0 && (data[size - 1] & 1) != 0;
            SaveAndReload(episode, mission);
        }
    }
    catch (const FatalExit &exit)
    {
        CheckRefusal(exit);
    }
    EndSession();
    return 0;
}
