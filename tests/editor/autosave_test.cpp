// Autosave: a changed level written to E1M1.AS$ after the configured minutes on the
// platform clock, never over a user's file, offered when the level is edited again, and
// removed by a save; a failure tells the user once.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "editor/autosave.h"
#include "editor/editor.h"
#include "editor/undo.h"
#include "level/bsp_validator.h"
#include "level/level.h"
#include "level/level_archive.h"
#include "level/load.h"
#include "level/memory_level.h"
#include "objects/level_fixture.h"
#include "platform/device.h"
#include "startup/errors.h"
#include "startup/options.h"
#include "support/bytes.h"
#include "support/write_faults.h"
#include "ui/dialogs_support.h"
#include "ui/graphics.h"
#include "wad/wad.h"

namespace
{
constexpr int64_t Minute = 60 * 1000;

class AutosaveTest : public LevelArchiveTest
{
protected:
    void SetUp() override
    {
        LevelArchiveTest::SetUp();
        ResetOptions();
        screen = std::make_unique<DialogScreen>();
        OpenMainArchive(MemoryLevelLumps("E1M1", TwoRooms()));
        Load();
        loop.episode = 1;
        loop.mission = 1;
    }
    void TearDown() override
    {
        FinishAutosave();
        FreeUndoHistory();
        screen.reset();
        ResetOptions();
        LevelArchiveTest::TearDown();
    }

    // The level as the archive holds it, at the start of the loop.
    static void Load()
    {
        testing::internal::CaptureStdout();
        LoadLevel(1, 1);
        testing::internal::GetCapturedStdout();
        LevelChanged = 0;
        GeometryChanged = 0;
        StartUndoHistory();
    }

    // The loop's start (the question an autosave may bring answered by the script), and a
    // first pass with the level as it is.
    void Start(const std::string &script = "")
    {
        RunScripted(script, [this] { StartAutosave(&loop); });
        Between();
    }

    // Time passes on the clock, then the loop is between two passes.
    void Between(int64_t milliseconds = 0)
    {
        AdvancePlatformClock(milliseconds);
        RunScripted(script_, [this] { AutosaveBetweenPasses(&loop); });
    }

    // A change, as a command makes one.
    static void MoveFirstThing(int16_t x)
    {
        Things[0].x = x;
        LevelChanged = 1;
    }

    static int16_t AutosavedThingX()
    {
        return Int16At(ReadWrittenWad("E1M1.AS$").Data("THINGS"), 0);
    }

    std::unique_ptr<DialogScreen> screen;
    EditorLoop loop{};
    std::string script_;  // the keys that the notices of a pass take
};
}  // namespace

TEST_F(AutosaveTest, TheFileLiesBesideTheFileTheLevelIsSavedTo)
{
    struct Case
    {
        const char *holder;  // the archive that holds E1M1
        const char *autosave;
    };
    const Case cases[] = {
        {"MAIN.WAD", "E1M1.AS$"},  // the main archive: saved as E1M1.WAD in the current folder
        {"MYLEVEL.WAD", "E1M1.AS$"},
        {"MAPS/MYLEVEL.WAD", "MAPS/E1M1.AS$"},
        {"..\\MAPS\\MYLEVEL.WAD", "..\\MAPS\\E1M1.AS$"},
    };
    const char *mainWad = MainWad;
    MainWad = "MAIN.WAD";
    for (const Case &c : cases)
    {
        WadFile holder{};
        holder.fileName = c.holder;
        MasterDirEntry marker{};
        marker.wadFile = &holder;
        memcpy(marker.dir.name, "E1M1", 4);
        MasterDirEntry *master = MasterDir;
        MasterDir = &marker;
        EXPECT_EQ(AutosaveFileName(1, 1), c.autosave) << c.holder;
        MasterDir = master;
    }
    MainWad = mainWad;
}

