#include "startup/shell.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <strings.h>
#include <sys/stat.h>
#include <vector>

#include "editor/editor.h"
#include "platform/files.h"
#include "platform/terminal.h"
#include "startup/banner.h"
#include "startup/errors.h"
#include "ui/graphics.h"
#include "viewers/browsers.h"
#include "wad/commands.h"
#include "wad/wad.h"

// Archive names copied by "R[ead]": the WadFile records point at them until shut-down.
static std::vector<char *> ReadNames;

void ForgetShellNames()
{
    for (char *name : ReadNames)
        free(name);
    ReadNames.clear();
}

// Closes a file on every way out of a command; a file that was written is closed by
// CloseWritten instead, which reports a failed close.
struct OpenFile
{
    FILE *file = nullptr;
    ~OpenFile()
    {
        if (file != nullptr)
            fclose(file);
    }
};

static void CloseWritten(OpenFile &out)
{
    FILE *file = out.file;
    out.file = nullptr;
    if (fclose(file) != 0)
        FatalError("error writing to file");
}

// Whether `fileName` names the same file on disk as the open stream.
static bool IsSameFile(const char *fileName, FILE *stream)
{
    struct stat named;
    struct stat open;
    if (stat(FindExistingFile(fileName).c_str(), &named) != 0 || fstat(fileno(stream), &open) != 0)
        return false;
    return named.st_dev == open.st_dev && named.st_ino == open.st_ino;
}

// The open archive of that name, without regard to case.
static WadFile *FindOpenWad(const char *fileName)
{
    for (WadFile *wad = WadFileList; wad != nullptr; wad = wad->next)
        if (strcasecmp(wad->fileName, fileName) == 0)
            return wad;
    return nullptr;
}

// Whether writing `fileName` would overwrite an open archive: by name, or because the name
// reaches the same file another way ("./VARN.WAD", a link).
static bool WouldOverwriteOpenWad(const char *fileName)
{
    if (FindOpenWad(fileName) != nullptr)
        return true;
    for (WadFile *wad = WadFileList; wad != nullptr; wad = wad->next)
        if (IsSameFile(fileName, wad->stream))
            return true;
    return false;
}

// A command that cannot be done as asked, although nothing of it was done yet. At a
// terminal it is refused like the shell's other mistakes, and the shell goes on; when the
// lines come from a script, it ends ZEM as a fatal error, so that the script's later lines
// never run on a state it did not ask for.
static void RefuseCommand(const std::string &reason)
{
    if (!InputIsTerminal())
        FatalError("%s", reason.c_str());
    printf("[%s]\n", reason.c_str());
}

static void PrintHelp()
{
    static const char *const lines[] = {
        "?                                 -- to display this text\n",
        "B[uild] <WadFile>                 -- to build a new main WAD file\n",
        "C[reate] [episode [level]]        -- to create and edit a new (empty) level\n",
        "D[ump] <DirEntry> [outfile]       -- to dump a directory entry in hex\n",
        "E[dit] [episode [level]]          -- to edit a game level saving results to\n",
        "                                          a patch wad file\n",
        "G[roup] <WadFile>                 -- to group all patch wads in a file\n",
        "I[nsert] <RawFile> <DirEntry>     -- to insert a raw file in a patch wad file\n",
        "L[ist] <WadFile> [outfile]        -- to list the directory of a wadfile\n",
        "M[aster] [outfile]                -- to list the master directory\n",
        "Q[uit]                            -- to quit\n",
        "R[ead] <WadFile>                  -- to read a new wad patch file\n",
        "S[ave] <DirEntry> <WadFile>       -- to save one object to a separate file\n",
        "V[iew] [SpriteName]               -- to display the sprites\n",
        "W[ads]                            -- to display the open wads\n",
        "X[tract] <DirEntry> <RawFile>     -- to save (extract) one object to a raw file\n",
    };
    for (const char *line : lines)
        fputs(line, stdout);
}

