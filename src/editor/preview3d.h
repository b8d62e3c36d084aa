// The 3D view, opened from the map: walking through the level as the player sees it, and
// editing the wall, floor, ceiling or Thing under the view's cross.
#pragma once

#include <cstdint>

#include "editor/editor.h"
#include "view3d/render3d.h"

// The direction the view faced when it was last left; north at first.
extern double LastViewAngle;

// F6 and "3D Preview": opens the view on the current Thing in Things mode, else at the
// pointer's map point, and on leaving centres the map where the view stood. Outside every
// Sector it shows a notice and changes nothing.
void Preview3DCommand(EditorLoop *loop);

// Runs the view from `start` (with Thing `hidden` not drawn) until Esc or F6; returns where
// the view stood. The level's arrays may change through the property menus, one undo step
// each.
ViewPoint Walk3DView(ViewPoint start, int16_t hidden);
