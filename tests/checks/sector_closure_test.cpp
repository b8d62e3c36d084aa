// Whether every Sector is closed: the balance of sides at each vertex, then whether each
// side looks across its Sector onto the same Sector.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "checks/check_fixture.h"
#include "checks/checks.h"
#include "editor/view.h"
#include "level/level.h"

TEST_F(CheckTest, ASquareRoomIsClosed)
{
    AddRoom(0, 0, 128, 128, AddSector());
    RunCheck("", [] { VerifySectorClosure(); });
    EXPECT_EQ(BeepsHeard(), 0);
    EXPECT_EQ(LogText(), "\nVerifying Sectors...\n");
}

// Reversing a LineDef together with its sides keeps the room closed; exchanging its sides
// alone puts the room on its left, running the wrong way: both of its vertices lose their
// balance, and the lower-numbered is reported first.
TEST_F(CheckTest, ExchangingTheSidesOfOneLineDefOpensItsSector)
{
    int16_t room = AddRoom(0, 0, 128, 128, AddSector());
    LineDef &wall = LineDefs[room + 1];
    std::swap(wall.start, wall.end);
    std::swap(wall.sideDef1, wall.sideDef2);
    RunCheck("", [] { VerifySectorClosure(); });
    EXPECT_EQ(BeepsHeard(), 0);

    std::swap(wall.start, wall.end);
    int16_t low = std::min(wall.start, wall.end), high = std::max(wall.start, wall.end);
    const std::string startingAt = "There is no SideDef starting at Vertex #";
    const std::string endingAt = "There is no SideDef ending at Vertex #";
    // The wall runs from its start to its end, but its side now runs back: at its start
    // two sides arrive, at its end two leave.
    std::string first = low == wall.start ? startingAt + std::to_string(low) : endingAt + std::to_string(low);
    std::string second = high == wall.start ? startingAt + std::to_string(high) : endingAt + std::to_string(high);

    // Going on shows both vertices, then the wall whose side looks out of the room, then
    // the opposite wall, which looks onto the side of the first that faces nothing.
    ClearLog();
    RunCheck("key Space\nkey Space\nkey Space\nkey Space", [] { VerifySectorClosure(); });
    EXPECT_EQ(LogText(), "\nVerifying Sectors...\n"
                         "\tSector #0 is not closed!\n\t" + first + "\n"
                         "\tSector #0 is not closed!\n\t" + second + "\n"
                         "\tSector #0 is not closed!\n\tCheck LineDef #" + std::to_string(room + 1) +
                         " (second SideDef: #" + std::to_string(wall.sideDef2) + ")\n"
                         "\tSector #0 is not closed!\n\tCheck LineDef #" + std::to_string(room + 3) +
                         " (first SideDef: #" + std::to_string(LineDefs[room + 3].sideDef1) + ")\n");
    EXPECT_EQ(BeepsHeard(), 4);

    // Esc at the first report shows that vertex and ends the check.
    ViewScale = 1.0f / 8;
    RunCheck("key Esc", [] { VerifySectorClosure(); });
    EXPECT_EQ(ViewOriginX, Vertexes[low].x);
    EXPECT_EQ(ViewOriginY, Vertexes[low].y);
}

// A room of Sector 5 with a square pillar inside whose walls face out into the room but
// name Sector 3: the pillar's boundary balances, but each pillar wall looks onto the room's
// walls, which face Sector 5.
TEST_F(CheckTest, ASideLookingOntoAnotherSectorNamesBoth)
{
    for (int i = 0; i < 6; i++)
        AddSector();
    // The pillar first, its walls running counter-clockwise so that their right sides face out.
    int16_t a = AddVertex(100, 100), b = AddVertex(200, 100), c = AddVertex(200, 200), d = AddVertex(100, 200);
    AddLineDef(a, b, AddSideDef(3));
    AddLineDef(b, c, AddSideDef(3));
    AddLineDef(c, d, AddSideDef(3));
    AddLineDef(d, a, AddSideDef(3));
    AddRoom(0, 0, 300, 300, 5);
    RunCheck("key Esc", [] { VerifySectorClosure(); });
    EXPECT_EQ(LogText(), "\nVerifying Sectors...\n"
                         "\tSectors #3 and #5 are not closed!\n"
                         "\tCheck LineDef #0 (first SideDef: #0) and the one facing it\n");
    EXPECT_EQ(ViewOriginX, 150);
    EXPECT_EQ(ViewOriginY, 100);
}

TEST_F(CheckTest, AnEmptyLevelPassesEveryCheck)
{
    RunCheck("", [] {
        VerifySectorClosure();
        VerifyReferences();
        VerifyMissingTextures();
        VerifyTextureNames();
    });
    EXPECT_EQ(BeepsHeard(), 0);
}