static void ListOpenWads()
{
    for (WadFile *wad = WadFileList; wad != nullptr; wad = wad->next)
    {
        if (wad == WadFileList)
        {
            printf("%-20s  IWAD  (Main wad file)\n", wad->fileName);
            continue;
        }
        char first[9] = {};
        if (wad->dirSize > 0)
            memcpy(first, wad->directory[0].name, 8);
        if (first[0] == 'E' && first[2] == 'M')
            printf("%-20s  PWAD  (Patch wad file for episode %c level %c)\n", wad->fileName, first[1], first[3]);
        else
        {
            printf("%-20s  PWAD  (Patch wad file for ", wad->fileName);
            PutNameText(stdout, first, 8, 0);
            printf(")\n");
        }
    }
}

// The listing commands' output: standard output, or a new text file headed by the
// credits. Returns nullptr (after a message) when the file may not be written.
static bool OpenListing(const char *outFile, OpenFile &out)
{
    if (WouldOverwriteOpenWad(outFile))
    {
        printf("[File \"%s\" is opened and cannot be overwritten.]\n", outFile);
        return false;
    }
    out.file = CreateFile(outFile, "w");
    if (out.file == nullptr)
        FatalError("error opening output file \"%s\"", outFile);
    PrintCredits(out.file);
    return true;
}

static void CloseListing(OpenFile &out)
{
    fputs("\nEnd of file.\n", out.file);
    CloseWritten(out);
}

// Runs "LIST", "MASTER" or "DUMP" into standard output or a file.
template <typename Listing>
static void RunListing(const char *outFile, Listing listing)
{
    if (outFile == nullptr)
    {
        listing(stdout);
        return;
    }
    OpenFile out;
    if (!OpenListing(outFile, out))
        return;
    listing(out.file);
    CloseListing(out);
}

// An object name is at most 8 characters, without '.'.
static bool IsValidObjectName(const char *name)
{
    return strlen(name) <= 8 && strchr(name, '.') == nullptr;
}

static OpenFile CreateOutputFile(const char *fileName)
{
    OpenFile out;
    out.file = CreateFile(fileName, "wb");
    if (out.file == nullptr)
        FatalError("error opening output file \"%s\"", fileName);
    return out;
}

static void BuildCommand(const char *fileName, int group)
{
    if (fileName == nullptr)
    {
        printf("[Wad file name argument missing.]\n");
        return;
    }
    if (WouldOverwriteOpenWad(fileName))
    {
        printf("[File \"%s\" is opened and cannot be overwritten.]\n", fileName);
        return;
    }
    BuildNewWad(fileName, group);
}

// "E[dit]" and "C[reate]" (newLevel 1): the editor on a level; an absent number is 0,
// which the editor asks for.
static void EditCommand(const std::vector<char *> &words, int16_t newLevel)
{
    long episode = 0, level = 0;
    if (words.size() > 1)
    {
        episode = strtol(words[1], nullptr, 10);
        if (episode < 1 || episode > 3)
        {
            printf("[Invalid game episode number (%s).]\n", words[1]);
            return;
        }
    }
    if (words.size() > 2)
    {
        level = strtol(words[2], nullptr, 10);
        if (level < 1 || level > 9)
        {
            printf("[Invalid game level number (%s).]\n", words[2]);
            return;
        }
    }
    std::string refusal = RunEditor(static_cast<int16_t>(episode), static_cast<int16_t>(level), newLevel);
    if (!refusal.empty())
        RefuseCommand(refusal);
}

static void ListCommand(const std::vector<char *> &words)
{
    if (words.size() < 2)
    {
        printf("[Wad file name argument missing.]\n");
        return;
    }
    WadFile *wad = FindOpenWad(words[1]);
    if (wad == nullptr)
    {
        printf("[Wad file \"%s\" is not open.]\n", words[1]);
        return;
    }
    const char *outFile = words.size() > 2 ? words[2] : nullptr;
    if (outFile != nullptr)
        printf("Outputting directory of \"%s\" to \"%s\".\n", wad->fileName, outFile);
    RunListing(outFile, [wad](FILE *stream) { ListWadDirectory(stream, wad); });
}

static void MasterCommand(const std::vector<char *> &words)
{
    const char *outFile = words.size() > 1 ? words[1] : nullptr;
    if (outFile != nullptr)
        printf("Outputting master directory to \"%s\".\n", outFile);
    RunListing(outFile, [](FILE *stream) { ListMasterDirectory(stream); });
}

