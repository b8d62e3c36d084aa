// What the checks share: the Sector behind a SideDef and the repair questions.
#pragma once

#include <cstdint>

#include "editor/selection.h"

// The Sector that a SideDef faces, or -1 when the SideDef is absent (-1) or names no
// Sector of the level.
int16_t SectorOfSideDef(int16_t sideDef);

// Whether a repair of the listed objects is to be made: never for an empty list, at once in
// expert mode, else when the user confirms the question.
bool RepairWanted(SelectionList list, const char *question1, const char *question2);

// Whether a name field holds exactly the given text (compared over 8 characters).
bool NameIs(const char field[8], const char *text);

// Copies a text of at most 8 characters into a NUL-padded name field.
void SetNameField(char field[8], const char *text);
