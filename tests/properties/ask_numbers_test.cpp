// The boxes that ask for object numbers: their texts and places, the numbers they accept,
// and Esc.
#include <gtest/gtest.h>

#include "properties/menu_fixture.h"
#include "properties/menus.h"
#include "ui/dialogs.h"
#include "ui/graphics.h"

namespace
{

using AskNumbers = MenuTest;

// Three vertices, two Things and no SideDef.
void SmallLevel()
{
    // Vertices 0 to 2 and Things 0 to 1 give the ranges the prompts below name, and with no
    // SideDef the SideDef range is empty.
    AddVertex(0, 0);
    AddVertex(64, 0);
    AddVertex(64, 64);
    AddThing(10, 10);
    AddThing(20, 20);
}

}  // namespace

TEST_F(AskNumbers, AnObjectNumberIsWithinTheKindsNumbers)
{
    SmallLevel();
    struct Case
    {
        int16_t kind, initial;
        const char *script;
        int16_t expected;
        int beeps;
    };
    // The beeps column counts refused entries in one session. Typing 2 for a Thing beeps because
    // only 0 and 1 exist, and Backspace, 1 and Enter then give 1. With no SideDef even the initial
    // 0 is refused, so only Esc ends the box, and it returns CancelledInteger.
    const Case cases[] = {
        {ObjThings, 0, "key 1\nkey Enter", 1, 0},
        {ObjThings, 0, "key 2\nkey Enter\nkey Backspace\nkey 1\nkey Enter", 1, 1},
        {ObjVertexes, 1, "key Enter", 1, 0},
        {ObjVertexes, 1, "key Esc", CancelledInteger, 0},
        {ObjSideDefs, 0, "key Enter\nkey Esc", CancelledInteger, 1},  // no SideDef at all
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.script);
        EXPECT_EQ(RunScripted(c.script, [&] { return AskObjectNumber(100, 100, c.kind, c.initial); }), c.expected);
        // The expected counts go 0, 1, 0, 0, 1 rather than rising, so each count belongs to its
        // own session.
        EXPECT_EQ(BeepsHeard(), c.beeps);
    }
    RunScripted("key Esc", [] { return AskObjectNumber(100, 100, ObjThings, 0); });
    // The prompt stands 10 pixels right of and 8 below the point given, so a box asked at (100,
    // 100) puts it at (110, 108).
    EXPECT_TRUE(TextShownAt(110, 108, "Enter a Thing number between 0 and 1:", WHITE, LIGHTGRAY));
}

TEST_F(AskNumbers, AReferenceMayBeNoneOnlyWhereAllowed)
{
    SmallLevel();
    struct Case
    {
        int16_t allowNone;
        const char *script;
        int16_t expected;
        int beeps;
    };
    // The fourth argument decides whether -1 means none. With 1 it is returned as is; with 0 it
    // beeps and the box stays open until Esc or a new number. After that refusal, '-' and Enter
    // give 1. Typing 3 beeps once because only Vertices 0 to 2 exist.
    const Case cases[] = {
        {1, "text -1\nkey Enter", -1, 0},
        {0, "text -1\nkey Enter\nkey Esc", CancelledInteger, 1},
        {0, "text -1\nkey Enter\nkey -\nkey Enter", 1, 1},
        {0, "key 2\nkey Tab\nkey Up\nkey Enter", 2, 2},
        {1, "key 3\nkey Enter\nkey Backspace\nkey 0\nkey Enter", 0, 1},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.script);
        EXPECT_EQ(RunScripted(c.script, [&] { return AskReferenceNumber(50, 60, ObjVertexes, c.allowNone, 1); }),
                  c.expected);
        EXPECT_EQ(BeepsHeard(), c.beeps);
    }
}

TEST_F(AskNumbers, TheReferenceBoxWarnsInRed)
{
    SmallLevel();
    RunScripted("key Esc", [] { return AskReferenceNumber(50, 60, ObjVertexes, 1, 1); });
    // Allowing none splits the prompt over two lines, at 68 and 78, so the warning starts at 120
    // instead of 110.
    EXPECT_TRUE(TextShownAt(60, 68, "Enter a Vertex number between 0 and 2,", WHITE, LIGHTGRAY));
    EXPECT_TRUE(TextShownAt(60, 78, "or -1 for none:", WHITE, LIGHTGRAY));
    EXPECT_TRUE(TextShownAt(60, 120, "Warning: modifying the cross-references", RED, LIGHTGRAY));
    EXPECT_TRUE(TextShownAt(60, 130, "between some objects may crash the game.", RED, LIGHTGRAY));
    // The corner's x is 50 + 8 * 40 + 25 = 395: the 40-character warning line in 8-pixel cells,
    // plus 25. Its y is 145 here and 135 below, a difference of one 10-pixel prompt line.
    EXPECT_EQ(PixelAt(50 + 8 * 40 + 25, 60 + 85), IndexOf(DARKGRAY));  // the box's corner

    RunScripted("key Esc", [] { return AskReferenceNumber(50, 60, ObjThings, 0, 1); });
    EXPECT_TRUE(TextShownAt(60, 68, "Enter a Thing number between 0 and 1:", WHITE, LIGHTGRAY));
    EXPECT_TRUE(TextShownAt(60, 110, "Warning: modifying the cross-references", RED, LIGHTGRAY));
    EXPECT_EQ(PixelAt(50 + 8 * 40 + 25, 60 + 75), IndexOf(DARKGRAY));
}

