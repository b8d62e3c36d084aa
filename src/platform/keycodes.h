// The BIOS key codes that the dialogs and the editor test: the character in the low byte,
// and for keys without a character (low byte 0) the scan code in the high byte.
#pragma once

#include <cstdint>

// Characters of the low byte.
constexpr int KeyBackspace = 8;
constexpr int KeyTab = 9;
constexpr int KeyEnter = 13;
constexpr int KeyEsc = 27;
// Ctrl with a letter types the letter's place in the alphabet.
constexpr int KeyCtrlY = 25;
constexpr int KeyCtrlZ = 26;

// Scan codes of keys without a character.
constexpr int ScanShiftTab = 0x0F;
constexpr int ScanHome = 0x47;
constexpr int ScanUp = 0x48;
constexpr int ScanPgUp = 0x49;
constexpr int ScanLeft = 0x4B;
constexpr int ScanRight = 0x4D;
constexpr int ScanEnd = 0x4F;
constexpr int ScanDown = 0x50;
constexpr int ScanPgDn = 0x51;

// The character of a key code, or 0 for keys without one.
inline int KeyChar(uint16_t key)
{
    return key & 0xFF;
}

// The scan code of a key without a character, or 0 for keys with one (so a keypad digit
// typed with Num Lock counts as its digit, not as a cursor key).
inline int KeyScan(uint16_t key)
{
    return (key & 0xFF) == 0 ? key >> 8 : 0;
}

// Letters a to z as typed in upper case; every other character unchanged.
inline char UpperCase(int c)
{
    return static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
}
