// Window key events become the BIOS codes that the dialogs and the editor test.
#include <gtest/gtest.h>

#include "platform/keys.h"

namespace
{
// The key symbol is the one SDL maps the scancode to, so both the scancode and the symbol fields
// of the event are filled as a real press would fill them.
SDL_Event PressEvent(SDL_Scancode scancode, uint16_t modifiers)
{
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.scancode = scancode;
    event.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
    event.key.keysym.mod = modifiers;
    return event;
}
}  // namespace

// Each code packs the BIOS scan code in the high byte and the typed character in the low byte:
// 0x1E61 is scan 0x1E with 'a' (0x61), and 0x1E41 is the same key with 'A'. Arrows and function
// keys have a zero low byte, and a code of 0 means the press puts nothing in the buffer.
TEST(KeyEvents, BecomeBiosCodesWithScanCodeHighAndCharacterLow)
{
    struct Case
    {
        SDL_Scancode scancode;
        // An SDL KMOD bit set, so left and right variants of a modifier can be tested apart.
        uint16_t modifiers;
        uint16_t code;
    };
    // Caps Lock and Shift cancel each other on letters, so Caps with right Shift gives 'a' again,
    // while Caps Lock leaves digits unchanged. Keypad Enter shares 0x1C0D with the main Enter. On
    // the keypad, Num Lock on gives the scan code with the digit (0x4838), off gives the arrow's
    // code (0x4800), and Shift inverts Num Lock. The centre key 5 types nothing without Num Lock.
    // Keypad minus and plus with Alt keep their own scan codes, unlike the main row's '-' and '=',
    // which move to 0x82 and 0x83.
    const Case cases[] = {
        {SDL_SCANCODE_A, KMOD_NONE, 0x1E61},           // a
        {SDL_SCANCODE_A, KMOD_LSHIFT, 0x1E41},         // A
        {SDL_SCANCODE_A, KMOD_CAPS, 0x1E41},           // A with Caps Lock
        {SDL_SCANCODE_A, KMOD_CAPS | KMOD_RSHIFT, 0x1E61},
        {SDL_SCANCODE_Q, KMOD_NONE, 0x1071},
        {SDL_SCANCODE_1, KMOD_NONE, 0x0231},
        {SDL_SCANCODE_1, KMOD_LSHIFT, 0x0221},         // !
        {SDL_SCANCODE_1, KMOD_CAPS, 0x0231},           // Caps Lock leaves digits alone
        {SDL_SCANCODE_EQUALS, KMOD_LSHIFT, 0x0D2B},    // +
        {SDL_SCANCODE_MINUS, KMOD_NONE, 0x0C2D},
        {SDL_SCANCODE_SPACE, KMOD_NONE, 0x3920},
        {SDL_SCANCODE_KP_PLUS, KMOD_NONE, 0x4E2B},
        {SDL_SCANCODE_KP_MINUS, KMOD_NONE, 0x4A2D},
        {SDL_SCANCODE_RETURN, KMOD_NONE, 0x1C0D},
        {SDL_SCANCODE_KP_ENTER, KMOD_NONE, 0x1C0D},
        {SDL_SCANCODE_ESCAPE, KMOD_NONE, 0x011B},
        {SDL_SCANCODE_BACKSPACE, KMOD_NONE, 0x0E08},
        {SDL_SCANCODE_TAB, KMOD_NONE, 0x0F09},
        {SDL_SCANCODE_TAB, KMOD_LSHIFT, 0x0F00},       // Shift+Tab
        {SDL_SCANCODE_F1, KMOD_NONE, 0x3B00},
        {SDL_SCANCODE_F2, KMOD_NONE, 0x3C00},
        {SDL_SCANCODE_F10, KMOD_NONE, 0x4400},
        {SDL_SCANCODE_F1, KMOD_LSHIFT, 0x5400},
        {SDL_SCANCODE_F1, KMOD_LCTRL, 0x5E00},
        {SDL_SCANCODE_F1, KMOD_LALT, 0x6800},
        {SDL_SCANCODE_HOME, KMOD_NONE, 0x4700},
        {SDL_SCANCODE_UP, KMOD_NONE, 0x4800},
        {SDL_SCANCODE_PAGEUP, KMOD_NONE, 0x4900},
        {SDL_SCANCODE_LEFT, KMOD_NONE, 0x4B00},
        {SDL_SCANCODE_RIGHT, KMOD_NONE, 0x4D00},
        {SDL_SCANCODE_END, KMOD_NONE, 0x4F00},
        {SDL_SCANCODE_DOWN, KMOD_NONE, 0x5000},
        {SDL_SCANCODE_PAGEDOWN, KMOD_NONE, 0x5100},
        {SDL_SCANCODE_INSERT, KMOD_NONE, 0x5200},
        {SDL_SCANCODE_DELETE, KMOD_NONE, 0x5300},
        {SDL_SCANCODE_UP, KMOD_LSHIFT, 0x4800},
        {SDL_SCANCODE_LEFT, KMOD_LCTRL, 0x7300},
        {SDL_SCANCODE_KP_8, KMOD_NONE, 0x4800},        // keypad arrows with Num Lock off
        {SDL_SCANCODE_KP_8, KMOD_NUM, 0x4838},         // and its digit with Num Lock on
        {SDL_SCANCODE_KP_8, KMOD_NUM | KMOD_LSHIFT, 0x4800},  // Shift turns Num Lock over
        {SDL_SCANCODE_KP_8, KMOD_LSHIFT, 0x4838},
        {SDL_SCANCODE_KP_5, KMOD_NUM, 0x4C35},         // the keypad's centre: a digit only
        {SDL_SCANCODE_KP_5, KMOD_NONE, 0},
        {SDL_SCANCODE_KP_PERIOD, KMOD_NUM, 0x532E},
        {SDL_SCANCODE_KP_MINUS, KMOD_LALT, 0x4A00},    // not the Alt code of the main row's '-'
        {SDL_SCANCODE_KP_PLUS, KMOD_LALT, 0x4E00},
        {SDL_SCANCODE_MINUS, KMOD_LALT, 0x8200},
        {SDL_SCANCODE_EQUALS, KMOD_LALT, 0x8300},
        {SDL_SCANCODE_SPACE, KMOD_LALT, 0x3920},
        {SDL_SCANCODE_SPACE, KMOD_LCTRL, 0x3920},
        {SDL_SCANCODE_F, KMOD_LALT, 0x2100},           // Alt+letter: no character
        {SDL_SCANCODE_E, KMOD_RALT, 0x1200},
        {SDL_SCANCODE_S, KMOD_LALT, 0x1F00},
        {SDL_SCANCODE_M, KMOD_LALT, 0x3200},
        {SDL_SCANCODE_I, KMOD_LALT, 0x1700},
        {SDL_SCANCODE_O, KMOD_LALT, 0x1800},
        {SDL_SCANCODE_C, KMOD_LALT, 0x2E00},
        {SDL_SCANCODE_H, KMOD_LALT, 0x2300},
        {SDL_SCANCODE_1, KMOD_LALT, 0x7800},
        {SDL_SCANCODE_0, KMOD_LALT, 0x8100},
        {SDL_SCANCODE_A, KMOD_LCTRL, 0x1E01},          // Ctrl+letter: control character
        {SDL_SCANCODE_Z, KMOD_RCTRL, 0x2C1A},
        {SDL_SCANCODE_C, KMOD_LCTRL | KMOD_LSHIFT, 0x2E03},
        {SDL_SCANCODE_RETURN, KMOD_LCTRL, 0x1C0A},
        {SDL_SCANCODE_BACKSPACE, KMOD_LCTRL, 0x0E7F},
        {SDL_SCANCODE_LEFTBRACKET, KMOD_LCTRL, 0x1A1B},
        {SDL_SCANCODE_2, KMOD_LCTRL, 0x0300},
        {SDL_SCANCODE_3, KMOD_LCTRL, 0},               // Ctrl+3 types nothing
        {SDL_SCANCODE_LSHIFT, KMOD_LSHIFT, 0},         // modifiers alone type nothing
        {SDL_SCANCODE_LALT, KMOD_LALT, 0},
        {SDL_SCANCODE_CAPSLOCK, KMOD_NONE, 0},
    };
    // By the table's rows, Alt keeps a letter's scan code and drops its character, while Alt on
    // digits moves them to scan codes of their own (Alt+1 is 0x78). Ctrl on a letter gives its
    // control character 1 to 26, so Ctrl+Z is 0x1A. Ctrl+Enter gives 0x0A, Ctrl+Backspace 0x7F and
    // Ctrl+[ 0x1B. Space keeps 0x3920 under Alt or Ctrl. The failure message names the scancode
    // and shows the modifiers in hex.
    for (const Case &c : cases)
        EXPECT_EQ(TranslateKeyEvent(PressEvent(c.scancode, c.modifiers)), c.code)
            << SDL_GetScancodeName(c.scancode) << " with modifiers " << std::hex << c.modifiers;
}

