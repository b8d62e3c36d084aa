// ZEM's shell at a terminal and without one: listings page only when the keys and the
// screen are a terminal, the terminal keeps its mode whatever ends ZEM, and a terminal
// shows the PC's glyphs where a pipe or a file gets the bytes as they are.
#include <gtest/gtest.h>

#include <signal.h>

#include <string>
#include <vector>

#include "support/dump_text.h"
#include "support/level_entries.h"
#include "support/run_zem.h"
#include "support/scratch.h"
#include "support/terminal_run.h"
#include "wadwrite.h"

namespace
{

const char *const ShellPrompt = "[? for help]> ";
const std::string DirectoryWait = "[Q to abort, any other key to continue]";
const std::string DirectoryErase = "\r" + std::string(39, ' ') + "\r";

// The output from the first shell prompt on.
std::string ShellPart(const std::string &output)
{
    size_t at = output.find(std::string("\n") + ShellPrompt);
    return at == std::string::npos ? "" : output.substr(at);
}

std::string EntryLine(int i)
{
    char line[64];
    snprintf(line, sizeof line, "%-8s  %-20s  %6d  x%08x\n", ("L" + std::to_string(i)).c_str(), "VARN.WAD", 1, 12 + i);
    return line;
}

const std::vector<uint8_t> BigB(800, 'b'), BigC(16, 'c');

// A main archive of 60 one-byte entries L0 ... L59, then BIG (800 bytes of 'b') and a
// second BIG (16 bytes of 'c'): long enough for the listings to fill pages.
class LongListings : public testing::Test
{
protected:
    void SetUp() override
    {
        std::vector<Lump> lumps;
        for (int i = 0; i < 60; i++)
            lumps.push_back({"L" + std::to_string(i), {static_cast<uint8_t>(i)}});
        lumps.push_back({"BIG", BigB});
        lumps.push_back({"BIG", BigC});
        folder.Write("VARN.WAD", BuildWadImage("IWAD", lumps));
        folder.Write("ZEM.INI", "reminder1 = no\n");
    }

    std::string MasterHead() const
    {
        return "The Master Directory\n====================\n\nNAME____  FILE________________  SIZE__  START____\n";
    }

    ScratchFolder folder;
};

}  // namespace

TEST_F(LongListings, PageAtATerminalAndTakeOneKeyAtEachPrompt)
{
    std::string master = MasterHead();
    for (int i = 0; i < 20; i++)
        master += EntryLine(i);
    master += DirectoryWait + DirectoryErase;
    for (int i = 20; i < 43; i++)
        master += EntryLine(i);
    master += DirectoryWait + DirectoryErase;  // 'q' ends the listing here

    std::string dump = DumpTitle("BIG", 800) + DumpLines(BigB, 0, 18);
    dump += "[36% - Q to abort, S to skip this entry, any other key to continue]\r" + std::string(68, ' ') + "\r";
    dump += DumpTitle("BIG", 16) + DumpLines(BigC);

    TerminalRun zem(ZEM_BINARY, {}, CookedTerminalMode(false));
    ASSERT_TRUE(zem.WaitFor(ShellPrompt)) << zem.output;
    zem.Type("m\n");
    ASSERT_TRUE(zem.WaitFor(DirectoryWait)) << zem.output;
    zem.Type("\x1b[B");  // Down: one key, however many bytes
    ASSERT_TRUE(zem.WaitFor(DirectoryWait)) << zem.output;
    zem.Type("q");
    ASSERT_TRUE(zem.WaitFor(ShellPrompt)) << zem.output;
    zem.Type("d big\n");
    ASSERT_TRUE(zem.WaitFor("S to skip this entry")) << zem.output;
    zem.Type("s");
    ASSERT_TRUE(zem.WaitFor(ShellPrompt)) << zem.output;
    zem.Type("q\n");
    EXPECT_EQ(zem.Finish(), 0);
    const std::string prompt = std::string("\n") + ShellPrompt + "\n";
    EXPECT_EQ(ShellPart(zem.output), prompt + master + prompt + dump + prompt + "Goodbye...\n");
}

TEST_F(LongListings, PipedListingsAreWrittenWholeWithoutPrompts)
{
    std::string master = MasterHead();
    for (int i = 0; i < 60; i++)
        master += EntryLine(i);
    char big[64];
    snprintf(big, sizeof big, "%-8s  %-20s  %6d  x%08x\n", "BIG", "VARN.WAD", 800, 12 + 60);
    master += big;
    snprintf(big, sizeof big, "%-8s  %-20s  %6d  x%08x\n", "BIG", "VARN.WAD", 16, 12 + 60 + 800);
    master += big;

    std::string dump = DumpTitle("BIG", 800) + DumpLines(BigB) + DumpTitle("BIG", 16) + DumpLines(BigC);

    // Every line after a listing is a command again: nothing is taken as a key.
    ZemRun run = RunZemBinary({}, "m\nd big\nw\nq\n");
    EXPECT_EQ(run.status, 0);
    const std::string prompt = std::string("\n") + ShellPrompt + "\n";
    EXPECT_EQ(ShellPart(run.output), prompt + master + prompt + dump + prompt +
                                         "VARN.WAD              IWAD  (Main wad file)\n" + prompt + "Goodbye...\n");
}

