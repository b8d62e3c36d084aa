// File > Print: the printout's size and layout (the level's bounds on the margin, LineDefs
// dark where the map view draws them, paper elsewhere), the PNG written from it, and the
// writes that are refused or fail, which leave no partial file behind.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "editor/map_screen.h"
#include "editor/print.h"
#include "level/level.h"
#include "support/png_read.h"
#include "support/scratch.h"
#include "support/write_faults.h"
#include "ui/graphics.h"

namespace
{
class PrintTest : public MapScreenTest
{
protected:
    ScratchFolder folder;

    // A room 1024 wide and 512 high with its south-west corner at (0, 0), and a Thing.
    void SetUp() override
    {
        MapScreenTest::SetUp();
        AddRoom(0, 0, 1024, 512, AddSector());
        AddThing(512, 256);
    }

    static uint8_t Pixel(const Printout &p, int x, int y)
    {
        return p.indices[static_cast<size_t>(y) * p.width + x];
    }
};
}  // namespace

// At 1024 pixels the margin is 32 and 960 pixels hold 1024 map units: the corners of the
// level lie on the margin, the walls are black, the floor is paper.
TEST_F(PrintTest, TheLevelFillsThePictureInsideTheMargin)
{
    Printout p;
    ASSERT_TRUE(DrawPrintout(ObjThings, 1024, "E1M1", &p));
    EXPECT_EQ(p.width, 1024);
    EXPECT_EQ(p.margin, 32);
    EXPECT_DOUBLE_EQ(p.scale, 960.0 / 1024);
    EXPECT_EQ(p.height, 480 + 2 * 32 + 1);
    struct Point
    {
        const char *what;
        int x, y;
        uint8_t index;
    } points[] = {
        {"north-west corner", 32, 32, InkIndex},
        {"south-east corner", 992, 512, InkIndex},
        {"middle of the south wall", 512, 512, InkIndex},
        {"middle of the west wall", 32, 272, InkIndex},
        {"inside the room", 300, 150, PaperIndex},
        {"in the margin", 10, 10, PaperIndex},
        {"beyond the east wall", 1000, 272, PaperIndex},
    };
    for (const Point &point : points)
        EXPECT_EQ(Pixel(p, point.x, point.y), point.index) << point.what;
    // The legend in the lower left corner names the level.
    bool inked = false;
    for (int y = p.height - p.margin; y < p.height; y++)
        for (int x = p.margin; x < p.margin + 32; x++)
            inked = inked || Pixel(p, x, y) == InkIndex;
    EXPECT_TRUE(inked);
}

// The inks follow the mode as the view's colours do: a LineDef with a type is green in
// LineDefs mode and black (impassable) in Things mode.
TEST_F(PrintTest, LinesTakeTheColoursOfTheMode)
{
    LineDefs[3].type = 1;  // the south wall
    Printout things, lineDefs;
    ASSERT_TRUE(DrawPrintout(ObjThings, 1024, "E1M1", &things));
    ASSERT_TRUE(DrawPrintout(ObjLineDefs, 1024, "E1M1", &lineDefs));
    EXPECT_EQ(Pixel(things, 512, 512), InkIndex);
    uint8_t green = Pixel(lineDefs, 512, 512);
    EXPECT_NE(green, InkIndex);
    EXPECT_NE(green, PaperIndex);
    EXPECT_LT(PrintPalette[green][1], 0x90) << "a dark green";
    EXPECT_GT(PrintPalette[green][1], PrintPalette[green][0]);
    EXPECT_EQ(Pixel(lineDefs, 32, 272), InkIndex);
}

// A level taller than it is wide keeps its width and is centred across; the height stays
// within the limit.
TEST_F(PrintTest, ATallLevelIsCentredAcross)
{
    EmptyLevel();
    AddRoom(0, 0, 64, 30000, AddSector());
    Printout p;
    ASSERT_TRUE(DrawPrintout(ObjThings, 8192, "E1M1", &p));
    EXPECT_EQ(p.width, 8192);
    EXPECT_LE(p.height, MaxPrintWidth);
    EXPECT_EQ(Pixel(p, p.width / 2, p.margin), InkIndex) << "the north wall in the middle";
}

