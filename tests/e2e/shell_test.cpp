// ZEM end to end: the real binary in a scratch folder, shell lines on standard input.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <regex>

#include "startup/options.h"
#include "startup/startup.h"
#include "support/dump_text.h"
#include "support/level_entries.h"
#include "support/run_zem.h"
#include "support/scratch.h"
#include "wadwrite.h"

namespace
{

// The shell's prompt exactly as ZEM prints it, blank lines included; the helpers below split
// output at its first occurrence and put it before every expected answer, so any change to the
// prompt text breaks every shell comparison at once.
const char *const Prompt = "\n[? for help]> \n";

// A small main archive: a palette, the level E1M1, an end text.
void WriteMain(const ScratchFolder &folder)
{
    // PLAYPAL's seven bytes come first and ENDTEXT's three last, so the offsets the listings of
    // these tests expect, such as ENDTEXT's x00000027, follow from this exact order and these
    // sizes; adding, removing or resizing a lump shifts them.
    std::vector<Lump> lumps = {{"PLAYPAL", {'p', 'a', 'l', 'e', 't', 't', 'e'}}};
    for (const Lump &l : FilledLevel("E1M1", 1, 2))
        lumps.push_back(l);
    lumps.push_back({"ENDTEXT", {'b', 'y', 'e'}});
    // Written as an IWAD under the name ZEM loads as its main archive when no -w is given; a PWAD
    // in its place is refused as not the main archive.
    folder.Write("VARN.WAD", BuildWadImage("IWAD", lumps));
}

// The lines typed and what the shell answers to each, as one input and one expected text.
struct Session
{
    // The lines fed to ZEM's standard input, each with its line end.
    std::string input;
    // The shell output that should follow, one prompt before each answer.
    std::string expected;
    // Each call adds one typed line and the prompt that precedes its answer, and returns the
    // session so calls chain; no prompt follows the last answer, so the last line must end the
    // shell, as q or quit does, or the comparison fails on the extra prompt.
    Session &Line(const std::string &line, const std::string &answer)
    {
        input += line + "\n";
        expected += Prompt + answer;
        return *this;
    }
};

// The output from the first shell prompt on.
std::string ShellPart(const std::string &output)
{
    // Everything before the first prompt (banner, option echoes, loading messages) is dropped;
    // with no prompt the result is empty, so a run that stopped during start-up fails the
    // comparison with its output shown.
    size_t at = output.find(Prompt);
    return at == std::string::npos ? "" : output.substr(at);
}

// The output after the credits banner, which ends with the first empty line.
std::string AfterBanner(const std::string &output)
{
    // Checked here so that every caller also confirms the banner is printed first.
    EXPECT_TRUE(output.starts_with("ZEM: Zemtool, ver ")) << output;
    // The banner ends at the first blank line; with none the result is empty. For "ZEM: Zemtool,
    // ver ...\n\nWarning: ..." the result starts at "Warning".
    size_t at = output.find("\n\n");
    return at == std::string::npos ? "" : output.substr(at + 2);
}

std::string Text(const std::vector<uint8_t> &bytes)
{
    // Keeps every byte, NULs included, so archive images can be compared as text with substr.
    return std::string(bytes.begin(), bytes.end());
}

// One line of the master directory listing.
std::string MasterLine(const char *name, const char *file, int size, int start)
{
    char line[80];
    // Columns are padded to fixed widths: name to 8, file name to 20, size right-aligned in 6,
    // start as x and 8 hex digits; MasterLine("ENDTEXT", "VARN.WAD", 3, 0x27) ends in "     3
    // x00000027", a 50-character line within the 80-byte buffer.
    snprintf(line, sizeof line, "%-8s  %-20s  %6d  x%08x\n", name, file, size, start);
    return line;
}

// With reminder1 = no the welcome box of the first start-up test is absent, so the expected texts
// that use this leave it out.
const std::string NoReminder = "reminder1 = no\n";

} // namespace

// Without ZEM.INI, ZEM warns, shows the welcome box, loads VARN.WAD by default and quits at the
// first "q"; the box is compared character for character, padding included.
TEST(StartUp, RunsInOrderWithDefaultsWhenThereIsNoConfigurationFile)
{
    ScratchFolder folder;
    WriteMain(folder);
    ZemRun run = RunZemBinary({}, "q\n");
    EXPECT_EQ(run.status, 0);
    std::string welcome = "\n*----------------------------------------------------------------------------*\n"
                          "| Welcome to ZEM!  This is a powerful utility and, like all good tools, it   |\n"
                          "| comes with its user's manual.  Please print and read ZEM.TXT if you want   |\n"
                          "| to discover all the features of this program.  If you are new to ZEM, the  |\n"
                          "| tutorial will show you how to build your first level.                      |\n"
                          "|                                                                            |\n"
                          "| If you are an experienced ZEM user and want to know what has changed since |\n"
                          "| the last version, you should read the revision history in README.1ST.      |\n"
                          "|                                                                            |\n"
                          "| And if you have lots of suggestions for improvements, bug reports, or even |\n"
                          "| complaints about this program, be sure to read README.1ST first.           |\n"
                          "| Hint: you can easily disable this message.  Read the docs carefully...     |\n"
                          "*----------------------------------------------------------------------------*\n";
    EXPECT_EQ(AfterBanner(run.output), "Warning: Configuration file not found (ZEM.INI)\n" + welcome +
                                           "\nLoading main WAD file: VARN.WAD...\n" + Prompt + "Goodbye...\n");
}

