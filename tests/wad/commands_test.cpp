// The archive commands: the archives and raw files they write, the dump and the listings.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <termios.h>
#include <unistd.h>

#include <cstring>
#include <thread>

#include "support/bytes.h"
#include "support/fatal.h"
#include "support/level_entries.h"
#include "support/scratch.h"
#include "support/write_faults.h"
#include "wad/commands.h"
#include "wad/wad.h"
#include "wadwrite.h"

namespace
{

// The archive's entries read back: name, data.
struct ReadLump
{
    // The name is read up to its first NUL and never beyond 8 bytes.
    std::string name;
    // The start as the directory records it, kept apart from the data so tests can check offsets
    // such as 0 for a marker.
    int32_t start;
    std::vector<uint8_t> data;
};

// Reads an archive image: the 4-byte kind at 0, the entry count at 4, the directory's offset at 8,
// then 16-byte records of start, size and an 8-byte name; the kind is stored through `kind`.
std::vector<ReadLump> ReadArchive(const std::vector<uint8_t> &bytes, std::string *kind)
{
    *kind = std::string(bytes.begin(), bytes.begin() + 4);
    int32_t count = Int32At(bytes, 4);
    int32_t dirStart = Int32At(bytes, 8);
    // The directory must end the file: with 38 entries and the directory at d, the file is d + 608
    // bytes long.
    EXPECT_EQ(static_cast<size_t>(dirStart) + 16u * count, bytes.size());
    std::vector<ReadLump> lumps;
    for (int32_t i = 0; i < count; i++)
    {
        size_t at = dirStart + 16 * i;
        int32_t start = Int32At(bytes, at);
        int32_t size = Int32At(bytes, at + 4);
        // strnlen stops at 8 because a name of exactly 8 characters has no terminating NUL.
        std::string name(reinterpret_cast<const char *>(&bytes[at + 8]), strnlen(reinterpret_cast<const char *>(&bytes[at + 8]), 8));
        // The data is cut out of the image by start and size, so an entry of size 0 gives no bytes
        // whatever its start.
        lumps.push_back({name, start, std::vector<uint8_t>(bytes.begin() + start, bytes.begin() + start + size)});
    }
    return lumps;
}

// Runs `work` with standard output captured and returns what it printed, which keeps the commands'
// messages out of the test log and lets tests compare them.
std::string Quiet(const std::function<void()> &work)
{
    testing::internal::CaptureStdout();
    work();
    return testing::internal::GetCapturedStdout();
}

// Runs a listing into a file and returns the file's text.
std::string ListingText(const ScratchFolder &folder, const std::function<void(FILE *)> &listing)
{
    // Written by relative name and read back below by folder.Read under the same name.
    FILE *out = fopen("LISTING.TXT", "w");
    listing(out);
    // Closed before the read, so everything buffered has reached the file.
    fclose(out);
    std::vector<uint8_t> bytes = folder.Read("LISTING.TXT");
    return std::string(bytes.begin(), bytes.end());
}

// Runs a listing on standard output with standard input and output on a pseudo-terminal,
// as at a user's terminal, with `keys` typed before it starts; returns what the screen
// showed. Listings page only there.
std::string ListWithKeys(const std::string &keys, const std::function<void()> &listing)
{
    // A pseudo-terminal pair: the master end plays the user's keyboard and screen, and the slave
    // end becomes the listing's standard input and output.
    int master = posix_openpt(O_RDWR | O_NOCTTY);
    EXPECT_GE(master, 0);
    grantpt(master);
    unlockpt(master);
    int slave = open(ptsname(master), O_RDWR | O_NOCTTY);
    EXPECT_GE(slave, 0);
    struct termios mode;
    tcgetattr(slave, &mode);
    cfmakeraw(&mode);  // keys arrive at once; the screen gets the bytes as written
    tcsetattr(slave, TCSANOW, &mode);
    // The keys are written before the listing starts, so they wait in the terminal's input and
    // answer its prompts in order.
    EXPECT_EQ(write(master, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));

    // The screen is read while the listing writes, so a long one never fills the terminal.
    std::string shown;
    // read returns 0 or an error once no descriptor holds the slave end, which ends this loop.
    std::thread screen([master, &shown] {
        char buffer[4096];
        ssize_t got;
        while ((got = read(master, buffer, sizeof buffer)) > 0)
            shown.append(buffer, static_cast<size_t>(got));
    });
    // Anything stdout still buffers is flushed first, so it does not reach the terminal.
    fflush(stdout);
    // The real standard input and output are kept, to be put back after the listing.
    int savedIn = dup(STDIN_FILENO);
    int savedOut = dup(STDOUT_FILENO);
    dup2(slave, STDIN_FILENO);
    dup2(slave, STDOUT_FILENO);
    // After this close, descriptors 0 and 1 are the slave's only holders, so putting them back
    // below closes the terminal and lets the reader finish.
    close(slave);
    listing();
    // Flushed while stdout still refers to the terminal, so the listing's last lines are shown.
    fflush(stdout);
    dup2(savedIn, STDIN_FILENO);
    dup2(savedOut, STDOUT_FILENO);
    close(savedIn);
    close(savedOut);
    screen.join();  // the terminal ends once nothing has it open; keys left over go with it
    close(master);
    return shown;
}

// The number of lines printed before each prompt and after the last one.
std::vector<long> LinesPerPage(const std::string &printed, int eraseWidth)
{
    // A prompt is erased by a carriage return, `eraseWidth` spaces and another carriage return;
    // that run splits the output into pages.
    std::string eraser = "\r" + std::string(eraseWidth, ' ') + "\r";
    std::vector<long> pages;
    size_t from = 0;
    for (;;)
    {
        size_t at = printed.find(eraser, from);
        std::string page = printed.substr(from, at == std::string::npos ? std::string::npos : at - from);
        // The prompt ends its page without a newline, so it adds no count; "a\nb\n[prompt]" +
        // eraser + "c\n" gives {2, 1}.
        pages.push_back(std::count(page.begin(), page.end(), '\n'));
        // The piece after the last eraser is counted too, so there is always one count more than
        // prompts.
        if (at == std::string::npos)
            return pages;
        from = at + eraser.size();
    }
}

// Each test runs in its own scratch folder, and every archive is closed afterwards so the next
// test starts from an empty master directory.
class ArchiveCommands : public testing::Test
{
protected:
    ScratchFolder folder;
    void TearDown() override { CloseAllWads(); }