static void ReadCommand(const std::vector<char *> &words)
{
    if (words.size() < 2)
    {
        printf("[Wad file name argument missing.]\n");
        return;
    }
    char *copy = strdup(words[1]);
    std::string refusal = MergePatchWad(copy);
    if (!refusal.empty())
    {
        free(copy);
        RefuseCommand(refusal);
        return;
    }
    ReadNames.push_back(copy);
    CloseUnusedWads();
}

static void DumpCommand(const std::vector<char *> &words)
{
    if (words.size() < 2)
    {
        printf("[Object name argument missing.]\n");
        return;
    }
    const char *name = words[1];
    const char *outFile = words.size() > 2 ? words[2] : nullptr;
    if (outFile != nullptr && !MasterDirHolds(name))
    {
        printf("[Entry not in master directory]\n");  // and no file is made
        return;
    }
    if (outFile != nullptr)
        printf("Outputting directory entry data to \"%s\".\n", outFile);
    RunListing(outFile, [name](FILE *stream) { DumpEntry(stream, name); });
}

// "S[ave]" and "X[tract]": an entry name, then the file that receives the entry's copy
// (a one-entry archive or the raw bytes); only their messages and their writer differ.
static void CopyEntryCommand(const std::vector<char *> &words, const char *fileMissing, const char *fileInUse,
                             void (*copyEntry)(FILE *stream, const char *name))
{
    if (words.size() < 2)
    {
        printf("[Object name argument missing.]\n");
        return;
    }
    if (!IsValidObjectName(words[1]))
    {
        printf("[Invalid object name.]\n");
        return;
    }
    if (words.size() < 3)
    {
        printf("%s", fileMissing);
        return;
    }
    if (WouldOverwriteOpenWad(words[2]))
    {
        printf("%s", fileInUse);
        return;
    }
    if (!MasterDirHolds(words[1]))
    {
        printf("[Entry not in master directory]\n");  // and no file is made
        return;
    }
    printf("Saving directory entry data to \"%s\".\n", words[2]);
    OpenFile out = CreateOutputFile(words[2]);
    copyEntry(out.file, words[1]);
    CloseWritten(out);
}

static void SaveCommand(const std::vector<char *> &words)
{
    CopyEntryCommand(words, "[Wad file name argument missing.]\n",
                     "[This Wad file is already in use.  You may not overwrite it.]\n", SaveEntryToWad);
}

static void InsertCommand(const std::vector<char *> &words)
{
    if (words.size() < 2)
    {
        printf("[Raw file name argument missing.]\n");
        return;
    }
    if (words.size() < 3)
    {
        printf("[Object name argument missing.]\n");
        return;
    }
    const char *rawName = words[1];
    const char *entry = words[2];
    if (!IsValidObjectName(entry))
    {
        printf("[Invalid object name.]\n");
        return;
    }
    OpenFile raw;
    raw.file = OpenExistingFile(rawName, "rb");
    if (raw.file == nullptr)
        FatalError("error opening input file \"%s\"", rawName);
    std::string wadName = std::string(entry) + ".WAD";
    if (WouldOverwriteOpenWad(wadName.c_str()))
    {
        printf("[This Wad file is already in use (%s).  You may not overwrite it.]\n", wadName.c_str());
        return;
    }
    // Creating the archive would empty the raw file before it is copied.
    if (IsSameFile(wadName.c_str(), raw.file))
    {
        printf("[The raw file cannot be replaced by its own Wad file (%s).]\n", wadName.c_str());
        return;
    }
    printf("Including new object %s in \"%s\".\n", entry, wadName.c_str());
    OpenFile out = CreateOutputFile(wadName.c_str());
    InsertRawFile(out.file, raw.file, entry);
    CloseWritten(out);
}

static void ExtractCommand(const std::vector<char *> &words)
{
    CopyEntryCommand(words, "[Raw file name argument missing.]\n",
                     "[You may not overwrite an opened Wad file with raw data.]\n", ExtractEntry);
}

