/*
 * Turns keys into the BIOS key codes of keycodes.h, from SDL window events or from the characters
 * and names of the input script. BiosKeyCode is the single point of translation: it treats Esc,
 * Backspace, Tab and Enter first, then looks the key up in the table of keys without a character,
 * then in the table of character keys, and gives 0 for anything else. TranslateKeyEvent feeds it
 * window key presses, and KeyCodeFromCharacter and KeyCodeFromName feed it script text, so a
 * scripted key yields the code that pressing it would. ShiftFlagsFromModifiers builds the BIOS
 * shift-flag byte that the scripted keys report beside their codes.
 */
#include "platform/keys.h"

#include <cctype>
#include <cstring>
#include <strings.h>

namespace
{
// One key of the US keyboard: its BIOS scan code, its character alone and with Shift,
// and its Ctrl character (0 where Ctrl gives none).
struct KeyRow
{
    SDL_Scancode scancode;
    uint8_t scan;
    char plain;
    char shifted;
    char ctrl;
};

// Searched in order with the first match winning; the keypad rows come last and are skipped when
// looking up by character, so '*' and '-' come from the main keys. Keypad '/' shares scan code
// 0x35 with the main '/'.
const KeyRow CharacterKeys[] = {
    {SDL_SCANCODE_A, 0x1E, 'a', 'A', 1},    {SDL_SCANCODE_B, 0x30, 'b', 'B', 2},
    {SDL_SCANCODE_C, 0x2E, 'c', 'C', 3},    {SDL_SCANCODE_D, 0x20, 'd', 'D', 4},
    {SDL_SCANCODE_E, 0x12, 'e', 'E', 5},    {SDL_SCANCODE_F, 0x21, 'f', 'F', 6},
    {SDL_SCANCODE_G, 0x22, 'g', 'G', 7},    {SDL_SCANCODE_H, 0x23, 'h', 'H', 8},
    {SDL_SCANCODE_I, 0x17, 'i', 'I', 9},    {SDL_SCANCODE_J, 0x24, 'j', 'J', 10},
    {SDL_SCANCODE_K, 0x25, 'k', 'K', 11},   {SDL_SCANCODE_L, 0x26, 'l', 'L', 12},
    {SDL_SCANCODE_M, 0x32, 'm', 'M', 13},   {SDL_SCANCODE_N, 0x31, 'n', 'N', 14},
    {SDL_SCANCODE_O, 0x18, 'o', 'O', 15},   {SDL_SCANCODE_P, 0x19, 'p', 'P', 16},
    {SDL_SCANCODE_Q, 0x10, 'q', 'Q', 17},   {SDL_SCANCODE_R, 0x13, 'r', 'R', 18},
    {SDL_SCANCODE_S, 0x1F, 's', 'S', 19},   {SDL_SCANCODE_T, 0x14, 't', 'T', 20},
    {SDL_SCANCODE_U, 0x16, 'u', 'U', 21},   {SDL_SCANCODE_V, 0x2F, 'v', 'V', 22},
    {SDL_SCANCODE_W, 0x11, 'w', 'W', 23},   {SDL_SCANCODE_X, 0x2D, 'x', 'X', 24},
    {SDL_SCANCODE_Y, 0x15, 'y', 'Y', 25},   {SDL_SCANCODE_Z, 0x2C, 'z', 'Z', 26},
    {SDL_SCANCODE_1, 0x02, '1', '!', 0},    {SDL_SCANCODE_2, 0x03, '2', '@', 0},
    {SDL_SCANCODE_3, 0x04, '3', '#', 0},    {SDL_SCANCODE_4, 0x05, '4', '$', 0},
    {SDL_SCANCODE_5, 0x06, '5', '%', 0},    {SDL_SCANCODE_6, 0x07, '6', '^', 0x1E},
    {SDL_SCANCODE_7, 0x08, '7', '&', 0},    {SDL_SCANCODE_8, 0x09, '8', '*', 0},
    {SDL_SCANCODE_9, 0x0A, '9', '(', 0},    {SDL_SCANCODE_0, 0x0B, '0', ')', 0},
    {SDL_SCANCODE_MINUS, 0x0C, '-', '_', 0x1F},
    {SDL_SCANCODE_EQUALS, 0x0D, '=', '+', 0},
    {SDL_SCANCODE_LEFTBRACKET, 0x1A, '[', '{', 0x1B},
    {SDL_SCANCODE_RIGHTBRACKET, 0x1B, ']', '}', 0x1D},
    {SDL_SCANCODE_SEMICOLON, 0x27, ';', ':', 0},
    {SDL_SCANCODE_APOSTROPHE, 0x28, '\'', '"', 0},
    {SDL_SCANCODE_GRAVE, 0x29, '`', '~', 0},
    {SDL_SCANCODE_BACKSLASH, 0x2B, '\\', '|', 0x1C},
    {SDL_SCANCODE_COMMA, 0x33, ',', '<', 0},
    {SDL_SCANCODE_PERIOD, 0x34, '.', '>', 0},
    {SDL_SCANCODE_SLASH, 0x35, '/', '?', 0},
    {SDL_SCANCODE_SPACE, 0x39, ' ', ' ', ' '},
    {SDL_SCANCODE_KP_MULTIPLY, 0x37, '*', '*', 0},
    {SDL_SCANCODE_KP_MINUS, 0x4A, '-', '-', 0},
    {SDL_SCANCODE_KP_PLUS, 0x4E, '+', '+', 0},
    {SDL_SCANCODE_KP_DIVIDE, 0x35, '/', '/', 0},
};

// Keys without a character: scan code alone, with Shift, with Ctrl and with Alt (0 where
// the BIOS gives nothing; Shift and Alt fall back to the plain code when 0).
struct SpecialRow
{
    SDL_Scancode scancode;
    uint8_t scan;
    uint8_t shiftScan;
    uint8_t ctrlScan;
    uint8_t altScan;
};

// The keypad digit rows carry the scan codes of the cursor keys they double as, so keypad 8
// without Num Lock gives the same code as Up.
const SpecialRow SpecialKeys[] = {
    {SDL_SCANCODE_F1, 0x3B, 0x54, 0x5E, 0x68},  {SDL_SCANCODE_F2, 0x3C, 0x55, 0x5F, 0x69},
    {SDL_SCANCODE_F3, 0x3D, 0x56, 0x60, 0x6A},  {SDL_SCANCODE_F4, 0x3E, 0x57, 0x61, 0x6B},
    {SDL_SCANCODE_F5, 0x3F, 0x58, 0x62, 0x6C},  {SDL_SCANCODE_F6, 0x40, 0x59, 0x63, 0x6D},
    {SDL_SCANCODE_F7, 0x41, 0x5A, 0x64, 0x6E},  {SDL_SCANCODE_F8, 0x42, 0x5B, 0x65, 0x6F},
    {SDL_SCANCODE_F9, 0x43, 0x5C, 0x66, 0x70},  {SDL_SCANCODE_F10, 0x44, 0x5D, 0x67, 0x71},
    {SDL_SCANCODE_F11, 0x85, 0x87, 0x89, 0x8B}, {SDL_SCANCODE_F12, 0x86, 0x88, 0x8A, 0x8C},
    {SDL_SCANCODE_HOME, 0x47, 0, 0x77, 0},      {SDL_SCANCODE_UP, 0x48, 0, 0x8D, 0},
    {SDL_SCANCODE_PAGEUP, 0x49, 0, 0x84, 0},    {SDL_SCANCODE_LEFT, 0x4B, 0, 0x73, 0},
    {SDL_SCANCODE_RIGHT, 0x4D, 0, 0x74, 0},     {SDL_SCANCODE_END, 0x4F, 0, 0x75, 0},
    {SDL_SCANCODE_DOWN, 0x50, 0, 0x91, 0},      {SDL_SCANCODE_PAGEDOWN, 0x51, 0, 0x76, 0},
    {SDL_SCANCODE_INSERT, 0x52, 0, 0x92, 0},    {SDL_SCANCODE_DELETE, 0x53, 0, 0x93, 0},
    {SDL_SCANCODE_KP_7, 0x47, 0, 0x77, 0},      {SDL_SCANCODE_KP_8, 0x48, 0, 0x8D, 0},
    {SDL_SCANCODE_KP_9, 0x49, 0, 0x84, 0},      {SDL_SCANCODE_KP_4, 0x4B, 0, 0x73, 0},
    {SDL_SCANCODE_KP_5, 0x4C, 0, 0x8F, 0},      {SDL_SCANCODE_KP_6, 0x4D, 0, 0x74, 0},
    {SDL_SCANCODE_KP_1, 0x4F, 0, 0x75, 0},      {SDL_SCANCODE_KP_2, 0x50, 0, 0x91, 0},
    {SDL_SCANCODE_KP_3, 0x51, 0, 0x76, 0},      {SDL_SCANCODE_KP_0, 0x52, 0, 0x92, 0},
    {SDL_SCANCODE_KP_PERIOD, 0x53, 0, 0x93, 0},
};

// The keys of the numeric keypad: its signs, Enter, digits and point.
bool OnKeypad(SDL_Scancode scancode)
{
    // Relies on SDL's keypad scancodes being contiguous from KP_DIVIDE to KP_PERIOD, a range that
    // includes KP_ENTER and the digits.
    return scancode >= SDL_SCANCODE_KP_DIVIDE && scancode <= SDL_SCANCODE_KP_PERIOD;
}

uint16_t Code(uint8_t scan, uint8_t character)
{
    // For example, Code(0x1E, 'a') is 0x1E61.
    return static_cast<uint16_t>((scan << 8) | character);
}

// Alt with a digit, '-' or '=' has codes of its own (0x78 ... 0x83).
uint8_t AltDigitScan(char plain)
{
    // For example, '3' gives 0x78 + 2 = 0x7A, and '9' gives 0x80.
    if (plain >= '1' && plain <= '9')
        return static_cast<uint8_t>(0x78 + (plain - '1'));
    if (plain == '0')
        return 0x81;
    if (plain == '-')
        return 0x82;
    if (plain == '=')
        return 0x83;
    return 0;
}

// The rest of the named keys, which have characters of their own.
struct NamedRow
{
    const char *name;
    SDL_Scancode scancode;
};

// Matched without regard to case by KeyCodeFromName. Only F1 to F10 have names here.
const NamedRow NamedKeys[] = {
    {"Enter", SDL_SCANCODE_RETURN}, {"Esc", SDL_SCANCODE_ESCAPE},     {"Tab", SDL_SCANCODE_TAB},
    {"Backspace", SDL_SCANCODE_BACKSPACE}, {"Space", SDL_SCANCODE_SPACE}, {"Up", SDL_SCANCODE_UP},
    {"Down", SDL_SCANCODE_DOWN},    {"Left", SDL_SCANCODE_LEFT},      {"Right", SDL_SCANCODE_RIGHT},
    {"Home", SDL_SCANCODE_HOME},    {"End", SDL_SCANCODE_END},        {"PgUp", SDL_SCANCODE_PAGEUP},
    {"PgDn", SDL_SCANCODE_PAGEDOWN}, {"Ins", SDL_SCANCODE_INSERT},    {"Del", SDL_SCANCODE_DELETE},
    {"F1", SDL_SCANCODE_F1},        {"F2", SDL_SCANCODE_F2},          {"F3", SDL_SCANCODE_F3},
    {"F4", SDL_SCANCODE_F4},        {"F5", SDL_SCANCODE_F5},          {"F6", SDL_SCANCODE_F6},
    {"F7", SDL_SCANCODE_F7},        {"F8", SDL_SCANCODE_F8},          {"F9", SDL_SCANCODE_F9},
    {"F10", SDL_SCANCODE_F10},
};
}  // namespace

