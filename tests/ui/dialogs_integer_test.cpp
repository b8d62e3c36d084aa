// The integer field and the integer box: what each key does to the value, when Enter is
// taken, and how the value is shown.
#include <gtest/gtest.h>

#include <cstring>

#include "ui/dialogs.h"
#include "ui/dialogs_support.h"
#include "ui/graphics.h"

struct IntegerCase
{
    int16_t min, max, initial;
    const char *script;
    int16_t expected;
    int beeps;
};

TEST(AskInteger, KeysEditTheValue)
{
    DialogScreen screen;
    const IntegerCase cases[] = {
        {0, 255, 300, "key 7\nkey Enter", 7, 0},
        {0, 255, 300, "key Enter\nkey Enter\nkey Backspace\nkey Enter", 30, 2},
        {0, 255, 300, "key Esc", -32767, 0},
        {0, 255, 17, "key Enter", 17, 0},
        {-10, 10, 3, "key -\nkey 5\nkey Enter", -5, 0},
        {-10, 10, 3, "key -\nkey 5\nkey Backspace\nkey Backspace\nkey Enter", 0, 0},
        {-10, 10, 3, "key -\nkey 5\nkey -\nkey Enter", 5, 0},
        {-10, 10, 3, "key Backspace\nkey Backspace\nkey Enter", 0, 1},
        {-10, 10, -7, "key Backspace\nkey Backspace\nkey Enter", 0, 0},
        {-10, 10, -7, "key 4\nkey Enter", 4, 0},
        {-32767, 32767, 0, "text 3275\nkey 1\nkey Enter", 3275, 1},
        {-32767, 32767, 0, "text 3274\nkey 9\nkey Enter", 32749, 0},
        {-32767, 32767, 0, "text 3274\nkey 0\nkey Enter", 32740, 0},
        {-32767, 32767, 0, "text -3274\nkey 9\nkey Enter", -32749, 0},
        {-32767, 32767, 3275, "key Backspace\nkey 8\nkey Enter", 3278, 0},
        {0, 100, 5, "key x\nkey 9\nkey Enter", 9, 1},
        {0, 100, 5, "key +\nkey Enter", 0, 1},
        {0, 100, 5, "key 1\nkey Tab\nkey Up\nkey Shift+Tab\nkey Enter", 1, 3},
        {0, 100, 5, "key Left\nkey Right\nkey Down\nkey Enter", 5, 3},
    };
    for (const IntegerCase &c : cases)
    {
        SCOPED_TRACE(c.script);
        EXPECT_EQ(RunScripted(c.script, [&] { return AskInteger(100, 100, c.min, c.max, c.initial); }),
                  c.expected);
        EXPECT_EQ(BeepsHeard(), c.beeps);
    }
}

struct FieldCase
{
    const char *script;
    uint16_t endKey;
    int16_t value;
};

TEST(EditIntegerField, ReturnsTheKeyThatEndedIt)
{
    DialogScreen screen;
    const FieldCase cases[] = {
        {"key Enter", 13, 42},
        {"key Up", 0x4800, 42},
        {"key Down", 0x5000, 42},
        {"key Left", 0x4B00, 42},
        {"key Right", 0x4D00, 42},
        {"key Shift+Tab", 0x0F00, 42},
        {"key 7\nkey Tab", 9, 7},
        {"key 9\nkey 9\nkey 9\nkey Up", 0x4800, 999},
        {"key Esc", 27, -32767},
    };
    for (const FieldCase &c : cases)
    {
        SCOPED_TRACE(c.script);
        int16_t value = 42;
        uint16_t key = RunScripted(c.script, [&] { return EditIntegerField(50, 60, &value, 0, 100); });
        // Keys without a character are told by their scan code; the others by their character.
        if ((c.endKey & 0xFF) == 0)
            EXPECT_EQ(key & 0xFF00, c.endKey);
        else
            EXPECT_EQ(key & 0xFF, c.endKey);
        EXPECT_EQ(value, c.value);
    }
}

// The prompt "Enter a decimal number between 0 and 255:" has 41 characters, so the box
// is 8 * 41 + 25 = 353 wide and 55 high.
TEST(AskInteger, ValueOutOfRangeShowsGreyInRangeWhite)
{
    DialogScreen screen;
    FillScreen(BLUE);
    ASSERT_EQ(RunScripted("key Esc", [] { return AskInteger(-1, -1, 0, 255, 300); }), -32767);
    int x = (639 - 353) / 2, y = (479 - 55) / 2;
    EXPECT_TRUE(RaisedBoxAt(x, y, x + 353, y + 55, BLUE));
    EXPECT_TRUE(TextShownAt(x + 10, y + 8, "Enter a decimal number between 0 and 255:", WHITE, LIGHTGRAY));
    // The field is a sunken box at (x + 10, y + 28) to (x + 71, y + 41).
    EXPECT_TRUE(SunkenBoxAt(x + 10, y + 28, x + 71, y + 41, LIGHTGRAY));
    EXPECT_TRUE(TextShownAt(x + 13, y + 31, "300", LIGHTGRAY, BLACK));
    EXPECT_EQ(IndicesIn(x + 11, y + 29, x + 70, y + 40),
              (std::set<uint8_t>{IndexOf(BLACK), IndexOf(LIGHTGRAY)}));

    ASSERT_EQ(RunScripted("key 7\nkey Enter", [] { return AskInteger(-1, -1, 0, 255, 300); }), 7);
    EXPECT_TRUE(TextShownAt(x + 13, y + 31, "7", WHITE, BLACK));
    // Nothing of the longer number before it is left in the field.
    EXPECT_EQ(IndicesIn(x + 21, y + 29, x + 70, y + 40), std::set<uint8_t>{IndexOf(BLACK)});
}

TEST(EditIntegerField, NegativeZeroShowsItsSign)
{
    DialogScreen screen;
    int16_t value = 3;
    // The field is drawn for the last time before the Up that ends it: "-0" after '-' '5' Backspace.
    ASSERT_EQ(RunScripted("key -\nkey 5\nkey Backspace\nkey Up",
                          [&] { return EditIntegerField(50, 60, &value, -10, 10); }) & 0xFF00, 0x4800);
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(TextShownAt(53, 63, "-0", WHITE, BLACK));
}

TEST(EditIntegerField, MostNegativeValueSurvivesUnedited)
{
    DialogScreen screen;
    int16_t value = -32768;
    ASSERT_EQ(RunScripted("key Down", [&] { return EditIntegerField(50, 60, &value, 0, 100); }) & 0xFF00, 0x5000);
    EXPECT_EQ(value, -32768);
    EXPECT_TRUE(TextShownAt(53, 63, "-32768", LIGHTGRAY, BLACK));
}
