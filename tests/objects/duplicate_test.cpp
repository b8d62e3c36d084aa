// Copying a selection: Things and vertices alone, LineDefs with copies of their vertices,
// Sectors with copies of their LineDefs, vertices and SideDefs.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "objects/level_fixture.h"
#include "objects/objects.h"

// The numbers a selection holds, in list order, as NumbersOf gives them, so a whole selection can
// be checked in one EXPECT_EQ.
typedef std::vector<int16_t> Numbers;

using DuplicateObjectsTest = LevelTest;

// With the list {2, 0}, Thing 2 is copied first and lands at 3 with every field kept, including
// its flags of 12. Thing 0 lands at 4. The list is then replaced by the numbers of the copies.
TEST_F(DuplicateObjectsTest, ThingsAreCopiedInPlaceInListOrder)
{
    AddThing(10, 20, 3001, 90);
    AddThing(30, 40, 3002, 180);
    AddThing(50, 60, 3003, 270);
    Things[2].flags = 12;
    // Cleared so that the check below sees the flag set by the copy and not by the three adds.
    LevelChanged = 0;
    SelectionList list = ListOf({2, 0});
    DuplicateObjects(ObjThings, list);
    EXPECT_EQ(NumbersOf(list), (Numbers{3, 4}));
    ASSERT_EQ(ThingCount, 5);
    EXPECT_EQ(Things[3], (Thing{50, 60, 270, 3003, 12}));
    EXPECT_EQ(Things[4].type, 3001);
    EXPECT_EQ(Things[4].x, 10);
    EXPECT_EQ(LevelChanged, 1);
    // Things carry no geometry, so copying them must leave this flag as it was.
    EXPECT_EQ(GeometryChanged, 0);
    ForgetSelection(&list);
}

// Each copy is put at or below its original on the grid of 8. (13, -3) becomes (8, -8) and (-100,
// 50) becomes (-104, 48), so even negative values round downward.
TEST_F(DuplicateObjectsTest, CopiedVertexesSnapDownToTheGridOfEightAndWidenTheBounds)
{
    AddVertex(13, -3);
    AddVertex(-100, 50);
    GeometryChanged = 0;
    LevelMinY = 0;  // as if the bounds had not seen the first vertex yet
    SelectionList list = ListOf({0, 1});
    DuplicateObjects(ObjVertexes, list);
    EXPECT_EQ(NumbersOf(list), (Numbers{2, 3}));
    ASSERT_EQ(VertexCount, 4);
    EXPECT_EQ(Vertexes[2].x, 8);
    EXPECT_EQ(Vertexes[2].y, -8);
    EXPECT_EQ(Vertexes[3].x, -104);
    EXPECT_EQ(Vertexes[3].y, 48);
    // The copy at y -8 lowers LevelMinY from the 0 set above. The copy at x -104 lowers LevelMinX
    // past the original's -100.
    EXPECT_EQ(LevelMinY, -8);
    EXPECT_EQ(LevelMinX, -104);
    EXPECT_EQ(GeometryChanged, 1);
    ForgetSelection(&list);
}