// Alt is tested before Ctrl and Ctrl before Shift, so with several modifiers only the first in
// that order counts; Shift still picks the character where neither applies.
uint16_t BiosKeyCode(SDL_Scancode scancode, uint16_t modifiers)
{
    bool shift = (modifiers & KMOD_SHIFT) != 0;
    bool ctrl = (modifiers & KMOD_CTRL) != 0;
    bool alt = (modifiers & KMOD_ALT) != 0;
    bool caps = (modifiers & KMOD_CAPS) != 0;

    switch (scancode)
    {
    case SDL_SCANCODE_ESCAPE:
        // With Alt the character byte is 0, so the key no longer reads as Esc through KeyChar.
        return alt ? Code(0x01, 0) : Code(0x01, 27);
    case SDL_SCANCODE_BACKSPACE:
        // Ctrl+Backspace types 127 instead of 8.
        return alt ? Code(0x0E, 0) : Code(0x0E, ctrl ? 127 : 8);
    case SDL_SCANCODE_TAB:
        if (alt)
            return Code(0xA5, 0);
        if (ctrl)
            return Code(0x94, 0);
        return shift ? KeyShiftTab : Code(0x0F, 9);
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
        if (alt)
            return Code(0xA6, 0);
        // Keypad Enter gives the same code as the main Enter, and Ctrl turns the character into a
        // line feed (10).
        return Code(0x1C, ctrl ? 10 : 13);
    default:
        break;
    }

    for (const SpecialRow &row : SpecialKeys)
    {
        if (row.scancode != scancode)
            continue;
        // The keypad gives digits while Num Lock is on; Shift turns Num Lock over.
        if (OnKeypad(scancode) && ((modifiers & KMOD_NUM) != 0) != shift && !ctrl && !alt)
        {
            // SDL numbers KP_1 to KP_9 consecutively, so KP_8 gives '1' + 7 = '8'; KP_0 and
            // KP_PERIOD follow KP_9 and are treated apart.
            char digit = scancode == SDL_SCANCODE_KP_PERIOD ? '.'
                         : scancode == SDL_SCANCODE_KP_0   ? '0'
                                                           : static_cast<char>('1' + (scancode - SDL_SCANCODE_KP_1));
            return Code(row.scan, static_cast<uint8_t>(digit));
        }
        if (alt)
            return Code(row.altScan ? row.altScan : row.scan, 0);
        if (ctrl)
            return Code(row.ctrlScan, 0);
        if (scancode == SDL_SCANCODE_KP_5)
            return 0;  // the keypad's centre has no code of its own without Num Lock
        if (shift)
            return Code(row.shiftScan ? row.shiftScan : row.scan, 0);
        return Code(row.scan, 0);
    }

    for (const KeyRow &row : CharacterKeys)
    {
        if (row.scancode != scancode)
            continue;
        if (alt)
        {
            if (row.plain == ' ')
                return Code(row.scan, ' ');  // Alt+Space keeps its character
            // Alt with a letter or a keypad sign keeps only the scan code; Alt+F gives 0x2100.
            if (OnKeypad(row.scancode) || (row.plain >= 'a' && row.plain <= 'z'))
                return Code(row.scan, 0);
            uint8_t altScan = AltDigitScan(row.plain);
            // Alt on other punctuation, such as '[', gives its own scan with no character
            // (0x1A00).
            return altScan ? Code(altScan, 0) : Code(row.scan, 0);
        }
        if (ctrl)
        {
            // Ctrl+2 gives scan 0x03 with character 0.
            if (row.plain == '2')
                return Code(0x03, 0);
            // A key with no Ctrl character gives 0, so Ctrl+1 produces no key at all.
            return row.ctrl ? Code(row.scan, static_cast<uint8_t>(row.ctrl)) : 0;
        }
        bool letter = row.plain >= 'a' && row.plain <= 'z';
        // Caps Lock affects letters only and Shift reverses it: Shift with Caps gives 'a'; Caps
        // alone on '1' still gives '1'.
        bool upper = letter ? (shift != caps) : shift;
        return Code(row.scan, static_cast<uint8_t>(upper ? row.shifted : row.plain));
    }
    return 0;
}

