// WAD archives and the master directory: every name of the game's data resolves, through
// MasterDir, to the archive that currently supplies it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

// One 16-byte directory entry, laid out as in the file.
struct WadDirEntry
{
    int32_t start;  // file offset of the entry's data
    int32_t size;   // size of the data in bytes
    char name[8];   // upper case, NUL-padded, unterminated when 8 long
};
static_assert(sizeof(WadDirEntry) == 16, "a WAD directory entry is 16 bytes");

// One open archive.
struct WadFile
{
    WadFile *next;
    const char *fileName;    // the name it was opened by (not owned)
    FILE *stream;            // open for binary reading
    char type[4];            // "IWAD" or "PWAD"
    int32_t dirSize;         // number of entries
    int32_t dirStart;        // offset of the directory
    WadDirEntry *directory;  // owned array of dirSize entries
};

struct MasterDirEntry
{
    MasterDirEntry *next;
    WadFile *wadFile;  // the archive holding the data (not owned)
    WadDirEntry dir;   // a copy of that archive's entry
};

extern WadFile *WadFileList;     // in the order opened; the first is the main archive
extern MasterDirEntry *MasterDir;

// Opens an archive and puts it into WadFileList; a file that cannot be opened or read, or is
// no archive, is fatal ("error opening \"%s\": <the system's reason>", "\"%s\" is not a
// valid WAD file", ...).
WadFile *OpenWadFile(const char *fileName);
void OpenMainWad(const char *fileName);

// Reads a patch archive and merges it into the master directory, with one line for each
// entry. A file that does not exist is skipped with a warning. Returns "" when merged, else
// why the file cannot be (not an archive, not a patch archive, entries that cannot be
// merged): then the master directory and the open archives are exactly as they were.
std::string MergePatchWad(const char *fileName);

// MergePatchWad for the start-up and the editor's saves: a refusal is fatal.
void OpenPatchWad(const char *fileName);
void CloseUnusedWads();
void CloseAllWads();

// Positions the archive's stream at an absolute offset; failure is fatal.
void SeekWad(WadFile *wadFile, int32_t offset);

// Reads exactly `count` bytes; fewer is fatal ("error reading from \"%s\"").
void ReadWadBytes(WadFile *wadFile, void *buffer, int32_t count);

// The first entry at or after `from` whose name equals `name` (at most 8 characters,
// with case), or nullptr.
MasterDirEntry *FindMasterDirEntry(MasterDirEntry *from, const char *name);

// Whether a directory name is a level marker for the merge: 'E' first, 'M' third, and no
// fifth character (E1M1).
bool IsLevelMarkerName(const char *name);

// The place of a name among the ten level lumps (THINGS 0 to BLOCKMAP 9), or -1.
int LevelLumpIndex(const char *name);

// The entry after the run of level lumps that follows a marker (nullptr at the end).
MasterDirEntry *LevelRunEnd(MasterDirEntry *marker);

// The entry of the level lump `name` (one of the ten) in the run that follows a level's
// marker: the entries up to the first that is not a level lump or repeats one. nullptr
// when the run lacks it.
MasterDirEntry *FindLevelLump(MasterDirEntry *marker, const char *name);

// Whether the ten entries after a master marker are the ten level lumps in order.
bool MasterLevelIsComplete(MasterDirEntry *marker);

// 1 when the file can be opened for binary reading, else 0.
int FileExists(const char *fileName);