TEST_F(DuplicateObjectsTest, AChainOfTwoLineDefsGetsThreeNewVerticesOneShared)
{
    int16_t sector = AddSector();
    int16_t v0 = AddVertex(0, 0), v1 = AddVertex(64, 0), v2 = AddVertex(64, 64);
    // LineDef 0 is given tag 5 here, and LineDef 1 gets type 1 and flags 4 just below, so each
    // copy can be traced back to its source.
    AddLineDef(v0, v1, AddSideDef(sector), -1, 5);
    AddLineDef(v1, v2, AddSideDef(sector));
    LineDefs[1].type = 1;
    LineDefs[1].flags = 4;
    SelectionList list = ListOf({1, 0});
    DuplicateObjects(ObjLineDefs, list);

    // LineDef 1 is copied first, and its ends v1, v2 listed; then LineDef 0 adds v0. The
    // vertices are copied newest first: v0 becomes 3, v2 becomes 4, v1 becomes 5.
    EXPECT_EQ(NumbersOf(list), (Numbers{2, 3}));
    ASSERT_EQ(LineDefCount, 4);
    ASSERT_EQ(VertexCount, 6);
    struct Expected
    {
        int16_t start, end, flags, type, tag;
    };
    // Rows are {start, end, flags, type, tag}. The copy of LineDef 1 (v1 to v2) runs 5 to 4. The
    // copy of LineDef 0 (v0 to v1) runs 3 to 5, sharing new vertex 5 with the first copy. Its
    // flags of 1 are the ones AddLineDef gave LineDef 0.
    const Expected copies[] = {{5, 4, 4, 1, 0}, {3, 5, 1, 0, 5}};
    for (int i = 0; i < 2; i++)
    {
        const LineDef &copy = LineDefs[2 + i];
        EXPECT_EQ(copy.start, copies[i].start) << "copy " << i;
        EXPECT_EQ(copy.end, copies[i].end) << "copy " << i;
        EXPECT_EQ(copy.flags, copies[i].flags) << "copy " << i;
        EXPECT_EQ(copy.type, copies[i].type) << "copy " << i;
        EXPECT_EQ(copy.tag, copies[i].tag) << "copy " << i;
        // Copied LineDefs get no SideDefs, which is why SideDefCount stays at 2 below.
        EXPECT_EQ(copy.sideDef1, -1) << "copy " << i;
        EXPECT_EQ(copy.sideDef2, -1) << "copy " << i;
    }
    // The new vertices hold the originals' places: 3 at v0 (0,0), 4 at v2 (64,64) and 5 at v1
    // (64,0). All of these are already on the grid of 8.
    EXPECT_EQ(Vertexes[3].x, 0);
    EXPECT_EQ(Vertexes[4].y, 64);
    EXPECT_EQ(Vertexes[5].x, 64);
    EXPECT_EQ(Vertexes[5].y, 0);
    EXPECT_EQ(SideDefCount, 2);
    EXPECT_EQ(LineDefs[0].start, v0);  // the originals keep their vertices
    EXPECT_EQ(LineDefs[1].end, v2);
    ForgetSelection(&list);
}

TEST_F(DuplicateObjectsTest, ASquareRoomGetsFourLineDefsVerticesAndSideDefsOfItsOwn)
{
    int16_t room = AddSector();
    AddRoom(0, 0, 64, 64, room);
    // Only SideDef 2 gets this texture, so exactly one copy must carry it. That shows each SideDef
    // is copied with its contents.
    memcpy(SideDefs[2].normalTexture, "BIGDOOR2", 8);
    Sectors[room].floorHeight = 24;
    GeometryChanged = 0;
    // Copying the room adds 4 records of each kind, doubling LineDefs, vertices and SideDefs from
    // 4 to 8. The new Sector 1 keeps the floor height of 24.
    SelectionList list = ListOf({room});
    DuplicateObjects(ObjSectors, list);

    EXPECT_EQ(NumbersOf(list), (Numbers{1}));
    ASSERT_EQ(SectorCount, 2);
    EXPECT_EQ(Sectors[1].floorHeight, 24);
    EXPECT_EQ(LineDefCount, 8);
    EXPECT_EQ(VertexCount, 8);
    EXPECT_EQ(SideDefCount, 8);
    int bigDoors = 0;
    // The copies are LineDefs 4 to 7. Each must use only new vertices and new SideDefs (numbers 4
    // and up), stay one-sided, and face the new Sector 1.
    for (int16_t i = 4; i < 8; i++)
    {
        const LineDef &copy = LineDefs[i];
        EXPECT_GE(copy.start, 4) << "copy " << i;
        EXPECT_GE(copy.end, 4) << "copy " << i;
        ASSERT_GE(copy.sideDef1, 4) << "copy " << i;
        EXPECT_EQ(copy.sideDef2, -1) << "copy " << i;
        EXPECT_EQ(SideDefs[copy.sideDef1].sector, 1) << "copy " << i;
        bigDoors += memcmp(SideDefs[copy.sideDef1].normalTexture, "BIGDOOR2", 8) == 0;
    }
    EXPECT_EQ(bigDoors, 1);
    // The original SideDefs must still face the original room, not the copy.
    for (int16_t i = 0; i < 4; i++)
        EXPECT_EQ(SideDefs[i].sector, room) << "original SideDef " << i;
    EXPECT_EQ(GeometryChanged, 1);
    ForgetSelection(&list);
}

