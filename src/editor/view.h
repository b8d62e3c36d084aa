// The map view: which part of the map the screen shows and at what scale, moving it onto
// an object, drawing the whole editor screen, and the editor's help box.
#pragma once

#include <cstddef>
#include <cstdint>

extern int16_t ViewOriginX;  // map point at the screen centre
extern int16_t ViewOriginY;
extern float ViewScale;      // screen pixels per map unit: 1/n, 1, 2 or 4

// A short note of the last command ("12 Sectors found"), shown in the status line until
// the next key; empty when there is none.
extern char StatusNote[80];

// The closest view: 4 screen pixels per map unit.
constexpr float MaxViewScale = 4.0f;

// Puts the map point at the screen centre and the pointer there too (the mouse is not
// moved; callers with a mouse move it themselves).
void CentreViewOn(int16_t x, int16_t y);

// The scale one zoom step in (direction > 0) or out (direction < 0) from `scale`: doubled
// or halved from 1 up, 1/(n-1) or 1/(n+1) from 1/n, never above 4. Shared by every zoom
// command, so that zooming back and forth always returns to the same scales.
float NextViewScale(float scale, int16_t direction);

struct LineDef;

// The colour of a LineDef in the map view of a mode: by type and tag in LineDefs mode, by
// its Sectors in Sectors mode, else white when impassable and light grey otherwise. The
// printout draws with the same colours.
int16_t MapLineDefColour(int16_t mode, const LineDef &lineDef);

// The map point shown at a screen pixel (the inverse of the view transform, 16 bits).
int16_t ScreenToMapX(int32_t screenX);
int16_t ScreenToMapY(int32_t screenY);

// Centres the view on object n of a kind and zooms in until picking at the centre finds
// it; a Sector whose representative point lies outside it is shown just inside one of its
// boundary lines instead. An object that does not exist leaves the view as it is.
void GoToObject(int16_t kind, int16_t n);

// Clears the screen and draws the map for an editing mode: the grid (gridShown 1, gridStep
// > 0 and its lines at least 4 pixels apart), LineDefs, vertices, Things, the menu bar and, with the info bar on, the
// status line. Highlights are left to the caller.
void DrawLevelMap(int16_t mode, int16_t gridStep, int16_t gridShown);

// The status line at the foot of the screen: the mode and level with the change marks ("#"
// geometry changed, "*" changed), the free memory, the scale and the grid.
void DrawStatusLine(int16_t mode, int16_t gridStep, uint64_t freeMemory);

// "Free mem: " and the figure in at most `columns` characters: in bytes, else in K, M or G
// (units of 1024, rounded down), the first that fits; where even G does not fit, no figure.
void FormatFreeMemory(uint64_t bytes, int columns, char *text, size_t size);

// The colour of the status line's free-memory figure: black, red when low, light red when
// very low.
int16_t FreeMemoryColour(uint64_t bytes);

// The box of the mode's most used keys and mouse buttons, then, a key turning each page,
// the pages of every key of the editor; returns after the last page's key. The caller redraws.
void ShowEditorHelp(int16_t mode, int16_t gridStep);
