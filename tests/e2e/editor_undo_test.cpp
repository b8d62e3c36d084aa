// Undo and redo around saves, end to end through the real zem on the demo's E1M1: undoing
// past a save marks the level changed again, so that Q saves it; redoing up to the saved
// state marks it unchanged, so that Esc leaves without asking.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "e2e/editor_run.h"

namespace
{
const std::string DemoLevel = "e 1 1\nq\n";
// A Thing inserted at the pointer in Things mode.
const std::string InsertThing = "mouse 100 100\nwait 2\nkey Ins\nwait 2\n";
}  // namespace

// A Thing inserted, the level saved as E1M2 with F3, the insertion undone: Q saves E1M2
// again without the Thing, the file with it kept as the backup, and E1M1 is never written.
TEST_F(EditorRun, UndoPastSaveAsMarksTheLevelChanged)
{
    ZemRun run = Run(DemoLevel, InsertThing + "key F3\ntext E1M2\nkey Enter\nwait 2\nkey Enter\nwait 2\n"
                                              "key Ctrl+Z\nwait 2\nkey q\nwait 2\nkey Enter\nwait 2\n");
    ASSERT_TRUE(EndedNormally(run));
    LevelRecords demo = DemoLevelRecords("E1M1");
    SavedLevelArchive saved = Saved("E1M2.WAD"), backup = Saved("E1M2.BAK");
    ASSERT_TRUE(saved.exists);
    ASSERT_TRUE(backup.exists);
    EXPECT_EQ(saved.records.things, demo.things) << "the insertion undone";
    EXPECT_EQ(saved.records.lineDefs, demo.lineDefs);
    EXPECT_EQ(saved.faults, std::vector<std::string>{});
    ASSERT_EQ(backup.records.things.size(), demo.things.size() + 1) << "Save As wrote the level with the Thing";
    EXPECT_FALSE(folder.Exists("E1M1.WAD"));
}

// After Save As, undo and redo give the level before and after the insertion: the
// insertion undone is saved with F2 (the Save As file with the Thing kept as E1M2.BAK);
// redone, the level differs from that save again, so Q saves it, and E1M2.BAK is now the
// file without the Thing.
TEST_F(EditorRun, UndoAndRedoAfterSaveAsGiveTheLevelBeforeAndAfter)
{
    ZemRun run = Run(DemoLevel, InsertThing + "key F3\ntext E1M2\nkey Enter\nwait 2\nkey Enter\nwait 2\n"
                                              "key Ctrl+Z\nwait 2\nkey F2\nwait 2\nkey Enter\nwait 2\n"
                                              "key Ctrl+Y\nwait 2\nkey q\nwait 2\nkey Enter\nwait 2\n");
    ASSERT_TRUE(EndedNormally(run));
    LevelRecords demo = DemoLevelRecords("E1M1");
    SavedLevelArchive saved = Saved("E1M2.WAD"), backup = Saved("E1M2.BAK");
    ASSERT_TRUE(saved.exists);
    ASSERT_TRUE(backup.exists);
    EXPECT_EQ(backup.records.things, demo.things) << "undone";
    ASSERT_EQ(saved.records.things.size(), demo.things.size() + 1) << "redone";
    EXPECT_TRUE(std::equal(demo.things.begin(), demo.things.end(), saved.records.things.begin()));
    EXPECT_EQ(saved.records.lineDefs, demo.lineDefs);
}

// A Thing inserted and saved with F2, undone and redone: the level is the saved one again
// and Esc leaves at once. Had it asked about unsaved changes, the script would end with the
// question open, which stops ZEM with an error.
TEST_F(EditorRun, RedoUpToTheSavedStateMarksTheLevelUnchanged)
{
    ZemRun run = Run(DemoLevel, InsertThing + "key F2\nwait 2\nkey Enter\nwait 2\n"
                                              "key Ctrl+Z\nwait 2\nkey Ctrl+Y\nwait 2\nkey Esc\nwait 2\n");
    ASSERT_TRUE(EndedNormally(run));
    SavedLevelArchive saved = Saved("E1M1.WAD");
    ASSERT_TRUE(saved.exists);
    EXPECT_EQ(saved.records.things.size(), DemoLevelRecords("E1M1").things.size() + 1);
    EXPECT_EQ(Sounds("beep"), 0);
}
