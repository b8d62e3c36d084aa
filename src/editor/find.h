// Find/Change (F4) and Repeat last find (Shift+F4): objects of the current mode found by
// one field's value, then selected, visited one after the other, or changed all at once.
#pragma once

#include <cstdint>

#include "editor/editor.h"
#include "editor/selection.h"

// The fields a search can look at, by mode.
enum FindField : int16_t
{
    FindThingType,
    FindThingAngle,
    FindThingFlag,  // a flags bit: the value is the bit's number, 0 for value 1
    FindLineDefType,
    FindLineDefTag,
    FindLineDefFlag,
    FindUpperTexture,  // either SideDef's upper texture
    FindLowerTexture,
    FindNormalTexture,
    FindAnyTexture,  // any of the three textures of either SideDef
    FindVertexX,
    FindVertexY,
    FindFloorHeight,
    FindCeilingHeight,
    FindFloorFlat,
    FindCeilingFlat,
    FindLight,
    FindSectorType,
    FindSectorTag,
};

// What to look for: a field of the mode's objects and its value, a number or a name. A
// name compares over 8 characters without regard to case; ending in '*' it matches every
// name that starts with what comes before.
struct FindQuery
{
    int16_t mode;
    int16_t field;
    int16_t number;
    char name[10];
};

// The last search F4 made, for Shift+F4; LastFindMade is 0 before the first.
extern FindQuery LastFind;
extern int16_t LastFindMade;

// Whether an 8-byte name field matches a name or a prefix ending in '*'.
bool NameMatches(const char field[8], const char *pattern);

// Whether object n of the query's mode matches it.
bool ObjectMatches(const FindQuery &query, int16_t n);

// Every matching object, as a new list that the caller owns.
SelectionList SelectMatches(const FindQuery &query);

// The first match after object `after` (-1: from the start), going round to the start;
// *wrapped tells whether it went round. -1 when nothing matches.
int16_t NextMatch(const FindQuery &query, int16_t after, bool *wrapped);

// Gives every match the field value of `to` (same mode and field as the query): numbers
// are set, a flags bit moves to the bit of `to`, and a texture or flat replaces the names
// that matched (on LineDefs only the SideDef textures that matched). Returns the number of
// objects whose records changed.
int16_t ChangeMatches(const FindQuery &query, const FindQuery &to);

// F4: the box of the current mode's fields, the value, and what to do with the matches.
void FindChangeCommand(EditorLoop *loop);

// Shift+F4: the next match of the last search, beeping when it goes round; without a
// search made yet, a beep.
void RepeatFindCommand(EditorLoop *loop);
