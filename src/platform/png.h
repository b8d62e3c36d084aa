// Screenshots: the framebuffer written as an 8-bit indexed PNG whose palette is the
// screen's palette, so that the file shows exactly the colours of the screen.
#pragma once

// Writes the current screen to fileName; false when the file cannot be written or no
// mode is set.
bool SaveScreenPng(const char *fileName);
