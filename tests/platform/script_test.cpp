// Input scripts: what each line becomes, and the messages for lines that are not events.
#include <gtest/gtest.h>

#include "platform/script.h"
#include "startup/errors.h"
#include "support/fatal.h"

namespace
{
// The FatalError message that parsing `text` ends in, or "" when it parses.
std::string ParseError(const std::string &text)
{
    // The script name "s.zs" is the one every expected message quotes.
    return FatalMessageOf([&] { ParseInputScript(text, "s.zs"); });
}
}  // namespace

TEST(ScriptParsing, EachLineBecomesItsEvents)
{
    std::vector<ScriptEvent> events = ParseInputScript("# comment\n"
                                                       "\n"
                                                       "key Alt+F\n"
                                                       "text ab c\n"
                                                       "  mouse 10 -20\n"
                                                       "mouse 5 6 3\r\n"
                                                       "hold ctrl on\n"
                                                       "hold scrolllock off\n"
                                                       "wait 12\n"
                                                       "snap shots/one.png\n",
                                                       "s.zs");
    // 11 events are one key, four typed characters, two mouse events, two holds, one wait and one
    // snap.
    ASSERT_EQ(events.size(), 11u);
    EXPECT_EQ(events[0].kind, ScriptKey);
    EXPECT_EQ(events[0].key, 0x2100);
    EXPECT_EQ(events[0].line, 3);
    const uint16_t typed[] = {0x1E61, 0x3062, 0x3920, 0x2E63};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(events[1 + i].kind, ScriptKey);
        EXPECT_EQ(events[1 + i].key, typed[i]);
        EXPECT_EQ(events[1 + i].line, 4);
    }
    EXPECT_EQ(events[5].kind, ScriptMouse);
    EXPECT_EQ(events[5].x, 10);
    EXPECT_EQ(events[5].y, -20);
    // Buttons default to 0 when the third number is left out.
    EXPECT_EQ(events[5].buttons, 0);
    EXPECT_EQ(events[6].buttons, 3);
    EXPECT_EQ(events[7].kind, ScriptHold);
    // Hold bits are the BIOS shift flags: ctrl is 0x04 and scrolllock is 0x10.
    EXPECT_EQ(events[7].holdBit, 0x04);
    EXPECT_TRUE(events[7].holdOn);
    EXPECT_EQ(events[8].holdBit, 0x10);
    EXPECT_FALSE(events[8].holdOn);
    EXPECT_EQ(events[9].kind, ScriptWait);
    EXPECT_EQ(events[9].count, 12);
    EXPECT_EQ(events[10].kind, ScriptSnap);
    EXPECT_EQ(events[10].fileName, "shots/one.png");
}

TEST(ScriptParsing, BadLinesNameTheScriptTheLineAndTheFault)
{
    struct Case
    {
        const char *text;
        const char *message;
    };
    // A message gives the script name, the 1-based line number, the fault and the whole line as
    // written. Event names are case-sensitive ("Key" is unknown). The mouse fields must be
    // integers that fit, with buttons 0 to 7. A wait must be a plain non-negative number. A wheel
    // takes up or down with a count from 1 to 100 and nothing after it. A tab in "text" is
    // rejected because no key types it.
    const Case cases[] = {
        {"key a\njump 3\n", "input script \"s.zs\", line 2: unknown event: \"jump 3\""},
        {"key\n", "input script \"s.zs\", line 1: \"key\" takes one key name: \"key\""},
        {"key a b\n", "input script \"s.zs\", line 1: \"key\" takes one key name: \"key a b\""},
        {"key Meta+X\n", "input script \"s.zs\", line 1: unknown key name: \"key Meta+X\""},
        {"key F12\n", "input script \"s.zs\", line 1: unknown key name: \"key F12\""},
        {"text\n", "input script \"s.zs\", line 1: \"text\" needs the characters to type: \"text\""},
        {"text a\tb\n", "input script \"s.zs\", line 1: a character that no key types: \"text a\tb\""},
        {"mouse 10\n", "input script \"s.zs\", line 1: \"mouse\" takes X Y and optional buttons 0 to 7: \"mouse 10\""},
        {"mouse 1 2 8\n", "input script \"s.zs\", line 1: \"mouse\" takes X Y and optional buttons 0 to 7: \"mouse 1 2 8\""},
        {"mouse x 2\n", "input script \"s.zs\", line 1: \"mouse\" takes X Y and optional buttons 0 to 7: \"mouse x 2\""},
        {"mouse 99999999999999999999 2\n",
         "input script \"s.zs\", line 1: \"mouse\" takes X Y and optional buttons 0 to 7: \"mouse 99999999999999999999 2\""},
        {"hold shift on\n",
         "input script \"s.zs\", line 1: unknown shift name (lshift, rshift, ctrl, alt, scrolllock): \"hold shift on\""},
        {"hold alt yes\n", "input script \"s.zs\", line 1: \"hold\" takes a shift name and on or off: \"hold alt yes\""},
        {"wait -1\n", "input script \"s.zs\", line 1: \"wait\" takes a number of polls: \"wait -1\""},
        {"wait 2x\n", "input script \"s.zs\", line 1: \"wait\" takes a number of polls: \"wait 2x\""},
        {"snap\n", "input script \"s.zs\", line 1: \"snap\" takes one file name: \"snap\""},
        {"Key a\n", "input script \"s.zs\", line 1: unknown event: \"Key a\""},
        {"wheel\n", "input script \"s.zs\", line 1: \"wheel\" takes up or down and an optional count 1 to 100: \"wheel\""},
        {"wheel left\n",
         "input script \"s.zs\", line 1: \"wheel\" takes up or down and an optional count 1 to 100: \"wheel left\""},
        {"wheel up 0\n",
         "input script \"s.zs\", line 1: \"wheel\" takes up or down and an optional count 1 to 100: \"wheel up 0\""},
        {"wheel down 101\n",
         "input script \"s.zs\", line 1: \"wheel\" takes up or down and an optional count 1 to 100: \"wheel down 101\""},
        {"wheel up 2 3\n",
         "input script \"s.zs\", line 1: \"wheel\" takes up or down and an optional count 1 to 100: \"wheel up 2 3\""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ParseError(c.text), c.message) << c.text;
}

// A wheel line turns one notch, or as many as it says; away from the user counts up.
TEST(ScriptParsing, WheelLinesCountNotchesUpPositive)
{
    // An omitted count means one notch; up is positive and down negative.
    std::vector<ScriptEvent> events = ParseInputScript("wheel up\nwheel down\nwheel up 3\nwheel down 100\n", "s.zs");
    ASSERT_EQ(events.size(), 4u);
    const int notches[] = {1, -1, 3, -100};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(events[i].kind, ScriptWheel);
        EXPECT_EQ(events[i].count, notches[i]);
        // Line numbers start at 1.
        EXPECT_EQ(events[i].line, i + 1);
    }
}

TEST(ScriptParsing, EmptyAndCommentOnlyScriptsHaveNoEvents)
{
    // Both an empty script and one holding only whitespace and comments, indented or not, give an
    // empty list rather than an error.
    EXPECT_TRUE(ParseInputScript("", "s.zs").empty());
    EXPECT_TRUE(ParseInputScript("# only\n   \n\t# indented\n", "s.zs").empty());
}
