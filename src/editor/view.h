// The map view: which part of the map the screen shows.
#pragma once

#include <cstdint>

extern int16_t ViewOriginX;  // map point at the screen centre
extern int16_t ViewOriginY;
extern float ViewScale;      // screen pixels per map unit
