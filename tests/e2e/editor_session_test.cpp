// A session that survives ordinary mistakes, through the real zem binary: saves into
// archives that cannot be moved or are read-only, the question before saving a level the
// game cannot load, and autosave with its question on the next start.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "e2e/editor_run.h"
#include "level/level_archive.h"
#include "makedemo/demo_archive.h"
#include "ui/graphics.h"
#include "wadwrite.h"

namespace
{
// The mouse at a map point of a new level at scale 1, and a poll to take it.
std::string At(int x, int y)
{
    return "mouse " + std::to_string(319 + x) + " " + std::to_string(239 - y) + "\nwait 2\n";
}

// The demo's E1M1, its marker and ten lumps, as a patch archive.
std::vector<uint8_t> DemoLevelPatch()
{
    std::vector<Lump> lumps;
    int at = FindDemoEntry("E1M1");
    for (int i = at; i < at + 11; i++)
        lumps.push_back({DemoEntries()[static_cast<size_t>(i)].name, DemoEntries()[static_cast<size_t>(i)].data});
    return BuildWadImage("PWAD", lumps);
}

// The centred box of a notice (minWidth 30) or a question (46) on 640x480, as the dialogs
// draw it.
bool BoxInPng(const DecodedPng &png, int minWidth, const std::string &line1, const std::string &line2)
{
    int w = std::max({minWidth, static_cast<int>(line1.size()), static_cast<int>(line2.size())});
    int left = (639 - (8 * w + 22)) / 2, top = (479 - (line2.empty() ? 43 : 53)) / 2;
    return PngShowsText(png, left + 10, top + 8, line1, WHITE, LIGHTGRAY) &&
           (line2.empty() || PngShowsText(png, left + 10, top + 18, line2, WHITE, LIGHTGRAY));
}

bool NoticeInPng(const DecodedPng &png, const std::string &line1, const std::string &line2)
{
    return BoxInPng(png, 30, line1, line2);
}

bool QuestionInPng(const DecodedPng &png, const std::string &line1, const std::string &line2)
{
    return BoxInPng(png, 46, line1, line2);
}

// Names and sizes of the files in a folder, sorted: what "nothing on disk changed" means.
std::vector<std::string> Listing(const std::string &folder)
{
    std::vector<std::string> files;
    ZemRun run = RunProgram("/bin/ls", {"-la", "--time-style=+", folder}, "");
    std::string line;
    for (char c : run.output)
        if (c != '\n')
            line += c;
        else
        {
            files.push_back(line);
            line.clear();
        }
    return files;
}

class EditorSession : public EditorRun
{
protected:
    void TearDown() override
    {
        // A folder made read-only for a test is given back, so that it can be removed.
        chmod((folder.Path() + "/PATCH").c_str(), 0755);
        EditorRun::TearDown();
    }

    // Runs zem with arguments, as a user for whom file permissions hold: the administrator
    // (CI runs as root) is run without the capabilities that override them.
    ZemRun RunAsUser(const std::vector<std::string> &arguments, const std::string &shell, const std::string &script)
    {
        folder.Write("run.zs", script);
        std::remove((folder.Path() + "/sound.log").c_str());
        setenv("ZEM_SCRIPT", (folder.Path() + "/run.zs").c_str(), 1);
        ZemRun run;
        if (geteuid() == 0)
        {
            std::vector<std::string> wrapped = {"--bounding-set=-dac_override,-dac_read_search,-fowner",
                                                "--inh-caps=-all", "--", ZEM_BINARY};
            wrapped.insert(wrapped.end(), arguments.begin(), arguments.end());
            run = RunProgram("/usr/bin/setpriv", wrapped, shell);
        }
        else
            run = RunProgram(ZEM_BINARY, arguments, shell);
        unsetenv("ZEM_SCRIPT");
        return run;
    }
};
}  // namespace

