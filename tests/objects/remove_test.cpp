// Deleting objects: the cascades to what depends on them, the renumbering of every later
// record and of the list, and the change flags.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "objects/level_fixture.h"
#include "objects/objects.h"
#include "support/fatal.h"

namespace
{
// A level whose records carry their original numbers, so that a test can tell which
// records are left: Thing.type, Vertex.x / 16, LineDef.type, SideDef.xOffset and
// Sector.special. Ten vertices, four Sectors, eight SideDefs, seven LineDefs, eight Things:
//
//   LineDef  0: 0-1 sides 0/-    1: 1-2 sides 1/6    2: 5-6 sides 2/3    3: 9-7 sides 4/-
//            4: 4-8 no sides     5: 3-5 side 5 on both sides             6: 2-9 sides 7/-
//   SideDef -> Sector:  0->0  1->1  2->1  3->2  4->2  5->3  6->0  7->3
class NumberedLevel : public LevelTest
{
protected:
    void SetUp() override
    {
        // Test bodies call SetUp again to start over, so every number in the map above comes from
        // this exact sequence of Adds.
        LevelTest::SetUp();
        for (int16_t i = 0; i < 8; i++)
            AddThing(i, i, i);
        // Vertex i lies at (16i, 8i), so that Describe can recover i from x / 16.
        for (int16_t i = 0; i < 10; i++)
            AddVertex(static_cast<int16_t>(16 * i), static_cast<int16_t>(8 * i));
        for (int16_t i = 0; i < 4; i++)
        {
            int16_t sector = AddSector();
            Sectors[sector].special = i;
        }
        // Each SideDef's Sector comes from this list, and its own number is kept in xOffset.
        for (int16_t sector : {0, 1, 1, 2, 2, 3, 0, 3})
        {
            int16_t sideDef = AddSideDef(sector);
            SideDefs[sideDef].xOffset = sideDef;
        }
        const LineDef lines[] = {{0, 1, 0, 0, 0, 0, -1}, {1, 2, 0, 0, 0, 1, 6}, {5, 6, 0, 0, 0, 2, 3},
                                 {9, 7, 0, 0, 0, 4, -1}, {4, 8, 0, 0, 0, -1, -1}, {3, 5, 0, 0, 0, 5, 5},
                                 {2, 9, 0, 0, 0, 7, -1}};
        for (const LineDef &line : lines)
        {
            // Only start, end and the two sides are taken from each entry. The type is then set to
            // the LineDef's own number.
            int16_t n = AddLineDef(line.start, line.end, line.sideDef1, line.sideDef2);
            LineDefs[n].type = n;
        }
        // Cleared so that the tests see only what the deletion sets.
        LevelChanged = 0;
        GeometryChanged = 0;
    }

    // The level in words: which original records are left and what they refer to now.
    static std::string Describe()
    {
        // The format is: T Thing types; V x / 16; L type:start-end,side1,side2; S xOffset>sector;
        // Z specials.
        std::ostringstream out;
        out << "T";
        for (int16_t i = 0; i < ThingCount; i++)
            out << " " << Things[i].type;
        out << " | V";
        for (int16_t i = 0; i < VertexCount; i++)
            out << " " << Vertexes[i].x / 16;
        out << " | L";
        for (int16_t i = 0; i < LineDefCount; i++)
            out << " " << LineDefs[i].type << ":" << LineDefs[i].start << "-" << LineDefs[i].end << ","
                << LineDefs[i].sideDef1 << "," << LineDefs[i].sideDef2;
        out << " | S";
        for (int16_t i = 0; i < SideDefCount; i++)
            out << " " << SideDefs[i].xOffset << ">" << SideDefs[i].sector;
        out << " | Z";
        for (int16_t i = 0; i < SectorCount; i++)
            out << " " << Sectors[i].special;
        return out.str();
    }
};

const char *const Untouched = "T 0 1 2 3 4 5 6 7 | V 0 1 2 3 4 5 6 7 8 9"
                              " | L 0:0-1,0,-1 1:1-2,1,6 2:5-6,2,3 3:9-7,4,-1 4:4-8,-1,-1 5:3-5,5,5 6:2-9,7,-1"
                              " | S 0>0 1>1 2>1 3>2 4>2 5>3 6>0 7>3 | Z 0 1 2 3";
}  // namespace