uint16_t TranslateKeyEvent(const SDL_Event &event)
{
    // Key releases and other events give 0.
    if (event.type != SDL_KEYDOWN)
        return 0;
    return BiosKeyCode(event.key.keysym.scancode, event.key.keysym.mod);
}

uint8_t ShiftFlagsFromModifiers(uint16_t modifiers)
{
    // The two Shift keys are reported apart, while Ctrl and Alt count from either side; Caps and
    // Num Lock are not part of these flags.
    uint8_t flags = 0;
    if (modifiers & KMOD_RSHIFT)
        flags |= ShiftRight;
    if (modifiers & KMOD_LSHIFT)
        flags |= ShiftLeft;
    if (modifiers & KMOD_CTRL)
        flags |= ShiftCtrl;
    if (modifiers & KMOD_ALT)
        flags |= ShiftAlt;
    if (modifiers & KMOD_SCROLL)
        flags |= ShiftScrollLock;
    return flags;
}

uint16_t KeyCodeFromCharacter(unsigned char character, uint8_t *shiftFlags)
{
    *shiftFlags = 0;
    // Such characters come back with scan code 0 and no shift flags.
    if (character >= 128)
        return character;  // typed on the keypad with Alt: no scan code
    // The first row whose plain or shifted character matches wins, with keypad rows skipped: 'A'
    // matches the shifted character of row A and gives 0x1E41 with ShiftLeft, and '*' comes from
    // Shift+8.
    for (const KeyRow &row : CharacterKeys)
    {
        if (OnKeypad(row.scancode))
            continue;
        if (static_cast<unsigned char>(row.plain) == character)
            return BiosKeyCode(row.scancode, KMOD_NONE);
        if (static_cast<unsigned char>(row.shifted) == character)
        {
            *shiftFlags = ShiftLeft;
            return BiosKeyCode(row.scancode, KMOD_LSHIFT);
        }
    }
    // Characters found in no row, such as control characters, give 0.
    return 0;
}