TEST_F(DuplicateObjectsTest, ACopiedWallToARoomLeftBehindStillFacesThatRoom)
{
    // Two rooms sharing the wall x = 64, which runs upward: east room on its right.
    int16_t west = AddSector(), east = AddSector();
    int16_t a = AddVertex(0, 0), b = AddVertex(0, 64), c = AddVertex(64, 64), d = AddVertex(64, 0),
            e = AddVertex(128, 64), f = AddVertex(128, 0);
    // The west room is LineDefs 0, 1, the shared wall 2 and 3. The east room adds 4 to 6, making 7
    // LineDefs before the copy.
    AddLineDef(a, b, AddSideDef(west));
    AddLineDef(b, c, AddSideDef(west));
    int16_t right = AddSideDef(east), left = AddSideDef(west);
    // The shared wall runs from d (64,0) up to c (64,64). Its first side faces east and its second
    // faces west.
    int16_t shared = AddLineDef(d, c, right, left);
    AddLineDef(d, a, AddSideDef(west));
    AddLineDef(c, e, AddSideDef(east));
    AddLineDef(e, f, AddSideDef(east));
    AddLineDef(f, d, AddSideDef(east));

    // West is Sector 0 and east is Sector 1, so the copy of west becomes Sector 2, and its four
    // LineDefs become 7 to 10.
    SelectionList list = ListOf({west});
    DuplicateObjects(ObjSectors, list);
    EXPECT_EQ(NumbersOf(list), (Numbers{2}));
    ASSERT_EQ(LineDefCount, 11);
    int sharedCopies = 0;
    for (int16_t i = 7; i < 11; i++)
    {
        const LineDef &copy = LineDefs[i];
        // Only the copy of the shared wall is two-sided. Its first side still faces east, and its
        // second faces the new Sector 2. Each one-sided copy faces Sector 2.
        EXPECT_EQ(SideDefs[copy.sideDef1].sector, copy.sideDef2 >= 0 ? east : 2) << "copy " << i;
        if (copy.sideDef2 >= 0)
        {
            sharedCopies++;
            EXPECT_EQ(SideDefs[copy.sideDef2].sector, 2);
            // The copied wall's east side is a new SideDef, not the original's, even though both
            // face east.
            EXPECT_NE(copy.sideDef1, LineDefs[shared].sideDef1);
        }
    }
    EXPECT_EQ(sharedCopies, 1);
    // The original shared wall keeps its west-facing side. Only the copy's second side moves to
    // Sector 2.
    EXPECT_EQ(SideDefs[LineDefs[shared].sideDef2].sector, west);
    ForgetSelection(&list);
}

TEST_F(DuplicateObjectsTest, AnEmptyListOrAnotherKindCopiesNothing)
{
    AddRoom(0, 0, 64, 64, AddSector());
    AddThing(1, 1);
    LevelRecords before = CopyOfLevel();
    LevelChanged = 0;
    GeometryChanged = 0;
    // A null list copies nothing for any of the four kinds that can be copied.
    for (int16_t kind : std::vector<int16_t>{ObjThings, ObjVertexes, ObjLineDefs, ObjSectors})
        DuplicateObjects(kind, nullptr);
    // A real list {0} with a kind that is never copied (SideDefs, Segs, Nodes, or 0) must also
    // change nothing and keep the list as it was.
    SelectionList list = ListOf({0});
    for (int16_t kind : std::vector<int16_t>{ObjSideDefs, ObjSegs, ObjNodes, 0})
        DuplicateObjects(kind, list);
    EXPECT_EQ(NumbersOf(list), (Numbers{0}));
    // An empty result from FirstDifference means the level records before and after are the same.
    EXPECT_EQ(FirstDifference(CopyOfLevel(), before), "");
    EXPECT_EQ(LevelChanged, 0);
    EXPECT_EQ(GeometryChanged, 0);
    ForgetSelection(&list);
}

