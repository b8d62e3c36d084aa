// Reading a level's five editable lumps from the master directory into the level arrays.
#pragma once

#include <cstdint>
#include <string>

// Fills the level arrays from the lumps after the marker "E<episode>M<mission>", drops the
// vertices no LineDef uses and renumbers the rest. Returns "" when the level is loaded, else
// why it cannot be: no such level, a lump of more records than a level holds, a reference to
// an object the level does not hold. A refused level leaves the arrays empty and
// LevelDirEntry nullptr. An archive that cannot be read is fatal.
std::string ReadLevel(int16_t episode, int16_t mission);

// ReadLevel for callers that cannot go on without the level: a refusal is fatal.
void LoadLevel(int16_t episode, int16_t mission);

// Empties the level arrays; LevelDirEntry and the flags stay as they are.
void FreeLevel();