TEST_F(NumberedLevel, DescribesTheLevelAsBuilt)
{
    EXPECT_EQ(Describe(), Untouched);
}

TEST_F(NumberedLevel, DeletingRenumbersEveryLaterRecordAndReference)
{
    struct Case
    {
        const char *what;
        int16_t kind;
        std::vector<int16_t> list;  // head first
        const char *after;
        int16_t geometryChanged;
    };
    // To trace vertex 5: LineDefs 2 (5-6) and 5 (3-5) go, and with them SideDefs 2, 3 and 5.
    // SideDefs 0, 1, 4, 6 and 7 become 0 to 4, so LineDef 1's side 6 becomes 3. Vertices above 5
    // drop by one, so 9-7 becomes 8-6. Deleting SideDefs sets GeometryChanged even with an empty
    // list, while deleting Things never sets it.
    const Case cases[] = {
        {"one Thing", ObjThings, {3}, "T 0 1 2 4 5 6 7 | V 0 1 2 3 4 5 6 7 8 9"
            " | L 0:0-1,0,-1 1:1-2,1,6 2:5-6,2,3 3:9-7,4,-1 4:4-8,-1,-1 5:3-5,5,5 6:2-9,7,-1"
            " | S 0>0 1>1 2>1 3>2 4>2 5>3 6>0 7>3 | Z 0 1 2 3", 0},
        {"Things 3 and 7, lower first", ObjThings, {3, 7}, "T 0 1 2 4 5 6 | V 0 1 2 3 4 5 6 7 8 9"
            " | L 0:0-1,0,-1 1:1-2,1,6 2:5-6,2,3 3:9-7,4,-1 4:4-8,-1,-1 5:3-5,5,5 6:2-9,7,-1"
            " | S 0>0 1>1 2>1 3>2 4>2 5>3 6>0 7>3 | Z 0 1 2 3", 0},
        {"Things 3 and 7, higher first", ObjThings, {7, 3}, "T 0 1 2 4 5 6 | V 0 1 2 3 4 5 6 7 8 9"
            " | L 0:0-1,0,-1 1:1-2,1,6 2:5-6,2,3 3:9-7,4,-1 4:4-8,-1,-1 5:3-5,5,5 6:2-9,7,-1"
            " | S 0>0 1>1 2>1 3>2 4>2 5>3 6>0 7>3 | Z 0 1 2 3", 0},
        {"vertex 5 takes LineDefs 2 and 5 with their SideDefs", ObjVertexes, {5}, "T 0 1 2 3 4 5 6 7 | V 0 1 2 3 4 6 7 8 9"
            " | L 0:0-1,0,-1 1:1-2,1,3 3:8-6,2,-1 4:4-7,-1,-1 6:2-8,4,-1"
            " | S 0>0 1>1 4>2 6>0 7>3 | Z 0 1 2 3", 1},
        {"vertex 4 takes a LineDef without sides", ObjVertexes, {4}, "T 0 1 2 3 4 5 6 7 | V 0 1 2 3 5 6 7 8 9"
            " | L 0:0-1,0,-1 1:1-2,1,6 2:4-5,2,3 3:8-6,4,-1 5:3-4,5,5 6:2-8,7,-1"
            " | S 0>0 1>1 2>1 3>2 4>2 5>3 6>0 7>3 | Z 0 1 2 3", 1},
        {"vertices 9 and 0", ObjVertexes, {9, 0}, "T 0 1 2 3 4 5 6 7 | V 1 2 3 4 5 6 7 8"
            " | L 1:0-1,0,4 2:4-5,1,2 4:3-7,-1,-1 5:2-4,3,3"
            " | S 1>1 2>1 3>2 5>3 6>0 | Z 0 1 2 3", 1},
        {"a LineDef whose two sides share one SideDef", ObjLineDefs, {5}, "T 0 1 2 3 4 5 6 7 | V 0 1 2 3 4 5 6 7 8 9"
            " | L 0:0-1,0,-1 1:1-2,1,5 2:5-6,2,3 3:9-7,4,-1 4:4-8,-1,-1 6:2-9,6,-1"
            " | S 0>0 1>1 2>1 3>2 4>2 6>0 7>3 | Z 0 1 2 3", 1},
        {"a two-sided LineDef", ObjLineDefs, {2}, "T 0 1 2 3 4 5 6 7 | V 0 1 2 3 4 5 6 7 8 9"
            " | L 0:0-1,0,-1 1:1-2,1,4 3:9-7,2,-1 4:4-8,-1,-1 5:3-5,3,3 6:2-9,5,-1"
            " | S 0>0 1>1 4>2 5>3 6>0 7>3 | Z 0 1 2 3", 1},
        {"a LineDef without sides", ObjLineDefs, {4}, "T 0 1 2 3 4 5 6 7 | V 0 1 2 3 4 5 6 7 8 9"
            " | L 0:0-1,0,-1 1:1-2,1,6 2:5-6,2,3 3:9-7,4,-1 5:3-5,5,5 6:2-9,7,-1"
            " | S 0>0 1>1 2>1 3>2 4>2 5>3 6>0 7>3 | Z 0 1 2 3", 1},
        {"a SideDef on both sides of its LineDef", ObjSideDefs, {5}, "T 0 1 2 3 4 5 6 7 | V 0 1 2 3 4 5 6 7 8 9"
            " | L 0:0-1,0,-1 1:1-2,1,5 2:5-6,2,3 3:9-7,4,-1 4:4-8,-1,-1 5:3-5,-1,-1 6:2-9,6,-1"
            " | S 0>0 1>1 2>1 3>2 4>2 6>0 7>3 | Z 0 1 2 3", 1},
        {"no SideDef at all", ObjSideDefs, {}, Untouched, 1},
        {"Sector 1 leaves its LineDefs with -1", ObjSectors, {1}, "T 0 1 2 3 4 5 6 7 | V 0 1 2 3 4 5 6 7 8 9"
            " | L 0:0-1,0,-1 1:1-2,-1,4 2:5-6,-1,1 3:9-7,2,-1 4:4-8,-1,-1 5:3-5,3,3 6:2-9,5,-1"
            " | S 0>0 3>1 4>1 5>2 6>0 7>2 | Z 0 2 3", 1},
        {"Sectors 3 and 0", ObjSectors, {3, 0}, "T 0 1 2 3 4 5 6 7 | V 0 1 2 3 4 5 6 7 8 9"
            " | L 0:0-1,-1,-1 1:1-2,0,-1 2:5-6,1,2 3:9-7,3,-1 4:4-8,-1,-1 5:3-5,-1,-1 6:2-9,-1,-1"
            " | S 1>0 2>0 3>1 4>1 | Z 1 2", 1},
    };
    for (const Case &c : cases)
    {
        // Rebuilds the numbered level and clears both flags, so each case starts from Untouched.
        SetUp();
        SelectionList list = ListOf(c.list);
        RemoveObjects(c.kind, &list);
        EXPECT_EQ(Describe(), c.after) << c.what;
        // RemoveObjects uses up the list, leaving it null.
        EXPECT_EQ(list, nullptr) << c.what;
        EXPECT_EQ(LevelChanged, 1) << c.what;
        EXPECT_EQ(GeometryChanged, c.geometryChanged) << c.what;
        ForgetSelection(&list);
    }
}