TEST_F(LongListings, CtrlCAtAPromptGivesTheTerminalBackAsItWas)
{
    struct termios before = CookedTerminalMode(true);
    TerminalRun zem(ZEM_BINARY, {}, before);
    ASSERT_TRUE(zem.WaitFor(ShellPrompt)) << zem.output;
    zem.Type("m\n");
    ASSERT_TRUE(zem.WaitFor(DirectoryWait)) << zem.output;
    EXPECT_EQ(zem.Mode().c_lflag & (ICANON | ECHO), 0u);  // the prompt reads single keys
    zem.Type("\x03");
    EXPECT_EQ(zem.Finish(), 128 + SIGINT);
    EXPECT_EQ(zem.Mode().c_lflag, before.c_lflag);
}

TEST(TerminalText, GlyphsOnATerminalAndTheBytesAsTheyAreElsewhere)
{
    ScratchFolder folder;
    const std::vector<uint8_t> bytes = {'A', 0x7F, 0x80, 0x82, 0xB0, 0xE1, 0xFF, 0x01};
    folder.Write("VARN.WAD", BuildWadImage("IWAD", {{"GLYPHS", bytes}}));
    // Names with a control byte and a byte from 128 on, brought by a patch archive.
    folder.Write("ODD.WAD", BuildWadImage("PWAD", {{std::string("N\x01\x7F"), {1}}, {std::string("\x80X"), {2}}}));
    folder.Write("ZEM.INI", "reminder1 = no\n");
    const std::string hex = "0000:  41 7F 80 82 B0 E1 FF 01" + std::string(8 * 3, ' ') + "   ";

    TerminalRun zem(ZEM_BINARY, {"-pw", "odd.wad"}, CookedTerminalMode(false));
    ASSERT_TRUE(zem.WaitFor(ShellPrompt)) << zem.output;
    zem.Type("d glyphs\nw\nm\nq\n");
    EXPECT_EQ(zem.Finish(), 0);
    const std::string unknown = "?";  // as a terminal shows a control byte
    for (const std::string &shown : std::vector<std::string>{
             "   [Adding new entry N" + unknown + unknown + "]\n",
             "   [Adding new entry \u00C7X]\n",
             hex + "A\u2302\u00C7\u00E9\u2591\u00DF\u00A0 \n",
             "ODD.WAD               PWAD  (Patch wad file for N" + unknown + unknown + ")\n",
             "N" + unknown + unknown + "       ODD.WAD ",
             "\u00C7X        ODD.WAD ",
         })
        EXPECT_NE(zem.output.find(shown), std::string::npos) << shown << "\n" << zem.output;

    ZemRun piped = RunZemBinary({"-pw", "odd.wad"}, "d glyphs\nd glyphs dump.txt\nm\nq\n");
    EXPECT_EQ(piped.status, 0);
    const std::string raw = hex + "A\x7F\x80\x82\xB0\xE1\xFF \n";
    EXPECT_NE(piped.output.find(raw), std::string::npos) << piped.output;
    EXPECT_NE(piped.output.find("   [Adding new entry N\x01\x7F]\n"), std::string::npos);
    EXPECT_NE(piped.output.find("N\x01\x7F       ODD.WAD "), std::string::npos);
    std::vector<uint8_t> file = folder.Read("DUMP.TXT");
    EXPECT_NE(std::string(file.begin(), file.end()).find(raw), std::string::npos);
}