    // A main archive with a palette, levels E1M1 to E1M3, an empty entry with a start and
    // a marker whose start is 0.
    void OpenMain()
    {
        // The entries are PLAYPAL at 0, three levels of 11 entries at 1 to 33, EMPTY at 34,
        // S_START at 35 and TROOA1 at 36.
        std::vector<Lump> lumps = {{"PLAYPAL", {'p', 'a', 'l'}}};
        for (const char *level : {"E1M1", "E1M2", "E1M3"})
            for (const Lump &l : FilledLevel(level, 1, 3))
                lumps.push_back(l);
        lumps.push_back({"EMPTY", {}});
        lumps.push_back({"S_START", {}});
        lumps.push_back({"TROOA1", std::vector<uint8_t>(40000, 0x5a)});
        std::vector<uint8_t> image = BuildWadImage("IWAD", lumps);
        // S_START's directory record lies at the directory's offset + 16 * 35; its first field,
        // the start, becomes 0.
        SetInt32(image, Int32At(image, 8) + 16 * 35, 0);  // S_START starts at 0
        folder.Write("MAIN.WAD", image);
        Quiet([] { OpenMainWad("MAIN.WAD"); });
    }
};

} // namespace

TEST_F(ArchiveCommands, BuildingAMainArchiveWritesEveryEntryPatchedOnesIncluded)
{
    OpenMain();
    folder.Write("P.WAD", BuildWadImage("PWAD", {{"PLAYPAL", {'n', 'e', 'w', '!'}}, {"EXTRA", {7}}}));
    Quiet([] { OpenPatchWad("P.WAD"); });
    // With 0 the build writes a main archive of every master directory entry; the grouping tests
    // pass 1 for a compound patch archive.
    std::string printed = Quiet([] { BuildNewWad("NEW.WAD", 0); });
    EXPECT_TRUE(printed.starts_with("Building a new Main Wad file \"NEW.WAD\" (size approx 10000K)\n")) << printed;
    EXPECT_NE(printed.find("Outputting directory 0000...\r"), std::string::npos);
    // The progress line is erased at the end by 28 spaces and a carriage return.
    EXPECT_EQ(printed.substr(printed.size() - 29), std::string(28, ' ') + "\r");

    std::string kind;
    std::vector<ReadLump> lumps = ReadArchive(folder.Read("NEW.WAD"), &kind);
    EXPECT_EQ(kind, "IWAD");
    // The main archive's 37 entries plus EXTRA: the patch's PLAYPAL replaces the main one instead
    // of adding a 39th.
    ASSERT_EQ(lumps.size(), 38u);
    EXPECT_EQ(lumps[0].name, "PLAYPAL");
    EXPECT_EQ(lumps[0].data, (std::vector<uint8_t>{'n', 'e', 'w', '!'}));
    // Data starts right after the 12-byte header; PLAYPAL's 4 bytes fill 12 to 15, so E1M1 gets
    // 16.
    EXPECT_EQ(lumps[0].start, 12);
    EXPECT_EQ(lumps[1].name, "E1M1");
    EXPECT_EQ(lumps[1].start, 16);  // an empty entry with a start gets the running offset
    EXPECT_EQ(lumps[34].name, "EMPTY");
    EXPECT_NE(lumps[34].start, 0);
    EXPECT_EQ(lumps[35].name, "S_START");
    EXPECT_EQ(lumps[35].start, 0);  // a marker that starts at 0 keeps 0
    EXPECT_EQ(lumps[36].data, std::vector<uint8_t>(40000, 0x5a));
    EXPECT_EQ(lumps[37].name, "EXTRA");
}