uint16_t KeyCodeFromName(const std::string &fullName, uint8_t *shiftFlags)
{
    *shiftFlags = 0;
    uint16_t modifiers = KMOD_NONE;
    std::string name = fullName;
    // Modifier prefixes; a name of one character is always the key itself ("key +").
    for (;;)
    {
        size_t plus = name.find('+');
        // The loop stops without taking a prefix when no '+' can separate one from a key: "Ctrl++"
        // takes Ctrl and leaves "+" as the key, while "a+" is kept whole and later gives 0.
        if (name.size() < 2 || plus == std::string::npos || plus == 0 || plus + 1 >= name.size())
            break;
        std::string prefix = name.substr(0, plus);
        if (strcasecmp(prefix.c_str(), "Shift") == 0)
            modifiers |= KMOD_LSHIFT;
        else if (strcasecmp(prefix.c_str(), "Ctrl") == 0)
            modifiers |= KMOD_LCTRL;
        else if (strcasecmp(prefix.c_str(), "Alt") == 0)
            modifiers |= KMOD_LALT;
        else
            return 0;
        name = name.substr(plus + 1);
    }

    *shiftFlags = ShiftFlagsFromModifiers(modifiers);
    for (const NamedRow &row : NamedKeys)
        if (strcasecmp(row.name, name.c_str()) == 0)
            return BiosKeyCode(row.scancode, modifiers);

    if (name.size() != 1)
        return 0;
    unsigned char character = static_cast<unsigned char>(name[0]);
    // Without modifiers a single character is looked up as typed, so "A" implies Shift.
    if (modifiers == KMOD_NONE)
        return KeyCodeFromCharacter(character, shiftFlags);
    // With a modifier the key is named by its character: "Alt+F" and "Alt+f" are the same
    // key, and Shift+a types 'A'.
    for (const KeyRow &row : CharacterKeys)
    {
        if (OnKeypad(row.scancode))
            continue;
        // tolower makes "Ctrl+A" the same key as "Ctrl+a", while Shift+a still types 'A' through
        // Shift. A shifted character such as '!' adds Shift, so "Alt+!" gives the Alt code of key
        // 1 (0x78).
        if (static_cast<unsigned char>(row.plain) == std::tolower(character))
            return BiosKeyCode(row.scancode, modifiers);
        if (static_cast<unsigned char>(row.shifted) == character)
        {
            *shiftFlags |= ShiftLeft;
            return BiosKeyCode(row.scancode, static_cast<uint16_t>(modifiers | KMOD_LSHIFT));
        }
    }
    // A single character found in no row gives 0.
    return 0;
}