TEST_F(DuplicateObjectsTest, ACopyThatWouldOverfillAnArrayBeepsAndCopiesNothing)
{
    struct Case
    {
        const char *what;
        int16_t kind;
        int16_t filledKind;  // filled with plain records up to `filledTo`
        int filledTo;
        bool copied;
    };
    // The counts show a limit of 32767 records. Two Things from 32765 reach exactly 32767 and are
    // copied, but from 32766 they would reach 32768. LineDefs 1 and 0 of the room have three
    // distinct ends: from 32764 vertices they reach 32767, from 32765 they would pass it. The room
    // needs four SideDefs, so 32764 is refused, while four LineDefs from 32763 fit.
    const Case cases[] = {
        {"two Things into room for one", ObjThings, ObjThings, 32766, false},
        {"two Things into room for two", ObjThings, ObjThings, 32765, true},
        {"two vertices into room for one", ObjVertexes, ObjVertexes, 32766, false},
        {"a LineDef whose three new vertices find room for two", ObjLineDefs, ObjVertexes, 32765, false},
        {"a LineDef whose two new vertices find room", ObjLineDefs, ObjVertexes, 32764, true},
        {"a room whose four SideDefs find room for three", ObjSectors, ObjSideDefs, 32764, false},
        {"a room whose four LineDefs find room", ObjSectors, ObjLineDefs, 32763, true},
    };
    for (const Case &c : cases)
    {
        EmptyLevel();
        AddRoom(0, 0, 64, 64, AddSector());  // room 0 from LineDefs 0-3, vertices 0-3
        AddThing(0, 0);
        AddThing(8, 8);
        // Adds one record of the chosen kind per pass until its count reaches filledTo. The room
        // and the two Things added above count toward it.
        while ((c.filledKind == ObjThings ? ThingCount
                : c.filledKind == ObjVertexes ? VertexCount
                : c.filledKind == ObjLineDefs ? LineDefCount
                                              : SideDefCount) < c.filledTo)
            AddObject(c.filledKind, 0, 0, 0);
        // LineDefs 1 and 0 share one corner of the room. Sector 0 is the room. The other kinds
        // copy their first two records.
        std::vector<int16_t> numbers = c.kind == ObjLineDefs ? std::vector<int16_t>{1, 0}
                                       : c.kind == ObjSectors ? std::vector<int16_t>{0}
                                                              : std::vector<int16_t>{0, 1};
        LevelRecords before = CopyOfLevel();
        SelectionList list = ListOf(numbers);
        int beepsBefore = Beeps();
        DuplicateObjects(c.kind, list);
        // A refused copy must leave the level as it was, beep once and keep the list's numbers. A
        // completed copy changes the level without a beep and replaces the list.
        EXPECT_EQ(FirstDifference(CopyOfLevel(), before).empty(), !c.copied) << c.what;
        EXPECT_EQ(Beeps() - beepsBefore, c.copied ? 0 : 1) << c.what;
        EXPECT_EQ(NumbersOf(list) == numbers, !c.copied) << c.what;
        ForgetSelection(&list);
    }
}

// The lonely Sector has no SideDef facing it, so only the Sector record itself is copied, tag
// included. The room's LineDefs, vertices and SideDefs stay at 4 each.
TEST_F(DuplicateObjectsTest, ASectorThatNoLineDefFacesIsCopiedAlone)
{
    AddRoom(0, 0, 64, 64, AddSector());
    int16_t lonely = AddSector();
    Sectors[lonely].tag = 9;
    LevelChanged = 0;
    GeometryChanged = 0;
    SelectionList list = ListOf({lonely});
    DuplicateObjects(ObjSectors, list);
    EXPECT_EQ(NumbersOf(list), (Numbers{2}));
    ASSERT_EQ(SectorCount, 3);
    EXPECT_EQ(Sectors[2].tag, 9);
    EXPECT_EQ(LineDefCount, 4);
    EXPECT_EQ(VertexCount, 4);
    EXPECT_EQ(SideDefCount, 4);
    EXPECT_EQ(LevelChanged, 1);
    EXPECT_EQ(GeometryChanged, 1);  // the REJECT table grows with the Sectors
    ForgetSelection(&list);
}
