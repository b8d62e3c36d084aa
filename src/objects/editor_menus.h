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

// The operations of one editing mode on the selection (the address of the editor's list),
// after checking that the selection suits the operation.
void MiscOperationsMenu(int16_t x, int16_t y, int16_t mode, SelectionList *selection);

// Changes one of the default textures or heights that new objects receive.
void PreferencesMenu(int16_t x, int16_t y);