TEST_F(AskNumbers, TwoIntegersAreAcceptedOnlyWhenBothAreInRange)
{
    struct Case
    {
        const char *script;
        int16_t result, value1, value2;
        int beeps;
    };
    // Enter in the first field passes to the second even though 40 is out of range. The beep comes
    // from the Enter that would accept both. Shift+Tab then goes back, so 20 can replace 40. Down
    // alone also beeps once.
    const Case cases[] = {
        {"text 40\nkey Enter\nkey Enter\nkey Shift+Tab\ntext 20\nkey Enter\nkey Enter", 1, 20, 7, 1},
        {"key Enter\nkey Enter", 1, 5, 7, 0},
        {"key Tab\ntext 99\nkey Left\nkey Enter\nkey Enter", 1, 5, 99, 0},
        {"key Right\ntext 101\nkey Enter\nkey Right\nkey Right\nkey Enter\nkey Esc", 0, 5, CancelledInteger, 2},
        {"key Down\nkey Esc", 0, CancelledInteger, 7, 1},
        {"key -\nkey 1\nkey Enter\nkey Enter\nkey Esc", 0, -1, CancelledInteger, 1},  // -1 is out of range
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.script);
        int16_t value1 = 5, value2 = 7;
        int16_t result = RunScripted(c.script, [&] {
            // The values start at 5 and 7 and are limited to 0-32 and 0-100, the ranges the labels
            // in the last test show.
            return AskTwoIntegers(-1, -1, "Width", "Height", 32, 100, &value1, &value2);
        });
        EXPECT_EQ(result, c.result);
        // On Esc the field that has the focus reads CancelledInteger, while the other keeps what
        // it showed, such as -1 in the last case.
        if (c.result == 1 || c.value1 == CancelledInteger || c.value2 == CancelledInteger)
        {
            EXPECT_EQ(value1, c.value1);
            EXPECT_EQ(value2, c.value2);
        }
        EXPECT_EQ(BeepsHeard(), c.beeps);
    }
}

TEST_F(AskNumbers, TheVerticesOfALineDefMustDiffer)
{
    SmallLevel();
    struct Case
    {
        const char *script;
        int16_t result, from, to;
        int beeps;
    };
    // Equal vertices are refused: 1 then 1 beeps once, and 2 replaces the second. A first vertex 3
    // does not exist, so the second Enter beeps, and Esc leaves 3 in from and CancelledInteger in
    // to.
    const Case cases[] = {
        {"key 1\nkey Enter\nkey 1\nkey Enter\nkey Backspace\nkey 2\nkey Enter", 1, 1, 2, 1},
        {"key Enter\nkey Enter", 1, 0, 2, 0},
        {"key 2\nkey Enter\nkey Enter\nkey Tab\nkey 0\nkey Tab\nkey Enter", 1, 0, 2, 1},
        {"key 3\nkey Enter\nkey Enter\nkey Esc", 0, 3, CancelledInteger, 1},  // 3 is no vertex
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.script);
        int16_t from = 0, to = 2;
        EXPECT_EQ(RunScripted(c.script, [&] { return AskLineDefVertices(20, 30, "Edit LineDef #0", &from, &to); }),
                  c.result);
        EXPECT_EQ(from, c.from);
        EXPECT_EQ(to, c.to);
        EXPECT_EQ(BeepsHeard(), c.beeps);
    }
    // The title sits at (30, 38), 10 right of and 8 below the box asked at (20, 30); the two
    // column labels stand at x 30 and x 200.
    EXPECT_TRUE(TextShownAt(30, 38, "Edit LineDef #0", WHITE, LIGHTGRAY));
    EXPECT_TRUE(TextShownAt(30, 48, "Enter two numbers between 0 and 2:", WHITE, LIGHTGRAY));
    EXPECT_TRUE(TextShownAt(30, 66, "From this Vertex", BLACK, LIGHTGRAY));
    EXPECT_TRUE(TextShownAt(200, 66, "To this Vertex", BLACK, LIGHTGRAY));
}

TEST_F(AskNumbers, AFieldOutOfItsRangeIsGreyWhileTheOtherIsEdited)
{
    // The first field shows 40 (above 32) in dark grey in its raised box while the second
    // one is edited.
    int16_t width = 5, height = 7;
    RunScripted("text 40\nkey Enter\nkey Esc", [&] { return AskTwoIntegers(100, 100, "Width", "Height", 32, 100, &width, &height); });
    EXPECT_TRUE(TextShownAt(114, 141, "40", DARKGRAY, LIGHTGRAY));
    EXPECT_TRUE(TextShownAt(110, 126, "Width", BLACK, LIGHTGRAY));
    EXPECT_TRUE(TextShownAt(110, 158, "(0-32)", BLACK, LIGHTGRAY));
    EXPECT_TRUE(TextShownAt(280, 158, "(0-100)", BLACK, LIGHTGRAY));
    EXPECT_TRUE(TextShownAt(110, 108, "Give the Width and Height for the object:", WHITE, LIGHTGRAY));
}