// Options are echoed in the order they are applied: ZEM.INI's lines, a "." line, then the command
// line, whose zoom 5 comes after the file's 3; archives are then loaded with upper-cased names, a
// missing patch is only a warning, and each patch reports what it replaces.
TEST(StartUp, ConfigurationThenCommandLineThenArchivesUpperCased)
{
    ScratchFolder folder;
    WriteMain(folder);
    folder.Write("p1.wad", BuildWadImage("PWAD", {{"PLAYPAL", {1}}}));
    // This patch's E1M1 replaces the main archive's, reported as "Updating level E1M1" and listed
    // by "w" as episode 1 level 1.
    folder.Write("P2.WAD", BuildWadImage("PWAD", FilledLevel("E1M1", 2, 2)));
    folder.Write("ZEM.INI", NoReminder + "zoom = 3\nfile = p1.wad missing.wad\n");
    ZemRun run = RunZemBinary({"-zoom", "5", "-pw", "p2.wad"}, "w\nq\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(AfterBanner(run.output),
              ".\nInitial zoom factor: 3.\nPatch WAD file: p1.wad.\nPatch WAD file: missing.wad.\n"
              "Initial zoom factor: 5.\nPatch WAD file: p2.wad.\n"
              "\nLoading main WAD file: VARN.WAD...\n"
              "Loading patch WAD file: P1.WAD...\n   [Updating entry PLAYPAL]\n"
              "Warning: patch WAD file \"MISSING.WAD\" doesn't exist.  Ignored.\n"
              "Loading patch WAD file: P2.WAD...\n   [Updating level E1M1]\n" +
                  std::string(Prompt) +
                  "VARN.WAD              IWAD  (Main wad file)\n"
                  "P1.WAD                PWAD  (Patch wad file for PLAYPAL)\n"
                  "P2.WAD                PWAD  (Patch wad file for episode 1 level 1)\n" +
                  Prompt + "Goodbye...\n");
}

TEST(StartUp, OptionTextsSetTwiceEndWithStatusZero)
{
    // Under the sanitizers a copy of a text left unfreed would end ZEM with a leak report.
    ScratchFolder folder;
    WriteMain(folder);
    // bgi is given twice and the main archive both here and with -w: each setting is echoed in
    // turn, the command line's after the "." line.
    folder.Write("ZEM.INI", NoReminder + "main = VARN.WAD\nbgi = ONE\nbgi = TWO\n");
    ZemRun run = RunZemBinary({"-w", "VARN.WAD"}, "q\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(AfterBanner(run.output), ".\nMain WAD file: VARN.WAD.\nDefault video driver: ONE.\n"
                                       "Default video driver: TWO.\nMain WAD file: VARN.WAD.\n"
                                       "\nLoading main WAD file: VARN.WAD...\n" +
                                           std::string(Prompt) + "Goodbye...\n");
}

// -config is read before anything else only when spelled exactly in lower case; then its file
// takes the place of ZEM.INI. Otherwise ZEM.INI is read first and -config is echoed among the
// command-line options.
TEST(StartUp, ConfigFileIsPreScannedOnlyWhenSpelledExactly)
{
    ScratchFolder folder;
    WriteMain(folder);
    folder.Write("ZEM.INI", "expert = yes\nreminder1 = off\n");
    folder.Write("OTHER.INI", "color2 = on\nreminder1 = off\n");
    struct Case
    {
        std::vector<std::string> args;
        int status;
        std::string start;
    };
    // First case: OTHER.INI's color2 is echoed first and ZEM.INI's expert line never appears.
    // Second: "-CONFIG" is not pre-scanned, so ZEM.INI runs first. Third: -config with nothing
    // after it leaves ZEM.INI in use, then ends ZEM with status 5 when the command line reaches
    // it. Fourth: the first -config is the one pre-scanned, so the run starts with the warning for
    // NONE.INI.
    const Case cases[] = {
        {{"-config", "OTHER.INI"}, 0, "Alternate Things color set.\n.\nConfig file: OTHER.INI.\n"},
        {{"-CONFIG", "OTHER.INI"}, 0, "Expert mode ON.\n.\nConfig file: OTHER.INI.\n"},
        {{"-d", "-config"}, 5, "Expert mode ON.\n.\nDebug mode ON.\n\nProgram Error: *** missing argument after \"-config\" ***\n"},
        {{"-config", "NONE.INI", "-config", "OTHER.INI"}, 0, "Warning: Configuration file not found (NONE.INI)\n"},
    };
    // Each case runs the binary afresh in the same folder; only the status and the start of the
    // output after the banner are checked.
    for (const Case &c : cases)
    {
        ZemRun run = RunZemBinary(c.args, "q\n");
        EXPECT_EQ(run.status, c.status) << c.args[0];
        EXPECT_TRUE(AfterBanner(run.output).starts_with(c.start)) << run.output;
    }
}