TEST_F(ArchiveCommands, GroupingWritesOnlyPatchedEntriesInMasterOrder)
{
    OpenMain();
    // Each patch replaces one level, and they open in the order E1M3, E1M1, E1M2, yet the build
    // lists them in the main archive's order.
    folder.Write("A.WAD", BuildWadImage("PWAD", FilledLevel("E1M3", 3, 3)));
    folder.Write("B.WAD", BuildWadImage("PWAD", FilledLevel("E1M1", 4, 3)));
    folder.Write("C.WAD", BuildWadImage("PWAD", FilledLevel("E1M2", 5, 3)));
    Quiet([] {
        OpenPatchWad("A.WAD");
        OpenPatchWad("B.WAD");
        OpenPatchWad("C.WAD");
    });
    EXPECT_TRUE(Quiet([] { BuildNewWad("GROUP.WAD", 1); }).starts_with("Building a compound Patch Wad file \"GROUP.WAD\".\n"));
    std::string kind;
    std::vector<ReadLump> lumps = ReadArchive(folder.Read("GROUP.WAD"), &kind);
    EXPECT_EQ(kind, "PWAD");
    // Three levels of 11 entries each.
    ASSERT_EQ(lumps.size(), 33u);
    EXPECT_EQ(lumps[0].name, "E1M1");
    // E1M1's first data entry comes from B.WAD, whose level is filled with 4s.
    EXPECT_EQ(lumps[1].data, (std::vector<uint8_t>{4, 4, 4}));
    EXPECT_EQ(lumps[11].name, "E1M2");
    EXPECT_EQ(lumps[22].name, "E1M3");
    EXPECT_EQ(lumps[32].name, "BLOCKMAP");
    // The last entry is E1M3's BLOCKMAP, from A.WAD's fill of 3s.
    EXPECT_EQ(lumps[32].data, (std::vector<uint8_t>{3, 3, 3}));
}

