// The editor commands of more than one step that the key dispatch calls: changing the
// mode with the selection carried over, Ins, "Save As", zooming about the pointer, starting
// and ending a drag, and finishing a selection rectangle. Each works on the loop's state.
#pragma once

#include <cstdint>

#include "editor/editor.h"

// How the mode changes: Tab and Shift+Tab step through Things, Vertexes, LineDefs and
// Sectors and carry the selection over; the letters choose a mode and forget it.
enum ModeChange : int16_t
{
    NextMode,  // Tab
    LastMode,  // Shift+Tab
    ToThings,
    ToLineDefs,
    ToVertexes,
    ToSectors,
};

void ChangeEditMode(EditorLoop *loop, ModeChange change);

// The selection of mode `to` that stands for the selection `list` of mode `from` (consumed).
SelectionList ConvertSelection(int16_t from, int16_t to, SelectionList *list);

// Ins: joins the selected vertices by LineDefs, puts a new Sector on the selected
// LineDefs, or inserts one object at the pointer.
void InsertCommand(EditorLoop *loop);

// F3: saves the level under another episode and mission, into a file chosen for it.
void SaveLevelAs(EditorLoop *loop);

// Sets the scale, keeping the map point under the pointer where it is.
void ZoomAboutPointer(EditorLoop *loop, float newScale);

// "D" and the right button: starts dragging, or ends it and cleans up what the moved
// vertices now overlap.
void ToggleDrag(EditorLoop *loop);

// The drag's start: the reference point from which the objects follow the pointer.
void SetDragReference(EditorLoop *loop);

// "M" while stretching a rectangle: selects what it holds (added to the selection with
// option "addselbox").
void FinishSelectionBox(EditorLoop *loop);
