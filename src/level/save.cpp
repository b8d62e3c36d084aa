#include "level/save.h"

#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <forward_list>
#include <memory>
#include <string>
#include <vector>

#include "level/blockmap.h"
#include "level/level.h"
#include "level/lumps.h"
#include "nodes/nodes.h"
#include "platform/files.h"
#include "platform/int16.h"
#include "startup/errors.h"
#include "startup/options.h"
#include "ui/dialogs.h"
#include "ui/graphics.h"
#include "ui/input.h"
#include "wad/commands.h"

int16_t NodeCount = 0;

namespace
{

// A saved level archive holds its marker and the ten lumps.
constexpr int LevelEntryCount = 11;
constexpr int32_t WadHeaderSize = 12;
constexpr int32_t NodeSize = 28;
constexpr size_t SegSize = 12;
constexpr size_t SSectorSize = 4;
constexpr size_t DirEntrySize = 16;

// The REJECT lump's size: one bit for every pair of sectors.
size_t RejectSize()
{
    return (static_cast<size_t>(SectorCount) * static_cast<size_t>(SectorCount) + 7) / 8;
}

// Puts the directory's offset into the header of an archive written in memory.
void PutDirectoryStart(std::vector<uint8_t> *bytes, int32_t directoryStart)
{
    for (int i = 0; i < 4; i++)
        (*bytes)[8 + static_cast<size_t>(i)] = static_cast<uint8_t>(directoryStart >> (8 * i));
}
// Longest name AskFileName edits.
constexpr int16_t SaveNameLength = 79;

// The three panels at the right of the screen while rebuilding, with their meters.
constexpr int16_t NodesPanelTop = 0;
constexpr int16_t RejectPanelTop = 80;
constexpr int16_t BlockmapPanelTop = 160;

// One lump's bytes, laid out little-endian as the file wants them.
struct LumpBytes
{
    std::vector<uint8_t> bytes;