// A patch that replaced a level's SIDEDEFS by name and then its THINGS through the level
// leaves LINEDEFS of the main archive between them: the compound archive takes the level's
// whole run, so that it merges back over the main archive to the same entries.
TEST(ArchiveGrouping, APatchedLevelIsGroupedWithItsWholeRunAndMergesBack)
{
    ScratchFolder folder;
    std::vector<Lump> main = {{"PLAYPAL", {1}}};
    for (const Lump &lump : FilledLevel("E1M1", 1, 2))
        main.push_back(lump);
    folder.Write("MAIN.WAD", BuildWadImage("IWAD", main));
    // SIDEDEFS comes before the patch's marker E1M1, then THINGS after it, and NEW is an entry the
    // main archive lacks.
    folder.Write("P.WAD", BuildWadImage("PWAD", {{"SIDEDEFS", {7}}, {"NEW", {9}}, {"E1M1", {}}, {"THINGS", {8}}}));
    // Lists each master directory entry as its name and its data read from whichever archive holds
    // it, so two merged directories compare by content.
    auto entries = [] {
        std::vector<std::string> result;
        for (MasterDirEntry *e = MasterDir; e != nullptr; e = e->next)
        {
            std::vector<uint8_t> data(static_cast<size_t>(e->dir.size));
            SeekWad(e->wadFile, e->dir.start);
            ReadWadBytes(e->wadFile, data.data(), e->dir.size);
            result.push_back(std::string(e->dir.name, strnlen(e->dir.name, 8)) + " " +
                             std::string(data.begin(), data.end()));
        }
        return result;
    };
    Quiet([] {
        OpenMainWad("MAIN.WAD");
        OpenPatchWad("P.WAD");
        BuildNewWad("GROUP.WAD", 1);
    });
    // The merged view of the main archive and the original patch, taken before any archive is
    // closed.
    std::vector<std::string> merged = entries();
    std::string kind;
    std::vector<ReadLump> lumps = ReadArchive(folder.Read("GROUP.WAD"), &kind);
    // E1M1's whole run of 11 entries plus NEW.
    ASSERT_EQ(lumps.size(), 12u);
    EXPECT_EQ(lumps[0].name, "E1M1");
    EXPECT_EQ(lumps[2].name, "LINEDEFS");
    EXPECT_EQ(lumps[2].data, (std::vector<uint8_t>{1, 1}));  // the main archive's, in its place
    EXPECT_EQ(lumps[11].name, "NEW");

    CloseAllWads();
    Quiet([] {
        OpenMainWad("MAIN.WAD");
        OpenPatchWad("GROUP.WAD");
    });
    // The compound archive over the main one gives the same names and data as the original patch
    // did.
    EXPECT_EQ(entries(), merged);
    CloseAllWads();
}

TEST_F(ArchiveCommands, SavingAnEntryWritesAOneEntryArchive)
{
    OpenMain();
    FILE *out = fopen("ONE.WAD", "wb");
    SaveEntryToWad(out, "playpal");
    fclose(out);
    // The header gives kind, one entry and the directory at 12; the record gives start 28, size 3
    // and the name padded with a NUL; the 3 data bytes follow. The lower-case "playpal" still
    // finds PLAYPAL.
    std::vector<uint8_t> expected = {'P', 'W', 'A', 'D', 1, 0, 0, 0, 12, 0, 0, 0, 28, 0, 0, 0, 3, 0, 0, 0,
                                     'P', 'L', 'A', 'Y', 'P', 'A', 'L', 0, 'p', 'a', 'l'};
    EXPECT_EQ(folder.Read("ONE.WAD"), expected);
}

TEST_F(ArchiveCommands, ExtractingWritesTheEntrysBytesOnly)
{
    OpenMain();
    FILE *out = fopen("RAW.LMP", "wb");
    // The lookup ignores case: "TrooA1" finds TROOA1.
    ExtractEntry(out, "TrooA1");
    fclose(out);
    EXPECT_EQ(folder.Read("RAW.LMP"), std::vector<uint8_t>(40000, 0x5a));
}