// F2 on a level of a patch archive that cannot be moved to its backup: the save ends as
// every failed save does, with a notice naming the file and the system's reason, the
// level kept and still changed (Esc asks before leaving), the editor open, and nothing on
// disk changed.
TEST_F(EditorSession, AnArchiveThatCannotBeMovedEndsTheSaveWithANotice)
{
    struct Case
    {
        const char *what;
        bool readOnlyFolder;  // else a folder stands in the backup's place
        const char *reason;
    };
    const Case cases[] = {
        {"a folder without write permission", true, "Permission denied"},
        {"a folder in the backup's place", false, "Is a directory"},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(system(("rm -rf " + folder.Path() + "/PATCH && mkdir " + folder.Path() + "/PATCH").c_str()), 0);
        folder.Write("PATCH/E1M1.WAD", DemoLevelPatch());
        if (!c.readOnlyFolder)
        {
            ASSERT_EQ(system(("mkdir " + folder.Path() + "/PATCH/E1M1.BAK").c_str()), 0);
            folder.Write("PATCH/E1M1.BAK/keep", std::string("keep"));
        }
        std::vector<std::string> before = Listing(folder.Path() + "/PATCH");
        std::vector<uint8_t> archive = folder.Read("PATCH/E1M1.WAD");
        if (c.readOnlyFolder)
        {
            ASSERT_EQ(chmod((folder.Path() + "/PATCH").c_str(), 0555), 0);
        }

        ZemRun run = RunAsUser({"-pw", "PATCH/E1M1.WAD"}, "e 1 1\nq\n",
                               "key Ins\nwait 2\nkey F2\nkey Enter\nwait 2\nsnap notice.png\nkey Enter\nwait 2\n"
                               "key Esc\nwait 2\nsnap quit.png\nkey y\n");
        EXPECT_TRUE(EndedNormally(run));
        EXPECT_TRUE(NoticeInPng(Snap("notice.png"), "Error: could not write \"PATCH/E1M1.WAD\"",
                                std::string("Could not rename it to \"PATCH/E1M1.BAK\": ") + c.reason));
        EXPECT_TRUE(QuestionInPng(Snap("quit.png"), "You have unsaved changes.  Do you really want to quit?", ""))
            << "the level is still changed";
        chmod((folder.Path() + "/PATCH").c_str(), 0755);
        EXPECT_EQ(Listing(folder.Path() + "/PATCH"), before);
        EXPECT_EQ(folder.Read("PATCH/E1M1.WAD"), archive);
        EXPECT_EQ(folder.Exists("PATCH/E1M1.BAK/keep"), !c.readOnlyFolder);
        EXPECT_FALSE(folder.Exists("RESCUE00.WAD"));
    }
}

// A level archive without write permission is replaced only after a question: "no"
// leaves it and the editor open, "yes" saves, keeping it as the backup.
TEST_F(EditorSession, AReadOnlyArchiveIsReplacedOnlyAfterAQuestion)
{
    for (const char *answer : {"n", "y"})
    {
        SCOPED_TRACE(answer);
        ASSERT_EQ(system(("rm -rf " + folder.Path() + "/PATCH && mkdir " + folder.Path() + "/PATCH").c_str()), 0);
        folder.Write("PATCH/E1M1.WAD", DemoLevelPatch());
        ASSERT_EQ(chmod((folder.Path() + "/PATCH/E1M1.WAD").c_str(), 0444), 0);
        std::vector<uint8_t> archive = folder.Read("PATCH/E1M1.WAD");
        ZemRun run = RunAsUser({"-pw", "PATCH/E1M1.WAD"}, "e 1 1\nq\n",
                               "key Ins\nwait 2\nkey F2\nkey Enter\nwait 2\nsnap ask.png\nkey " + std::string(answer) +
                                   "\nwait 2\nkey Esc\nkey y\n");
        EXPECT_TRUE(EndedNormally(run));
        EXPECT_TRUE(QuestionInPng(Snap("ask.png"), "PATCH/E1M1.WAD is read-only. Replace it anyway?", ""));
        if (answer[0] == 'n')
        {
            EXPECT_EQ(folder.Read("PATCH/E1M1.WAD"), archive);
            EXPECT_FALSE(folder.Exists("PATCH/E1M1.BAK"));
        }
        else
        {
            EXPECT_EQ(folder.Read("PATCH/E1M1.BAK"), archive);
            SavedLevelArchive saved = Saved("PATCH/E1M1.WAD");
            ASSERT_TRUE(saved.exists);
            EXPECT_EQ(saved.records.things.size(), DemoLevelRecords("E1M1").things.size() + 1);
        }
    }
}