namespace
{
// A level whose only LineDef refers to a vertex that VERTEXES does not hold.
std::vector<Lump> LevelWithABadVertex(const std::string &marker)
{
    std::vector<Lump> lumps = {{marker, {}}};
    for (const char *name : {"THINGS", "LINEDEFS", "SIDEDEFS", "VERTEXES", "SEGS", "SSECTORS", "NODES", "SECTORS",
                             "REJECT", "BLOCKMAP"})
        lumps.push_back({name, {}});
    lumps[2].data = {0, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff, 0xff, 0xff};  // v0 to v5, no SideDefs
    return lumps;
}

// Mistakes that a person at the keyboard makes: a level that is not there or cannot be
// loaded, an archive to read that is none or cannot be merged. Each is the line typed, what
// ZEM says before the refusal, and the refusal's message.
struct ShellMistake
{
    const char *line;
    std::string before;
    std::string message;
};

const std::string EditorStart =
    "Reading wall texture names\nReading floor/ceiling texture names\nSwitching to graphics mode...\n";

const ShellMistake TypicalMistakes[] = {
    {"e 2 1", EditorStart, "level data not found"},
    {"c 3 9", EditorStart, "level data not found"},
    {"edit 1 2", EditorStart, "level E1M2: LineDef 0 refers to vertex 0, but VERTEXES holds 0"},
    {"r raw.dat", "Loading patch WAD file: RAW.DAT...\n", "\"RAW.DAT\" is not a valid WAD file"},
    {"r short.wad", "Loading patch WAD file: SHORT.WAD...\n", "error reading from \"SHORT.WAD\""},
    {"read main2.wad", "Loading patch WAD file: MAIN2.WAD...\n", "\"MAIN2.WAD\" is not a patch WAD file"},
    {"r misfit.wad", "Loading patch WAD file: MISFIT.WAD...\n   [Updating entry PLAYPAL]\n   [Adding new entry NEWONE]\n"
                     "   [Updating level E1M1]\n",
     "\"MISFIT.WAD\" is not an understandable PWAD file (error with LINEDEFS)"},
};

// A main archive with a palette, the empty level E1M1 and the broken level E1M2, and the
// files that the mistakes name.
class ShellMistakes : public testing::Test
{
protected:
    void SetUp() override
    {
        setenv("ZEM_VIDEO", "headless", 1);
        folder.Write("VARN.WAD", BuildWadImage("IWAD", Join(Join({{"PLAYPAL", {1, 2, 3}}}, FilledLevel("E1M1", 0, 0)),
                                                            LevelWithABadVertex("E1M2"))));
        folder.Write("ZEM.INI", "reminder1 = no\n");
        folder.Write("RAW.DAT", std::string("no archive, only bytes"));
        folder.Write("SHORT.WAD", std::string("PWAD\x01"));
        folder.Write("MAIN2.WAD", BuildWadImage("IWAD", {{"PLAYPAL", {4}}}));
        folder.Write("MISFIT.WAD", BuildWadImage("PWAD", {{"PLAYPAL", {5}}, {"NEWONE", {6}}, {"E1M1", {}},
                                                          {"LINEDEFS", {}}}));
    }
    void TearDown() override { unsetenv("ZEM_SCRIPT"); }

    ScratchFolder folder;
};
}  // namespace

// At a terminal each mistake gets its message in brackets, as the shell's other mistakes
// do, and the shell goes on with everything as it was: the master directory, the open
// archives, and an editor that opens the next level asked for.
TEST_F(ShellMistakes, AtATerminalAreRefusedAndTheShellGoesOn)
{
    folder.Write("quit.zs", std::string("key Esc\n"));  // an unchanged level is left at once
    setenv("ZEM_SCRIPT", (folder.Path() + "/quit.zs").c_str(), 1);
    TerminalRun zem(ZEM_BINARY, {}, CookedTerminalMode(false));
    ASSERT_TRUE(zem.WaitFor(ShellPrompt)) << zem.output;
    zem.Type("m before.txt\n");
    ASSERT_TRUE(zem.WaitFor(ShellPrompt)) << zem.output;
    for (const ShellMistake &m : TypicalMistakes)
    {
        zem.Type(std::string(m.line) + "\n");
        ASSERT_TRUE(zem.WaitFor(ShellPrompt)) << m.line << "\n" << zem.output;
        EXPECT_NE(zem.output.find(std::string("\n") + ShellPrompt + "\n" + m.before + "[" + m.message + "]\n" +
                                  "\n" + ShellPrompt),
                  std::string::npos)
            << m.line << "\n" << zem.output;
    }
    zem.Type("m after.txt\nw\ne 1 1\nq\n");
    EXPECT_EQ(zem.Finish(), 0) << zem.output;
    EXPECT_EQ(folder.Read("AFTER.TXT"), folder.Read("BEFORE.TXT"));
    EXPECT_NE(zem.output.find("\n" + std::string(ShellPrompt) + "\nVARN.WAD              IWAD  (Main wad file)\n\n" +
                              ShellPrompt + "\n" + EditorStart + "\n" + ShellPrompt + "\nGoodbye...\n"),
              std::string::npos)
        << zem.output;
}

// From a script the same mistakes end ZEM as they always did: the fatal error and status 5,
// and no later line is run.
TEST_F(ShellMistakes, FromAScriptEndZemWithStatusFive)
{
    for (const ShellMistake &m : TypicalMistakes)
    {
        ZemRun run = RunZemBinary({}, std::string(m.line) + "\nw\nq\n");
        EXPECT_EQ(run.status, 5) << m.line;
        EXPECT_TRUE(run.output.ends_with(m.before + "\nProgram Error: *** " + m.message + " ***\n"))
            << m.line << "\n" << run.output;
    }
}