TEST_F(ArchiveCommands, MissingEntryWritesNothing)
{
    OpenMain();
    // Both commands take the same arguments; for each, an unknown name prints the message on
    // standard output and leaves the file empty.
    for (auto command : {SaveEntryToWad, ExtractEntry})
    {
        FILE *out = fopen("OUT", "wb");
        EXPECT_EQ(Quiet([&] { command(out, "NOSUCH"); }), "[Entry not in master directory]\n");
        fclose(out);
        EXPECT_TRUE(folder.Read("OUT").empty());
    }
}

TEST_F(ArchiveCommands, InsertingWrapsARawFileUnderAnEightByteName)
{
    // 70000 is 0x011170, so the size field is written little-endian as 70 11 01 00.
    std::vector<uint8_t> raw(70000);
    for (size_t i = 0; i < raw.size(); i++)
        raw[i] = static_cast<uint8_t>(i * 7);
    folder.Write("DATA.RAW", raw);
    FILE *in = fopen("DATA.RAW", "rb");
    FILE *out = fopen("MYLUMP.WAD", "wb");
    InsertRawFile(out, in, "MYLUMP");
    fclose(out);
    fclose(in);
    std::vector<uint8_t> bytes = folder.Read("MYLUMP.WAD");
    ASSERT_EQ(bytes.size(), 28u + raw.size());
    std::vector<uint8_t> head(bytes.begin(), bytes.begin() + 28);
    // MYLUMP has six characters, so two NULs pad its name to 8 bytes.
    std::vector<uint8_t> expected = {'P', 'W', 'A', 'D', 1, 0, 0, 0, 12, 0, 0, 0, 28, 0, 0, 0, 0x70, 0x11, 1, 0,
                                     'M', 'Y', 'L', 'U', 'M', 'P', 0, 0};
    EXPECT_EQ(head, expected);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin() + 28, bytes.end()), raw);
}

TEST_F(ArchiveCommands, InsertingARawFileOfUnknownSizeIsFatal)
{
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    FILE *raw = fdopen(ends[0], "rb");  // a pipe cannot be sized by seeking
    FILE *out = fopen("PIPE.WAD", "wb");
    // The failure ends through FatalError; the helper returns its message.
    EXPECT_EQ(FatalMessageOf([&] { InsertRawFile(out, raw, "PIPE"); }), "error reading from raw file");
    fclose(out);
    fclose(raw);
    close(ends[1]);
    // The head was written before the size was asked for; the size and name never were.
    std::vector<uint8_t> head = {'P', 'W', 'A', 'D', 1, 0, 0, 0, 12, 0, 0, 0, 28, 0, 0, 0};
    EXPECT_EQ(folder.Read("PIPE.WAD"), head);
}

TEST_F(ArchiveCommands, DumpShowsEveryEntryOfTheNameAndOnlyItsOwnBytes)
{
    folder.Write("MAIN.WAD", BuildWadImage("IWAD", {{"THINGS", {'A', 0, 'B', 0x7f, 200, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 'Z', 'Y'}},
                                                     {"THINGS", {}},
                                                     {"OTHER", {'Q'}}}));
    Quiet([] { OpenMainWad("MAIN.WAD"); });
    std::string text = ListingText(folder, [](FILE *f) { DumpEntry(f, "things"); });
    // Both entries named THINGS are dumped, in directory order; bytes below 32 show as spaces in
    // the text column, and the empty entry gets its title alone.
    std::string expected = "Contents of entry THINGS (size = 18 bytes):\n"
                           "0000:  41 00 42 7F C8 01 02 03 04 05 06 07 08 09 0A 0B   A B\x7f\xc8           \n"
                           "0010:  5A 59                                             ZY\n"
                           "Contents of entry THINGS (size = 0 bytes):\n";
    EXPECT_EQ(text, expected);
    EXPECT_EQ(ListingText(folder, [](FILE *f) { DumpEntry(f, "NOSUCH"); }), "[Entry not in master directory]\n");
}

