/*
 * Adapts the platform's keyboard, mouse and speaker calls to the BIOS-style interface the dialogs
 * use. While GraphicsColorMode is 0, keys come byte by byte from the terminal; otherwise they come
 * from the platform's key queue. Mouse reads give zeros when Screen.width is 0, and the Quieter
 * and Quiet options silence Beep and PlayTone.
 */
#include "ui/input.h"

#include "platform/device.h"
#include "platform/keys.h"
#include "platform/screen.h"
#include "platform/terminal.h"
#include "startup/options.h"
#include "ui/graphics.h"

int16_t MousePresent = 0;

namespace
{
constexpr int BeepFrequency = 640;
constexpr int BeepMilliseconds = 100;

// A key of the text screen: one byte of standard input as the BIOS would code it; the
// end of the input reads as Esc.
uint16_t TerminalKey()
{
    int character = ReadTerminalKey();
    switch (character)
    {
    case -1:
    case 27:
        return 0x011B;
    case '\n':
    case '\r':
        return 0x1C0D;
    case 8:
    case 127:
        return 0x0E08;
    case '\t':
        return 0x0F09;
    default:
        break;
    }
    // Any other byte takes KeyCodeFromCharacter's code, or the bare byte with scan code 0 when
    // that code is 0. The shift flags it reports are dropped.
    uint8_t shift = 0;
    uint16_t code = KeyCodeFromCharacter(static_cast<unsigned char>(character), &shift);
    return code != 0 ? code : static_cast<uint16_t>(character & 0xFF);
}
}  // namespace

void Beep()
{
    if (!Quieter)
        SoundSpeaker("beep", BeepFrequency, BeepMilliseconds);
}

void PlayTone(int16_t frequency, int16_t duration)
{
    if (!Quiet)
        SoundSpeaker("tone", frequency, duration);
}

uint16_t ReadKey()
{
    if (GraphicsColorMode == 0)
        return TerminalKey();
    return TakeKey();
}

uint16_t KeyReady()
{
    // On the text screen no key is reported as waiting; ReadKey blocks on the terminal instead.
    if (GraphicsColorMode == 0)
        return 0;
    return PeekKeyboard();
}

uint8_t GetShiftFlags()
{
    return CurrentShiftFlags();
}

void InitMouse()
{
    // A zero screen width means no graphics screen, so no mouse.
    if (Screen.width == 0)
    {
        MousePresent = 0;
        return;
    }
    MousePresent = 1;
    ShowSystemCursor(false);
    // Keeps the pointer on the screen and starts it at the centre.
    SetMouseLimits(0, 0, ScreenMaxX, ScreenMaxY);
    WarpMouse(ScreenCenterX, ScreenCenterY);
}

void ShowMousePointer()
{
    ShowSystemCursor(true);
}

void HideMousePointer()
{
    ShowSystemCursor(false);
}

void GetMouseState(int16_t *x, int16_t *y, int16_t *buttons)
{
    int mouseX = 0, mouseY = 0, mouseButtons = 0;
    // Without a screen the outputs stay zero: position (0, 0) and no buttons.
    if (Screen.width != 0)
        ReadMouse(&mouseX, &mouseY, &mouseButtons);
    *x = static_cast<int16_t>(mouseX);
    *y = static_cast<int16_t>(mouseY);
    *buttons = static_cast<int16_t>(mouseButtons);
}

void GetMouseStateAndWheel(int16_t *x, int16_t *y, int16_t *buttons, int16_t *wheel)
{
    int mouseX = 0, mouseY = 0, mouseButtons = 0, notches = 0;
    if (Screen.width != 0)
        ReadMouse(&mouseX, &mouseY, &mouseButtons, &notches);
    *x = static_cast<int16_t>(mouseX);
    *y = static_cast<int16_t>(mouseY);
    *buttons = static_cast<int16_t>(mouseButtons);
    *wheel = static_cast<int16_t>(notches);
}

void SetMousePosition(int16_t x, int16_t y)
{
    WarpMouse(x, y);
}

void ResetMouseLimits()
{
    // Reapplies InitMouse's limits from the current ScreenMaxX and ScreenMaxY.
    SetMouseLimits(0, 0, ScreenMaxX, ScreenMaxY);
}
