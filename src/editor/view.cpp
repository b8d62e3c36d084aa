#include "editor/view.h"

int16_t ViewOriginX = 0;
int16_t ViewOriginY = 0;
float ViewScale = 1.0f;
