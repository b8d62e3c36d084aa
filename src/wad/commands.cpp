#include "wad/commands.h"

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>
#include <strings.h>

#include "platform/cp437.h"
#include "platform/files.h"
#include "platform/terminal.h"
#include "startup/errors.h"

// The buffer of CopyBytes: one piece and a little room.
constexpr long CopyBufferSize = 32770;

// Paging of listings on standard output: the counter's start for each listing, the
// counter value after which a page is full, and the width of the prompts' erasers.
constexpr int MasterListFirstLine = 3;
constexpr int WadListFirstLine = 5;
constexpr int DumpFirstLine = 5;
constexpr int PageFullAfter = 21;
constexpr int DirectoryPromptWidth = 39;
constexpr int DumpPromptWidth = 68;

static const char *const DirectoryPrompt = "[Q to abort, any other key to continue]";

// The bytes of a dump line.
constexpr int DumpLineBytes = 16;

// Names typed by the user match directory names without regard to case, over at most 8
// characters.
static bool NameMatches(const WadDirEntry &dir, const char *name)
{
    for (int i = 0; i < 8; i++)
    {
        unsigned char a = static_cast<unsigned char>(dir.name[i]);
        unsigned char b = static_cast<unsigned char>(name[i]);
        if (toupper(a) != toupper(b))
            return false;
        if (a == '\0')
            return true;
    }
    return true;
}

static MasterDirEntry *FindEntryAnyCase(MasterDirEntry *from, const char *name)
{
    for (MasterDirEntry *entry = from; entry != nullptr; entry = entry->next)
        if (NameMatches(entry->dir, name))
            return entry;
    return nullptr;
}

bool MasterDirHolds(const char *name)
{
    return FindEntryAnyCase(MasterDir, name) != nullptr;
}

// Shows the prompt, waits for one key and erases the prompt again. The end of input
// counts as 'Q'. The prompt reaches the screen only once the terminal reads single keys.
static int WaitForKey(const char *prompt, int eraseWidth)
{
    printf("%s", prompt);
    int key = ReadTerminalKey();
    printf("\r%*s\r", eraseWidth, "");
    if (key < 0)
        return 'Q';
    return key;
}

// After one listed line: counts it, and when the page is full waits for a key. Returns
// the key read, or 0 when the listing simply goes on.
static int CountListedLine(FILE *stream, int *counter, const char *prompt, int eraseWidth)
{
    if (stream != stdout || !ListingsPage())
        return 0;
    if (*counter > PageFullAfter)
    {
        *counter = 0;
        return WaitForKey(prompt, eraseWidth);
    }
    (*counter)++;
    return 0;
}

void ListMasterDirectory(FILE *stream)
{
    fputs("The Master Directory\n", stream);
    fputs("====================\n\n", stream);
    fputs("NAME____  FILE________________  SIZE__  START____\n", stream);
    int counter = MasterListFirstLine;
    for (MasterDirEntry *entry = MasterDir; entry != nullptr; entry = entry->next)
    {
        PutNameText(stream, entry->dir.name, 8, 8);
        fprintf(stream, "  %-20s  %6ld  x%08lx\n", entry->wadFile->fileName,
                static_cast<long>(entry->dir.size),
                static_cast<unsigned long>(static_cast<uint32_t>(entry->dir.start)));
        int key = CountListedLine(stream, &counter, DirectoryPrompt, DirectoryPromptWidth);
        if (key == 'Q' || key == 'q')
            return;
    }
}

void ListWadDirectory(FILE *stream, WadFile *wadFile)
{
    fputs("WAD File Directory\n", stream);
    fputs("==================\n\n", stream);
    fprintf(stream, "Wad File: %s\n\n", wadFile->fileName);
    fputs("NAME____  SIZE__  START____  END______\n", stream);
    int counter = WadListFirstLine;
    for (int32_t i = 0; i < wadFile->dirSize; i++)
    {
        const WadDirEntry &dir = wadFile->directory[i];
        // The end of an empty entry lies before its start; shown as a 32-bit number.
        uint32_t end = static_cast<uint32_t>(dir.start) + static_cast<uint32_t>(dir.size) - 1u;
        PutNameText(stream, dir.name, 8, 8);
        fprintf(stream, "  %6ld  x%08lx  x%08lx\n", static_cast<long>(dir.size),
                static_cast<unsigned long>(static_cast<uint32_t>(dir.start)),
                static_cast<unsigned long>(end));
        int key = CountListedLine(stream, &counter, DirectoryPrompt, DirectoryPromptWidth);
        if (key == 'Q' || key == 'q')
            return;
    }
}