TEST_F(NumberedLevel, RemovingOneObjectIsRemovingAListOfOne)
{
    // Deleting vertex 5 alone must leave the same level as a list holding only 5.
    RemoveObject(ObjVertexes, 5);
    std::string one = Describe();
    SetUp();
    SelectionList list = ListOf({5});
    RemoveObjects(ObjVertexes, &list);
    EXPECT_EQ(Describe(), one);
}

TEST_F(NumberedLevel, AnotherKindBeepsAndChangesNothingButTheFlag)
{
    // None of these kinds can be deleted. Each must beep once and leave every record alone, yet
    // LevelChanged is still set and GeometryChanged is not.
    for (int16_t kind : std::vector<int16_t>{ObjSegs, ObjNodes, ObjReject, 0, 42})
    {
        SetUp();
        SelectionList list = ListOf({1, 0});
        RemoveObjects(kind, &list);
        EXPECT_EQ(Beeps(), 1) << "kind " << kind;
        EXPECT_EQ(Describe(), Untouched) << "kind " << kind;
        EXPECT_EQ(LevelChanged, 1);
        EXPECT_EQ(GeometryChanged, 0);
        ForgetSelection(&list);
    }
}

TEST_F(NumberedLevel, DeletingEveryRecordFreesTheArrays)
{
    SelectionList things = ListOf({0, 1, 2, 3, 4, 5, 6, 7});
    RemoveObjects(ObjThings, &things);
    // Deleting every vertex takes every LineDef with it, and their SideDefs too, so the LineDef
    // and SideDef counts reach zero without lists of their own.
    SelectionList vertexes = ListOf({9, 8, 7, 6, 5, 4, 3, 2, 1, 0});
    RemoveObjects(ObjVertexes, &vertexes);
    SelectionList sectors = ListOf({2, 0, 3, 1});
    RemoveObjects(ObjSectors, &sectors);
    EXPECT_EQ(ThingCount, 0);
    // An emptied array must become a null pointer, not stay allocated with nothing in it.
    EXPECT_EQ(Things, nullptr);
    EXPECT_EQ(VertexCount, 0);
    EXPECT_EQ(Vertexes, nullptr);
    EXPECT_EQ(LineDefCount, 0);
    EXPECT_EQ(LineDefs, nullptr);
    EXPECT_EQ(SideDefCount, 0);
    EXPECT_EQ(SideDefs, nullptr);
    EXPECT_EQ(SectorCount, 0);
    EXPECT_EQ(Sectors, nullptr);
}