TEST(StartUp, UsageEndsWithStatusZeroAndFatalErrorsWithFive)
{
    ScratchFolder folder;
    WriteMain(folder);
    struct Case
    {
        std::vector<std::string> args;
        std::string ini;
        int status;
        std::string ending;
    };
    // -? prints usage and ends with 0; a missing main archive ends with 5 and a hint; an argument
    // without '-' or '+' is refused; a ZEM.INI of non-text bytes, built with an explicit length of
    // 16 so the bytes after its NULs are kept, ends prematurely; a 100000-character line of '='
    // gives an empty option name; "debug" is accepted in ZEM.INI while the short "d" is not.
    const Case cases[] = {
        {{"-?"}, NoReminder, 0, "Put a '+' instead of a '-' before boolean options to reverse their effect.\n"},
        {{"-w", "NONE.WAD"}, NoReminder, 5,
         "\nProgram Error: *** error opening \"NONE.WAD\": No such file or directory ***\n"
         "Hint: name the main archive with -w, or run \"bash scripts/run.sh\" for the demo archive.\n"},
        {{"VARN.WAD"}, NoReminder, 5, "\nProgram Error: *** options must start with '-' or '+' ***\n"},
        {{}, std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), 5, "\nProgram Error: *** invalid line in ZEM.INI (ends prematurely) ***\n"},
        {{}, std::string(100000, '='), 5, "\nProgram Error: *** Invalid option in ZEM.INI: \"\" ***\n"},
        {{}, "debug = 1\nd = 1\n", 5, "\nProgram Error: *** Invalid option in ZEM.INI: \"d\" ***\n"},
    };
    for (const Case &c : cases)
    {
        // ZEM.INI is rewritten for each case, so no case inherits another's configuration.
        folder.Write("ZEM.INI", c.ini);
        ZemRun run = RunZemBinary(c.args, "q\n");
        EXPECT_EQ(run.status, c.status) << c.ending;
        EXPECT_TRUE(run.output.ends_with(c.ending)) << run.output;
    }
}

TEST(StartUp, BadArchivesEndZemWithStatusFive)
{
    // A valid patch with one 3-byte entry; each copy below changes a single byte of it.
    std::vector<uint8_t> good = BuildWadImage("PWAD", {{"PLAYPAL", {1, 2, 3}}});
    std::vector<uint8_t> pastEnd = good;
    pastEnd[good.size() - 12] = 0x40;  // the entry's size: 64 bytes, past the end of the file
    std::vector<uint8_t> hugeCount = good;
    // Byte 7 is the top byte of the header's little-endian entry count, so the count becomes
    // enormous.
    hugeCount[7] = 0x7f;
    std::vector<uint8_t> negativeStart = good;
    // Byte 11 is the top byte of the directory's start; 0x80 there makes it negative as a signed
    // 32-bit number.
    negativeStart[11] = 0x80;
    struct Case
    {
        std::vector<uint8_t> main;
        std::vector<uint8_t> patch;
        std::string message;
    };
    // The first main image stops after five bytes; the second does not begin with a WAD
    // identifier; the valid PWAD as main is refused as not the main archive. The last patch keeps
    // only the first 20 bytes of the image, so its directory cannot be read in full.
    const Case cases[] = {
        {{'I', 'W', 'A', 'D', 1}, {}, "error reading from \"VARN.WAD\""},
        {{'M', 'Z', 0x90, 0, 3, 0, 0, 0, 4, 0, 0, 0, 0xff, 0xff}, {}, "\"VARN.WAD\" is not a valid WAD file"},
        {good, {}, "\"VARN.WAD\" is not the main WAD file"},
        {{}, pastEnd, "\"PATCH.WAD\" is not a valid WAD file"},
        {{}, hugeCount, "\"PATCH.WAD\" is not a valid WAD file"},
        {{}, negativeStart, "\"PATCH.WAD\" is not a valid WAD file"},
        {{}, std::vector<uint8_t>(good.begin(), good.begin() + 20), "error reading from \"PATCH.WAD\""},
    };
    for (const Case &c : cases)
    {
        // A fresh folder per case, so no archive from an earlier case remains; an empty main
        // stands for the valid one WriteMain writes.
        ScratchFolder folder;
        folder.Write("ZEM.INI", NoReminder);
        if (c.main.empty())
            WriteMain(folder);
        else
            folder.Write("VARN.WAD", c.main);
        if (!c.patch.empty())
            folder.Write("PATCH.WAD", c.patch);
        // The patch is named in lower case, yet every message names it PATCH.WAD.
        ZemRun run = RunZemBinary({"-pw", "patch.wad"}, "q\n");
        EXPECT_EQ(run.status, 5) << c.message;
        EXPECT_TRUE(run.output.ends_with("\nProgram Error: *** " + c.message + " ***\n")) << run.output;
    }
}

