// The whole-archive form. The archive is opened as ZEM opens it (a patch over its main
// archive), its levels are found in its own directory, and each level is built by a
// worker process exactly as the one-level form builds it (workers.h). The output keeps
// every entry of the archive in its order: a rebuilt level's marker is followed by the ten
// lumps of its build in place of the lumps it had, every other entry (and every level that
// could not be built) is copied byte for byte. It is written to a temporary file in the
// output's folder and renamed over the output only when complete; an existing output is
// moved to its ".BAK" name first, as saves do.
#include "archive.h"

#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "level/level.h"
#include "level/save.h"
#include "platform/cores.h"
#include "platform/files.h"
#include "startup/errors.h"
#include "startup/options.h"
#include "toolargs.h"
#include "wad/wad.h"
#include "workers.h"

namespace
{

constexpr int MostWorkers = 64;
constexpr int32_t WadHeaderSize = 12;
constexpr int32_t DirEntrySize = 16;
// The output is handed to the disk in pieces of at least this many bytes.
constexpr int64_t HandOverSize = 1 << 20;
// The lumps a level must hold to be loaded at all.
const char *const EditableLumps[] = {"THINGS", "LINEDEFS", "SIDEDEFS", "VERTEXES", "SECTORS"};

// A whole number from lo to hi, or -1.
int ParseNumber(const char *text, int lo, int hi)
{
    char *end = nullptr;
    long value = strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < lo || value > hi)
        return -1;
    return static_cast<int>(value);
}

// "E1M1,e2m3" as level names; false when a name is no level's.
bool ParseLevelList(const char *text, std::vector<std::string> *levels)
{
    std::string list = text;
    size_t from = 0;
    for (;;)
    {
        size_t comma = list.find(',', from);
        std::string name = list.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
        for (char &c : name)
            c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
        if (name.size() != 4 || name[0] != 'E' || name[1] < '1' || name[1] > '9' || name[2] != 'M' ||
            name[3] < '1' || name[3] > '9')
            return false;
        levels->push_back(name);
        if (comma == std::string::npos)
            return true;
        from = comma + 1;
    }
}

// "1,234,567".
std::string Grouped(long value)
{
    std::string digits = std::to_string(value);
    for (int at = static_cast<int>(digits.size()) - 3; at > (digits[0] == '-' ? 1 : 0); at -= 3)
        digits.insert(static_cast<size_t>(at), ",");
    return digits;
}

std::string EntryName(const WadDirEntry &entry)
{
    return std::string(entry.name, strnlen(entry.name, sizeof entry.name));
}

// One level of the archive: its marker and the run of level lumps after it, entries
// [marker, runEnd) of the archive's directory.
struct ArchiveLevel
{
    std::string name;
    int32_t marker, runEnd;
    std::string refused;  // why it cannot be built, found before any build
};

// The levels of the archive's directory, in order.
std::vector<ArchiveLevel> FindLevels(const WadFile *wad)
{
    std::vector<ArchiveLevel> levels;
    for (int32_t i = 0; i < wad->dirSize; i++)
    {
        const WadDirEntry &entry = wad->directory[i];
        if (!IsLevelMarkerName(entry.name) || entry.name[1] < '1' || entry.name[1] > '9' || entry.name[3] < '1' ||
            entry.name[3] > '9')
            continue;
        ArchiveLevel level{EntryName(entry), i, i + 1, ""};
        bool seen[10] = {};
        while (level.runEnd < wad->dirSize)
        {
            int k = LevelLumpIndex(wad->directory[level.runEnd].name);
            if (k < 0 || seen[k])
                break;
            seen[k] = true;
            level.runEnd++;
        }
        for (const char *lump : EditableLumps)
            if (level.refused.empty() && !seen[LevelLumpIndex(lump)])
                level.refused = std::string("its \"") + lump + "\" lump is missing";
        // ZEM reads the first level of a name (the last, when a patch holds it twice): the
        // others are not what loading the name gives.
        MasterDirEntry *read = FindMasterDirEntry(MasterDir, level.name.c_str());
        bool isRead = read != nullptr && read->wadFile == wad && read->dir.start == entry.start &&
                      read->dir.size == entry.size;
        if (isRead && level.runEnd > i + 1)
            isRead = read->next != nullptr && read->next->dir.start == wad->directory[i + 1].start &&
                     read->next->dir.size == wad->directory[i + 1].size;
        if (level.refused.empty() && !isRead)
            level.refused = "another level of that name is the one ZEM reads";
        levels.push_back(level);
    }
    return levels;
}

