// Keyboard, mouse and speaker as the dialogs and the editor see them, driven by input
// scripts on the headless screen.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "support/fatal.h"
#include "support/png_read.h"
#include "support/scratch.h"
#include "ui/headless.h"

using InputScripts = HeadlessScreen;

namespace
{
// Gives the sound log's whole text; the last sound case expects "" from it.
std::string ReadText(const std::string &fileName)
{
    std::ifstream stream(fileName);
    std::stringstream text;
    text << stream.rdbuf();
    return text.str();
}

}  // namespace

// Each code holds the scan code in the high byte and the character in the low byte: q is 0x1071
// and Q is 0x1051. "text a1 " gives one key per character (a, 1 and a space), so eight lines give
// ten codes. Alt+F, Shift+Tab and F10 carry no character, so their low byte is 0.
TEST_F(InputScripts, KeysComeOneAtATimeInScriptOrder)
{
    Start(2);
    SetInputScriptText("key q\nkey Q\nkey Enter\nkey Up\ntext a1 \nkey Alt+F\nkey Shift+Tab\nkey F10\n");
    const uint16_t expected[] = {0x1071, 0x1051, 0x1C0D, 0x4800, 0x1E61, 0x0231, 0x3920, 0x2100, 0x0F00, 0x4400};
    for (uint16_t code : expected)
        EXPECT_EQ(ReadKey(), code);
}

// KeyReady returns the waiting key's code without taking it, so repeated calls give x (0x2D78)
// again, and only ReadKey moves on to y.
TEST_F(InputScripts, KeyReadyLeavesTheKeyForReadKey)
{
    Start(2);
    SetInputScriptText("key x\nkey y\n");
    EXPECT_EQ(KeyReady(), 0x2D78);
    EXPECT_EQ(KeyReady(), 0x2D78);  // still waiting, and the next key is not taken yet
    EXPECT_EQ(ReadKey(), 0x2D78);
    EXPECT_EQ(KeyReady(), 0x1579);
    EXPECT_EQ(ReadKey(), 0x1579);
}

// Each poll uses up one of the three waits and returns 0 for no key. The fourth poll reaches the
// key.
TEST_F(InputScripts, WaitPassesPollsWithNothingNew)
{
    Start(2);
    SetInputScriptText("wait 3\nkey a\n");
    EXPECT_EQ(KeyReady(), 0);
    EXPECT_EQ(KeyReady(), 0);
    EXPECT_EQ(KeyReady(), 0);
    EXPECT_EQ(KeyReady(), 0x1E61);
}

// Each mouse line is taken by a GetMouseState call. A KeyReady between two calls returns 0 and
// leaves the line for the next mouse poll. The third line lies off the 640 by 480 screen and is
// held to (639, 0), and its 0 releases the button.
TEST_F(InputScripts, MouseEventsMoveThePointerAndPressButtons)
{
    Start(2);
    InitMouse();
    ShowMousePointer();
    SetInputScriptText("mouse 100 50\nmouse 100 60 1\nmouse 700 -5 0\n");
    int16_t x = 0, y = 0, buttons = 0;
    GetMouseState(&x, &y, &buttons);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 50);
    EXPECT_EQ(buttons, 0);
    EXPECT_EQ(KeyReady(), 0);  // the next event waits for the next mouse poll
    GetMouseState(&x, &y, &buttons);
    EXPECT_EQ(y, 60);
    EXPECT_EQ(buttons, 1);
    GetMouseState(&x, &y, &buttons);
    EXPECT_EQ(x, 639);  // held within the limits
    EXPECT_EQ(y, 0);
    EXPECT_EQ(buttons, 0);
}

// ReadKey goes past the mouse line to the next key, so a program that never asks for the mouse
// still gets Esc.
TEST_F(InputScripts, AMouseEventDoesNotBlockAProgramThatReadsOnlyKeys)
{
    Start(2);
    SetInputScriptText("mouse 10 10 1\nkey Esc\n");
    EXPECT_EQ(ReadKey(), 0x011B);
}

