// Drawing rooms with the pointer ("A"): corners put by clicks, a rubber line to the pointer,
// and each closed path built into the level by the object operations.
#pragma once

#include <cstdint>
#include <vector>

#include "editor/editor.h"
#include "objects/draw_path.h"

// The drawing going on: the corners of the open path, the LineDefs made so far, and the
// rubber line as it stands on the screen.
struct DrawingState
{
    std::vector<DrawCorner> corners;
    bool startsOnLevel = false;  // the first corner lies on a vertex or a LineDef
    std::vector<int16_t> made;
    bool rubberShown = false;
    DrawCorner rubberFrom = {0, 0}, rubberTo = {0, 0};
    int16_t pointerX = -1, pointerY = -1;  // where the pointer was at the last pass
};

// Runs a drawing until Esc, Enter or the right button. Afterwards the mode is LineDefs
// with the new LineDefs selected, when anything was made.
void DrawWithPointer(EditorLoop *loop);

// The rubber line's pass after the pointer moved: erased where it was, drawn from the last
// corner to where a click would put the next one, and its length shown.
void MoveRubberLine(DrawingState *drawing, int16_t gridStep);
