// BIOS keyboard codes (scan code in the high byte, character in the low byte, US
// layout) made from window key events, and the key names of input scripts.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <string>

#include "platform/keycodes.h"

// Shift-state bits as the BIOS reports them.
constexpr uint8_t ShiftRight = 0x01;
constexpr uint8_t ShiftLeft = 0x02;
constexpr uint8_t ShiftCtrl = 0x04;
constexpr uint8_t ShiftAlt = 0x08;
constexpr uint8_t ShiftScrollLock = 0x10;

// Whole key codes of the keys without a character: their scan code in the high byte.
constexpr uint16_t KeyShiftTab = ScanShiftTab << 8;
constexpr uint16_t KeyF1 = 0x3B00;
constexpr uint16_t KeyHome = ScanHome << 8;
constexpr uint16_t KeyUp = ScanUp << 8;
constexpr uint16_t KeyPgUp = ScanPgUp << 8;
constexpr uint16_t KeyLeft = ScanLeft << 8;
constexpr uint16_t KeyRight = ScanRight << 8;
constexpr uint16_t KeyEnd = ScanEnd << 8;
constexpr uint16_t KeyDown = ScanDown << 8;
constexpr uint16_t KeyPgDn = ScanPgDn << 8;
constexpr uint16_t KeyIns = 0x5200;
constexpr uint16_t KeyDel = 0x5300;

// The BIOS code of a key pressed with the given SDL modifiers (KMOD_*), or 0 for keys
// that put nothing in the BIOS buffer (Shift, Ctrl, Alt alone, and unmapped keys).
uint16_t BiosKeyCode(SDL_Scancode scancode, uint16_t modifiers);

// The BIOS code of a window event: key presses only, 0 for every other event.
uint16_t TranslateKeyEvent(const SDL_Event &event);

// The shift-state byte for SDL modifiers; Scroll Lock is the lock state.
uint8_t ShiftFlagsFromModifiers(uint16_t modifiers);

// The BIOS code of a script key name ("q", "Q", "+", "Enter", "Alt+F", "Shift+Tab",
// "F10", "Ctrl+Left" ...); 0 when the name means no key.
// *shiftFlags receives the shift-state bits held while the key is pressed.
uint16_t KeyCodeFromName(const std::string &name, uint8_t *shiftFlags);

// The BIOS code of one typed character (US layout), 0 when no key types it; *shiftFlags
// receives left Shift when the character needs it.
uint16_t KeyCodeFromCharacter(unsigned char character, uint8_t *shiftFlags);