    void Put16(int32_t value) { PutLumpInt16(&bytes, value); }
    void Put32(int32_t value)
    {
        Put16(value & 0xFFFF);
        Put16((value >> 16) & 0xFFFF);
    }
    void PutName(const char name[8]) { PutLumpName(&bytes, name); }
};

// The archive being made, in memory: its bytes, its running offset and the directory as it
// grows.
struct LevelArchive
{
    std::vector<uint8_t> *bytes;
    int32_t offset;
    WadDirEntry directory[LevelEntryCount];
    int entries;
};

struct CloseFile
{
    void operator()(FILE *stream) const { fclose(stream); }
};

// Records the entry of `size` bytes just written at the running offset.
void AddEntry(LevelArchive *archive, const char *name, int32_t size)
{
    WadDirEntry &entry = archive->directory[archive->entries++];
    entry.start = archive->offset;
    entry.size = size;
    memset(entry.name, 0, sizeof entry.name);
    memcpy(entry.name, name, strnlen(name, sizeof entry.name));
    archive->offset += size;
}

void WriteLump(LevelArchive *archive, const char *name, const std::vector<uint8_t> &bytes)
{
    archive->bytes->insert(archive->bytes->end(), bytes.begin(), bytes.end());
    AddEntry(archive, name, static_cast<int32_t>(bytes.size()));
}

// Copies the level's existing lump of that name out of the archive that supplies it; a
// lump the level's own run lacks is written empty, never taken from the next level.
void CopyLevelLump(LevelArchive *archive, const char *name)
{
    MasterDirEntry *entry = FindLevelLump(LevelDirEntry, name);
    int32_t size = 0;
    if (entry != nullptr && entry->dir.size > 0)
    {
        SeekWad(entry->wadFile, entry->dir.start);
        size = entry->dir.size;
        size_t at = archive->bytes->size();
        archive->bytes->resize(at + static_cast<size_t>(size));
        if (fread(archive->bytes->data() + at, 1, static_cast<size_t>(size), entry->wadFile->stream) !=
            static_cast<size_t>(size))
            FatalError("error reading from file");
    }
    AddEntry(archive, name, size);
}

bool GraphicsOn()
{
    return GraphicsColorMode != 0;
}

// A panel at the right of the screen: title and an empty meter.
void DrawRebuildPanel(int16_t top, const char *title)
{
    if (!GraphicsOn())
        return;
    DrawRaisedBox(218, top, ScreenMaxX, static_cast<int16_t>(top + 55));
    SetColor(WHITE);
    DrawScreenText(225, static_cast<int16_t>(top + 10), "%s", title);
    DrawSunkenBox(225, static_cast<int16_t>(top + 28), static_cast<int16_t>(ScreenMaxX - 10),
                  static_cast<int16_t>(top + 48));
    DrawMeterBar(225, static_cast<int16_t>(top + 28), static_cast<int16_t>(ScreenMaxX - 10),
                 static_cast<int16_t>(top + 48), 0.0f);
}

void SetPanelMeter(int16_t top, float fraction)
{
    if (GraphicsOn())
        DrawMeterBar(225, static_cast<int16_t>(top + 28), static_cast<int16_t>(ScreenMaxX - 10),
                     static_cast<int16_t>(top + 48), fraction);
}

void BeepThreeTimes()
{
    for (int i = 0; i < 3; i++)
        Beep();
}

// Cuts the level's sides into segs and builds the tree. When the segs form one convex
// region (a single room) the builder makes no node, and the game still needs one: the
// single sub-sector is then given a node whose partition is the first seg and whose
// children are both that sub-sector. That is a whole, playable level, not a failure; only
// a level without any seg is.
void BuildNodes()
{
    if (GraphicsOn())
        ClearScreen();
    DrawRebuildPanel(NodesPanelTop, "Rebuilding the NODES...");
    SegStore segs = BuildInitialSegs();
    ShowBuildProgress(4);
    ShowBuildProgress(3);
    WriteLog(": Starting Nodes builder...\n");
    WriteLog("\tNumber of Vertices: %d\n", VertexCount);
    WriteLog("\tNumber of Segs:     %d\n", SegCount);

    int16_t rootChild = 0;
    NodeRoot.reset();
    if (segs.empty())
    {
        BeepThreeTimes();
        WriteLog("\nError: CreateNodes failed!\n\n");
        BeepThreeTimes();
    }
    else if (CreateNodes(&NodeRoot, &rootChild, segs) == 0)
    {
        // Without a partition nothing was split: the store's list is the lone sub-sector.
        if (Seg *first = FirstSeg(segs))
        {
            auto node = std::make_unique<Node>();
            const Vertex &start = Vertexes[first->start];
            const Vertex &end = Vertexes[first->end];
            node->x = start.x;
            node->y = start.y;
            NodeDirection(end.x - start.x, end.y - start.y, &node->dx, &node->dy);
            SegListBounds(first, &node->rightMinX, &node->rightMaxX, &node->rightMinY, &node->rightMaxY);
            SegListBounds(first, &node->leftMinX, &node->leftMaxX, &node->leftMinY, &node->leftMaxY);
            node->rightChild = rootChild;
            node->leftChild = rootChild;
            NodeRoot = std::move(node);
        }
    }
    WriteLog(": Nodes created OK.\n");
    WriteLog("\tNumber of Vertices: %d\n", VertexCount);
    WriteLog("\tNumber of SideDefs: %d\n", SideDefCount);
    WriteLog("\tNumber of Segs:     %d\n", SegCount);
    WriteLog("\tNumber of SSectors: %d\n", SSectorCount);
    SetPanelMeter(NodesPanelTop, 1.0f);
}

// SEGS and SSECTORS from the builder's lists.
void WriteSegsAndSubSectors(LevelArchive *archive)
{
    // A seg's six words, from start to offset, and a sub-sector's two lie as their lump
    // records do.
    static_assert(offsetof(Seg, offset) - offsetof(Seg, start) == SegSize - 2 && sizeof(SSector) == SSectorSize,
                  "the seg's and sub-sector's words are their records'");
    std::vector<uint8_t> *bytes = archive->bytes;
    size_t at = bytes->size();
    bytes->resize(at + SegList.size() * SegSize);
    for (const Seg &seg : SegList)
    {
        memcpy(bytes->data() + at, reinterpret_cast<const uint8_t *>(&seg) + offsetof(Seg, start), SegSize);
        at += SegSize;
    }
    AddEntry(archive, "SEGS", static_cast<int32_t>(SegList.size() * SegSize));
    PutLumpWords(bytes, reinterpret_cast<const uint16_t *>(SSectorList.data()), 2 * SSectorList.size());
    AddEntry(archive, "SSECTORS", static_cast<int32_t>(SSectorList.size() * SSectorSize));
}

// Frees the node builder's lists and tree when the save ends, however it ends.
struct BuiltNodesScope
{
    ~BuiltNodesScope() { FreeBuiltNodes(); }
};

void WriteReject(LevelArchive *archive)
{
    DrawRebuildPanel(RejectPanelTop, "Rebuilding the REJECT data...");
    if (GraphicsOn())
        for (int16_t s = 0; s < SectorCount; s++)
            SetPanelMeter(RejectPanelTop, static_cast<float>(s) / static_cast<float>(SectorCount));
    SetPanelMeter(RejectPanelTop, 1.0f);

    // One bit for every pair of sectors, all clear: every sector may see every other.
    archive->bytes->resize(archive->bytes->size() + RejectSize(), 0);
    AddEntry(archive, "REJECT", static_cast<int32_t>(RejectSize()));
}

// Writes the BLOCKMAP built beforehand, one row of block lists after the other.
void WriteBlockmap(LevelArchive *archive, const std::vector<uint16_t> &words)
{
    DrawRebuildPanel(BlockmapPanelTop, "Rebuilding the BLOCKMAP...");
    int32_t columns = words[2], rows = words[3];
    auto writeWords = [&](size_t from, size_t to) { PutLumpWords(archive->bytes, words.data() + from, to - from); };
    writeWords(0, 4 + static_cast<size_t>(columns * rows));
    for (int32_t r = 0; r < rows; r++)
    {
        SetPanelMeter(BlockmapPanelTop, static_cast<float>(r) / static_cast<float>(rows));
        size_t from = words[4 + static_cast<size_t>(r * columns)];
        size_t to = r + 1 < rows ? words[4 + static_cast<size_t>((r + 1) * columns)] : words.size();
        writeWords(from, to);
    }
    SetPanelMeter(BlockmapPanelTop, 1.0f);
    AddEntry(archive, "BLOCKMAP", static_cast<int32_t>(2 * words.size()));
}

// Whether the level's "VERTEXES" lump starts with the vertices held in memory. Loading
// drops unused vertices; when one of them came before a used one, the LineDefs were
// renumbered and the old lump (with the old SEGS) no longer fits them. Vertices that the
// node builder appended at the end are dropped without renumbering anything.
bool VertexesLumpMatches()
{
    if (VertexCount == 0)
        return true;
    MasterDirEntry *entry = LevelDirEntry != nullptr ? FindMasterDirEntry(LevelDirEntry, "VERTEXES") : nullptr;
    if (entry == nullptr || entry->dir.size / VertexSize < VertexCount)
        return false;
    std::vector<uint8_t> bytes(static_cast<size_t>(VertexCount) * VertexSize);
    SeekWad(entry->wadFile, entry->dir.start);
    ReadWadBytes(entry->wadFile, bytes.data(), static_cast<int32_t>(bytes.size()));
    for (int16_t n = 0; n < VertexCount; n++)
    {
        const uint8_t *p = &bytes[static_cast<size_t>(n) * VertexSize];
        auto x = static_cast<int16_t>(p[0] | (p[1] << 8));
        auto y = static_cast<int16_t>(p[2] | (p[3] << 8));
        if (x != Vertexes[n].x || y != Vertexes[n].y)
            return false;
    }
    return true;
}

// Whether the level's own run holds every lump that a save without rebuild copies. A
// level written without its BSP data has none to keep.
bool LevelHasItsBuiltLumps()
{
    if (LevelDirEntry == nullptr)
        return true;  // nothing to save; WriteLevelArchive says so
    for (const char *name : {"VERTEXES", "SEGS", "SSECTORS", "NODES", "REJECT", "BLOCKMAP"})
        if (FindLevelLump(LevelDirEntry, name) == nullptr)
            return false;
    return true;
}

// Drops the vertices appended since the save began.
void DropSplitVertices(int16_t count)
{
    if (VertexCount <= count)
        return;
    VertexCount = count;
    if (count == 0)
    {
        free(Vertexes);
        Vertexes = nullptr;
    }
    else
        Vertexes = static_cast<Vertex *>(realloc(Vertexes, sizeof(Vertex) * count));
}

// The names of open archives that a save gave them (backups, saved files): the archives
// hold them without owning them, so they live as long as ZEM.
std::forward_list<std::string> &KeptFileNames()
{
    static std::forward_list<std::string> names;
    return names;
}

bool SameNameAnyCase(const char *a, const char *b)
{
    return strcasecmp(a, b) == 0;
}

// Whether the permission bits of an existing file deny writing to the user, whoever that
// is: a file marked read-only stays so even for the administrator, who could write it.
bool MarkedReadOnly(const char *fileName)
{
    struct stat info;
    if (stat(FindExistingFile(fileName).c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    mode_t writeBit = S_IWOTH;
    if (info.st_uid == geteuid())
        writeBit = S_IWUSR;
    else if (info.st_gid == getegid())
        writeBit = S_IWGRP;
    return (info.st_mode & writeBit) == 0;
}

// A read-only file is replaced only when the user says so.
bool ConfirmReplacing(const char *fileName)
{
    if (!MarkedReadOnly(fileName))
        return true;
    char line[SaveNameLength + 48];
    snprintf(line, sizeof line, "%s is read-only. Replace it anyway?", fileName);
    return AskConfirmation(-1, -1, line, nullptr) != 0;
}

// Moves the open archive that a save will replace to its backup name. It stays open and
// read from: the unchanged lumps are copied out of it while the new file is written. An
// archive that cannot be moved (a folder that cannot be written, a file that cannot be
// renamed, a folder in the backup's place) gives the notice of a failed save and is left
// as it was.
bool MoveToBackup(WadFile *wad, const char *name)
{
    char *made = BackupFileName(name);
    std::string backup = made;
    free(made);
    std::string source = FindExistingFile(wad->fileName);
    std::string target = NativePath(backup.c_str());
    if (rename(source.c_str(), target.c_str()) != 0)
    {
        const char *reason = strerror(errno);
        WriteLog(": Could not write \"%s\": could not rename it to \"%s\": %s; nothing saved.\n", name,
                 backup.c_str(), reason);
        char line1[SaveNameLength + 40], line2[SaveNameLength + 120];
        snprintf(line1, sizeof line1, "Error: could not write \"%s\"", name);
        snprintf(line2, sizeof line2, "Could not rename it to \"%s\": %s", backup.c_str(), reason);
        Beep();
        ShowNotice(-1, -1, line1, line2);
        return false;
    }
    KeptFileNames().emplace_front(backup);
    wad->fileName = KeptFileNames().front().c_str();
    return true;
}

}  // namespace

WadFile *FindOpenWadFile(const char *fileName)
{
    struct stat wanted;
    bool exists = stat(FindExistingFile(fileName).c_str(), &wanted) == 0;
    for (WadFile *wad = WadFileList; wad != nullptr; wad = wad->next)
    {
        if (SameNameAnyCase(wad->fileName, fileName))
            return wad;
        struct stat open;
        if (exists && wad->stream != nullptr && fstat(fileno(wad->stream), &open) == 0 &&
            open.st_dev == wanted.st_dev && open.st_ino == wanted.st_ino)
            return wad;
    }
    return nullptr;
}

char *BackupFileName(const char *fileName)
{
    std::string name = fileName;
    size_t filePart = name.find_last_of("/\\");
    filePart = filePart == std::string::npos ? 0 : filePart + 1;
    size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot >= filePart)
        name.erase(dot);
    name += ".BAK";
    return strdup(name.c_str());
}

char *ChooseSaveFileName(int16_t episode, int16_t mission)
{
    char name[SaveNameLength + 1];
    // The file proposed follows the level being saved: "Save As" asks for another level's.
    char markerName[16];
    snprintf(markerName, sizeof markerName, "E%dM%d", episode, mission);
    MasterDirEntry *marker = FindMasterDirEntry(MasterDir, markerName);
    if (marker == nullptr)
        marker = LevelDirEntry;
    const char *holder = marker->wadFile->fileName;
    if (strcmp(holder, MainWad) == 0)
        snprintf(name, sizeof name, "E%dM%d.WAD", episode, mission);
    else
        snprintf(name, sizeof name, "%s", holder);

    // Neither the main archive (under any spelling of its name) nor an open archive whose
    // backup would keep its own name can be written over.
    WadFile *wad;
    for (;;)
    {
        AskFileName(-1, -1, "Name of the new WAD file:", SaveNameLength, name);
        if (name[0] == '\0')
            return nullptr;
        if (strcmp(name, MainWad) == 0)
            continue;
        wad = FindOpenWadFile(name);
        if (wad == nullptr)
            break;
        if (wad == WadFileList)
            continue;
        char *backup = BackupFileName(name);
        bool keepsItsName = SameNameAnyCase(backup, name);
        free(backup);
        if (!keepsItsName)
            break;
    }

    if (!ConfirmReplacing(name))
        return nullptr;
    if (wad != nullptr && !MoveToBackup(wad, name))
        return nullptr;
    return strdup(name);
}

namespace
{

// Writes the eleven entries as a patch archive into `bytes` (whatever it held before is
// dropped), with the BLOCKMAP built beforehand (rebuild 1), and drops the split vertices
// again. The header's directory offset is left 0: the offset is returned, for the caller
// to put in its place.
int32_t WriteLevelEntries(std::vector<uint8_t> *bytes, int16_t rebuild, const std::vector<uint16_t> &blockmap,
                          SaveFigures *figures)
{
    int16_t verticesBefore = VertexCount;
    LevelArchive archive{bytes, WadHeaderSize, {}, 0};
    LumpBytes header;
    header.bytes = {'P', 'W', 'A', 'D'};
    header.Put32(LevelEntryCount);
    header.Put32(0);
    bytes->assign(header.bytes.begin(), header.bytes.end());
    AddEntry(&archive, "", 0);
    memcpy(archive.directory[0].name, LevelDirEntry->dir.name, sizeof archive.directory[0].name);

    WriteLump(&archive, "THINGS", ThingsLumpBytes(Things, ThingCount));
    BuiltNodesScope builtNodes;
    if (rebuild)
        BuildNodes();
    // The rest at once: the built lumps' sizes are known now.
    size_t rest = static_cast<size_t>(LineDefCount) * LineDefSize + static_cast<size_t>(SideDefCount) * SideDefSize +
                  static_cast<size_t>(VertexCount) * VertexSize + static_cast<size_t>(SectorCount) * SectorSize +
                  LevelEntryCount * DirEntrySize;
    if (rebuild)
        rest += SegList.size() * SegSize + SSectorList.size() * SSectorSize + SSectorList.size() * NodeSize +
                RejectSize() + 2 * blockmap.size();
    bytes->reserve(bytes->size() + rest);
    WriteLump(&archive, "LINEDEFS", LineDefsLumpBytes(LineDefs, LineDefCount));
    WriteLump(&archive, "SIDEDEFS", SideDefsLumpBytes(SideDefs, SideDefCount));
    if (GeometryChanged || rebuild)
        WriteLump(&archive, "VERTEXES", VertexesLumpBytes(Vertexes, VertexCount));
    else
        CopyLevelLump(&archive, "VERTEXES");

    int16_t segs = SegCount, subSectors = SSectorCount;
    if (rebuild)
    {
        WriteSegsAndSubSectors(&archive);
        NodeCount = 0;
        if (NodeRoot != nullptr)
            WriteNodes(bytes, NodeRoot.get());
        AddEntry(&archive, "NODES", NodeCount * NodeSize);
    }
    else
    {
        CopyLevelLump(&archive, "SEGS");
        CopyLevelLump(&archive, "SSECTORS");
        CopyLevelLump(&archive, "NODES");
    }
    WriteLump(&archive, "SECTORS", SectorsLumpBytes(Sectors, SectorCount));
    if (rebuild)
    {
        WriteReject(&archive);
        WriteBlockmap(&archive, blockmap);
    }
    else
    {
        CopyLevelLump(&archive, "REJECT");
        CopyLevelLump(&archive, "BLOCKMAP");
    }

    int32_t directoryStart = archive.offset;
    LumpBytes directory;
    for (const WadDirEntry &entry : archive.directory)
    {
        directory.Put32(entry.start);
        directory.Put32(entry.size);
        directory.PutName(entry.name);
    }
    bytes->insert(bytes->end(), directory.bytes.begin(), directory.bytes.end());

    if (figures != nullptr)
    {
        figures->verticesBefore = verticesBefore;
        figures->verticesAfter = VertexCount;
        figures->segs = segs;
        figures->subSectors = subSectors;
        figures->nodes = rebuild ? NodeCount : 0;
        figures->rejectSize = archive.directory[9].size;
        figures->blockmapSize = archive.directory[10].size;
    }
    FreeBuiltNodes();
    NodeCount = 0;
    DropSplitVertices(verticesBefore);
    return directoryStart;
}

// What every save does before it writes: the bounds, and with rebuild 1 the BLOCKMAP,
// which depends only on the LineDefs and their vertices. 0 when the BLOCKMAP's lists
// cannot be addressed: then nothing may be written.
int16_t PrepareLevelArchive(int16_t rebuild, std::vector<uint16_t> *blockmap)
{
    if (LevelDirEntry == nullptr)
        FatalError("BUG: no level to save");
    ComputeLevelBounds();
    return rebuild && BuildBlockmap(blockmap) == 0 ? 0 : 1;
}

}  // namespace

int16_t BuildLevelArchiveBytes(int16_t rebuild, std::vector<uint8_t> *bytes, SaveFigures *figures)
{
    std::vector<uint16_t> blockmap;
    if (PrepareLevelArchive(rebuild, &blockmap) == 0)
        return 0;
    PutDirectoryStart(bytes, WriteLevelEntries(bytes, rebuild, blockmap, figures));
    return 1;
}

namespace
{

// Writes a whole file; an existing file of that name is first moved to its ".BAK" name,
// replacing an older backup (a device or the like is written to as it is). On failure the partial file is removed, the backup keeps the
// old file, and *reason says what the system said.
bool StoreArchiveFile(const char *fileName, const std::vector<uint8_t> &bytes, std::string *reason)
{
    std::string target = FindExistingFile(fileName);
    struct stat info;
    bool existed = stat(target.c_str(), &info) == 0;
    if (existed && S_ISREG(info.st_mode))
    {
        char *backup = BackupFileName(fileName);
        std::string backupPath = NativePath(backup);
        free(backup);
        if (rename(target.c_str(), backupPath.c_str()) != 0)
        {
            *reason = strerror(errno);
            return false;
        }
        existed = false;
    }
    FILE *stream = CreateFile(fileName, "wb");
    if (stream == nullptr)
    {
        *reason = strerror(errno);
        return false;
    }
    bool written = fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size();
    int error = errno;
    if (fclose(stream) != 0 && written)
    {
        written = false;
        error = errno;
    }
    if (!written)
    {
        // Only the file this save made is removed; a device or the like stays.
        if (!existed)
            remove(FindExistingFile(fileName).c_str());
        *reason = strerror(error);
    }
    return written;
}

}  // namespace

int16_t WriteLevelArchive(const char *fileName, int16_t rebuild, SaveFigures *figures)
{
    // A level whose lists cannot be addressed leaves no file behind.
    std::vector<uint16_t> blockmap;
    if (PrepareLevelArchive(rebuild, &blockmap) == 0)
        return 0;

    // Creating the file empties it: an archive still read from must have been moved to its
    // backup first (ChooseSaveFileName does that).
    if (FindOpenWadFile(fileName) != nullptr)
        FatalError("\"%s\" is an open WAD file; choose another output file", fileName);
    std::vector<uint8_t> bytes;
    PutDirectoryStart(&bytes, WriteLevelEntries(&bytes, rebuild, blockmap, figures));
    std::unique_ptr<FILE, CloseFile> file(CreateFile(fileName, "wb"));
    if (file == nullptr)
        FatalError("Unable to open file \"%s\"", fileName);
    WriteBytes(file.get(), bytes.data(), static_cast<long>(bytes.size()));
    if (fclose(file.release()) != 0)
        FatalError("error writing to file");
    return 1;
}

int16_t SaveLevel(const char *fileName)
{
    int16_t mouseWasPresent = MousePresent;
    if (MousePresent)
    {
        HideMousePointer();
        MousePresent = 0;
    }
    if (GraphicsOn())
        ShowMessageBox(-1, -1, "Saving data to \"%s\"...", fileName);
    WriteLog(": Saving data to \"%s\"...\n", fileName);

    // A level whose vertices were renumbered on loading cannot keep its old BSP data, and
    // a level that has none needs it built.
    if (!GeometryChanged && (!VertexesLumpMatches() || !LevelHasItsBuiltLumps()))
        GeometryChanged = 1;
    int16_t rebuild = 0;
    if (GeometryChanged)
    {
        // On the text screen there is nobody to ask: the data is rebuilt.
        if (Expert || !GraphicsOn())
            rebuild = 1;
        else
            rebuild = AskConfirmation(-1, 270, "Do you want to rebuild the NODES, SEGS, SSECTORS, REJECT and BLOCKMAP?",
                                      "WARNING: You won't be able to use your level if you don't do this...");
    }

    // Writing over an archive still read from would lose its lumps: ChooseSaveFileName
    // moves such an archive to its backup first.
    if (FindOpenWadFile(fileName) != nullptr)
        FatalError("\"%s\" is an open WAD file; choose another output file", fileName);
    std::vector<uint8_t> bytes;
    std::string reason;
    int16_t saved = 0;
    if (BuildLevelArchiveBytes(rebuild, &bytes, nullptr) == 0)
    {
        WriteLog(": The BLOCKMAP would be too large; nothing saved.\n");
        if (GraphicsOn())
        {
            Beep();
            ShowNotice(-1, -1, "The level is too large for its BLOCKMAP: nothing was saved.",
                       "Make the level smaller, or split its long LineDefs.");
        }
        else
            printf("The level is too large for its BLOCKMAP: nothing was saved to \"%s\".\n", fileName);
    }
    else if (!StoreArchiveFile(fileName, bytes, &reason))
    {
        // The level stays as it is and still changed; an older file of that name is kept
        // as its backup.
        WriteLog(": Could not write \"%s\": %s; nothing saved.\n", fileName, reason.c_str());
        char line[120];
        snprintf(line, sizeof line, "Error: could not write \"%s\"", fileName);
        if (GraphicsOn())
        {
            Beep();
            ShowNotice(-1, -1, line, reason.c_str());
        }
        else
            printf("%s: %s.\n", line, reason.c_str());
    }
    else
    {
        saved = 1;
        LevelChanged = 0;
        if (rebuild)
            GeometryChanged = 0;
        KeptFileNames().emplace_front(fileName);
        OpenPatchWad(KeptFileNames().front().c_str());
        CloseUnusedWads();
    }

    if (mouseWasPresent)
    {
        MousePresent = mouseWasPresent;
        ShowMousePointer();
    }
    return saved;
}

void WriteNodes(std::vector<uint8_t> *bytes, Node *node)
{
    if (node->rightNode != nullptr)
    {
        WriteNodes(bytes, node->rightNode.get());
        node->rightChild = node->rightNode->number;
    }
    if (node->leftNode != nullptr)
    {
        WriteNodes(bytes, node->leftNode.get());
        node->leftChild = node->leftNode->number;
    }
    // Each child's box is stored top, bottom, left, right.
    const int16_t record[] = {node->x,         node->y,         node->dx,        node->dy,        node->rightMaxY,
                              node->rightMinY, node->rightMinX, node->rightMaxX, node->leftMaxY,  node->leftMinY,
                              node->leftMinX,  node->leftMaxX,  node->rightChild, node->leftChild};
    static_assert(sizeof record == NodeSize, "a node record is fourteen words");
    PutLumpWords(bytes, reinterpret_cast<const uint16_t *>(record), NodeSize / 2);
    node->number = NodeCount;
    NodeCount = Wrap16(NodeCount + 1);
}