// InitMouse places the pointer at the centre, (319, 239), and the wait lines let GetMouseState
// poll without running out of script. SetMousePosition is held within the limits, so an x of 700
// becomes 639.
TEST_F(InputScripts, MouseLimitsAndPositionFollowTheProgram)
{
    Start(2);
    InitMouse();
    int16_t x = 0, y = 0, buttons = 0;
    SetInputScriptText("wait 10\n");
    GetMouseState(&x, &y, &buttons);
    EXPECT_EQ(x, 319);  // placed at the centre
    EXPECT_EQ(y, 239);
    SetMousePosition(700, 20);
    GetMouseState(&x, &y, &buttons);
    EXPECT_EQ(x, 639);
    EXPECT_EQ(y, 20);
    ResetMouseLimits();
    SetMousePosition(5, 6);
    GetMouseState(&x, &y, &buttons);
    EXPECT_EQ(x, 5);
    EXPECT_EQ(y, 6);
}

// Held keys set bits of the shift flags until they are released: left shift is 0x02 and scroll
// lock is 0x10. Alt+M adds Alt (0x08), which is still reported after ReadKey returns the key, and
// the key gives no character (0x3200).
TEST_F(InputScripts, HoldKeepsAShiftBitUntilReleased)
{
    Start(2);
    SetInputScriptText("hold lshift on\nhold scrolllock on\nkey a\nhold lshift off\nkey b\nkey Alt+M\n");
    EXPECT_EQ(ReadKey(), 0x1E61);
    EXPECT_EQ(GetShiftFlags(), 0x02 | 0x10);
    EXPECT_EQ(ReadKey(), 0x3062);
    EXPECT_EQ(GetShiftFlags(), 0x10);
    EXPECT_EQ(ReadKey(), 0x3200);
    EXPECT_EQ(GetShiftFlags(), 0x10 | 0x08);  // Alt is down while Alt+M is read
}

TEST_F(InputScripts, WantingInputAfterTheLastLineIsAFatalError)
{
    Start(2);
    // The second argument is the name that appears in the message. Once the one key is read, any
    // further read ends through FatalError with that message.
    SetInputScriptText("key a\n", "session.zs");
    EXPECT_EQ(ReadKey(), 0x1E61);
    EXPECT_EQ(FatalMessageOf([] { ReadKey(); }), "input script \"session.zs\" has ended and ZEM waits for input");
}

TEST_F(InputScripts, HeadlessWithoutAScriptIsAFatalErrorAtTheFirstWait)
{
    Start(2);
    // With no ZEM_SCRIPT, the first poll that needs input fails, even a KeyReady, which otherwise
    // returns 0 when no key waits.
    EXPECT_EQ(FatalMessageOf([] { KeyReady(); }), "no input in headless mode: set ZEM_SCRIPT to an input script");
}

TEST_F(InputScripts, ScriptFileNamedByTheEnvironmentIsRead)
{
    ScratchFolder folder;
    // Comment lines, blank lines, leading spaces and a trailing carriage return are all passed
    // over, so Esc is the first key.
    folder.Write("keys.zs", std::string("# a comment\n\n  key Esc\r\n"));
    setenv("ZEM_SCRIPT", (folder.Path() + "/keys.zs").c_str(), 1);
    Start(2);
    EXPECT_EQ(ReadKey(), 0x011B);
}

TEST_F(InputScripts, MissingScriptFileIsAFatalError)
{
    setenv("ZEM_SCRIPT", "/nonexistent/none.zs", 1);
    VideoMode = 2;
    // The script is opened by StartGraphics, so a missing file makes the start fail and graphics
    // stay off.
    EXPECT_EQ(FatalMessageOf([] { StartGraphics(); }), "cannot open input script \"/nonexistent/none.zs\"");
    EXPECT_EQ(GraphicsColorMode, 0);
}

