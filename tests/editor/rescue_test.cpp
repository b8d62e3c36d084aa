// A fatal error while the editor holds a changed level: the level is written to a rescue
// archive of its own, with every lump built, before ZEM ends.
#include <gtest/gtest.h>

#include <string>

#include "editor/rescue.h"
#include "level/bsp_validator.h"
#include "level/level.h"
#include "level/level_archive.h"
#include "level/load.h"
#include "level/memory_level.h"
#include "support/bytes.h"
#include "support/write_faults.h"

namespace
{
// Loads a two-room level E1M1 from an in-memory archive, then forces fatal errors to see whether a
// rescue archive is written.
class RescueTest : public LevelArchiveTest
{
protected:
    void SetUp() override
    {
        LevelArchiveTest::SetUp();
        MemoryLevel rooms = TwoRooms();
        std::vector<Lump> lumps = MemoryLevelLumps("E1M1", rooms);
        OpenMainArchive(lumps);
        // Output printed while the level loads is captured and thrown away, so only EndFatally's
        // capture is checked.
        testing::internal::CaptureStdout();
        LoadLevel(1, 1);
        testing::internal::GetCapturedStdout();
    }
    void TearDown() override
    {
        // Disarms the rescue, so that no fatal error raised after this test writes a rescue
        // archive.
        ArmLevelRescue(false);
        LevelArchiveTest::TearDown();
    }

    // What ZEM prints when a fatal error ends it, and the error's message.
    struct Ending
    {
        std::string output, message;
    };
    // Here FatalError throws FatalExit, and this catch turns it into a returned value together
    // with everything printed on stdout.
    static Ending EndFatally()
    {
        Ending ending;
        testing::internal::CaptureStdout();
        try
        {
            FatalError("something went wrong");
        }
        catch (const FatalExit &exit)
        {
            ending.message = exit.message;
        }
        ending.output = testing::internal::GetCapturedStdout();
        return ending;
    }
};
}  // namespace

TEST_F(RescueTest, ChangedLevelIsWrittenWholeUnderAFreeName)
{
    const std::string usersFile = "a user's file";
    // The lower-case file still counts as taking RESCUE00, so the rescue moves on to RESCUE01 and
    // leaves the user's file unchanged.
    folder.Write("rescue00.wad", usersFile);
    Things[0].x = 77;
    LevelChanged = 1;
    ArmLevelRescue(true);
    Ending ending = EndFatally();
    EXPECT_EQ(ending.message, "something went wrong");
    EXPECT_NE(ending.output.find("Program Error: *** something went wrong ***\n"
                                 "The changed level E1M1 was rescued into \"RESCUE01.WAD\".\n"),
              std::string::npos)
        << ending.output;
    EXPECT_EQ(folder.Read("rescue00.wad"), std::vector<uint8_t>(usersFile.begin(), usersFile.end()));
    WrittenWad rescued = ReadWrittenWad("RESCUE01.WAD");
    // Eleven entries: the E1M1 marker first, then the level's lumps.
    ASSERT_EQ(rescued.entries.size(), 11u);
    EXPECT_EQ(rescued.entries[0].name, "E1M1");
    // The first two bytes of THINGS hold the x of Thing 0, which was changed to 77.
    EXPECT_EQ(Int16At(rescued.Data("THINGS"), 0), 77);
    EXPECT_EQ(ValidateWrittenLevel(rescued), std::vector<std::string>{});
}

TEST_F(RescueTest, NothingIsWrittenForAnUnchangedLevelOrOutsideTheEditor)
{
    struct Case
    {
        bool armed;
        int16_t changed;
    };
    // Each case misses one condition: armed but unchanged, or changed but not armed.
    for (const Case &c : {Case{true, 0}, Case{false, 1}})
    {
        // SetUp runs again for each case, so the archives it opened before are closed first.
        CloseLevelArchives();
        SetUp();
        LevelChanged = c.changed;
        ArmLevelRescue(c.armed);
        Ending ending = EndFatally();
        EXPECT_EQ(ending.output.find("rescued"), std::string::npos) << ending.output;
        EXPECT_FALSE(folder.Exists("RESCUE00.WAD"));
    }
}

// A rescue that fails itself ends ZEM with its own error, as any fatal error does.
TEST_F(RescueTest, FailureWhileRescuingEndsAsBefore)
{
    LevelChanged = 1;
    ArmLevelRescue(true);
    // Writing RESCUE00.WAD fails after 20 bytes.
    WriteFault fault("RESCUE00.WAD", 20, false);
    Ending ending = EndFatally();
    // The message that ends the run is the rescue's own error, and both errors are printed.
    EXPECT_EQ(ending.message, "error writing to file");
    EXPECT_NE(ending.output.find("Program Error: *** something went wrong ***\n"), std::string::npos);
    EXPECT_NE(ending.output.find("Program Error: *** error writing to file ***\n"), std::string::npos);
}
