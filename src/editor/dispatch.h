// The editor's keys and pull-down menus: the menu bar's Alt keys and the table of
// commands that every key, button and menu line ends in.
#pragma once

#include <cstdint>

#include "editor/editor.h"

// The key of a greyed menu line: choosing it says that the function does not exist.
constexpr uint16_t GreyedMenuItem = 0xFFFF;
// The keys of the menu lines that no key of the keyboard gives: File > Print and
// Help > About.
constexpr uint16_t PrintMenuItem = 0xFFFE;
constexpr uint16_t AboutMenuItem = 0xFFFD;

// A key pressed with Alt: opens the menu of its title (or runs the Misc, Objects and
// Check commands at once) and gives the key of the chosen line, 0 for none.
uint16_t MenuBarCommand(EditorLoop *loop, uint16_t key);

// Runs the command of loop->key, tested in the order of the key table; a key without a
// command, or whose command does not apply now, beeps.
void DispatchKey(EditorLoop *loop);

// The command character of a key: a printable character, letters in upper case; 0 for
// keys without one.
int CommandCharacter(uint16_t key);

// F8 and the Misc menu: the misc. operations on the selection, or on the current object
// alone when nothing is selected.
void MiscCommand(EditorLoop *loop, int16_t x, int16_t y);

// F9 and the Objects menu: a pre-defined shape at the pointer; its new LineDefs become the
// selection of LineDefs mode.
void ObjectsCommand(EditorLoop *loop, int16_t x, int16_t y);

// F10 and the Check menu: the level checks. They may delete or renumber objects, so no
// object stays current or selected.
void ChecksCommand(EditorLoop *loop, int16_t x, int16_t y);