// RunZem runs ZEM inside this process rather than as the binary, so the option globals can be read
// afterwards.
TEST(StartUp, VideoModeOneBecomesTwoAndQuieterImpliesQuiet)
{
    ScratchFolder folder;  // no main archive: start-up ends after the options are settled
    std::vector<std::string> texts = {"zem", "-v", "1", "-qq", "-w", "NONE.WAD", "+reminder1"};
    std::vector<char *> argv;
    // argv points into the strings of texts, which must stay alive and unmoved until RunZem
    // returns.
    for (std::string &t : texts)
        argv.push_back(t.data());
    testing::internal::CaptureStdout();
    int status = RunZem(static_cast<int>(argv.size()), argv.data());
    // The output is captured only to keep it off the test log.
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, 5);
    // "-v 1" is turned into video mode 2, and "-qq" also sets Quiet to 1.
    EXPECT_EQ(VideoMode, 2);
    EXPECT_EQ(Quiet, 1);
    // The globals outlive the call in this process, so they are reset for the tests that follow.
    ResetOptions();
}

TEST(StartUp, DebugModeWritesTheLogWithTimeStamps)
{
    ScratchFolder folder;
    WriteMain(folder);
    folder.Write("ZEM.INI", NoReminder);
    // The log is appended to, so this older line must stay first.
    folder.Write("ZEM.LOG", std::string("older\n"));
    ZemRun run = RunZemBinary({"-d"}, "q\n");
    EXPECT_EQ(run.status, 0);
    // Each entry is prefixed with a time stamp of weekday, month, day, time and year, then a
    // colon; a normal run ends its entries with "The end!" and blank lines.
    std::regex layout("older\n"
                      "[A-Z][a-z]{2} [A-Z][a-z]{2}[ 0-9]{2}[0-9] [0-9]{2}:[0-9]{2}:[0-9]{2} [0-9]{4}: Welcome to ZEM!\n"
                      "[A-Z][a-z]{2} [A-Z][a-z]{2}[ 0-9]{2}[0-9] [0-9]{2}:[0-9]{2}:[0-9]{2} [0-9]{4}: The end!\n\n\n");
    EXPECT_TRUE(std::regex_match(Text(folder.Read("ZEM.LOG")), layout)) << Text(folder.Read("ZEM.LOG"));

    // A fatal error writes its message into the log after the welcome entry, and no "The end!"
    // follows.
    ZemRun fatal = RunZemBinary({"-d", "-w", "NONE.WAD"}, "q\n");
    EXPECT_EQ(fatal.status, 5);
    EXPECT_TRUE(Text(folder.Read("ZEM.LOG")).ends_with(
        ": Welcome to ZEM!\n\nProgram Error: *** error opening \"NONE.WAD\": No such file or directory ***\n"));
}

TEST(StartUp, ALogFileThatCannotBeOpenedIsOnlyAWarning)
{
    ScratchFolder folder;
    WriteMain(folder);
    folder.Write("ZEM.INI", NoReminder);
    ASSERT_EQ(mkdir("ZEM.LOG", 0700), 0);  // a folder cannot be opened as the log
    ZemRun run = RunZemBinary({"-d"}, "q\n");
    EXPECT_EQ(run.status, 0);
    // Only a warning: debug mode stays on, the main archive loads and ZEM quits with status 0.
    EXPECT_EQ(AfterBanner(run.output), ".\nDebug mode ON.\nWarning: Could not open log file \"ZEM.LOG\""
                                       "\nLoading main WAD file: VARN.WAD...\n" +
                                           std::string(Prompt) + "Goodbye...\n");
}

