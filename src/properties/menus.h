// The property menus that Enter opens in the map editor, for the selected objects of the
// current mode, and the small boxes that ask for object numbers, cross-references and
// pairs of numbers (also used by the editor and the geometric operations).
#pragma once

#include <cstdint>

#include "editor/selection.h"

// Edits the properties of every object of the list (of kind ObjThings, ObjLineDefs,
// ObjVertexes or ObjSectors; SideDefs through the LineDef menu). The menus show the values
// of the list's head; a new value goes to every listed object. Does nothing for an empty
// list. Positions are relative to (x, y); the editor gives (0, 30).
void EditObjectProperties(int16_t x, int16_t y, int16_t kind, SelectionList list);

// A numbered menu of the thing types given after `type` (up to 30, ended by -1), each line
// the type's name. Returns the chosen type, or -1 when cancelled.
int16_t ChooseThingType(int16_t x, int16_t y, const char *title, int type, ...);

// The same for LineDef types: each line the type's long name, padded to the longest, then
// "[%3d]" with the number. The title may be nullptr.
int16_t ChooseLineDefType(int16_t x, int16_t y, const char *title, int type, ...);

// The array forms behind the two menus above.
int16_t ChooseThingTypeFrom(int16_t x, int16_t y, const char *title, const int16_t *types, int count);
int16_t ChooseLineDefTypeFrom(int16_t x, int16_t y, const char *title, const int16_t *types, int count);

// Line `bit` (1 to 9) of the flag menu: a diamond and a blank when flag bit (bit - 1) of
// the LineDef is set, else two blanks, then the flag's name. Each of the nine lines has
// its own static text, so that all of them are valid at once.
const char *LineDefFlagMenuLine(int16_t lineDef, int16_t bit);

// "Enter a <kind> number between 0 and <max>:"; the number, or CancelledInteger after Esc.
int16_t AskObjectNumber(int16_t x, int16_t y, int16_t kind, int16_t initial);

// The number of an object of a kind to refer to, -1 allowed when allowNone, under a red
// warning; CancelledInteger after Esc.
int16_t AskReferenceNumber(int16_t x, int16_t y, int16_t kind, int16_t allowNone, int16_t initial);

// Two vertex numbers for a LineDef, different from each other; 1 when accepted, 0 after
// Esc (the field being edited then holds CancelledInteger).
int16_t AskLineDefVertices(int16_t x, int16_t y, const char *title, int16_t *from, int16_t *to);

// Two numbers 0 ... max1 and 0 ... max2 ("Give the <label1> and <label2> for the
// object:"); 1 when accepted, 0 after Esc.
int16_t AskTwoIntegers(int16_t x, int16_t y, const char *label1, const char *label2, int16_t max1, int16_t max2,
                       int16_t *value1, int16_t *value2);

// The type choosers of the property menus, for a caller of its own (Find/Change): the
// class or category menu, then the types of the one chosen, or a number typed in. Each
// gives the type chosen, or -1 when cancelled. Positions are those of EditObjectProperties.
int16_t AskThingType(int16_t x, int16_t y, int16_t current);
int16_t AskLineDefType(int16_t x, int16_t y, int16_t current);
int16_t AskSectorType(int16_t x, int16_t y, int16_t current);
