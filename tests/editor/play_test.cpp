// Trying the level in the game: the play command's words with the archives and the
// level's numbers filled in, and a stand-in game (a small shell script of the tests) that
// records the arguments it was given, or fails.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

#include "editor/play.h"
#include "support/scratch.h"

namespace
{
using Words = std::vector<std::string>;

// Writes an executable shell script.
void WriteScript(const std::string &path, const std::string &body)
{
    std::ofstream(path) << "#!/bin/sh\n" << body;
    chmod(path.c_str(), 0755);
}

// The lines of a text file.
Words Lines(const std::string &path)
{
    Words lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// A stand-in game that writes each argument on a line of ARGS.TXT beside itself.
const char *const Recorder = "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$(dirname \"$0\")/ARGS.TXT\"\n";
}  // namespace

TEST(PlayCommand, FillsInTheArchivesAndTheLevelAsWholeWords)
{
    struct Case
    {
        const char *command, *patch;
        Words words;
    } cases[] = {
        {"game -iwad %m -file %p -warp %e %l", "E1M1.WAD", {"game", "-iwad", "VARN.WAD", "-file", "E1M1.WAD", "-warp", "2", "7"}},
        {"game %p", "/my levels/it's \"new\" $HOME.wad", {"game", "/my levels/it's \"new\" $HOME.wad"}},
        {"  game   +map E%eM%l  ", "P.WAD", {"game", "+map", "E2M7"}},
        {"\"/opt/my game/run\" -x \"two words\"", "P.WAD", {"/opt/my game/run", "-x", "two words"}},
        {"game 100%% %q %", "P.WAD", {"game", "100%", "%q", "%"}},
        {"game \"\"", "P.WAD", {"game", ""}},
        {"", "P.WAD", {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PlayArguments(c.command, "VARN.WAD", c.patch, 2, 7), c.words) << c.command;
}

// The stand-in game lives in a folder with a blank in its name and is given names with
// blanks: every argument arrives whole.
TEST(PlayCommand, TheGameGetsEachArgumentWhole)
{
    ScratchFolder folder;
    std::string games = folder.Path() + "/my games";
    ASSERT_EQ(mkdir(games.c_str(), 0755), 0);
    WriteScript(games + "/varn", Recorder);
    std::string command = "\"" + games + "/varn\" -iwad %m -file %p -warp %e %l";
    Words words = PlayArguments(command.c_str(), "/data/main wads/VARN.WAD", "my levels/E1M3 new.WAD", 1, 3);
    std::string problem;
    EXPECT_TRUE(RunPlayCommand(words, &problem)) << problem;
    EXPECT_EQ(Lines(games + "/ARGS.TXT"),
              (Words{"-iwad", "/data/main wads/VARN.WAD", "-file", "my levels/E1M3 new.WAD", "-warp", "1", "3"}));
}

TEST(PlayCommand, AGameThatCannotStartOrFailsSaysWhy)
{
    ScratchFolder folder;
    WriteScript(folder.Path() + "/fails", "exit 3\n");
    WriteScript(folder.Path() + "/killed", "kill -9 $$\n");
    std::ofstream(folder.Path() + "/notexec") << "#!/bin/sh\n";
    struct Case
    {
        std::string program, problem;
    } cases[] = {
        {folder.Path() + "/fails", "it ended with status 3"},
        {folder.Path() + "/killed", "it was ended by signal 9 (Killed)"},
        {folder.Path() + "/missing", "cannot start it: No such file or directory"},
        {folder.Path() + "/notexec", "cannot start it: Permission denied"},
        {"zem-no-such-game-in-path", "cannot start it: No such file or directory"},
    };
    for (const Case &c : cases)
    {
        std::string problem;
        EXPECT_FALSE(RunPlayCommand({c.program, "-x"}, &problem)) << c.program;
        EXPECT_EQ(problem, c.problem);
    }
    std::string problem;
    EXPECT_FALSE(RunPlayCommand({}, &problem));
    EXPECT_EQ(problem, "the command is empty");
}
