// File names as users type them: either separator, and existing files found whatever the
// case of their names.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "platform/files.h"
#include "support/scratch.h"

// Each case pairs a name as typed with the name FindExistingFile should return. Parts that exist
// on disk take the case found there, backslashes become slashes, and parts that do not exist keep
// the case given. For example "SUB/NEW.WAD" gives "Sub/NEW.WAD" because only the folder exists.
TEST(FileNames, ExistingFilesAreFoundWhateverTheCase)
{
    ScratchFolder folder;
    // Sub is made relative to the current directory and then filled through folder.Write, so the
    // relative names in the cases rely on the scratch folder being the current directory.
    ASSERT_EQ(mkdir("Sub", 0755), 0);
    folder.Write("plain.txt", std::string("p"));
    folder.Write("Sub/Varn.wad", std::string("v"));
    struct Case
    {
        std::string given, found;
    };
    // A leading "./" is kept as typed, a name with no existing part only has its separator
    // changed, and an absolute path is matched part by part too.
    const Case cases[] = {
        {"plain.txt", "plain.txt"},       {"PLAIN.TXT", "plain.txt"},         {"./Plain.Txt", "./plain.txt"},
        {"SUB\\VARN.WAD", "Sub/Varn.wad"}, {"sub/varn.wad", "Sub/Varn.wad"},  {"Sub/Varn.wad", "Sub/Varn.wad"},
        {"SUB/NEW.WAD", "Sub/NEW.WAD"},   {"NONE\\X.WAD", "NONE/X.WAD"},      {"new.txt", "new.txt"},
        {folder.Path() + "/SUB/VARN.WAD", folder.Path() + "/Sub/Varn.wad"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FindExistingFile(c.given.c_str()), c.found) << c.given;
}

TEST(FileNames, OpeningAndReplacingUseTheExistingName)
{
    ScratchFolder folder;
    folder.Write("OUT.TXT", std::string("old text"));
    // The lower-case name opens OUT.TXT; the size 8 is the length of "old text".
    FILE *in = OpenExistingFile("out.txt", "rb");
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(FileSizeOf(in), 8);
    fclose(in);

    // Replacing an existing file writes to it under its own case, so no second file named out.txt
    // appears next to it.
    FILE *out = CreateFile("out.txt", "wb");
    ASSERT_NE(out, nullptr);
    fputs("new", out);
    fclose(out);
    EXPECT_FALSE(folder.Exists("out.txt"));
    std::vector<uint8_t> text = folder.Read("OUT.TXT");
    EXPECT_EQ(std::string(text.begin(), text.end()), "new");

    out = CreateFile("Fresh.Txt", "wb");  // a new file keeps the name as given
    ASSERT_NE(out, nullptr);
    fclose(out);
    EXPECT_TRUE(folder.Exists("Fresh.Txt"));
}

// A folder whose name matches must not be returned, whatever the case of the name or the open
// mode.
TEST(FileNames, AFolderIsNotOpenedAsAnExistingFile)
{
    ScratchFolder folder;
    ASSERT_EQ(mkdir("ZEM.INI", 0755), 0);
    EXPECT_EQ(OpenExistingFile("zem.ini", "rb"), nullptr);
    EXPECT_EQ(OpenExistingFile("ZEM.INI", "r"), nullptr);
}
