// Modal menus and dialog boxes drawn over the graphics screen. A negative position
// centres a box; Esc cancels (menus 0, number boxes -32767, name boxes an empty text).
#pragma once

#include <cstdint>

// The value an integer field or box gives back when the user pressed Esc; typing cannot
// produce it (a field's magnitude stays at or below 32749).
constexpr int16_t CancelledInteger = -32767;

// Draws a preview of the named object inside (x1, y1)-(x2, y2); copes with unknown names.
typedef void (*PreviewFunction)(int16_t x1, int16_t y1, int16_t x2, int16_t y2, const char *name);

int16_t ShowMenu(int16_t x, int16_t y, const char *title, ...);  // lines, then nullptr
int16_t ShowMenuArray(int16_t x, int16_t y, const char *title, int16_t n, int16_t *hotKeys,
                      const char **lines, int16_t *hotKeyPositions);
// x and y are ints: the parameter before "..." must be of a promoted type.
int16_t PullDownMenu(int x, int y, ...);  // (text, result, hotKey, position)*, nullptr
uint16_t EditIntegerField(int16_t x, int16_t y, int16_t *value, int16_t min, int16_t max);
int16_t AskInteger(int16_t x, int16_t y, int16_t min, int16_t max, int16_t initial);
// AskInteger with its own prompt in place of "Enter a decimal number between ...".
int16_t AskIntegerWithPrompt(int16_t x, int16_t y, const char *prompt, int16_t min, int16_t max, int16_t initial);
void NameListBox(int16_t x, int16_t y, const char *prompt, int16_t n, const char **names,
                 int16_t rows, char *name, int16_t previewWidth, int16_t previewHeight,
                 PreviewFunction preview);
void AskNameFromList(int16_t x, int16_t y, const char *prompt, int16_t n, const char **names, char *name);
void AskFileName(int16_t x, int16_t y, const char *prompt, int16_t maxLength, char *name);
int16_t AskConfirmation(int16_t x, int16_t y, const char *line1, const char *line2);
void ShowNotice(int16_t x, int16_t y, const char *line1, const char *line2);
void ShowMessageBox(int16_t x, int16_t y, const char *format, ...) __attribute__((format(printf, 3, 4)));
void ShowNotImplemented();