TEST_F(ArchiveCommands, DumpOfAnEntryEndingTheFileReadsNoFurther)
{
    // The directory comes first here, so the entry's last byte is the file's last byte.
    std::vector<uint8_t> image = {'I', 'W', 'A', 'D', 1, 0, 0, 0, 12, 0, 0, 0, 28, 0, 0, 0, 3, 0, 0, 0,
                                  'L', 'A', 'S', 'T', 0, 0, 0, 0, 'x', 'y', 'z'};
    folder.Write("MAIN.WAD", image);
    Quiet([] { OpenMainWad("MAIN.WAD"); });
    EXPECT_EQ(ListingText(folder, [](FILE *f) { DumpEntry(f, "LAST"); }),
              "Contents of entry LAST (size = 3 bytes):\n"
              "0000:  78 79 7A" + std::string(13 * 3, ' ') + "   xyz\n");
}

TEST_F(ArchiveCommands, ListingsShowNamesFilesSizesAndOffsets)
{
    folder.Write("MAIN.WAD", BuildWadImage("IWAD", {{"PLAYPAL", {1, 2}}, {"E1M1", {}}, {"LONGNAME", {3}}}));
    Quiet([] { OpenMainWad("MAIN.WAD"); });
    // E1M1 is empty and starts at 0x0e, right after PLAYPAL's 2 bytes at 0x0c.
    EXPECT_EQ(ListingText(folder, [](FILE *f) { ListMasterDirectory(f); }),
              "The Master Directory\n====================\n\n"
              "NAME____  FILE________________  SIZE__  START____\n"
              "PLAYPAL   MAIN.WAD                   2  x0000000c\n"
              "E1M1      MAIN.WAD                   0  x0000000e\n"
              "LONGNAME  MAIN.WAD                   1  x0000000e\n");
    // END is start + size - 1, so the empty E1M1 shows an end one below its start, 0x0d.
    EXPECT_EQ(ListingText(folder, [](FILE *f) { ListWadDirectory(f, WadFileList); }),
              "WAD File Directory\n==================\n\nWad File: MAIN.WAD\n\n"
              "NAME____  SIZE__  START____  END______\n"
              "PLAYPAL        2  x0000000c  x0000000d\n"
              "E1M1           0  x0000000e  x0000000d\n"
              "LONGNAME       1  x0000000e  x0000000e\n");
}

TEST_F(ArchiveCommands, ListingsToAFileNeverPause)
{
    std::vector<Lump> lumps;
    for (int i = 0; i < 60; i++)
        lumps.push_back({"L" + std::to_string(i), {1}});
    folder.Write("MAIN.WAD", BuildWadImage("IWAD", lumps));
    Quiet([] { OpenMainWad("MAIN.WAD"); });
    std::string text = ListingText(folder, [](FILE *f) { ListMasterDirectory(f); });
    // 60 entries plus four heading lines, and no prompt, because the output is a file.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 64);
    EXPECT_EQ(text.find("[Q to abort"), std::string::npos);
}

// In a scratch folder, headless, so that the fatal errors' beeps take no time.
class ByteMovers : public testing::Test
{
protected:
    void SetUp() override { setenv("ZEM_VIDEO", "headless", 1); }
    ScratchFolder folder;
};

TEST_F(ByteMovers, CopyMovesLargeCountsInPiecesAndStopsOnShortReads)
{
    std::vector<uint8_t> data(100003);
    for (size_t i = 0; i < data.size(); i++)
        data[i] = static_cast<uint8_t>(i % 251);
    folder.Write("SRC", data);
    FILE *in = fopen("SRC", "rb");
    FILE *out = fopen("DST", "wb");
    // From byte 3 exactly 100000 bytes remain, so the copy ends at the file's end.
    fseek(in, 3, SEEK_SET);
    CopyBytes(out, in, 100000);
    WriteBytes(out, data.data(), 70000);
    fclose(out);
    std::vector<uint8_t> expected(data.begin() + 3, data.end());
    expected.insert(expected.end(), data.begin(), data.begin() + 70000);
    EXPECT_EQ(folder.Read("DST"), expected);

    out = fopen("DST", "wb");
    fseek(in, 0, SEEK_SET);
    // From byte 0 only 100003 bytes remain, one short of 100004, so the copy ends fatally.
    EXPECT_EQ(FatalMessageOf([&] { CopyBytes(out, in, 100004); }), "error reading from file");
    fclose(out);
    fclose(in);
}