// A level with a wall that has no first SideDef (as deleting a Sector leaves one) is saved
// only after a question; "no" returns to the editor and writes nothing.
TEST_F(EditorSession, ALevelTheGameCannotLoadIsSavedOnlyAfterAQuestion)
{
    ArchiveLevel room = SquareRoom();
    room.lineDefs[2].sideDef1 = -1;
    room.things.push_back({64, 64, 0, 2, 7});  // players 1 and 2: the starts ask nothing more
    room.things.push_back({96, 64, 0, 3, 7});
    room.things.push_back({160, 64, 0, 4, 7});
    for (int i = 0; i < 4; i++)
        room.things.push_back({static_cast<int16_t>(32 + 32 * i), 200, 0, 11, 7});
    folder.Write("ROOM.WAD", BuildWadImage("PWAD", LevelLumps("E1M1", room)));
    std::vector<uint8_t> archive = folder.Read("ROOM.WAD");
    const std::string line1 = "LineDef #2 has no first SideDef.";
    const std::string line2 = "The game cannot load this level. Save it anyway?";

    ZemRun run = RunAsUser({"-pw", "ROOM.WAD"}, "e 1 1\nq\n", "key F2\nwait 2\nsnap ask.png\nkey n\nwait 2\nkey Esc\n");
    EXPECT_TRUE(EndedNormally(run));
    EXPECT_TRUE(QuestionInPng(Snap("ask.png"), line1, line2));
    EXPECT_EQ(folder.Read("ROOM.WAD"), archive);
    EXPECT_FALSE(folder.Exists("ROOM.BAK"));

    // "yes" goes on to the file box: the level is saved as it is.
    run = RunAsUser({"-pw", "ROOM.WAD"}, "e 1 1\nq\n", "key F2\nkey y\nkey Enter\nwait 2\nkey Esc\n");
    EXPECT_TRUE(EndedNormally(run));
    EXPECT_EQ(folder.Read("ROOM.BAK"), archive);
    SavedLevelArchive saved = Saved("ROOM.WAD");
    ASSERT_TRUE(saved.exists);
    ASSERT_EQ(saved.records.lineDefs.size(), 4u);
    EXPECT_EQ(saved.records.lineDefs[2].sideDef1, -1);

    // In expert mode nothing is asked.
    ASSERT_EQ(remove((folder.Path() + "/ROOM.WAD").c_str()), 0);
    ASSERT_EQ(rename((folder.Path() + "/ROOM.BAK").c_str(), (folder.Path() + "/ROOM.WAD").c_str()), 0);
    run = RunAsUser({"-e", "-pw", "ROOM.WAD"}, "e 1 1\nq\n", "key F2\nkey Enter\nwait 2\nkey Esc\n");
    EXPECT_TRUE(EndedNormally(run));
    EXPECT_EQ(folder.Read("ROOM.BAK"), archive);
}

namespace
{
// Autosave after one minute; the rest as every editor test has it.
const std::string AutosaveOptions = "reminder1 = no\nzoom = 1\nautosave = 1\n";
// Quitting with a save on a new level: no player 1 start (saved all the same), the
// proposed file E1M1.WAD, and the rebuild.
const std::string SaveNewLevel = "key Q\nkey y\nkey Enter\nkey y\n";

Thing NewThing(int16_t x, int16_t y)
{
    return {x, y, 0, 3004, 7};
}
}  // namespace