TEST_F(LevelTest, DeletingTheOnlyThingFreesTheArrayAndAddingOneAllocatesItAgain)
{
    AddThing(5, 6);
    RemoveObject(ObjThings, 0);
    EXPECT_EQ(ThingCount, 0);
    EXPECT_EQ(Things, nullptr);
    // After the array has been freed, adding a Thing must allocate it again and place the Thing at
    // the given position.
    AddObject(ObjThings, -1, 7, 8);
    ASSERT_EQ(ThingCount, 1);
    ASSERT_NE(Things, nullptr);
    EXPECT_EQ(Things[0].x, 7);
    EXPECT_EQ(Things[0].y, 8);
}

TEST_F(NumberedLevel, ANumberListedTwiceOrPastTheEndDeletesAsTheListReads)
{
    // The head deletes Thing 3; the second 3 then names the Thing that moved into its place
    // (the old 4). 20 names no Thing.
    SelectionList list = ListOf({3, 20, 3});
    // Thing 3 goes, and the later numbers in the list drop, so 20 becomes 19. That names no Thing
    // and is dropped. The last 3 then names the old Thing 4.
    RemoveObjects(ObjThings, &list);
    EXPECT_EQ(list, nullptr);
    // The first 13 characters are exactly the Things part of the description.
    EXPECT_EQ(Describe().substr(0, 13), "T 0 1 2 5 6 7");
}

TEST_F(NumberedLevel, RemovingANegativeNumberIsAnInternalError)
{
    // The message names SelectObject, so RemoveObject builds a list of one; a negative number
    // fails there, before anything is deleted.
    EXPECT_EQ(FatalMessageOf([] { RemoveObject(ObjThings, -1); }), "BUG: SelectObject called with -1");
}
