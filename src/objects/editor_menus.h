// The three menus of the map editor that the object operations own: pre-defined shapes,
// the misc. operations on the selection, and the preferences for new objects. A position
// of (-1, -1) centres a menu and gives it its title.
#pragma once

#include <cstdint>

#include "editor/selection.h"

// Inserts a rectangle or a regular polygon centred on the map point (mx, my): a new Sector
// in empty space, or a solid pillar inside the Sector there.
void InsertPredefinedObject(int16_t x, int16_t y, int16_t mx, int16_t my);

// The shapes themselves, as the menu inserts them: `sector` is the Sector around the
// centre (-1 for none). A width, height or radius below 8 becomes 8, fewer than 3 sides
// become 3. A shape that would reach beyond the map's edge, or that the level has no room
// for, beeps and inserts nothing.
void InsertRectangle(int16_t sector, int16_t mx, int16_t my, int16_t width, int16_t height);
void InsertPolygon(int16_t sector, int16_t mx, int16_t my, int16_t sides, int16_t radius);

// The limits of a run of stairs: the number of steps, the width and depth of a step, and
// the rise from one step to the next (never 0).
constexpr int16_t MinStairSteps = 2;
constexpr int16_t MaxStairSteps = 64;
constexpr int16_t MinStairSize = 8;
constexpr int16_t MaxStairSize = 1024;
constexpr int16_t MaxStairRise = 128;

// A straight run of `steps` rectangular step Sectors, `width` wide and `depth` deep each,
// going north from the map point (mx, my), which is the middle of the first step's south
// edge. Each floor is the previous one plus `rise`: the first stands at the default floor
// height in empty space, one rise above the floor of `sector` inside it. Every ceiling is
// at the highest floor plus the default ceiling height less the default floor height.
// Neighbouring steps share a two-sided LineDef; the outline is one-sided in empty space
// and two-sided, facing `sector` on its left, inside one. Values out of their limits, a
// run past the map's edge or the heights' range, or a level without room for it beep and
// insert nothing.
void InsertStairs(int16_t sector, int16_t mx, int16_t my, int16_t steps, int16_t width, int16_t depth, int16_t rise);

// The operations of one editing mode on the selection (the address of the editor's list),
// after checking that the selection suits the operation.
void MiscOperationsMenu(int16_t x, int16_t y, int16_t mode, SelectionList *selection);

// Changes one of the default textures or heights that new objects receive.
void PreferencesMenu(int16_t x, int16_t y);
