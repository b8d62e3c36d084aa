// The editor's own pointer (option "fakecursor", and the ruler) is an XOR figure, so a
// second drawing erases it. Drawing it twice, or erasing it where it no longer is, leaves
// a ghost on the map; so one state says whether it is on the screen, and where and how it
// was drawn, and every path draws and erases it through these.
#pragma once

#include <cstdint>

// Draws the pointer (the ruler with `ruler` 1) at PointerX, PointerY unless it is drawn.
void DrawOwnPointer(int16_t ruler);

// Brings the pointer to PointerX, PointerY in the given shape: erased where it was and
// drawn anew, or left alone when it is already there as it should be.
void MoveOwnPointer(int16_t ruler);

// Erases the pointer where and as it was drawn; nothing when it is not on the screen.
void EraseOwnPointer();

// The screen was cleared or redrawn under the pointer: it is no longer on the screen.
void ForgetOwnPointer();

// Whether the pointer is on the screen now.
bool OwnPointerDrawn();