// Every command is tried in its long form too (each that the shell's command table lists,
// "EXTRACT" as well as "XTRACT"; "VIEW" in the sprite viewer's tests).
TEST(Shell, UserErrorsGetOneBracketedLineAndChangeNothing)
{
    ScratchFolder folder;
    WriteMain(folder);
    folder.Write("ZEM.INI", NoReminder);
    folder.Write("P1.WAD", BuildWadImage("PWAD", {{"PLAYPAL", {1}}}));
    folder.Write("DATA.RAW", std::string("raw"));
    const std::string inUse = "[This Wad file is already in use.  You may not overwrite it.]\n";
    Session s;
    // An empty or blank line asks for a command; the leading tab is not trimmed and stays in the
    // upper-cased command "\tQ". "r p1.wad" opens P1.WAD, which is why the later "s ... p1.wad",
    // "i data.raw p1" and "master p1.wad" are refused as in use; "master" announces the file
    // before refusing it. 120 characters is one more than a line may hold.
    s.Line("", "[Please enter a command or ? for help.]\n")
        .Line("    ", "[Please enter a command or ? for help.]\n")
        .Line("foo bar", "[Unknown command \"FOO\"!]\n")
        .Line("\tq", "[Unknown command \"\tQ\"!]\n")
        .Line("edit 4", "[Invalid game episode number (4).]\n")
        .Line("e x", "[Invalid game episode number (X).]\n")
        .Line("e 1 0", "[Invalid game level number (0).]\n")
        .Line("c 3 10", "[Invalid game level number (10).]\n")
        .Line("create 0", "[Invalid game episode number (0).]\n")
        .Line("b", "[Wad file name argument missing.]\n")
        .Line("build varn.wad", "[File \"VARN.WAD\" is opened and cannot be overwritten.]\n")
        .Line("b ./Varn.wad", "[File \"./VARN.WAD\" is opened and cannot be overwritten.]\n")
        .Line("g", "[You need at least two open wad files if you want to group them.]\n")
        .Line("r p1.wad", "Loading patch WAD file: P1.WAD...\n   [Updating entry PLAYPAL]\n")
        .Line("group x.wad", "[You need at least two open wad files if you want to group them.]\n")
        .Line("l", "[Wad file name argument missing.]\n")
        .Line("list nosuch.wad", "[Wad file \"NOSUCH.WAD\" is not open.]\n")
        .Line("r", "[Wad file name argument missing.]\n")
        .Line("read", "[Wad file name argument missing.]\n")
        .Line("d", "[Object name argument missing.]\n")
        .Line("dump nosuch", "[Entry not in master directory]\n")
        .Line("s", "[Object name argument missing.]\n")
        .Line("s play.pal x.wad", "[Invalid object name.]\n")
        .Line("s abcdefghi x.wad", "[Invalid object name.]\n")
        .Line("save playpal", "[Wad file name argument missing.]\n")
        .Line("s playpal p1.wad", inUse)
        .Line("i", "[Raw file name argument missing.]\n")
        .Line("insert data.raw", "[Object name argument missing.]\n")
        .Line("i data.raw my.lump", "[Invalid object name.]\n")
        .Line("i data.raw p1", "[This Wad file is already in use (P1.WAD).  You may not overwrite it.]\n")
        .Line("x", "[Object name argument missing.]\n")
        .Line("extract playpalette raw", "[Invalid object name.]\n")
        .Line("x playpal", "[Raw file name argument missing.]\n")
        .Line("xtract playpal varn.wad", "[You may not overwrite an opened Wad file with raw data.]\n")
        .Line("master p1.wad", "Outputting master directory to \"P1.WAD\".\n[File \"P1.WAD\" is opened and cannot be overwritten.]\n")
        .Line(std::string(120, 'm'), "[Command line too long (at most 119 characters).]\n")
        .Line("wads", "VARN.WAD              IWAD  (Main wad file)\nP1.WAD                PWAD  (Patch wad file for PLAYPAL)\n")
        .Line("quit", "Goodbye...\n");
    // The archives' bytes before the run, compared afterwards to show that no refused command
    // wrote to them.
    std::vector<uint8_t> mainBefore = folder.Read("VARN.WAD");
    std::vector<uint8_t> patchBefore = folder.Read("P1.WAD");
    // The trailing "q" is never read: "quit" ends the shell first, and the expected text stops at
    // its "Goodbye...".
    ZemRun run = RunZemBinary({}, s.input + "q\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(ShellPart(run.output), s.expected);
    EXPECT_EQ(folder.Read("VARN.WAD"), mainBefore);
    EXPECT_EQ(folder.Read("P1.WAD"), patchBefore);
    // The refused "s ... x.wad" and "i data.raw my.lump" made no file.
    EXPECT_FALSE(folder.Exists("X.WAD"));
    EXPECT_FALSE(folder.Exists("MY.LUMP.WAD"));
}

TEST(Shell, LinesUpTo119CharactersAreTakenWhateverTheirLineEnd)
{
    ScratchFolder folder;
    WriteMain(folder);
    folder.Write("ZEM.INI", NoReminder);
    // "e", 117 blanks and "4" make 119 characters, the most a line may hold; the blanks only
    // separate the episode argument.
    const std::string longest = "e" + std::string(117, ' ') + "4";  // 119 characters
    const std::string invalid = "[Invalid game episode number (4).]\n";
    const std::string tooLong = "[Command line too long (at most 119 characters).]\n";
    Session s;
    // A '\r' at the very end is not counted, so 119 characters plus '\r' pass while 120 characters
    // fail with or without it.
    s.Line(longest, invalid)
        .Line(longest + "\r", invalid)
        .Line(longest + "4", tooLong)
        .Line(longest + "4\r", tooLong)
        .Line("x\ry", "[Unknown command \"X\rY\"!]\n")  // a '\r' inside the line is kept
        .Line("q\r", "Goodbye...\n");
    ZemRun run = RunZemBinary({}, s.input);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(ShellPart(run.output), s.expected);
}

TEST(Shell, WadsNamesEpisodeAndLevelFromTheFirstEntryOfEachPatch)
{
    ScratchFolder folder;
    WriteMain(folder);
    folder.Write("ZEM.INI", NoReminder);
    // The first entry E3M7 is described as episode 3 level 7; X.WAD's E1XM lacks that form and is
    // shown by its name.
    folder.Write("L.WAD", BuildWadImage("PWAD", {{"E3M7", {}}}));
    folder.Write("X.WAD", BuildWadImage("PWAD", {{"E1XM", {}}}));
    ZemRun run = RunZemBinary({"-file", "l.wad", "x.wad"}, "w\nq\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(ShellPart(run.output), std::string(Prompt) +
                                         "VARN.WAD              IWAD  (Main wad file)\n"
                                         "L.WAD                 PWAD  (Patch wad file for episode 3 level 7)\n"
                                         "X.WAD                 PWAD  (Patch wad file for E1XM)\n" +
                                         Prompt + "Goodbye...\n");
}

TEST(Shell, HelpTextAndEndOfInputActingAsQuit)
{
    ScratchFolder folder;
    WriteMain(folder);
    folder.Write("ZEM.INI", NoReminder);
    // The "m" has no line end: it is still run, and the end of input after it ends the shell as
    // "q" would.
    ZemRun run = RunZemBinary({}, "?\nm");  // the last line has no line end
    EXPECT_EQ(run.status, 0);
    std::string shell = ShellPart(run.output);
    EXPECT_TRUE(shell.starts_with(std::string(Prompt) +
                                  "?                                 -- to display this text\n"
                                  "B[uild] <WadFile>                 -- to build a new main WAD file\n"))
        << shell;
    // The help text ends with the X[tract] line, right before the prompt that "m" answers with the
    // master listing.
    EXPECT_NE(shell.find("X[tract] <DirEntry> <RawFile>     -- to save (extract) one object to a raw file\n" +
                         std::string(Prompt) + "The Master Directory\n"),
              std::string::npos);
    // The master listing ends with ENDTEXT, and end of input then gives "Goodbye...".
    EXPECT_TRUE(shell.ends_with(MasterLine("ENDTEXT", "VARN.WAD", 3, 0x27) + Prompt + "Goodbye...\n"))
        << shell;
}

TEST(Shell, SaveExtractInsertAndReadWriteTheFilesNamed)
{
    ScratchFolder folder;
    WriteMain(folder);
    folder.Write("ZEM.INI", NoReminder);
    folder.Write("data.raw", std::string("0123456789"));
    folder.Write("KEEP.RAW", std::string("old bytes"));
    Session s;
    // "s" writes a one-entry patch; "i" wraps a raw file as a new patch named after the object;
    // reading MYLUMP.WAD adds its entry, so a second "i" is refused as the file is now open, and
    // reading it again updates instead of adding; extra words after "r" are ignored.
    s.Line("s playpal out.wad", "Saving directory entry data to \"OUT.WAD\".\n")
        .Line("s nosuch empty.wad", "[Entry not in master directory]\n")
        .Line("x nosuch keep.raw", "[Entry not in master directory]\n")
        .Line("d nosuch dump.txt", "[Entry not in master directory]\n")
        .Line("x endtext end.raw", "Saving directory entry data to \"END.RAW\".\n")
        .Line("i data.raw mylump", "Including new object MYLUMP in \"MYLUMP.WAD\".\n")
        .Line("r mylump.wad extra words", "Loading patch WAD file: MYLUMP.WAD...\n   [Adding new entry MYLUMP]\n")
        .Line("i data.raw mylump", "[This Wad file is already in use (MYLUMP.WAD).  You may not overwrite it.]\n")
        .Line("r mylump.wad", "Loading patch WAD file: MYLUMP.WAD...\n   [Updating entry MYLUMP]\n")
        .Line("w", "VARN.WAD              IWAD  (Main wad file)\nMYLUMP.WAD            PWAD  (Patch wad file for MYLUMP)\n")
        .Line("d mylump", "Contents of entry MYLUMP (size = 10 bytes):\n"
                          "0000:  30 31 32 33 34 35 36 37 38 39                     0123456789\n")
        .Line("q", "Goodbye...\n");
    ZemRun run = RunZemBinary({}, s.input);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(ShellPart(run.output), s.expected);

    std::vector<uint8_t> out = folder.Read("OUT.WAD");
    // The saved patch is the 12-byte header, one 16-byte directory entry and PLAYPAL's 7 bytes: 28
    // + 7 = 35, with the data at 28.
    ASSERT_EQ(out.size(), 28u + 7u);
    EXPECT_EQ(Text(out).substr(0, 4), "PWAD");
    EXPECT_EQ(Text(out).substr(28), "palette");
    // Commands refused for a missing entry make no file and leave an old one alone.
    EXPECT_FALSE(folder.Exists("EMPTY.WAD"));
    EXPECT_FALSE(folder.Exists("DUMP.TXT"));
    EXPECT_EQ(Text(folder.Read("KEEP.RAW")), "old bytes");
    EXPECT_EQ(Text(folder.Read("END.RAW")), "bye");
    // From byte 20 come the entry's NUL-padded 8-byte name, then the 10 raw bytes: 12 header bytes
    // plus the entry's first 8 put the name at 20.
    EXPECT_EQ(Text(folder.Read("MYLUMP.WAD")).substr(20), std::string("MYLUMP\0\0" "0123456789", 18));
}

TEST(Shell, InsertRefusesToReplaceItsOwnRawFile)
{
    ScratchFolder folder;
    WriteMain(folder);
    folder.Write("ZEM.INI", NoReminder);
    folder.Write("MYLUMP.WAD", std::string("precious raw data"));
    // The object name mylump makes the output MYLUMP.WAD, the same file as the raw input, so the
    // command is refused before anything is written.
    ZemRun run = RunZemBinary({}, "i mylump.wad mylump\nq\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(ShellPart(run.output), std::string(Prompt) + "[The raw file cannot be replaced by its own Wad file (MYLUMP.WAD).]\n" +
                                         Prompt + "Goodbye...\n");
    EXPECT_EQ(Text(folder.Read("MYLUMP.WAD")), "precious raw data");
}

// Files that cannot be opened, and files on a full device (whose small output stays in
// the stream's buffer until the close, so that only the close fails).
TEST(Shell, FilesThatCannotBeOpenedOrWrittenEndZemWithStatusFive)
{
    setenv("ZEM_VIDEO", "headless", 1);  // the fatal errors' beeps take no time
    ScratchFolder folder;
    WriteMain(folder);
    folder.Write("ZEM.INI", NoReminder);
    const struct
    {
        const char *line;
        const char *message;
    } cases[] = {
        {"i nosuch.raw mylump", "error opening input file \"NOSUCH.RAW\""},
        {"x playpal nofolder/x.raw", "error opening output file \"NOFOLDER/X.RAW\""},
        {"m nofolder/x.txt", "error opening output file \"NOFOLDER/X.TXT\""},
        {"m /dev/full", "error writing to file"},
        {"l varn.wad /dev/full", "error writing to file"},
        {"d endtext /dev/full", "error writing to file"},
        {"x endtext /dev/full", "error writing to file"},
        {"s endtext /dev/full", "error writing to file"},
        {"b /dev/full", "error writing to file"},
        {"r nosuch.wad", nullptr},
        {"r varn2.wad", "\"VARN2.WAD\" is not a patch WAD file"},
    };
    // A copy of the main archive, so "r varn2.wad" reads an IWAD where a patch is expected.
    folder.Write("VARN2.WAD", folder.Read("VARN.WAD"));
    for (const auto &c : cases)
    {
        ZemRun run = RunZemBinary({}, std::string(c.line) + "\nq\n");
        // The one exception: a missing patch for "r" is only a warning, and the shell goes on to
        // quit with status 0.
        if (c.message == nullptr)
        {
            EXPECT_EQ(run.status, 0);
            EXPECT_NE(run.output.find("Warning: patch WAD file \"NOSUCH.WAD\" doesn't exist.  Ignored.\n"), std::string::npos);
            continue;
        }
        // Every other case must end ZEM with status 5 and its message as the last output.
        EXPECT_EQ(run.status, 5) << c.line;
        EXPECT_TRUE(run.output.ends_with("\nProgram Error: *** " + std::string(c.message) + " ***\n")) << run.output;
    }
}

TEST(Shell, BuildAndGroupWriteArchivesThatZemReadsBack)
{
    ScratchFolder folder;
    WriteMain(folder);
    folder.Write("ZEM.INI", NoReminder);
    folder.Write("A.WAD", BuildWadImage("PWAD", FilledLevel("E1M1", 7, 2)));
    folder.Write("B.WAD", BuildWadImage("PWAD", {{"PLAYPAL", {'n', 'e', 'w'}}, {"ADDED", {1}}}));
    // "b" writes a main archive holding VARN.WAD with both patches applied; "g" merges the two
    // patches into one.
    ZemRun build = RunZemBinary({"-file", "a.wad", "b.wad"}, "b new.wad\ng group.wad\nq\n");
    EXPECT_EQ(build.status, 0);
    EXPECT_NE(build.output.find("Building a new Main Wad file \"NEW.WAD\" (size approx 10000K)\n"), std::string::npos);
    EXPECT_NE(build.output.find("Building a compound Patch Wad file \"GROUP.WAD\".\n"), std::string::npos);

    // The new main archive needs no patches; the group stands for both patches.
    folder.Write("ZEM.INI", NoReminder);
    // -w names the new archive, and the master listing shows that name as typed, in lower case.
    ZemRun fromNew = RunZemBinary({"-w", "new.wad"}, "m\nq\n");
    ZemRun fromGroup = RunZemBinary({"-pw", "group.wad"}, "d playpal\nd things\nd added\nq\n");
    EXPECT_EQ(fromNew.status, 0);
    EXPECT_EQ(fromGroup.status, 0);
    // PLAYPAL now holds B.WAD's 3 bytes at 12, right after the header; the E1M1 marker is empty,
    // so it and THINGS both start at 12 + 3 = 15.
    EXPECT_NE(fromNew.output.find(MasterLine("PLAYPAL", "new.wad", 3, 12) + MasterLine("E1M1", "new.wad", 0, 15) +
                                  MasterLine("THINGS", "new.wad", 2, 15)),
              std::string::npos)
        << fromNew.output;
    EXPECT_NE(fromNew.output.find(MasterLine("ADDED", "new.wad", 1, 0x26)), std::string::npos);
    // Loading the group reports what loading both patches would: PLAYPAL and E1M1 replace the main
    // archive's, ADDED is new.
    EXPECT_NE(fromGroup.output.find("Loading patch WAD file: GROUP.WAD...\n   [Updating entry PLAYPAL]\n"
                                    "   [Updating level E1M1]\n   [Adding new entry ADDED]\n"),
              std::string::npos)
        << fromGroup.output;
    // The dumps show the patches' bytes: PLAYPAL and ADDED from B.WAD, THINGS from A.WAD.
    EXPECT_NE(fromGroup.output.find(DumpTitle("PLAYPAL", 3) + DumpLines({'n', 'e', 'w'}) + Prompt +
                                    DumpTitle("THINGS", 2) + DumpLines({7, 7}) + Prompt + DumpTitle("ADDED", 1) +
                                    DumpLines({1}) + Prompt),
              std::string::npos)
        << fromGroup.output;
}

TEST(Shell, ListingsToFilesAreHeadedByTheCreditsAndEnded)
{
    ScratchFolder folder;
    WriteMain(folder);
    folder.Write("ZEM.INI", NoReminder);
    ZemRun run = RunZemBinary({}, "l varn.wad dir.txt\nm master.txt\nd endtext dump.txt\nq\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(ShellPart(run.output), std::string(Prompt) + "Outputting directory of \"VARN.WAD\" to \"DIR.TXT\".\n" + Prompt +
                                         "Outputting master directory to \"MASTER.TXT\".\n" + Prompt +
                                         "Outputting directory entry data to \"DUMP.TXT\".\n" + Prompt + "Goodbye...\n");
    // The banner is the output up to and including the first blank line; every listing file must
    // start with it.
    std::string banner = run.output.substr(0, run.output.find("\n\n") + 2);
    std::string dump = Text(folder.Read("DUMP.TXT"));
    // The hex column is padded to 50 characters before the text: "62 79 65" takes 8, then 39 and 3
    // more blanks reach column 50, where "bye" starts; the 10-byte dump above reaches it with 29
    // plus 21.
    EXPECT_EQ(dump, banner + "Contents of entry ENDTEXT (size = 3 bytes):\n0000:  62 79 65" + std::string(39, ' ') +
                        "   bye\n\nEnd of file.\n");
    std::string dir = Text(folder.Read("DIR.TXT"));
    EXPECT_TRUE(dir.starts_with(banner + "WAD File Directory\n")) << dir;
    // The directory listing gives ENDTEXT's first and last byte: 0x27 + 3 - 1 = 0x29.
    EXPECT_TRUE(dir.ends_with("ENDTEXT        3  x00000027  x00000029\n\nEnd of file.\n")) << dir;
    std::string master = Text(folder.Read("MASTER.TXT"));
    EXPECT_TRUE(master.starts_with(banner + "The Master Directory\n")) << master;
    EXPECT_TRUE(master.ends_with(MasterLine("ENDTEXT", "VARN.WAD", 3, 0x27) + "\nEnd of file.\n")) << master;
}