// Dumps one entry; returns false when the user asked to end the whole dump.
static bool DumpOneEntry(FILE *stream, MasterDirEntry *entry, int *counter)
{
    long size = entry->dir.size;
    fputs("Contents of entry ", stream);
    PutNameText(stream, entry->dir.name, 8, 0);
    fprintf(stream, " (size = %ld bytes):\n", size);
    // A terminal shows the bytes as the PC's screen did; a file keeps them as they are.
    bool glyphs = stream == stdout && OutputIsTerminal();
    SeekWad(entry->wadFile, entry->dir.start);

    long shown = 0;
    while (shown < size)
    {
        // The last line shows the entry's own bytes only, the hex columns padded so that
        // the characters stay in their column.
        unsigned char bytes[DumpLineBytes];
        int count = size - shown < DumpLineBytes ? static_cast<int>(size - shown) : DumpLineBytes;
        ReadWadBytes(entry->wadFile, bytes, count);
        fprintf(stream, "%04lX: ", static_cast<unsigned long>(shown));
        for (int i = 0; i < DumpLineBytes; i++)
        {
            if (i < count)
                fprintf(stream, " %02X", bytes[i]);
            else
                fputs("   ", stream);
        }
        fputs("   ", stream);
        for (int i = 0; i < count; i++)
        {
            if (bytes[i] < 32)
                fputc(' ', stream);
            else if (glyphs && bytes[i] >= 127)
                PutCp437Glyph(stream, bytes[i]);
            else
                fputc(bytes[i], stream);
        }
        fputc('\n', stream);
        shown += count;

        char prompt[96];
        snprintf(prompt, sizeof prompt, "[%ld%% - Q to abort, S to skip this entry, any other key to continue]",
                 static_cast<long>(100LL * shown / size));
        int key = CountListedLine(stream, counter, prompt, DumpPromptWidth);
        if (key == 'Q' || key == 'q')
            return false;
        if (key == 'S' || key == 's')
            return true;
    }
    return true;
}

void DumpEntry(FILE *stream, const char *name)
{
    int counter = DumpFirstLine;
    bool found = false;
    for (MasterDirEntry *entry = FindEntryAnyCase(MasterDir, name); entry != nullptr;
         entry = FindEntryAnyCase(entry->next, name))
    {
        found = true;
        if (!DumpOneEntry(stream, entry, &counter))
            return;
    }
    if (!found)
        fputs("[Entry not in master directory]\n", stream);
}

static void WriteInt32(FILE *stream, int32_t value)
{
    unsigned char bytes[4];
    uint32_t u = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; i++)
        bytes[i] = static_cast<unsigned char>(u >> (8 * i));
    WriteBytes(stream, bytes, 4);
}

// The header and the start of the single entry of a one-entry archive.
constexpr int32_t OneEntryDirStart = 12;
constexpr int32_t OneEntryDataStart = 28;

static void WriteOneEntryHead(FILE *stream)
{
    WriteBytes(stream, "PWAD", 4);
    WriteInt32(stream, 1);
    WriteInt32(stream, OneEntryDirStart);
    WriteInt32(stream, OneEntryDataStart);
}

// The first master entry of that name for the save and extract commands; when there is
// none, says so on standard output (the stream is the file being written).
static MasterDirEntry *FindEntryToCopy(const char *name)
{
    MasterDirEntry *entry = FindEntryAnyCase(MasterDir, name);
    if (entry == nullptr)
        printf("[Entry not in master directory]\n");
    return entry;
}

void SaveEntryToWad(FILE *stream, const char *name)
{
    MasterDirEntry *entry = FindEntryToCopy(name);
    if (entry == nullptr)
        return;
    WriteOneEntryHead(stream);
    WriteInt32(stream, entry->dir.size);
    WriteBytes(stream, entry->dir.name, 8);
    SeekWad(entry->wadFile, entry->dir.start);
    CopyBytes(stream, entry->wadFile->stream, entry->dir.size);
}

void ExtractEntry(FILE *stream, const char *name)
{
    MasterDirEntry *entry = FindEntryToCopy(name);
    if (entry == nullptr)
        return;
    SeekWad(entry->wadFile, entry->dir.start);
    CopyBytes(stream, entry->wadFile->stream, entry->dir.size);
}