// The output file while it is written: removed again unless it was renamed into place. A
// signal that ends the program meanwhile removes it too.
char PendingName[4096];

extern "C" void RemovePendingAndEnd(int signal)
{
    if (PendingName[0] != '\0')
        unlink(PendingName);
    _exit(128 + signal);
}

struct PendingFile
{
    std::string path;
    int fd = -1;

    ~PendingFile()
    {
        if (fd >= 0)
            close(fd);
        if (!path.empty())
            unlink(path.c_str());
        Forget();
    }
    void Forget()
    {
        PendingName[0] = '\0';
        for (int s : {SIGINT, SIGTERM, SIGHUP})
            signal(s, SIG_DFL);
    }
};

// The permissions a new file gets.
mode_t NewFileMode()
{
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// The output file as it is written: the header's place first, then the entries' data in
// the archive's order as far as the levels done allow (a level not yet built holds back
// everything after it), each level's image dropped once written; when every build is done,
// the rest, the directory and the header. So the parent writes while the last levels are
// still being built, and only what follows them is left for the end. A level's worker
// writes its lumps itself when told their place: the place of the level the writer has
// stopped at. Once a level is placed its lumps' sizes are known, and the writer goes on
// past it while its worker writes them. The archive is read with pread only: the workers
// forked meanwhile share no file position with it.
struct OutputWriter
{
    const WadFile *wad;
    const std::vector<ArchiveLevel> &levels;
    const std::vector<int> &buildOfLevel;
    int source;
    const char *archiveName, *output;
    int fd = -1;
    int64_t offset = WadHeaderSize, handedToDisk = 0;
    int32_t next = 0;  // the archive's next entry to write
    size_t nextLevel = 0;
    std::vector<WadDirEntry> directory = {};
    std::vector<size_t> passedPlaced = {};  // builds gone past while their workers wrote
    std::vector<uint8_t> buffer = std::vector<uint8_t>(65536);
    // The copies gathered and not yet made: copySize bytes of the archive at copyFrom, to
    // copyTo of the output.
    int64_t copyFrom = 0, copyTo = 0, copySize = 0;
    bool systemCopies = true;

    [[noreturn]] void WriteFailed(int error)
    {
        FatalError("could not write \"%s\": %s; nothing written", output, strerror(error));
    }

    void WriteAt(int64_t place, const void *data, size_t size)
    {
        if (!WriteAllAt(fd, data, size, place))
            WriteFailed(errno);
    }

    // Starts an entry of this size here; returns where.
    int64_t AddEntry(const WadDirEntry &entry)
    {
        if (offset + entry.size > INT32_MAX)
            FatalError("the rebuilt archive would pass 2 GB; nothing written");
        directory.push_back(entry);
        directory.back().start = static_cast<int32_t>(offset);
        offset += entry.size;
        return directory.back().start;
    }

    // Copies entry i of the archive as it is. Entries that lie one after the other in both
    // files are copied together, by the system where it can (FlushCopies).
    void CopyEntry(int32_t i)
    {
        const WadDirEntry &entry = wad->directory[i];
        int64_t place = AddEntry(entry);
        if (entry.size == 0)
            return;
        if (copySize > 0 && copyFrom + copySize == entry.start && copyTo + copySize == place)
        {
            copySize += entry.size;
            return;
        }
        FlushCopies();
        copyFrom = entry.start;
        copyTo = place;
        copySize = entry.size;
    }

    // Makes the copies CopyEntry gathered. The system copies from file to file without
    // the bytes passing through here; where it cannot (another kind of file system, an
    // error), they are read and written, which also tells a reading error from a writing one.
    void FlushCopies()
    {
        while (copySize > 0 && systemCopies)
        {
            off_t from = static_cast<off_t>(copyFrom), to = static_cast<off_t>(copyTo);
            ssize_t done = copy_file_range(source, &from, fd, &to, static_cast<size_t>(copySize), 0);
            if (done < 0 && errno == EINTR)
                continue;
            if (done <= 0)
            {
                systemCopies = false;
                break;
            }
            copyFrom += done;
            copyTo += done;
            copySize -= done;
        }
        while (copySize > 0)
        {
            size_t piece = std::min<size_t>(buffer.size(), static_cast<size_t>(copySize));
            ssize_t got = pread(source, buffer.data(), piece, static_cast<off_t>(copyFrom));
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                FatalError("error reading from \"%s\"", archiveName);
            WriteAt(copyTo, buffer.data(), static_cast<size_t>(got));
            copyFrom += got;
            copyTo += got;
            copySize -= got;
        }
    }

    // Where the lumps of a build go: right after the marker of the level the writer has
    // stopped at; -1 for any other build.
    int64_t PlaceOf(size_t build) const
    {
        if (next >= wad->dirSize || nextLevel >= levels.size() || levels[nextLevel].marker != next ||
            buildOfLevel[nextLevel] != static_cast<int>(build))
            return -1;
        return offset + wad->directory[next].size;
    }

    // A worker that could not write its lumps, or ended while it wrote them, fails the run.
    void CheckWorkersWrites(const std::vector<LevelBuild> &builds)
    {
        for (const LevelBuild &build : builds)
            if (build.writeError != 0)
                WriteFailed(build.writeError);
        for (size_t b : passedPlaced)
            if (builds[b].done && !builds[b].built)
                FatalError("could not write \"%s\": level %s was left half-written (%s); nothing written", output,
                           builds[b].name.c_str(), builds[b].reason.c_str());
    }

    // Writes every entry it can: up to the first level whose build is not done nor placed.
    void Advance(std::vector<LevelBuild> &builds)
    {
        CheckWorkersWrites(builds);
        while (next < wad->dirSize)
        {
            while (nextLevel < levels.size() && levels[nextLevel].marker < next)
                nextLevel++;
            bool atLevel = nextLevel < levels.size() && levels[nextLevel].marker == next;
            int b = atLevel ? buildOfLevel[nextLevel] : -1;
            LevelBuild *build = b >= 0 ? &builds[static_cast<size_t>(b)] : nullptr;
            if (build != nullptr && !build->done && !build->placed)
                break;
            if (build == nullptr || (build->done && !build->built))
            {
                CopyEntry(next++);
                continue;
            }
            // The marker keeps its own data; the ten lumps come from the build: written
            // by its worker at the place it was given, or sent as a patch archive image of
            // the marker and the ten.
            CopyEntry(next);
            bool byWorker = build->place >= 0;
            if (byWorker && offset != build->place)
                FatalError("BUG: level %s was written at %lld, not at %lld", build->name.c_str(),
                           static_cast<long long>(build->place), static_cast<long long>(offset));
            int64_t place = offset;
            for (const WadDirEntry &lump : build->lumps)
                AddEntry(lump);
            if (!byWorker)
            {
                if (int error = WriteLumps(fd, build->image, place); error != 0)
                    WriteFailed(error);
                build->image = {};
            }
            else if (!build->done)
                passedPlaced.push_back(static_cast<size_t>(b));
            next = levels[nextLevel].runEnd;
        }
        FlushCopies();
        // What is written goes to the disk a megabyte at a time, so that the sync at the
        // end has little left to wait for.
        if (offset - handedToDisk >= HandOverSize)
        {
            sync_file_range(fd, handedToDisk, offset - handedToDisk, SYNC_FILE_RANGE_WRITE);
            handedToDisk = offset;
        }
    }

    // Ends the file once every build is done: the directory, the header, and the disk. A
    // worker that ended part-way through its lumps may have left bytes past the end.
    void Finish(std::vector<LevelBuild> &builds)
    {
        Advance(builds);
        if (next < wad->dirSize)
            FatalError("BUG: the rebuilt archive was left unfinished");
        int32_t directoryStart = static_cast<int32_t>(offset);
        if (offset + static_cast<int64_t>(directory.size()) * DirEntrySize > INT32_MAX)
            FatalError("the rebuilt archive would pass 2 GB; nothing written");
        std::vector<uint8_t> records;
        for (const WadDirEntry &entry : directory)
        {
            uint8_t record[DirEntrySize];
            for (int i = 0; i < 4; i++)
            {
                record[i] = static_cast<uint8_t>(entry.start >> (8 * i));
                record[4 + i] = static_cast<uint8_t>(entry.size >> (8 * i));
            }
            memcpy(record + 8, entry.name, 8);
            records.insert(records.end(), record, record + DirEntrySize);
        }
        WriteAt(directoryStart, records.data(), records.size());
        uint8_t header[WadHeaderSize];
        memcpy(header, wad->type, 4);
        int32_t count = static_cast<int32_t>(directory.size());
        for (int i = 0; i < 4; i++)
        {
            header[4 + i] = static_cast<uint8_t>(count >> (8 * i));
            header[8 + i] = static_cast<uint8_t>(directoryStart >> (8 * i));
        }
        WriteAt(0, header, sizeof header);
        if (ftruncate(fd, static_cast<off_t>(directoryStart + records.size())) != 0 || fsync(fd) != 0)
            WriteFailed(errno);
    }
};

// The folder part of a path ("." for none), with its separator.
std::string FolderOf(const std::string &path)
{
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

// Whether the archive is a patch archive; an unreadable or unknown file ends the run as
// opening it in ZEM would.
bool IsPatchArchive(const char *archive)
{
    FILE *stream = OpenExistingFile(archive, "rb");
    if (stream == nullptr)
        FatalError("error opening \"%s\": %s", archive, strerror(errno));
    char type[4] = {};
    size_t got = fread(type, 1, 4, stream);
    fclose(stream);
    return got == 4 && memcmp(type, "PWAD", 4) == 0;
}

// What the user sees while the builds run: on a terminal one line that follows the work,
// otherwise one line per level; in both a line for each level that failed. The lines
// come in the archive's order.
struct Progress
{
    bool terminal;
    size_t printed = 0;
    size_t shownWidth = 0;

    void ClearLine()
    {
        if (shownWidth > 0)
            printf("\r%*s\r", static_cast<int>(shownWidth), "");
        shownWidth = 0;
    }

    void Update(const std::vector<LevelBuild> &builds)
    {
        ClearLine();
        for (; printed < builds.size() && builds[printed].done; printed++)
        {
            const LevelBuild &build = builds[printed];
            if (!build.built)
                printf("%s: not rebuilt (%s); left as it was\n", build.name.c_str(), build.reason.c_str());
            else if (!terminal)
                printf("%s: %s LineDefs, %s segs, %s nodes, %.1f ms\n", build.name.c_str(),
                       Grouped(build.lineDefs).c_str(), Grouped(build.figures.segs).c_str(),
                       Grouped(build.figures.nodes).c_str(), build.milliseconds);
        }
        if (terminal)
        {
            std::string building;
            size_t done = 0;
            for (const LevelBuild &build : builds)
            {
                done += build.done ? 1 : 0;
                if (build.started && !build.done)
                    building += (building.empty() ? "" : ", ") + build.name;
            }
            if (done < builds.size())
            {
                std::string line = (building.empty() ? std::string("Building") : "Building " + building) + "... " +
                                   std::to_string(done) + " of " + std::to_string(builds.size()) + " levels done";
                fputs(line.c_str(), stdout);
                shownWidth = line.size();
            }
        }
        fflush(stdout);
    }
};

}  // namespace

bool ParseArchiveArguments(int argc, char **argv, ArchiveRequest *request)
{
    for (int i = 1; i < argc; i++)
    {
        const char *argument = argv[i];
        bool hasValue = i + 1 < argc && !IsOptionWord(argv[i + 1]) && argv[i + 1][0] != '\0';
        if (strcmp(argument, "-w") == 0 && hasValue)
            MainWad = argv[++i];
        else if (strcmp(argument, "-o") == 0 && hasValue)
            request->output = argv[++i];
        else if (strcmp(argument, "-sf") == 0 && hasValue)
        {
            int factor = ParseNumber(argv[++i], 0, 32767);
            if (factor < 0)
                return false;
            SplitFactor = static_cast<int16_t>(factor);
        }
        else if (strcmp(argument, "-j") == 0 && hasValue)
        {
            request->workers = ParseNumber(argv[++i], 1, MostWorkers);
            if (request->workers < 0)
                return false;
        }
        else if (strcmp(argument, "-l") == 0 && hasValue)
        {
            if (!ParseLevelList(argv[++i], &request->levels))
                return false;
        }
        else if (IsOptionWord(argument) || argument[0] == '\0' || request->archive != nullptr)
            return false;
        else
            request->archive = argument;
    }
    return request->archive != nullptr;
}

int RebuildArchive(const ArchiveRequest &request, std::chrono::steady_clock::time_point begin)
{
    const char *archive = request.archive;
    const char *output = request.output != nullptr ? request.output : archive;
    bool patch = IsPatchArchive(archive);
    auto openArchives = [&]() {
        if (patch)
        {
            OpenMainWad(MainWad);
            OpenPatchWad(archive);
        }
        else
            OpenMainWad(archive);
    };
    openArchives();
    WadFile *wad = WadFileList;
    while (patch && wad->next != nullptr)
        wad = wad->next;

    // What to build: every level, or those named; the others are copied as they are.
    std::vector<ArchiveLevel> levels = FindLevels(wad);
    for (const std::string &name : request.levels)
        if (std::none_of(levels.begin(), levels.end(), [&](const ArchiveLevel &l) { return l.name == name; }))
            FatalError("level %s is not in \"%s\"", name.c_str(), archive);
    std::vector<LevelBuild> builds;
    std::vector<int> buildOfLevel;
    for (const ArchiveLevel &level : levels)
    {
        bool wanted = request.levels.empty() ||
                      std::find(request.levels.begin(), request.levels.end(), level.name) != request.levels.end();
        buildOfLevel.push_back(wanted ? static_cast<int>(builds.size()) : -1);
        if (!wanted)
            continue;
        LevelBuild build;
        build.name = level.name;
        build.episode = static_cast<int16_t>(level.name[1] - '0');
        build.mission = static_cast<int16_t>(level.name[3] - '0');
        for (int32_t k = level.marker + 1; k < level.runEnd; k++)
            build.bytes += wad->directory[k].size;
        if (!level.refused.empty())
        {
            build.done = true;
            build.reason = level.refused;
        }
        builds.push_back(build);
    }

    // The output may replace the archive itself, never another archive of the run.
    WadFile *open = FindOpenWadFile(output);
    if (open != nullptr && open != wad)
        FatalError("\"%s\" is an open WAD file; choose another output file", output);
    std::string target = FindExistingFile(output);
    struct stat existing;
    bool replaces = stat(target.c_str(), &existing) == 0;
    if (replaces && !S_ISREG(existing.st_mode))
        FatalError("\"%s\" is not a file; choose another output file", output);
    std::unique_ptr<char, decltype(&free)> backup(BackupFileName(output), free);
    if (replaces && strcasecmp(backup.get(), output) == 0)
        FatalError("\"%s\" would be its own backup; choose another output file", output);
    std::vector<WadDirEntry> directory(wad->directory, wad->directory + wad->dirSize);
    WadFile copy = *wad;
    copy.directory = directory.data();
    copy.next = nullptr;
    copy.stream = nullptr;
    // The workers open the archives themselves: the parent holds none while they run.
    CloseAllWads();
    LevelDirEntry = nullptr;

    // The output, complete in a file of its own before it takes the output's name; it is
    // written while the levels are built, as far as the levels done allow.
    PendingFile file;
    std::string pattern = FolderOf(replaces ? target : NativePath(output)) + ".zem-rebuild-XXXXXX";
    snprintf(PendingName, sizeof PendingName, "%s", pattern.c_str());
    for (int s : {SIGINT, SIGTERM, SIGHUP})
        signal(s, RemovePendingAndEnd);
    file.fd = mkstemp(PendingName);
    if (file.fd < 0)
    {
        int error = errno;
        file.Forget();
        FatalError("could not write \"%s\": %s; nothing written", output, strerror(error));
    }
    file.path = PendingName;
    fchmod(file.fd, replaces ? (existing.st_mode & 07777) : NewFileMode());
    std::string sourcePath = FindExistingFile(archive);
    int source = ::open(sourcePath.c_str(), O_RDONLY | O_CLOEXEC);
    if (source < 0)
        FatalError("error opening \"%s\"", archive);
    std::unique_ptr<int, void (*)(int *)> sourceScope(&source, [](int *fd) { close(*fd); });
    OutputWriter writer{&copy, levels, buildOfLevel, source, archive, output, file.fd};
    const uint8_t headerPlace[WadHeaderSize] = {};
    writer.WriteAt(0, headerPlace, sizeof headerPlace);

    int workers = request.workers;
    if (workers == 0)
        workers = std::clamp(UsableCores(), 1, MostWorkers);
    printf("\nRebuilding %zu level%s of \"%s\" with %d worker%s\n", builds.size(), builds.size() == 1 ? "" : "s",
           archive, workers, workers == 1 ? "" : "s");
    Progress progress{isatty(STDOUT_FILENO) != 0};
    progress.Update(builds);
    writer.Advance(builds);
    OutputPlaces places{file.fd, [&](size_t build) { return writer.PlaceOf(build); }};
    EndingWorkers ending;
    // The output first: a level its worker left half-written ends the run before any line
    // says it was left as it was.
    BuildLevels(builds, workers, openArchives, places, ending, [&](const std::vector<LevelBuild> &all) {
        writer.Advance(builds);
        progress.Update(all);
    });
    progress.ClearLine();
    writer.Finish(builds);
    sourceScope.reset();
    if (close(file.fd) != 0)
    {
        file.fd = -1;
        FatalError("could not write \"%s\": %s; nothing written", output, strerror(errno));
    }
    file.fd = -1;

    std::string backupPath = NativePath(backup.get());
    if (replaces && rename(target.c_str(), backupPath.c_str()) != 0)
        FatalError("could not rename \"%s\" to \"%s\": %s; nothing written", output, backup.get(), strerror(errno));
    std::string finalPath = replaces ? target : NativePath(output);
    if (rename(file.path.c_str(), finalPath.c_str()) != 0)
    {
        int error = errno;
        if (replaces)
            rename(backupPath.c_str(), target.c_str());
        FatalError("could not write \"%s\": %s; nothing written", output, strerror(error));
    }
    file.path.clear();

    size_t failed = 0;
    std::string failedNames;
    for (const LevelBuild &build : builds)
        if (!build.built)
        {
            failed++;
            failedNames += (failedNames.empty() ? "" : ", ") + build.name;
        }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    printf("%zu of %zu level%s rebuilt into \"%s\" in %.2f s", builds.size() - failed, builds.size(),
           builds.size() == 1 ? "" : "s", output, seconds);
    if (failed > 0)
        printf("; not rebuilt: %s", failedNames.c_str());
    printf("\n");
    if (replaces)
        printf("The old \"%s\" is kept as \"%s\".\n", output, backup.get());
    return failed > 0 ? LevelFailedStatus : 0;
}