TEST_F(ByteMovers, ShortWritesAreFatal)
{
    folder.Write("SRC", std::vector<uint8_t>(100, 7));
    FILE *in = fopen("SRC", "rb");
    // Opening /dev/full succeeds, but every write to it fails for lack of space.
    FILE *full = fopen("/dev/full", "wb");
    ASSERT_NE(full, nullptr);
    // Unbuffered, so the write fails inside the call under test, not at a later flush.
    setvbuf(full, nullptr, _IONBF, 0);
    std::vector<uint8_t> data(10, 1);
    EXPECT_EQ(FatalMessageOf([&] { WriteBytes(full, data.data(), 10); }), "error writing to file");
    EXPECT_EQ(FatalMessageOf([&] { CopyBytes(full, in, 100); }), "error writing to file");
    fclose(full);
    fclose(in);
}

// A build whose file cannot be created, or whose writes or close fail, ends through
// FatalError instead of reporting the archive built.
TEST_F(ByteMovers, BuildsThatCannotBeWrittenAreFatal)
{
    // A's 40000 bytes are enough for a fault after 20000 accepted bytes to strike while its data
    // is copied.
    folder.Write("MAIN.WAD", BuildWadImage("IWAD", {{"A", std::vector<uint8_t>(40000, 1)}, {"B", {2}}}));
    // The last case's limit is 12 header bytes, then A's 40000 and B's 1, so writes fail at the
    // directory's first byte.
    const WriteFailure cases[] = {
        {"a folder that does not exist", "NOFOLDER/NEW.WAD", -1, false, "unable to open file \"NOFOLDER/NEW.WAD\""},
        {"a full device", "/dev/full", -1, false, "error writing to file"},
        {"a disk full while the data is copied", "NEW.WAD", 20000, false, "error writing to file"},
        {"a disk full at the directory", "NEW.WAD", 12 + 40000 + 1, false, "error writing to file"},
        {"a close that fails", "NEW.WAD", -1, true, "error writing to file"},
    };
    for (const WriteFailure &c : cases)
    {
        SCOPED_TRACE(c.what);
        WriteFault fault(c.file, c.acceptedBytes, c.failClose);
        EXPECT_EQ(FatalMessageOf([&] {
                      OpenMainWad("MAIN.WAD");
                      BuildNewWad(c.file, 0);
                  }),
                  c.message);
        // Closed between cases, so each OpenMainWad starts from an empty master directory.
        CloseAllWads();
    }
}

