// Autosave. Building the nodes of a large level takes longer than a pause a user would
// not notice, so the autosave is written by a copy of ZEM made with fork(): the copy holds
// the level exactly as it stood between two passes (its memory is the editor's, copied
// only where either side writes), builds the archive, writes it and ends, and the editor
// goes on at once. The copy touches nothing the editor owns: its archives, its log, its
// screen, its sounds and its standard output are cut off before it starts, and it ends
// with _exit(), never through the editor's clean-up. It reports a failure through a pipe,
// which the editor reads when the copy has ended.
//
// The file is never written over a user's file: an existing file of the autosave's name
// must be an autosave of the same level (a patch archive of the level's marker and its
// ten lumps, as every save writes them), and must not be an open archive.
#include "editor/autosave.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "editor/editor.h"
#include "editor/pointer.h"
#include "editor/rescue.h"
#include "editor/undo.h"
#include "editor/view.h"
#include "level/level.h"
#include "level/save.h"
#include "platform/device.h"
#include "platform/files.h"
#include "startup/errors.h"
#include "startup/options.h"
#include "ui/dialogs.h"
#include "ui/graphics.h"
#include "ui/input.h"
#include "wad/wad.h"

namespace
{
static_assert(std::endian::native == std::endian::little, "the level's records are read as the lumps lay them out");

constexpr int64_t MillisecondsPerMinute = 60 * 1000;
constexpr int32_t WadHeaderSize = 12;
constexpr int32_t DirectoryEntrySize = 16;
constexpr int32_t MaxObjectCount = 32767;

// A level archive holds the marker and the ten lumps, in the order every save writes them.
constexpr int LevelEntryCount = 11;
const char *const LevelLumpNames[LevelEntryCount] = {nullptr,  "THINGS",  "LINEDEFS", "SIDEDEFS",
                                                     "VERTEXES", "SEGS",   "SSECTORS", "NODES",
                                                     "SECTORS",  "REJECT", "BLOCKMAP"};
enum LevelEntry
{
    MarkerEntry = 0,
    ThingsEntry = 1,
    LineDefsEntry = 2,
    SideDefsEntry = 3,
    VertexesEntry = 4,
    SectorsEntry = 8
};

struct AutosaveState
{
    int64_t timerStart = 0;     // when the present stretch of unsaved editing began
    uint64_t writtenHash = 0;   // the level as last autosaved; 0 for none
    pid_t writer = 0;           // the copy writing an autosave, 0 when none runs
    int report = -1;            // the pipe it reports a failure through
    std::string writing;        // the file it writes
    uint64_t writingHash = 0;   // the level it writes
};

AutosaveState Autosave;
// The first failure in a run of the editor gives a notice, the later ones a line in the
// log only.
bool FailureNoticeGiven = false;

// A level archive read whole, with where each of its eleven entries lies.
struct LevelArchiveImage
{
    std::vector<uint8_t> bytes;
    int32_t start[LevelEntryCount] = {};
    int32_t size[LevelEntryCount] = {};
};

int32_t Int32At(const std::vector<uint8_t> &bytes, size_t at)
{
    return static_cast<int32_t>(uint32_t{bytes[at]} | uint32_t{bytes[at + 1]} << 8 | uint32_t{bytes[at + 2]} << 16 |
                                uint32_t{bytes[at + 3]} << 24);
}

std::string LevelNameOf(int16_t episode, int16_t mission)
{
    char name[16];
    snprintf(name, sizeof name, "E%dM%d", episode, mission);
    return name;
}

bool NameIs(const uint8_t *field, const char *name)
{
    char text[9] = {};
    memcpy(text, field, 8);
    return strcmp(text, name) == 0;
}

// Reads a file that should be a level archive of `level`: the whole file, a "PWAD" whose
// directory lists the marker and the ten lumps in order. "" when it is one, else what it
// is not. The entries' places are checked by LevelRecordsFault.
std::string ReadLevelArchive(const std::string &fileName, const std::string &level, LevelArchiveImage *image)
{
    FILE *stream = OpenExistingFile(fileName.c_str(), "rb");
    if (stream == nullptr)
        return strerror(errno);
    long long size = FileSizeOf(stream);
    if (size >= 0 && size <= INT32_MAX)
    {
        image->bytes.resize(static_cast<size_t>(size));
        if (size > 0 && fread(image->bytes.data(), 1, image->bytes.size(), stream) != image->bytes.size())
            image->bytes.clear();
    }
    fclose(stream);
    const std::vector<uint8_t> &bytes = image->bytes;
    std::string notLevel = "it is not a level archive of " + level;
    if (bytes.size() < WadHeaderSize || memcmp(bytes.data(), "PWAD", 4) != 0 || Int32At(bytes, 4) != LevelEntryCount)
        return notLevel;
    int64_t directory = Int32At(bytes, 8);
    if (directory < WadHeaderSize ||
        directory + int64_t{LevelEntryCount} * DirectoryEntrySize > static_cast<int64_t>(bytes.size()))
        return notLevel;
    for (int e = 0; e < LevelEntryCount; e++)
    {
        size_t at = static_cast<size_t>(directory) + static_cast<size_t>(e) * DirectoryEntrySize;
        image->start[e] = Int32At(bytes, at);
        image->size[e] = Int32At(bytes, at + 4);
        if (!NameIs(&bytes[at + 8], e == MarkerEntry ? level.c_str() : LevelLumpNames[e]))
            return notLevel;
    }
    return "";
}

// The records of one entry; the bytes that make no whole record are left out.
template <typename Record>
std::vector<Record> RecordsOf(const LevelArchiveImage &image, int entry)
{
    std::vector<Record> records(static_cast<size_t>(image.size[entry]) / sizeof(Record));
    if (!records.empty())
        memcpy(records.data(), image.bytes.data() + image.start[entry], records.size() * sizeof(Record));
    return records;
}

// The five arrays of an autosaved level.
struct AutosavedLevel
{
    std::vector<Thing> things;
    std::vector<LineDef> lineDefs;
    std::vector<SideDef> sideDefs;
    std::vector<Vertex> vertexes;
    std::vector<Sector> sectors;
};

// Whether a number refers to one of `count` records, -1 allowed where nothing may be.
bool RefersTo(int16_t number, size_t count, bool noneAllowed)
{
    return (noneAllowed && number == -1) || (number >= 0 && static_cast<size_t>(number) < count);
}

// Takes the records out of the archive; "" when they make a level the editor can hold,
// else what is wrong. The file comes from outside, however it was named: every entry must
// lie in it and every number that refers to another record must name one.
std::string LevelRecordsFault(const LevelArchiveImage &image, AutosavedLevel *level)
{
    for (int e = 1; e < LevelEntryCount; e++)
        if (image.start[e] < 0 || image.size[e] < 0 ||
            int64_t{image.start[e]} + image.size[e] > static_cast<int64_t>(image.bytes.size()))
            return std::string("its entry ") + LevelLumpNames[e] + " lies outside the file";
    level->things = RecordsOf<Thing>(image, ThingsEntry);
    level->lineDefs = RecordsOf<LineDef>(image, LineDefsEntry);
    level->sideDefs = RecordsOf<SideDef>(image, SideDefsEntry);
    level->vertexes = RecordsOf<Vertex>(image, VertexesEntry);
    level->sectors = RecordsOf<Sector>(image, SectorsEntry);
    for (size_t count : {level->things.size(), level->lineDefs.size(), level->sideDefs.size(),
                         level->vertexes.size(), level->sectors.size()})
        if (count > MaxObjectCount)
            return "it holds more than 32767 objects of a kind";
    char fault[80];
    for (size_t n = 0; n < level->lineDefs.size(); n++)
    {
        const LineDef &lineDef = level->lineDefs[n];
        if (!RefersTo(lineDef.start, level->vertexes.size(), false) ||
            !RefersTo(lineDef.end, level->vertexes.size(), false) ||
            !RefersTo(lineDef.sideDef1, level->sideDefs.size(), true) ||
            !RefersTo(lineDef.sideDef2, level->sideDefs.size(), true))
        {
            snprintf(fault, sizeof fault, "LineDef #%zu refers to an object it does not hold", n);
            return fault;
        }
    }
    for (size_t n = 0; n < level->sideDefs.size(); n++)
        if (!RefersTo(level->sideDefs[n].sector, level->sectors.size(), true))
        {
            snprintf(fault, sizeof fault, "SideDef #%zu refers to a Sector it does not hold", n);
            return fault;
        }
    return "";
}

// Replaces one of the level's arrays with the records.
template <typename Record>
void InstallArray(Record **array, int16_t *count, const std::vector<Record> &records)
{
    free(*array);
    *array = nullptr;
    *count = 0;
    if (records.empty())
        return;
    *array = static_cast<Record *>(malloc(sizeof(Record) * records.size()));
    if (*array == nullptr)
        FatalError("not enough memory to load the autosaved level");
    memcpy(*array, records.data(), sizeof(Record) * records.size());
    *count = static_cast<int16_t>(records.size());
}

// One 64-bit FNV-1a hash of the five arrays: whether the level differs from the one last
// autosaved, without keeping a copy of it.
uint64_t LevelHash()
{
    uint64_t hash = 14695981039346656037ull;
    auto add = [&hash](const void *data, size_t size) {
        const uint8_t *bytes = static_cast<const uint8_t *>(data);
        for (size_t i = 0; i < size; i++)
            hash = (hash ^ bytes[i]) * 1099511628211ull;
    };
    for (int16_t count : {ThingCount, LineDefCount, SideDefCount, VertexCount, SectorCount})
        add(&count, sizeof count);
    add(Things, sizeof(Thing) * static_cast<size_t>(ThingCount));
    add(LineDefs, sizeof(LineDef) * static_cast<size_t>(LineDefCount));
    add(SideDefs, sizeof(SideDef) * static_cast<size_t>(SideDefCount));
    add(Vertexes, sizeof(Vertex) * static_cast<size_t>(VertexCount));
    add(Sectors, sizeof(Sector) * static_cast<size_t>(SectorCount));
    return hash == 0 ? 1 : hash;  // 0 stands for "no autosave"
}

// Says that an autosave failed: in the log always, in a notice (or on the text screen)
// the first time in the editor's run.
void AutosaveFailed(EditorLoop *loop, const std::string &fileName, const std::string &reason)
{
    WriteLog(": Could not autosave into \"%s\": %s.\n", fileName.c_str(), reason.c_str());
    if (FailureNoticeGiven)
        return;
    FailureNoticeGiven = true;
    std::string line1 = "Could not autosave the level into \"" + fileName + "\":";
    std::string line2 = reason + ". Save it yourself (F2).";
    if (GraphicsColorMode == 0)
    {
        printf("%s %s\n", line1.c_str(), line2.c_str());
        return;
    }
    EraseOwnPointer();
    ShowNotice(-1, -1, line1.c_str(), line2.c_str());
    if (loop != nullptr)
        loop->RedrawNeeded = 1;
}

// Why the autosave may not be written into the file of that name, or "" when it may:
// an existing file must be an autosave of the same level, and no open archive.
std::string RefusalToWrite(const std::string &fileName, const std::string &level)
{
    if (FindOpenWadFile(fileName.c_str()) != nullptr)
        return "it is an open archive";
    struct stat info;
    if (stat(FindExistingFile(fileName.c_str()).c_str(), &info) != 0)
        return "";
    LevelArchiveImage image;
    if (!S_ISREG(info.st_mode) || !ReadLevelArchive(fileName, level, &image).empty())
        return "a file of that name is not an autosave of " + level;
    return "";
}

// Writes the bytes as the whole file; "" when written, else the system's reason (and the
// part written is removed).
std::string WriteWholeFile(const std::string &fileName, const std::vector<uint8_t> &bytes)
{
    FILE *stream = CreateFile(fileName.c_str(), "wb");
    if (stream == nullptr)
        return strerror(errno);
    bool written = fwrite(bytes.data(), 1, bytes.size(), stream) == bytes.size();
    int error = errno;
    if (fclose(stream) != 0 && written)
    {
        written = false;
        error = errno;
    }
    if (written)
        return "";
    remove(FindExistingFile(fileName.c_str()).c_str());
    return strerror(error);
}

// The copy's whole life: cut off from what the editor owns, build the archive, write it,
// report and end.
[[noreturn]] void WriteAutosaveAndExit(const std::string &fileName, int report)
{
    int nowhere = open("/dev/null", O_WRONLY);
    if (nowhere >= 0)
    {
        dup2(nowhere, STDOUT_FILENO);
        dup2(nowhere, STDERR_FILENO);
    }
    GraphicsColorMode = 0;
    Quiet = 1;
    Quieter = 1;
    Debug = 0;
    ArmLevelRescue(false);
    // The archives' streams share their file positions with the editor's: a fatal error's
    // clean-up must not close or move them.
    WadFileList = nullptr;
    MasterDir = nullptr;
    std::string fault;
    try
    {
        std::vector<uint8_t> bytes;
        if (BuildLevelArchiveBytes(1, &bytes) == 0)
            fault = "the level is too large for its BLOCKMAP";
        else
            fault = WriteWholeFile(fileName, bytes);
    }
    catch (const FatalExit &exit)
    {
        fault = exit.message;
    }
    catch (const std::bad_alloc &)
    {
        fault = "not enough memory";
    }
    if (!fault.empty() && write(report, fault.data(), fault.size()) < 0)
        _exit(2);
    _exit(fault.empty() ? 0 : 1);
}

// Collects the end of the copy writing an autosave; with `wait` it is waited for, else
// it is left running when it has not ended yet.
void CollectWriter(EditorLoop *loop, bool wait)
{
    if (Autosave.writer == 0)
        return;
    int status = 0;
    pid_t ended;
    do
        ended = waitpid(Autosave.writer, &status, wait ? 0 : WNOHANG);
    while (ended < 0 && errno == EINTR);
    if (ended == 0)
        return;
    std::string fault;
    char buffer[256];
    ssize_t got;
    while ((got = read(Autosave.report, buffer, sizeof buffer)) > 0)
        fault.append(buffer, static_cast<size_t>(got));
    close(Autosave.report);
    if (fault.empty() && (ended < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0))
        fault = "the process writing it stopped";
    Autosave.writer = 0;
    Autosave.report = -1;
    if (!fault.empty())
    {
        AutosaveFailed(loop, Autosave.writing, fault);
        return;
    }
    Autosave.writtenHash = Autosave.writingHash;
    WriteLog(": Autosaved into \"%s\".\n", Autosave.writing.c_str());
}

// Starts the copy that writes the level, as it stands, into its autosave file.
void StartWriter(EditorLoop *loop, uint64_t hash)
{
    std::string fileName = AutosaveFileName(loop->episode, loop->mission);
    std::string refusal = RefusalToWrite(fileName, LevelNameOf(loop->episode, loop->mission));
    if (!refusal.empty())
    {
        AutosaveFailed(loop, fileName, refusal);
        return;
    }
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0)
    {
        AutosaveFailed(loop, fileName, strerror(errno));
        return;
    }
    fflush(stdout);
    pid_t writer = fork();
    if (writer < 0)
    {
        int error = errno;
        close(report[0]);
        close(report[1]);
        AutosaveFailed(loop, fileName, strerror(error));
        return;
    }
    if (writer == 0)
    {
        close(report[0]);
        WriteAutosaveAndExit(fileName, report[1]);
    }
    close(report[1]);
    Autosave.writer = writer;
    Autosave.report = report[0];
    Autosave.writing = fileName;
    Autosave.writingHash = hash;
    if (HeadlessRequested())
        CollectWriter(loop, true);
}