// The snap is taken when the script reaches it, which happens on the way to key b, after the box
// is drawn. So the file does not exist after key a, and the picture equals the screen: the box's
// far corner (9, 9) is white and (10, 10) is black.
TEST_F(InputScripts, SnapSavesTheScreenAsItIsWhenReached)
{
    ScratchFolder folder;
    Start(2);
    SetInputScriptText("key a\nsnap after-a.png\nkey b\n");
    EXPECT_EQ(ReadKey(), 0x1E61);
    EXPECT_FALSE(folder.Exists("after-a.png"));
    SetColor(WHITE);
    DrawScreenBox(0, 0, 9, 9);
    EXPECT_EQ(ReadKey(), 0x3062);
    // The picture is the screen with the box drawn before the snap was reached.
    DecodedPng png = DecodePng(folder.Read("after-a.png"));
    EXPECT_EQ(png.width, 640u);
    EXPECT_EQ(png.height, 480u);
    EXPECT_EQ(png.indices, Screen.pixels);
    EXPECT_EQ(png.indices.at(9 * 640 + 9), TranslateColor(WHITE));
    EXPECT_EQ(png.indices.at(10 * 640 + 10), 0);
}

TEST_F(InputScripts, KeyReadyOutsideGraphicsTakesNoScriptEvent)
{
    // Before graphics start, KeyReady returns 0 and leaves the line. Once graphics are started, it
    // finds key a.
    SetInputScriptText("key a\n");
    EXPECT_EQ(KeyReady(), 0);  // the text screen has no graphics keyboard buffer
    Start(2);
    EXPECT_EQ(KeyReady(), 0x1E61);
}

// Each case removes the log first, so it reads only its own lines. Quiet drops the tone but keeps
// the beep, and Quieter together with Quiet drops both.
TEST_F(InputScripts, QuietSilencesTonesAndQuieterAlsoBeeps)
{
    ScratchFolder folder;
    std::string logName = folder.Path() + "/sound.log";
    setenv("ZEM_SOUND_LOG", logName.c_str(), 1);
    struct Case
    {
        int16_t quiet, quieter;
        const char *log;
    };
    const Case cases[] = {{0, 0, "beep 640 Hz 100 ms\ntone 50 Hz 10 ms\n"},
                          {1, 0, "beep 640 Hz 100 ms\n"},
                          {1, 1, ""}};
    for (const Case &c : cases)
    {
        std::remove(logName.c_str());
        Quiet = c.quiet;
        Quieter = c.quieter;
        Beep();
        PlayTone(50, 10);
        EXPECT_EQ(ReadText(logName), c.log) << "quiet " << c.quiet << " quieter " << c.quieter;
    }
}

// The key that KeyReady saw in mode 0 is still there after the switch to picture mode and back.
// Stdout is captured only to swallow the mode announcement.
TEST_F(InputScripts, AWaitingKeySurvivesAChangeOfMode)
{
    Start(0);
    SetInputScriptText("key Esc\n");
    EXPECT_EQ(KeyReady(), 0x011B);
    testing::internal::CaptureStdout();
    EXPECT_EQ(EnterPictureMode(), 1);
    EXPECT_EQ(LeavePictureMode(), 1);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(ReadKey(), 0x011B);
}

// "clock" moves ZEM's clock on at once, without spending a poll; headless, nothing else
// moves it, however long the delays.
TEST_F(InputScripts, ClockMovesTheHeadlessClockByItsSeconds)
{
    Start(2);
    int64_t before = PlatformClock();
    PlatformDelay(5000);
    EXPECT_EQ(PlatformClock(), before);
    // The clock counts milliseconds: "clock 90" adds 90000 as KeyReady passes it to reach key a.
    // "clock 0" and "clock 1" add 1000 more on the way to key b, 91000 in all.
    SetInputScriptText("clock 90\nkey a\nclock 0\nclock 1\nkey b\n");
    EXPECT_EQ(KeyReady(), 0x1E61);
    EXPECT_EQ(PlatformClock() - before, 90000);
    EXPECT_EQ(ReadKey(), 0x1E61);
    EXPECT_EQ(ReadKey(), 0x3062);
    EXPECT_EQ(PlatformClock() - before, 91000);
}
