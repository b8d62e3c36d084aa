// The level checks: statistics, closed Sectors, cross-references, missing and invalid
// textures, and the starting points tested before a save. A check that stops at a faulty
// object moves the map view onto it; repairs already made stay.
#pragma once

#include <cstdint>

// The check menu; (-1, -1) centres it with its title.
void RunLevelChecks(int16_t x, int16_t y);

// The box of object counts and their sizes; waits for a key. A negative position centres.
void ShowLevelStatistics(int16_t x, int16_t y);

// The "Checking objects..." box that shows that a check goes on.
void ShowCheckingNotice(int16_t x, int16_t y);

// Shows a fault (line2 may be nullptr), writes its lines to the log and waits for a key.
// fatal: the level cannot be played. Returns 1 when the user pressed Esc, else 0.
int16_t ReportCheckFailure(int16_t x, int16_t y, const char *line1, const char *line2, int16_t fatal);

void VerifySectorClosure();
void VerifyReferences();
void VerifyMissingTextures();
void VerifyTextureNames();

// 1 when one of the count names equals the name over its first 8 characters, ignoring
// the case of letters; else 0.
int16_t NameInList(const char *name, char **list, int16_t count);

// Asks about missing player and deathmatch starts; non-zero when saving may go on.
int16_t CheckStartingPoints();

// Unless in expert mode, asks before saving a level the game cannot load (a LineDef
// without a first SideDef, a SideDef without an existing Sector); "no" moves the map view
// onto the first such object. Non-zero when saving may go on.
int16_t CheckGameCanLoad();