bool NewerThan(const struct stat &a, const struct stat &b)
{
    return a.st_mtim.tv_sec != b.st_mtim.tv_sec ? a.st_mtim.tv_sec > b.st_mtim.tv_sec
                                                 : a.st_mtim.tv_nsec > b.st_mtim.tv_nsec;
}

// Whether the level's autosave file is newer than the archive the level comes from.
bool AutosaveIsNewer(const std::string &fileName)
{
    struct stat saved, archive;
    if (stat(FindExistingFile(fileName.c_str()).c_str(), &saved) != 0 || !S_ISREG(saved.st_mode))
        return false;
    WadFile *holder = LevelDirEntry->wadFile;
    if (holder == nullptr || holder->stream == nullptr || fstat(fileno(holder->stream), &archive) != 0)
        return false;
    if (saved.st_dev == archive.st_dev && saved.st_ino == archive.st_ino)
        return false;
    return NewerThan(saved, archive);
}

// Puts the autosaved level in the editor: a step of the undo history after the archive's
// level, changed, with its BSP data to be built by the next save.
void LoadAutosavedLevel(EditorLoop *loop, const AutosavedLevel &level)
{
    InstallArray(&Things, &ThingCount, level.things);
    InstallArray(&LineDefs, &LineDefCount, level.lineDefs);
    InstallArray(&SideDefs, &SideDefCount, level.sideDefs);
    InstallArray(&Vertexes, &VertexCount, level.vertexes);
    InstallArray(&Sectors, &SectorCount, level.sectors);
    int16_t minX = LevelMinX, maxX = LevelMaxX, minY = LevelMinY, maxY = LevelMaxY;
    ComputeLevelBounds();
    if (LevelMinX > LevelMaxX)
    {
        // No vertices: the view keeps the bounds it had.
        LevelMinX = minX;
        LevelMaxX = maxX;
        LevelMinY = minY;
        LevelMaxY = maxY;
    }
    LevelChanged = 1;
    GeometryChanged = 1;
    RecordUndoStep();
    CentreViewOn(static_cast<int16_t>((LevelMinX + LevelMaxX) / 2), static_cast<int16_t>((LevelMinY + LevelMaxY) / 2));
    if (MousePresent)
        SetMousePosition(PointerX, PointerY);
    loop->CurrentObject = -1;
    loop->RedrawNeeded = 1;
}
}  // namespace