void InsertRawFile(FILE *stream, FILE *raw, const char *name)
{
    char name8[8] = {};
    for (int i = 0; i < 8 && name[i] != '\0'; i++)
        name8[i] = name[i];
    WriteOneEntryHead(stream);
    if (fseek(raw, 0, SEEK_END) != 0)
        FatalError("error reading from raw file");
    long size = ftell(raw);
    // The size goes into a 32-bit field.
    if (size < 0 || size > INT32_MAX - OneEntryDataStart || fseek(raw, 0, SEEK_SET) != 0)
        FatalError("error reading from raw file");
    WriteInt32(stream, static_cast<int32_t>(size));
    WriteBytes(stream, name8, 8);
    CopyBytes(stream, raw, size);
}

// The master entries a build takes, in order. A new main archive takes them all; a
// compound patch archive those that come from patch archives, and with a level marker that
// does, the whole run of lumps after it: merged back, the level then lines up with the
// master directory's even where a patch replaced one of its lumps by name alone.
static std::vector<MasterDirEntry *> EntriesToBuild(int group)
{
    std::vector<MasterDirEntry *> taken;
    for (MasterDirEntry *entry = MasterDir; entry != nullptr;)
    {
        bool fromPatch = entry->wadFile != WadFileList;
        if (group == 0 || fromPatch)
            taken.push_back(entry);
        MasterDirEntry *next = entry->next;
        if (group != 0 && fromPatch && IsLevelMarkerName(entry->dir.name))
            for (MasterDirEntry *end = LevelRunEnd(entry); next != end; next = next->next)
                taken.push_back(next);
        entry = next;
    }
    return taken;
}

void BuildNewWad(const char *fileName, int group)
{
    if (group)
        printf("Building a compound Patch Wad file \"%s\".\n", fileName);
    else
        printf("Building a new Main Wad file \"%s\" (size approx 10000K)\n", fileName);
    FILE *stream = CreateFile(fileName, "wb");
    if (stream == nullptr)
        FatalError("unable to open file \"%s\"", fileName);
    try
    {
        WriteBytes(stream, group ? "PWAD" : "IWAD", 4);
        WriteInt32(stream, 12);
        WriteInt32(stream, 12);

        // Offsets in an archive are 32-bit: a build that would pass 2 GB is refused.
        std::vector<MasterDirEntry *> taken = EntriesToBuild(group);
        long long offset = 12;
        for (MasterDirEntry *entry : taken)
        {
            offset += entry->dir.size;
            if (offset > INT32_MAX)
                FatalError("error writing to file");
            SeekWad(entry->wadFile, entry->dir.start);
            CopyBytes(stream, entry->wadFile->stream, entry->dir.size);
            printf("Size: %ldK\r", static_cast<long>(offset / 1024));
        }
        int32_t dirStart = static_cast<int32_t>(offset);

        offset = 12;
        long count = 0;
        for (MasterDirEntry *entry : taken)
        {
            if (count % 100 == 0)
                printf("Outputting directory %04ld...\r", count);
            // Empty markers that start at 0 keep it; an entry with data always points at
            // its copy, even when its source put it at offset 0.
            bool emptyMarker = entry->dir.start == 0 && entry->dir.size == 0;
            WriteInt32(stream, emptyMarker ? 0 : static_cast<int32_t>(offset));
            WriteInt32(stream, entry->dir.size);
            WriteBytes(stream, entry->dir.name, 8);
            offset += entry->dir.size;
            count++;
        }
        if (fseek(stream, 4, SEEK_SET) != 0)
            FatalError("error writing to file");
        WriteInt32(stream, static_cast<int32_t>(count));
        WriteInt32(stream, dirStart);
        printf("                            \r");
    }
    catch (...)
    {
        fclose(stream);
        throw;
    }
    // The last bytes reach the disk only when the file is closed.
    if (fclose(stream) != 0)
        FatalError("error writing to file");
}

void WriteBytes(FILE *stream, const void *data, long count)
{
    const char *bytes = static_cast<const char *>(data);
    while (count > 0)
    {
        size_t piece = static_cast<size_t>(count > CopyPieceSize ? CopyPieceSize : count);
        if (fwrite(bytes, 1, piece, stream) != piece)
            FatalError("error writing to file");
        bytes += piece;
        count -= static_cast<long>(piece);
    }
}

void CopyBytes(FILE *stream, FILE *source, long count)
{
    char *buffer = static_cast<char *>(malloc(CopyBufferSize));
    try
    {
        while (count > 0)
        {
            size_t piece = static_cast<size_t>(count > CopyPieceSize ? CopyPieceSize : count);
            if (fread(buffer, 1, piece, source) != piece)
                FatalError("error reading from file");
            if (fwrite(buffer, 1, piece, stream) != piece)
                FatalError("error writing to file");
            count -= static_cast<long>(piece);
        }
    }
    catch (...)
    {
        free(buffer);
        throw;
    }
    free(buffer);
}