TEST_F(PrintTest, TheWrittenPngIsThePrintout)
{
    std::string reason;
    ASSERT_TRUE(WritePrintout("E1M1.PNG", ObjThings, 512, "E1M1", &reason)) << reason;
    Printout p;
    ASSERT_TRUE(DrawPrintout(ObjThings, 512, "E1M1", &p));
    DecodedPng png = DecodePng(folder.Read("E1M1.PNG"));
    EXPECT_TRUE(png.crcsGood);
    EXPECT_EQ(png.width, 512u);
    EXPECT_EQ(png.height, static_cast<uint32_t>(p.height));
    EXPECT_TRUE(png.indices == p.indices);
    ASSERT_GE(png.palette.size(), 6u);
    EXPECT_EQ(std::vector<uint8_t>(png.palette.begin(), png.palette.begin() + 6),
              (std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0, 0, 0}));
    EXPECT_FALSE(folder.Exists("E1M1.PNG~"));
}

// A write that fails part way, or whose close fails, leaves neither the picture nor its
// temporary file, and a picture that was there before stays as it was.
TEST_F(PrintTest, AFailedWriteLeavesNoPartialFile)
{
    for (bool failClose : {false, true})
    {
        SCOPED_TRACE(failClose ? "the close fails" : "a write fails");
        std::string reason;
        {
            WriteFault fault("NEW.PNG~", failClose ? -1 : 100, failClose);
            EXPECT_FALSE(WritePrintout("NEW.PNG", ObjThings, 512, "E1M1", &reason));
        }
        EXPECT_FALSE(reason.empty());
        EXPECT_FALSE(folder.Exists("NEW.PNG"));
        EXPECT_FALSE(folder.Exists("NEW.PNG~"));

        folder.Write("OLD.PNG", "an older picture");
        WriteFault fault("OLD.PNG~", failClose ? -1 : 100, failClose);
        EXPECT_FALSE(WritePrintout("OLD.PNG", ObjThings, 512, "E1M1", &reason));
        EXPECT_EQ(folder.Read("OLD.PNG"), std::vector<uint8_t>({'a', 'n', ' ', 'o', 'l', 'd', 'e', 'r', ' ', 'p', 'i',
                                                                 'c', 't', 'u', 'r', 'e'}));
        EXPECT_FALSE(folder.Exists("OLD.PNG~"));
    }
}

// Through the menu's boxes: the name proposed after the level, the width, and a question
// before an existing file is replaced; "no" keeps it.
TEST_F(PrintTest, AnExistingFileIsReplacedOnlyAfterAQuestion)
{
    folder.Write("E1M1.PNG", "kept");
    RunScripted("key Enter\ntext 256\nkey Enter\nkey n", [] { PrintLevel(ObjThings); });
    EXPECT_TRUE(QuestionShown("The file \"E1M1.PNG\" exists.  Replace it?"));
    EXPECT_EQ(folder.Read("E1M1.PNG"), std::vector<uint8_t>({'k', 'e', 'p', 't'}));

    RunScripted("key Enter\ntext 256\nkey Enter\nkey y\nkey Enter", [] { PrintLevel(ObjThings); });
    EXPECT_TRUE(NoticeShown("The level was printed into \"E1M1.PNG\"."));
    EXPECT_EQ(DecodePng(folder.Read("E1M1.PNG")).width, 256u);
    EXPECT_EQ(BeepsHeard(), 0);
}

TEST_F(PrintTest, FailuresAndAnEmptyLevelGiveANotice)
{
    ASSERT_EQ(mkdir((folder.Path() + "/DIR.PNG").c_str(), 0755), 0);
    RunScripted("text DIR.PNG\nkey Enter\nkey Enter\nkey y\nkey Enter", [] { PrintLevel(ObjThings); });
    EXPECT_TRUE(NoticeShown("Error: could not write \"DIR.PNG\"", "Is a directory"));
    EXPECT_EQ(BeepsHeard(), 1);

    EmptyLevel();
    RunScripted("key Enter", [] { PrintLevel(ObjThings); });
    EXPECT_TRUE(NoticeShown("The level is empty: there is nothing to print."));
    EXPECT_FALSE(folder.Exists("E1M1.PNG"));
}