std::string AutosaveFileName(int16_t episode, int16_t mission)
{
    std::string folder;
    MasterDirEntry *marker = FindMasterDirEntry(MasterDir, LevelNameOf(episode, mission).c_str());
    if (marker == nullptr)
        marker = LevelDirEntry;
    if (marker != nullptr && marker->wadFile != nullptr && strcmp(marker->wadFile->fileName, MainWad) != 0)
    {
        folder = marker->wadFile->fileName;
        size_t filePart = folder.find_last_of("/\\");
        folder.erase(filePart == std::string::npos ? 0 : filePart + 1);
    }
    return folder + LevelNameOf(episode, mission) + ".AS$";
}

void StartAutosave(EditorLoop *loop)
{
    Autosave.timerStart = PlatformClock();
    Autosave.writtenHash = 0;
    Autosave.writing.clear();
    FailureNoticeGiven = false;
    if (LevelDirEntry == nullptr)
        return;
    std::string fileName = AutosaveFileName(loop->episode, loop->mission);
    std::string level = LevelNameOf(loop->episode, loop->mission);
    LevelArchiveImage image;
    if (!AutosaveIsNewer(fileName) || !ReadLevelArchive(fileName, level, &image).empty())
        return;
    std::string line1 = "The autosave \"" + fileName + "\" is newer than \"" + LevelDirEntry->wadFile->fileName + "\".";
    if (!AskConfirmation(-1, -1, line1.c_str(), "Do you want to load the autosaved level instead?"))
        return;
    AutosavedLevel autosaved;
    std::string fault = LevelRecordsFault(image, &autosaved);
    if (!fault.empty())
    {
        WriteLog(": The autosave \"%s\" cannot be loaded: %s.\n", fileName.c_str(), fault.c_str());
        std::string line = "The autosave \"" + fileName + "\" cannot be loaded:";
        fault += ".";
        ShowNotice(-1, -1, line.c_str(), fault.c_str());
        return;
    }
    LoadAutosavedLevel(loop, autosaved);
    WriteLog(": Loaded the autosaved %s from \"%s\".\n", level.c_str(), fileName.c_str());
}