// The sprite viewer on the graphics screen, from the named sprite or the first one.
static void ViewCommand(const char *spriteName)
{
    StartGraphics();
    BrowseSprites(-1, -1, "Sprite viewer", spriteName);
    StopGraphics();
}

static int CountOpenWads()
{
    int count = 0;
    for (WadFile *wad = WadFileList; wad != nullptr; wad = wad->next)
        count++;
    return count;
}

static bool Is(const char *word, const char *longForm, const char *shortForm)
{
    return strcmp(word, longForm) == 0 || strcmp(word, shortForm) == 0;
}

// Runs one upper-cased line split into words; returns false for "Q[uit]".
static bool RunShellCommand(const std::vector<char *> &words)
{
    const char *command = words[0];
    const char *second = words.size() > 1 ? words[1] : nullptr;
    if (strcmp(command, "?") == 0)
        PrintHelp();
    else if (Is(command, "WADS", "W"))
        ListOpenWads();
    else if (Is(command, "QUIT", "Q"))
    {
        printf("Goodbye...\n");
        return false;
    }
    else if (Is(command, "EDIT", "E"))
        EditCommand(words, 0);
    else if (Is(command, "CREATE", "C"))
        EditCommand(words, 1);
    else if (Is(command, "BUILD", "B"))
        BuildCommand(second, 0);
    else if (Is(command, "GROUP", "G"))
    {
        if (CountOpenWads() < 3)
            printf("[You need at least two open wad files if you want to group them.]\n");
        else
            BuildCommand(second, 1);
    }
    else if (Is(command, "LIST", "L"))
        ListCommand(words);
    else if (Is(command, "MASTER", "M"))
        MasterCommand(words);
    else if (Is(command, "READ", "R"))
        ReadCommand(words);
    else if (Is(command, "DUMP", "D"))
        DumpCommand(words);
    else if (Is(command, "VIEW", "V"))
        ViewCommand(second);
    else if (Is(command, "SAVE", "S"))
        SaveCommand(words);
    else if (Is(command, "INSERT", "I"))
        InsertCommand(words);
    else if (Is(command, "XTRACT", "X") || strcmp(command, "EXTRACT") == 0)
        ExtractCommand(words);
    else
        printf("[Unknown command \"%s\"!]\n", command);
    return true;
}

// Reads one line of standard input into `line` (at most ShellLineLength characters); a
// "\r\n" line end reads as "\n". Returns -1 at the end of input, 1 when the line was
// longer (the rest is read and dropped), else 0.
static int ReadShellLine(char line[ShellLineLength + 1])
{
    int length = 0;
    bool tooLong = false;
    int c;
    while ((c = getchar()) != EOF && c != '\n')
    {
        if (c == '\r')
        {
            // The line end's '\r' takes no room in the line.
            int next = getchar();
            if (next == '\n')
                break;
            ungetc(next, stdin);
        }
        if (length < ShellLineLength)
            line[length++] = static_cast<char>(c);
        else
            tooLong = true;
    }
    line[length] = '\0';
    if (c == EOF && length == 0 && !tooLong)
        return -1;
    if (length > 0 && line[length - 1] == '\r')
        line[--length] = '\0';
    return tooLong ? 1 : 0;
}

void RunCommandShell()
{
    char line[ShellLineLength + 1];
    for (;;)
    {
        printf("\n[? for help]> ");
        fflush(stdout);
        int got = ReadShellLine(line);
        printf("\n");
        if (got < 0)
        {
            // The end of input ends the session as "Q[uit]" does.
            printf("Goodbye...\n");
            return;
        }
        if (got > 0)
        {
            printf("[Command line too long (at most %d characters).]\n", ShellLineLength);
            continue;
        }
        for (char *c = line; *c != '\0'; c++)
            *c = static_cast<char>(toupper(static_cast<unsigned char>(*c)));
        std::vector<char *> words;
        for (char *word = strtok(line, " "); word != nullptr; word = strtok(nullptr, " "))
            words.push_back(word);
        if (words.empty())
        {
            printf("[Please enter a command or ? for help.]\n");
            continue;
        }
        if (!RunShellCommand(words))
            return;
    }
}