// The autosave comes once the level has had unsaved changes for the configured minutes,
// holds the level as it stands with its BSP data built, and leaves the editor's level and
// flags alone. An unchanged level, and a level as it was last autosaved, are not written.
TEST_F(AutosaveTest, AChangedLevelIsWrittenAfterTheConfiguredMinutes)
{
    AutosaveMinutes = 2;
    LevelRecords archive = CopyOfLevel();
    Start();
    Between(10 * Minute);
    EXPECT_FALSE(folder.Exists("E1M1.AS$")) << "an unchanged level";

    MoveFirstThing(40);
    LevelRecords changed = CopyOfLevel();
    Between(2 * Minute - 1);
    EXPECT_FALSE(folder.Exists("E1M1.AS$"));
    Between(1);
    ASSERT_TRUE(folder.Exists("E1M1.AS$"));
    WrittenWad wad = ReadWrittenWad("E1M1.AS$");
    EXPECT_EQ(wad.kind, "PWAD");
    ASSERT_EQ(wad.entries.size(), 11u);
    EXPECT_EQ(wad.entries[0].name, "E1M1");
    EXPECT_EQ(ValidateWrittenLevel(wad), std::vector<std::string>{});
    EXPECT_EQ(AutosavedThingX(), 40);
    EXPECT_EQ(FirstDifference(changed, CopyOfLevel()), "");
    EXPECT_EQ(LevelChanged, 1);
    EXPECT_EQ(GeometryChanged, 0);
    EXPECT_EQ(BeepsHeard(), 0);

    // Nothing changed since: the file is not written again.
    ASSERT_EQ(remove("E1M1.AS$"), 0);
    Between(2 * Minute);
    EXPECT_FALSE(folder.Exists("E1M1.AS$"));
    MoveFirstThing(80);
    Between(2 * Minute);
    ASSERT_TRUE(folder.Exists("E1M1.AS$"));
    EXPECT_EQ(AutosavedThingX(), 80);

    // The archive the editor reads from is untouched by the copy that wrote the file: the
    // level loads from it as before.
    FreeLevel();
    Load();
    EXPECT_EQ(FirstDifference(archive, CopyOfLevel()), "");
}

TEST_F(AutosaveTest, NothingIsWrittenWithAutosaveOff)
{
    for (int16_t minutes : {0, -5})
    {
        AutosaveMinutes = minutes;
        Start();
        MoveFirstThing(40);
        Between(1000 * Minute);
        EXPECT_FALSE(folder.Exists("E1M1.AS$")) << minutes;
    }
}

// A file of the autosave's name that is not an autosave of the level is the user's: it is
// never written over. The user is told once; the later failures go to the log only.
TEST_F(AutosaveTest, AUsersFileIsNeverWrittenOverAndTheFailureIsToldOnce)
{
    struct Case
    {
        const char *what;
        std::vector<uint8_t> file;
    };
    const Case cases[] = {
        {"not an archive", {'m', 'i', 'n', 'e'}},
        {"a level archive of another level", BuildWadImage("PWAD", MemoryLevelLumps("E1M2", TwoRooms()))},
        {"an archive of other entries", BuildWadImage("PWAD", {{"E1M1", {}}, {"THINGS", {}}})},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        folder.Write("E1M1.AS$", c.file);
        Start();
        MoveFirstThing(40);
        script_ = "key Enter";
        Between(5 * Minute);
        EXPECT_TRUE(NoticeShown("Could not autosave the level into \"E1M1.AS$\":",
                                "a file of that name is not an autosave of E1M1. Save it yourself (F2)."));
        EXPECT_EQ(folder.Read("E1M1.AS$"), c.file);
        EXPECT_EQ(loop.RedrawNeeded, 1);

        FillScreen(BLACK);
        MoveFirstThing(80);
        script_ = "";
        Between(5 * Minute);
        EXPECT_FALSE(NoticeShown("Could not autosave the level into \"E1M1.AS$\":",
                                 "a file of that name is not an autosave of E1M1. Save it yourself (F2)."));
        EXPECT_EQ(folder.Read("E1M1.AS$"), c.file);
        FinishAutosave();
    }
}

// A disk that fills up while the autosave is written: the notice with the system's reason,
// no part of the file left, and the editor's level as it was.
TEST_F(AutosaveTest, AFileThatCannotBeWrittenGivesOneNotice)
{
    Start();
    MoveFirstThing(40);
    LevelRecords changed = CopyOfLevel();
    {
        WriteFault fault("E1M1.AS$", 100, false);
        script_ = "key Enter";
        Between(5 * Minute);
    }
    EXPECT_TRUE(NoticeShown("Could not autosave the level into \"E1M1.AS$\":",
                            "No space left on device. Save it yourself (F2)."));
    EXPECT_FALSE(folder.Exists("E1M1.AS$"));
    EXPECT_EQ(FirstDifference(changed, CopyOfLevel()), "");
    EXPECT_EQ(LevelChanged, 1);

    // The next time round the disk has room again.
    script_ = "";
    Between(5 * Minute);
    ASSERT_TRUE(folder.Exists("E1M1.AS$"));
    EXPECT_EQ(AutosavedThingX(), 40);
}

