// The three choosers with pictures: wall textures and flats for the property menus and
// the preferences, and the sprite viewer of the shell. Each is the name-list box with a
// preview, in a 256-colour screen (the 16-colour screen switches to 320x200 meanwhile).
#pragma once

#include <cstdint>

// The user chooses a wall texture from the sorted list: `name` (at least 9 bytes) holds
// the start name on entry and the choice on return, or an empty text when cancelled or
// when the list is empty (which beeps). The screen mode comes back as it was; in the
// 16-colour mode the screen is then blank and the caller redraws it.
void BrowseWallTextures(int16_t x, int16_t y, const char *prompt, int16_t n, const char **names, char *name);

// The same for floor and ceiling textures, with a 64x64 preview.
void BrowseFlats(int16_t x, int16_t y, const char *prompt, int16_t n, const char **names, char *name);

// Shows the sprites (the entries after "S_START", up to "S_END") sorted by name, starting
// at spriteName (its first 8 characters) or at the first sprite. Without sprites a notice
// says so. The 320x200 picture mode is left for the caller to end.
void BrowseSprites(int16_t x, int16_t y, const char *prompt, const char *spriteName);