void AutosaveBetweenPasses(EditorLoop *loop)
{
    CollectWriter(loop, false);
    if (AutosaveMinutes <= 0 || LevelDirEntry == nullptr)
        return;
    int64_t now = PlatformClock();
    if (!LevelChanged)
    {
        Autosave.timerStart = now;
        return;
    }
    if (Autosave.writer != 0 || now - Autosave.timerStart < AutosaveMinutes * MillisecondsPerMinute)
        return;
    Autosave.timerStart = now;
    uint64_t hash = LevelHash();
    if (hash != Autosave.writtenHash)
        StartWriter(loop, hash);
}

void RemoveAutosave(EditorLoop *loop)
{
    CollectWriter(loop, true);
    for (const std::string &fileName : {Autosave.writing, AutosaveFileName(loop->episode, loop->mission)})
    {
        if (fileName.empty() || FindOpenWadFile(fileName.c_str()) != nullptr)
            continue;
        // Only an autosave goes: of the level before a "Save As", or of the level now.
        LevelArchiveImage image;
        std::string level = fileName.substr(fileName.find_last_of("/\\") + 1);
        level.erase(level.rfind('.'));
        if (ReadLevelArchive(fileName, level, &image).empty() && remove(FindExistingFile(fileName.c_str()).c_str()) == 0)
            WriteLog(": Removed the autosave \"%s\".\n", fileName.c_str());
    }
    Autosave.writing.clear();
    Autosave.writtenHash = 0;
    Autosave.timerStart = PlatformClock();
}

void FinishAutosave()
{
    CollectWriter(nullptr, true);
}
