#include "wad/wad.h"

#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/files.h"
#include "platform/terminal.h"
#include "startup/errors.h"

WadFile *WadFileList = nullptr;
MasterDirEntry *MasterDir = nullptr;

// Names are compared over at most 8 characters, stopping at the first NUL: an 8-byte key
// with everything after the first NUL cleared compares the same way in one step.
static uint64_t NameKey(const char *name)
{
    char padded[8] = {};
    for (int i = 0; i < 8 && name[i] != '\0'; i++)
        padded[i] = name[i];
    uint64_t key;
    memcpy(&key, padded, 8);
    return key;
}

static void FreeWadFile(WadFile *wad)
{
    if (wad->stream != nullptr)
        fclose(wad->stream);
    free(wad->directory);
    free(wad);
}

// A refusal's message, formatted.
__attribute__((format(printf, 1, 2))) static std::string Says(const char *format, ...)
{
    char text[512];
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

// Opens an archive and reads its header and directory into a new record that is in no list
// yet. A file that cannot be opened or read, or whose header or directory cannot be an
// archive's, gives nullptr and the reason.
static WadFile *ReadWadFile(const char *fileName, std::string *refusal)
{
    WadFile *wad = static_cast<WadFile *>(calloc(1, sizeof(WadFile)));
    wad->fileName = fileName;
    auto refuse = [wad, refusal](const std::string &reason) {
        *refusal = reason;
        FreeWadFile(wad);
        return nullptr;
    };
    wad->stream = OpenExistingFile(fileName, "rb");
    if (wad->stream == nullptr)
        return refuse(Says("error opening \"%s\": %s", fileName, strerror(errno)));
    long long fileSize = FileSizeOf(wad->stream);

    const std::string readError = Says("error reading from \"%s\"", fileName);
    const std::string notAWad = Says("\"%s\" is not a valid WAD file", fileName);
    if (fread(wad->type, 1, 4, wad->stream) != 4)
        return refuse(readError);
    if (strncmp(wad->type, "IWAD", 4) != 0 && strncmp(wad->type, "PWAD", 4) != 0)
        return refuse(notAWad);
    if (fread(&wad->dirSize, 1, 4, wad->stream) != 4 || fread(&wad->dirStart, 1, 4, wad->stream) != 4)
        return refuse(readError);

    // The header comes from outside: a directory that cannot lie inside the file is
    // refused before anything is allocated for it.
    if (wad->dirSize < 0 || wad->dirSize > INT32_MAX / 16 || wad->dirStart < 0)
        return refuse(notAWad);
    if (static_cast<long long>(wad->dirStart) + 16LL * wad->dirSize > fileSize)
        return refuse(readError);

    wad->directory = static_cast<WadDirEntry *>(calloc(wad->dirSize > 0 ? wad->dirSize : 1, sizeof(WadDirEntry)));
    size_t directoryBytes = 16 * static_cast<size_t>(wad->dirSize);
    if (fseek(wad->stream, wad->dirStart, SEEK_SET) != 0 ||
        fread(wad->directory, 1, directoryBytes, wad->stream) != directoryBytes)
        return refuse(readError);
    for (int32_t i = 0; i < wad->dirSize; i++)
    {
        WadDirEntry &entry = wad->directory[i];
        if (entry.start < 0 || entry.size < 0 ||
            static_cast<long long>(entry.start) + entry.size > fileSize)
            return refuse(notAWad);
        uint64_t key = NameKey(entry.name);
        memcpy(entry.name, &key, 8);
    }
    return wad;
}

// Puts a record that ReadWadFile made into WadFileList. A patch archive of the same name
// that is open already takes the new stream and directory in place of its own, so that
// the master entries it supplies keep pointing at an open archive.
static WadFile *LinkWadFile(WadFile *read)
{
    WadFile *reused = nullptr;
    if (WadFileList != nullptr)
        for (WadFile *w = WadFileList->next; w != nullptr; w = w->next)
            if (strcmp(w->fileName, read->fileName) == 0)
                reused = w;
    if (reused == nullptr)
    {
        WadFile **link = &WadFileList;
        while (*link != nullptr)
            link = &(*link)->next;
        *link = read;
        return read;
    }
    fclose(reused->stream);
    free(reused->directory);
    reused->stream = read->stream;
    memcpy(reused->type, read->type, 4);
    reused->dirSize = read->dirSize;
    reused->dirStart = read->dirStart;
    reused->directory = read->directory;
    free(read);
    return reused;
}

WadFile *OpenWadFile(const char *fileName)
{
    std::string refusal;
    WadFile *wad = ReadWadFile(fileName, &refusal);
    if (wad == nullptr)
        FatalError("%s", refusal.c_str());
    return LinkWadFile(wad);
}

// Appends a master entry for `dir` supplied by `wad`.
static MasterDirEntry *AppendMasterDirEntry(MasterDirEntry **tail, WadFile *wad, const WadDirEntry &dir)
{
    MasterDirEntry *entry = static_cast<MasterDirEntry *>(calloc(1, sizeof(MasterDirEntry)));
    entry->wadFile = wad;
    entry->dir = dir;
    *tail = entry;
    return entry;
}

// The ten lumps that follow a level's marker, in their order.
static const char *const LevelLumpNames[10] = {"THINGS",   "LINEDEFS", "SIDEDEFS", "VERTEXES", "SEGS",
                                               "SSECTORS", "NODES",    "SECTORS",  "REJECT",   "BLOCKMAP"};

bool IsLevelMarkerName(const char *name)
{
    return name[0] == 'E' && name[2] == 'M' && name[4] == '\0';
}

// The link at the end of a list of master entries.
static MasterDirEntry **ListTail(MasterDirEntry **head)
{
    MasterDirEntry **tail = head;
    while (*tail != nullptr)
        tail = &(*tail)->next;
    return tail;
}

void OpenMainWad(const char *fileName)
{
    printf("\nLoading main WAD file: %s...\n", fileName);
    WadFile *wad = OpenWadFile(fileName);
    if (strncmp(wad->type, "IWAD", 4) != 0)
        FatalError("\"%s\" is not the main WAD file", fileName);
    MasterDirEntry **tail = ListTail(&MasterDir);
    for (int32_t i = 0; i < wad->dirSize; i++)
        tail = &AppendMasterDirEntry(tail, wad, wad->directory[i])->next;
}

// One line of the merge's report: "   [<what> <name>]", the name shown as a terminal can.
static void PrintMergeLine(const char *what, const char *name)
{
    printf("   [%s ", what);
    PutNameText(stdout, name, 8, 0);
    printf("]\n");
}

// Whether the patch's ten entries after entry `marker` are the ten level lumps in order.
static bool PatchLevelIsComplete(const WadFile *wad, int32_t marker)
{
    if (wad->dirSize - marker - 1 < 10)
        return false;
    for (int k = 0; k < 10; k++)
        if (NameKey(wad->directory[marker + 1 + k].name) != NameKey(LevelLumpNames[k]))
            return false;
    return true;
}

int LevelLumpIndex(const char *name)
{
    uint64_t key = NameKey(name);
    for (int k = 0; k < 10; k++)
        if (key == NameKey(LevelLumpNames[k]))
            return k;
    return -1;
}

// The run of level lumps after a master marker: the entries up to the first that is not a
// level lump or repeats one, each at its place among the ten (nullptr where the run lacks
// it). Returns the entry after the run.
static MasterDirEntry *LevelRun(MasterDirEntry *marker, MasterDirEntry *run[10])
{
    for (int k = 0; k < 10; k++)
        run[k] = nullptr;
    MasterDirEntry *entry = marker->next;
    for (; entry != nullptr; entry = entry->next)
    {
        int k = LevelLumpIndex(entry->dir.name);
        if (k < 0 || run[k] != nullptr)
            break;
        run[k] = entry;
    }
    return entry;
}

bool MasterLevelIsComplete(MasterDirEntry *marker)
{
    MasterDirEntry *entry = marker->next;
    for (int k = 0; k < 10; k++, entry = entry->next)
        if (entry == nullptr || NameKey(entry->dir.name) != NameKey(LevelLumpNames[k]))
            return false;
    return true;
}

// Makes the run after a master marker the patch's ten level lumps, which follow its entry
// `marker`: the lumps the run had are replaced, the missing ones added, all in the ten's
// order. Returns the last of them.
static MasterDirEntry *ReplaceLevelRun(MasterDirEntry *masterMarker, WadFile *wad, int32_t marker)
{
    MasterDirEntry *run[10];
    MasterDirEntry *after = LevelRun(masterMarker, run);
    MasterDirEntry *link = masterMarker;
    for (int k = 0; k < 10; k++)
    {
        MasterDirEntry *entry = run[k];
        if (entry == nullptr)
            entry = static_cast<MasterDirEntry *>(calloc(1, sizeof(MasterDirEntry)));
        entry->wadFile = wad;
        entry->dir = wad->directory[marker + 1 + k];
        link->next = entry;
        link = entry;
    }
    link->next = after;
    return link;
}

MasterDirEntry *LevelRunEnd(MasterDirEntry *marker)
{
    MasterDirEntry *run[10];
    return LevelRun(marker, run);
}

MasterDirEntry *FindLevelLump(MasterDirEntry *marker, const char *name)
{
    MasterDirEntry *run[10];
    LevelRun(marker, run);
    int k = LevelLumpIndex(name);
    return k < 0 ? nullptr : run[k];
}

// Merges a patch archive's directory into the list of master entries that starts at
// *master, printing the merge's line for each entry when `report` is set. Returns why the
// patch cannot be merged ("" when it was), the list being changed up to that entry.
static std::string MergeDirectory(MasterDirEntry **master, WadFile *wad, bool report)
{
    const char *fileName = wad->fileName;
    MasterDirEntry **tail = ListTail(master);
    MasterDirEntry *last = nullptr;  // the master entry replaced last
    int levelCounter = 0;
    int newLevelLumps = 0;  // lumps still to come of a level that the master lacked
    for (int32_t i = 0; i < wad->dirSize; i++)
    {
        const WadDirEntry &patchEntry = wad->directory[i];
        char name[9];
        memcpy(name, patchEntry.name, 8);
        name[8] = '\0';
        MasterDirEntry *target;
        if (newLevelLumps > 0)
        {
            // A level new to the master directory is appended whole: its lumps follow its
            // marker instead of replacing another level's lumps of the same names.
            if (NameKey(name) != NameKey(LevelLumpNames[10 - newLevelLumps]))
                return Says("\"%s\" is not an understandable PWAD file (error with %s)", fileName, name);
            newLevelLumps--;
            target = AppendMasterDirEntry(tail, wad, patchEntry);
            tail = &target->next;
        }
        else if (levelCounter == 0)
        {
            target = FindMasterDirEntry(*master, name);
            if (target == nullptr)
            {
                if (report)
                    PrintMergeLine("Adding new entry", name);
                target = AppendMasterDirEntry(tail, wad, patchEntry);
                tail = &target->next;
                if (IsLevelMarkerName(name))
                    newLevelLumps = 10;
            }
            else if (IsLevelMarkerName(name))
            {
                if (report)
                    PrintMergeLine("Updating level", name);
                if (!MasterLevelIsComplete(target) && PatchLevelIsComplete(wad, i))
                {
                    // The master's level lacks lumps (or holds them out of order), as
                    // levels written without their BSP data do: a complete level takes
                    // its place whole instead of being matched lump by lump.
                    target->wadFile = wad;
                    target->dir = patchEntry;
                    last = ReplaceLevelRun(target, wad, i);
                    if (last->next == nullptr)
                        tail = &last->next;
                    i += 10;
                    continue;
                }
                levelCounter = 10;
            }
            else if (report)
                PrintMergeLine("Updating entry", name);
        }
        else
        {
            target = last->next;
            if (target == nullptr || NameKey(target->dir.name) != NameKey(name))
                return Says("\"%s\" is not an understandable PWAD file (error with %s)", fileName, name);
            levelCounter--;
        }
        target->wadFile = wad;
        target->dir = patchEntry;
        last = target;
    }
    return "";
}

// A copy of the master directory's entries, for a trial merge.
static MasterDirEntry *CopyOfMasterDir()
{
    MasterDirEntry *copy = nullptr;
    MasterDirEntry **tail = &copy;
    for (MasterDirEntry *entry = MasterDir; entry != nullptr; entry = entry->next)
        tail = &AppendMasterDirEntry(tail, entry->wadFile, entry->dir)->next;
    return copy;
}

static void FreeMasterList(MasterDirEntry *entry)
{
    while (entry != nullptr)
    {
        MasterDirEntry *next = entry->next;
        free(entry);
        entry = next;
    }
}

// A patch archive read and checked for its kind, not yet in WadFileList. nullptr for a
// file that does not exist (after a warning), or with the reason it cannot be merged.
static WadFile *ReadPatchWad(const char *fileName, std::string *refusal)
{
    if (!FileExists(fileName))
    {
        printf("Warning: patch WAD file \"%s\" doesn't exist.  Ignored.\n", fileName);
        return nullptr;
    }
    printf("Loading patch WAD file: %s...\n", fileName);
    WadFile *wad = ReadWadFile(fileName, refusal);
    if (wad != nullptr && strncmp(wad->type, "PWAD", 4) != 0)
    {
        *refusal = Says("\"%s\" is not a patch WAD file", fileName);
        FreeWadFile(wad);
        return nullptr;
    }
    return wad;
}

// The merge is tried first on a copy of the master directory, which also prints its
// report; only a patch that merges whole touches the master directory and the list of
// open archives. The trial makes the merge take about twice as long.
std::string MergePatchWad(const char *fileName)
{
    std::string refusal;
    WadFile *wad = ReadPatchWad(fileName, &refusal);
    if (wad == nullptr)
        return refusal;
    MasterDirEntry *trial = CopyOfMasterDir();
    refusal = MergeDirectory(&trial, wad, true);
    FreeMasterList(trial);
    if (!refusal.empty())
    {
        FreeWadFile(wad);
        return refusal;
    }
    if (!MergeDirectory(&MasterDir, LinkWadFile(wad), false).empty())
        FatalError("BUG: \"%s\" merged on trial but not for real", fileName);
    return "";
}

// Where a patch that cannot be merged ends ZEM anyway, it is merged at once, without a
// trial.
void OpenPatchWad(const char *fileName)
{
    std::string refusal;
    WadFile *wad = ReadPatchWad(fileName, &refusal);
    if (wad != nullptr)
        refusal = MergeDirectory(&MasterDir, LinkWadFile(wad), true);
    if (!refusal.empty())
        FatalError("%s", refusal.c_str());
}

// The main archive stays open even when patches override all of it: it is the first record
// of WadFileList, which the compound build relies on to tell patched entries apart.
void CloseUnusedWads()
{
    if (WadFileList == nullptr)
        return;
    WadFile **link = &WadFileList->next;
    while (*link != nullptr)
    {
        WadFile *wad = *link;
        bool used = false;
        for (MasterDirEntry *entry = MasterDir; entry != nullptr && !used; entry = entry->next)
            used = entry->wadFile == wad;
        if (used)
            link = &wad->next;
        else
        {
            *link = wad->next;
            FreeWadFile(wad);
        }
    }
}

void CloseAllWads()
{
    while (WadFileList != nullptr)
    {
        WadFile *wad = WadFileList;
        WadFileList = wad->next;
        FreeWadFile(wad);
    }
    while (MasterDir != nullptr)
    {
        MasterDirEntry *entry = MasterDir;
        MasterDir = entry->next;
        free(entry);
    }
}

void SeekWad(WadFile *wadFile, int32_t offset)
{
    if (offset < 0 || fseek(wadFile->stream, offset, SEEK_SET) != 0)
        FatalError("error reading from \"%s\"", wadFile->fileName);
}

void ReadWadBytes(WadFile *wadFile, void *buffer, int32_t count)
{
    if (count < 0 || fread(buffer, 1, static_cast<size_t>(count), wadFile->stream) != static_cast<size_t>(count))
        FatalError("error reading from \"%s\"", wadFile->fileName);
}

MasterDirEntry *FindMasterDirEntry(MasterDirEntry *from, const char *name)
{
    uint64_t key = NameKey(name);
    for (MasterDirEntry *entry = from; entry != nullptr; entry = entry->next)
    {
        uint64_t entryKey;
        memcpy(&entryKey, entry->dir.name, 8);  // directory names are stored cleared after the NUL
        if (entryKey == key)
            return entry;
    }
    return nullptr;
}

int FileExists(const char *fileName)
{
    FILE *file = OpenExistingFile(fileName, "rb");
    if (file == nullptr)
        return 0;
    fclose(file);
    return 1;
}
