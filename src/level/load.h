// Reading a level's five editable lumps from the master directory into the level arrays.
#pragma once

#include <cstdint>

// Fills the level arrays from the lumps after the marker "E<episode>M<mission>", drops the
// vertices no LineDef uses and renumbers the rest. A missing level or a reference to an
// object the level does not hold is fatal.
void LoadLevel(int16_t episode, int16_t mission);

// Empties the level arrays; LevelDirEntry and the flags stay as they are.
void FreeLevel();
