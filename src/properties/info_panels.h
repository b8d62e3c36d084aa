// The panels at the bottom left of the map that show the current object's properties.
#pragma once

#include <cstdint>

// Draws the panels of a mode for object n: one for a Thing, a vertex or a Sector, three
// side by side for a LineDef and its two SideDefs. n = -1 draws the empty panels; a number
// past the end of its array (after a delete) and the other modes draw nothing.
void ShowObjectInfo(int16_t mode, int16_t n);