TEST(KeyEvents, EveryLetterAndFunctionKeyHasItsBiosCodeWithEachModifier)
{
    // BIOS scan codes of the letters a to z.
    const uint8_t letterScan[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
                                    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
    // SDL's letter scancodes are consecutive from A, so key i is letter 'a' + i. For example, i =
    // 2 is c with scan 0x2E, and Ctrl+C is then 0x2E03.
    for (int i = 0; i < 26; ++i)
    {
        SDL_Scancode key = static_cast<SDL_Scancode>(SDL_SCANCODE_A + i);
        // The table byte is moved into the high byte; the cast is needed because the shift
        // promotes it to int.
        uint16_t scan = static_cast<uint16_t>(letterScan[i] << 8);
        EXPECT_EQ(TranslateKeyEvent(PressEvent(key, KMOD_NONE)), scan | ('a' + i)) << char('a' + i);
        EXPECT_EQ(TranslateKeyEvent(PressEvent(key, KMOD_RSHIFT)), scan | ('A' + i)) << char('a' + i);
        EXPECT_EQ(TranslateKeyEvent(PressEvent(key, KMOD_LCTRL)), scan | (1 + i)) << char('a' + i);
        EXPECT_EQ(TranslateKeyEvent(PressEvent(key, KMOD_LALT)), scan) << char('a' + i);
    }
    // F1 to F10 alone and with Shift, Ctrl and Alt.
    for (int i = 0; i < 10; ++i)
    {
        // F1 to F10 are consecutive in SDL, and each modifier has its own base scan code, 0x3B
        // plain, 0x54 with Shift, 0x5E with Ctrl and 0x68 with Alt, plus i. For example, Alt+F10
        // is (0x68 + 9) << 8 = 0x7100.
        SDL_Scancode key = static_cast<SDL_Scancode>(SDL_SCANCODE_F1 + i);
        EXPECT_EQ(TranslateKeyEvent(PressEvent(key, KMOD_NONE)), (0x3B + i) << 8) << "F" << i + 1;
        EXPECT_EQ(TranslateKeyEvent(PressEvent(key, KMOD_LSHIFT)), (0x54 + i) << 8) << "F" << i + 1;
        EXPECT_EQ(TranslateKeyEvent(PressEvent(key, KMOD_RCTRL)), (0x5E + i) << 8) << "F" << i + 1;
        EXPECT_EQ(TranslateKeyEvent(PressEvent(key, KMOD_LALT)), (0x68 + i) << 8) << "F" << i + 1;
    }
}

// Only key-down events yield a code; a release of the same key and an event of another type both
// give 0.
TEST(KeyEvents, OnlyKeyPressesPutCodesInTheBuffer)
{
    SDL_Event release = PressEvent(SDL_SCANCODE_A, KMOD_NONE);
    release.type = SDL_KEYUP;
    EXPECT_EQ(TranslateKeyEvent(release), 0);
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    EXPECT_EQ(TranslateKeyEvent(motion), 0);
}

// The BIOS shift byte has right Shift as 0x01, left Shift 0x02, Ctrl 0x04, Alt 0x08 and Scroll
// Lock 0x10. Caps Lock sets none of these bits, and all of them together give 0x1F.
TEST(KeyEvents, ShiftFlagsFollowTheBiosBits)
{
    struct Case
    {
        uint16_t modifiers;
        uint8_t flags;
    };
    const Case cases[] = {{KMOD_NONE, 0x00},   {KMOD_RSHIFT, 0x01}, {KMOD_LSHIFT, 0x02},
                          {KMOD_RCTRL, 0x04},  {KMOD_LALT, 0x08},   {KMOD_SCROLL, 0x10},
                          {KMOD_CAPS, 0x00},   {KMOD_LSHIFT | KMOD_RSHIFT | KMOD_LCTRL | KMOD_RALT | KMOD_SCROLL, 0x1F}};
    for (const Case &c : cases)
        EXPECT_EQ(ShiftFlagsFromModifiers(c.modifiers), c.flags) << std::hex << c.modifiers;
}

// A name is one character, a named key or modifier prefixes joined by '+'. The expected shift
// flags use the BIOS bits, so Alt+Shift+F2 reports 0x08 | 0x02 = 0x0A. Named keys and prefixed
// letters match in either case ("enter", "Alt+f"), and Shift+a types 'A'. Unknown keys or
// prefixes, several characters and a missing key after '+' all give 0.
TEST(KeyNames, NameTheSameCodesAsTheKeysThemselves)
{
    struct Case
    {
        const char *name;
        uint16_t code;
        uint8_t shift;
    };
    const Case cases[] = {
        {"q", 0x1071, 0},          {"Q", 0x1051, 0x02},       {"+", 0x0D2B, 0x02},
        {"-", 0x0C2D, 0},          {"7", 0x0837, 0},          {"Enter", 0x1C0D, 0},
        {"Esc", 0x011B, 0},        {"Tab", 0x0F09, 0},        {"Backspace", 0x0E08, 0},
        {"Space", 0x3920, 0},      {"Up", 0x4800, 0},         {"Down", 0x5000, 0},
        {"Left", 0x4B00, 0},       {"Right", 0x4D00, 0},      {"Home", 0x4700, 0},
        {"End", 0x4F00, 0},        {"PgUp", 0x4900, 0},       {"PgDn", 0x5100, 0},
        {"Ins", 0x5200, 0},        {"Del", 0x5300, 0},        {"F1", 0x3B00, 0},
        {"F10", 0x4400, 0},        {"Shift+Tab", 0x0F00, 0x02}, {"Alt+F", 0x2100, 0x08},
        {"Alt+f", 0x2100, 0x08},   {"Ctrl+A", 0x1E01, 0x04},  {"Shift+a", 0x1E41, 0x02},
        {"Ctrl+Left", 0x7300, 0x04}, {"Alt+Shift+F2", 0x6900, 0x0A}, {"enter", 0x1C0D, 0},
        {"F11", 0, 0},             {"Hyper+A", 0, 0},         {"ab", 0, 0},
        {"Alt+", 0, 0},
    };
    for (const Case &c : cases)
    {
        // The shift byte starts at 0xFF so that a call which never writes it fails the comparison;
        // it is checked only for names that are recognised.
        uint8_t shift = 0xFF;
        EXPECT_EQ(KeyCodeFromName(c.name, &shift), c.code) << c.name;
        if (c.code != 0)
        {
            EXPECT_EQ(shift, c.shift) << c.name;
        }
    }
}

// Each plain character and its shifted partner share one scan code; the reported shift is 0 for
// the plain one and left Shift (0x02) for the other.
TEST(KeyNames, DigitsAndPunctuationCarryTheScanCodeOfTheirKey)
{
    // Each key of the main rows types two characters: alone and with Shift.
    const char plain[] = "1234567890-=[];'`\\,./";
    const char shifted[] = "!@#$%^&*()_+{}:\"~|<>?";
    const uint8_t scan[] = {0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C,
                            0x0D, 0x1A, 0x1B, 0x27, 0x28, 0x29, 0x2B, 0x33, 0x34, 0x35};
    // The three tables must line up index by index; sizeof minus 1 leaves out each string's
    // terminating zero.
    static_assert(sizeof plain - 1 == sizeof scan && sizeof shifted - 1 == sizeof scan);
    for (size_t i = 0; i < sizeof scan; ++i)
    {
        uint8_t shift = 0xFF;
        EXPECT_EQ(KeyCodeFromCharacter(static_cast<unsigned char>(plain[i]), &shift), (scan[i] << 8) | plain[i])
            << plain[i];
        EXPECT_EQ(shift, 0) << plain[i];
        EXPECT_EQ(KeyCodeFromCharacter(static_cast<unsigned char>(shifted[i]), &shift), (scan[i] << 8) | shifted[i])
            << shifted[i];
        EXPECT_EQ(shift, 0x02) << shifted[i];
    }
}

// Every printable ASCII character, 32 to 126, must keep its value in the low byte and come with a
// non-zero scan code.
TEST(KeyNames, EveryPrintableCharacterHasAKey)
{
    for (int c = 32; c < 127; ++c)
    {
        uint8_t shift = 0;
        uint16_t code = KeyCodeFromCharacter(static_cast<unsigned char>(c), &shift);
        EXPECT_EQ(code & 0xFF, c) << "character " << c;
        EXPECT_NE(code >> 8, 0) << "character " << c;
    }
    uint8_t shift = 0;
    // A control character such as a newline has no key and gives 0, while a byte above 127 comes
    // back alone in the low byte with no scan code.
    EXPECT_EQ(KeyCodeFromCharacter('\n', &shift), 0);
    EXPECT_EQ(KeyCodeFromCharacter(200, &shift), 200);  // Alt+keypad: no scan code
}