// A new level with a Thing is autosaved once the clock has run a minute on, and the file
// stays when the editor is left without saving. Editing the level again offers it; "yes"
// loads it, and the save with Q writes it and removes the autosave.
TEST_F(EditorSession, AnAutosaveIsWrittenOfferedAndRemovedBySaving)
{
    folder.Write("ZEM.INI", AutosaveOptions);
    ZemRun run = Run("c 1 1\nq\n", At(0, 0) + "key Ins\nwait 2\nclock 59\nwait 2\nclock 1\nwait 2\n"
                                             "key Esc\nkey y\n");
    ASSERT_TRUE(EndedNormally(run));
    SavedLevelArchive autosaved = Saved("E1M1.AS$");
    ASSERT_TRUE(autosaved.exists);
    EXPECT_EQ(autosaved.marker, "E1M1");
    EXPECT_EQ(autosaved.faults, std::vector<std::string>{});
    EXPECT_EQ(autosaved.records.things, std::vector<Thing>{NewThing(0, 0)});
    EXPECT_FALSE(folder.Exists("E1M1.WAD"));

    // The main archive is older than the autosave.
    struct timespec old[2] = {{1000000, 0}, {1000000, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, (folder.Path() + "/VARN.WAD").c_str(), old, 0), 0);
    run = Run("e 1 1\nq\n", "wait 2\nsnap offer.png\nkey y\nwait 2\n" + SaveNewLevel);
    ASSERT_TRUE(EndedNormally(run));
    EXPECT_TRUE(QuestionInPng(Snap("offer.png"), "The autosave \"E1M1.AS$\" is newer than \"VARN.WAD\".",
                              "Do you want to load the autosaved level instead?"));
    SavedLevelArchive saved = Saved("E1M1.WAD");
    ASSERT_TRUE(saved.exists);
    EXPECT_EQ(saved.faults, std::vector<std::string>{});
    EXPECT_EQ(saved.records.things, std::vector<Thing>{NewThing(0, 0)});
    EXPECT_FALSE(folder.Exists("E1M1.AS$"));

    // The saved archive is newer than any autosave: the next edit asks nothing (a question
    // would find the script at its end).
    EXPECT_TRUE(EndedNormally(Run("e 1 1\nq\n", "key Esc\n")));
}

// An autosave that cannot be written (a folder of its name) gives one notice in a run of
// the editor, and the editor goes on.
TEST_F(EditorSession, AnAutosaveThatCannotBeWrittenGivesOneNotice)
{
    folder.Write("ZEM.INI", AutosaveOptions);
    ASSERT_EQ(system(("mkdir '" + folder.Path() + "/E1M1.AS$'").c_str()), 0);
    folder.Write("E1M1.AS$/keep", std::string("keep"));
    ZemRun run = Run("c 1 1\nq\n", At(0, 0) + "key Ins\nwait 2\nclock 60\nwait 2\nsnap first.png\nkey Enter\n" +
                                        At(40, 0) + "key Ins\nwait 2\nclock 60\nwait 2\nsnap second.png\n" +
                                        SaveNewLevel);
    ASSERT_TRUE(EndedNormally(run));
    const std::string line1 = "Could not autosave the level into \"E1M1.AS$\":";
    const std::string line2 = "a file of that name is not an autosave of E1M1. Save it yourself (F2).";
    EXPECT_TRUE(NoticeInPng(Snap("first.png"), line1, line2));
    EXPECT_FALSE(NoticeInPng(Snap("second.png"), line1, line2));
    EXPECT_EQ(folder.Read("E1M1.AS$/keep"), (std::vector<uint8_t>{'k', 'e', 'e', 'p'}));
    SavedLevelArchive saved = Saved("E1M1.WAD");
    ASSERT_TRUE(saved.exists);
    EXPECT_EQ(saved.records.things, (std::vector<Thing>{NewThing(0, 0), NewThing(40, 0)}));
}