// A save removes the autosave of the level; a user's file of that name stays.
TEST_F(AutosaveTest, ASaveRemovesTheAutosave)
{
    Start();
    MoveFirstThing(40);
    Between(5 * Minute);
    ASSERT_TRUE(folder.Exists("E1M1.AS$"));
    RemoveAutosave(&loop);
    EXPECT_FALSE(folder.Exists("E1M1.AS$"));

    folder.Write("E1M1.AS$", std::string("mine"));
    RemoveAutosave(&loop);
    EXPECT_EQ(folder.Read("E1M1.AS$"), (std::vector<uint8_t>{'m', 'i', 'n', 'e'}));
}

// Editing a level whose autosave is newer than its archive asks first. "yes" loads the
// autosaved level as a change that undo takes back to the archive's level; "no" keeps the
// archive's level. An older autosave is not offered.
TEST_F(AutosaveTest, ANewerAutosaveIsOfferedWhenTheLevelIsEditedAgain)
{
    Start();
    MoveFirstThing(40);
    Vertexes[0].x = -16;
    Between(5 * Minute);
    LevelRecords autosaved = CopyOfLevel();
    ASSERT_TRUE(folder.Exists("E1M1.AS$"));
    FinishAutosave();
    FreeUndoHistory();

    // The archive was written a minute before the autosave.
    struct stat autosave;
    ASSERT_EQ(stat("E1M1.AS$", &autosave), 0);
    auto setArchiveTime = [&](long secondsAfterAutosave) {
        struct timespec times[2] = {autosave.st_mtim, autosave.st_mtim};
        times[0].tv_sec += secondsAfterAutosave;
        times[1].tv_sec += secondsAfterAutosave;
        ASSERT_EQ(utimensat(AT_FDCWD, "MAIN.WAD", times, 0), 0);
    };
    setArchiveTime(-60);
    const std::string line1 = "The autosave \"E1M1.AS$\" is newer than \"MAIN.WAD\".";
    const std::string line2 = "Do you want to load the autosaved level instead?";

    FreeLevel();
    Load();
    LevelRecords archive = CopyOfLevel();
    Start("key n");
    EXPECT_TRUE(QuestionShown(line1, line2));
    EXPECT_EQ(FirstDifference(archive, CopyOfLevel()), "");
    EXPECT_EQ(LevelChanged, 0);
    FreeUndoHistory();

    FreeLevel();
    Load();
    Start("key y");
    EXPECT_EQ(FirstDifference(autosaved, CopyOfLevel()), "");
    EXPECT_EQ(LevelChanged, 1);
    EXPECT_EQ(GeometryChanged, 1) << "the next save builds the BSP data";
    EXPECT_EQ(loop.RedrawNeeded, 1);
    ASSERT_EQ(UndoLevelChange(), 1);
    EXPECT_EQ(FirstDifference(archive, CopyOfLevel()), "");
    EXPECT_EQ(LevelChanged, 0);
    FreeUndoHistory();

    // An archive written after the autosave: no question (the empty script would fail).
    setArchiveTime(60);
    FreeLevel();
    Load();
    Start();
    EXPECT_EQ(FirstDifference(archive, CopyOfLevel()), "");
}

// An autosave whose records refer past their arrays is not loaded: a notice, and the
// archive's level stays, unchanged.
TEST_F(AutosaveTest, ADamagedAutosaveIsNotLoaded)
{
    ArchiveLevel damaged = SquareRoom();
    damaged.lineDefs[2].end = 9;
    folder.Write("E1M1.AS$", BuildWadImage("PWAD", LevelLumps("E1M1", damaged)));
    struct timespec old[2] = {{1000000, 0}, {1000000, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, "MAIN.WAD", old, 0), 0);
    LevelRecords archive = CopyOfLevel();
    Start("key y\nkey Enter");
    EXPECT_TRUE(NoticeShown("The autosave \"E1M1.AS$\" cannot be loaded:",
                            "LineDef #2 refers to an object it does not hold."));
    EXPECT_EQ(FirstDifference(archive, CopyOfLevel()), "");
    EXPECT_EQ(LevelChanged, 0);
}
