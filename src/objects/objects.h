// The primitive edits of the level arrays, on which every editing command is built. Each
// deletion renumbers or clears every reference to the objects behind it, so no reference is
// ever left dangling.
#pragma once

#include <cstdint>

#include "editor/selection.h"

// For AddObject(ObjVertexes, ...): place the vertex exactly at (x, y), without snapping,
// widening the bounds or setting GeometryChanged (the node builder's split vertices).
constexpr int16_t ExactPosition = -2;

// Whether the level can take that many more vertices, LineDefs, SideDefs and Sectors. An
// operation that adds several objects asks first, so that it never stops half done.
bool RoomForObjects(int32_t vertexes, int32_t lineDefs, int32_t sideDefs, int32_t sectors);

// Copies a name of at most 8 characters into an 8-byte name field, padding with NULs.
void SetName8(char field[8], const char *text);

// Appends one object of a kind, copied from object copyFrom or with defaults (-1); x, y are
// used by Things and Vertexes. The new object is the last one.
void AddObject(int16_t kind, int16_t copyFrom, int16_t x = 0, int16_t y = 0);

// Deletes every object of the list with what depends on it; the list is empty afterwards.
void RemoveObjects(int16_t kind, SelectionList *list);
void RemoveObject(int16_t kind, int16_t n);

// Copies the listed objects; each entry then holds the number of its copy.
void DuplicateObjects(int16_t kind, SelectionList list);

// With an empty list sets the move reference to the (snapped) point; otherwise moves the
// listed objects by the displacement from the reference. Returns 0 when nothing moved.
int16_t MoveObjectsTo(int16_t kind, SelectionList list, int16_t x, int16_t y, int16_t grid);
