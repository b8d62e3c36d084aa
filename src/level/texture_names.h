// The sorted lists of wall texture names and flat names that the menus, browsers and checks
// offer or verify.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Each name an owned NUL-terminated text of at most 8 characters; nullptr when empty.
extern char **WallTextureNames;
extern int16_t WallTextureCount;
extern char **FlatNames;
extern int16_t FlatCount;

// A texture directory that LoadWallTextureNames found damaged: what it read and what it
// skipped, as the two lines of the notice the editor gives when it starts.
struct DamagedTextureDirectory
{
    std::string line1, line2;
};
extern std::vector<DamagedTextureDirectory> DamagedTextureDirectories;

// "-" and every texture of "TEXTURE1" and "TEXTURE2", sorted by plain byte order. A damaged
// directory gives what it holds and a record in DamagedTextureDirectories.
void LoadWallTextureNames();
void FreeWallTextureNames();

// The entries between "F1_START" and "F1_END", then "F2_START" and "F2_END", sorted.
void LoadFlatNames();
void FreeFlatNames();