TEST_F(ArchiveCommands, ListingsOnStandardOutputPauseAfterEachPage)
{
    // 62 entries; the two BIG ones dump as 50 lines and 1 line.
    std::vector<Lump> lumps;
    // Master listing: 4 headings + 62 entries = 66 lines, as 24 + 23 + 19; archive listing: 6 + 62
    // = 68, as 24 + 23 + 21.
    for (int i = 0; i < 60; i++)
        lumps.push_back({"L" + std::to_string(i), {1}});
    lumps.push_back({"BIG", std::vector<uint8_t>(800, 'b')});
    // Dump: 800 bytes make 50 lines and 16 bytes 1; with one title each, 18 + 1, then 23, then the
    // remaining 9 + title + 1 = 11.
    lumps.push_back({"BIG", std::vector<uint8_t>(16, 'c')});
    folder.Write("MAIN.WAD", BuildWadImage("IWAD", lumps));
    Quiet([] { OpenMainWad("MAIN.WAD"); });

    auto master = [] { ListMasterDirectory(stdout); };
    auto archive = [] { ListWadDirectory(stdout, WadFileList); };
    auto dump = [] { DumpEntry(stdout, "big"); };
    struct Case
    {
        const char *what;
        std::function<void()> listing;
        std::string keys;
        int eraseWidth;
        std::vector<long> lines;  // printed before each prompt, then after the last
    };
    // "xx" answers two prompts; q or Q stops the listing with nothing after it, and in a dump S
    // moves to the second BIG, which prints its title and one line.
    const Case cases[] = {
        // Four heading lines, then 20 entries on the first page and 23 on every later one.
        {"master directory to its end", master, "xx", 39, {24, 23, 19}},
        {"master directory, q", master, "q", 39, {24, 0}},
        {"master directory, Q on the second page", master, "xQ", 39, {24, 23, 0}},
        // Six heading lines and 18 entries on the first page.
        {"archive directory to its end", archive, "xx", 39, {24, 23, 21}},
        {"archive directory, s is any other key", archive, "sq", 39, {24, 23, 0}},
        // Title lines are not counted: 18 dumped lines on the first page.
        {"dump to its end", dump, "xx", 68, {19, 23, 11}},
        {"dump, q ends every entry", dump, "q", 68, {19, 0}},
        {"dump, s skips to the next entry", dump, "S", 68, {19, 2}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(LinesPerPage(ListWithKeys(c.keys, c.listing), c.eraseWidth), c.lines) << c.what;
}

TEST_F(ArchiveCommands, DumpPromptShowsTheShareShown)
{
    folder.Write("MAIN.WAD", BuildWadImage("IWAD", {{"BIG", std::vector<uint8_t>(800, 'b')}}));
    Quiet([] { OpenMainWad("MAIN.WAD"); });
    std::string printed = ListWithKeys("xx", [] { DumpEntry(stdout, "BIG"); });
    // The next line's offset follows the eraser: 0x120 = 288 and 0x290 = 656.
    std::string eraser = "\r" + std::string(68, ' ') + "\r";
    // 18 lines of 16 bytes are 288 of 800 bytes, 41 lines 656.
    EXPECT_NE(printed.find("\n[36% - Q to abort, S to skip this entry, any other key to continue]" + eraser + "0120: "),
              std::string::npos) << printed;
    EXPECT_NE(printed.find("\n[82% - Q to abort, S to skip this entry, any other key to continue]" + eraser + "0290: "),
              std::string::npos) << printed;
}

TEST_F(ArchiveCommands, EntryWithDataAtOffsetZeroPointsAtItsCopyInABuiltArchive)
{
    OpenMain();
    std::vector<uint8_t> patch = BuildWadImage("PWAD", {{"HEAD", {'h', 'h', 'h', 'h'}}});
    // HEAD's start becomes 0, so its 4 bytes are the patch header's kind.
    SetInt32(patch, Int32At(patch, 8), 0);  // its data is the patch's kind, "PWAD"
    folder.Write("P.WAD", patch);
    Quiet([] { OpenPatchWad("P.WAD"); });
    Quiet([] { BuildNewWad("NEW.WAD", 0); });
    std::string kind;
    std::vector<ReadLump> lumps = ReadArchive(folder.Read("NEW.WAD"), &kind);
    ASSERT_EQ(lumps.back().name, "HEAD");
    // Unlike S_START, an empty marker that keeps start 0, an entry with data gets a real start in
    // the built archive.
    EXPECT_NE(lumps.back().start, 0);
    EXPECT_EQ(lumps.back().data, (std::vector<uint8_t>{'P', 'W', 'A', 'D'}));
}

TEST_F(ArchiveCommands, GroupingKeepsPatchedEntriesAfterTheMainArchiveIsFullyOverridden)
{
    folder.Write("MAIN.WAD", BuildWadImage("IWAD", {{"PLAYPAL", {1}}}));
    folder.Write("P.WAD", BuildWadImage("PWAD", {{"PLAYPAL", {2}}}));
    Quiet([] {
        OpenMainWad("MAIN.WAD");
        OpenPatchWad("P.WAD");
        // Runs after the patch has replaced the main archive's only entry; the compound archive
        // must still hold the patched PLAYPAL.
        CloseUnusedWads();
        BuildNewWad("GROUP.WAD", 1);
    });
    std::string kind;
    std::vector<ReadLump> lumps = ReadArchive(folder.Read("GROUP.WAD"), &kind);
    ASSERT_EQ(lumps.size(), 1u);
    EXPECT_EQ(lumps[0].name, "PLAYPAL");
    EXPECT_EQ(lumps[0].data, std::vector<uint8_t>{2});
}
