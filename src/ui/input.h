// The speaker, the keyboard and the mouse, as the dialogs, the editor and the browsers
// see them. Key codes are BIOS codes: character in the low byte, scan code in the high.
#pragma once

#include <cstdint>

extern int16_t MousePresent;

void Beep();
void PlayTone(int16_t frequency, int16_t duration);

uint16_t ReadKey();
uint16_t KeyReady();
uint8_t GetShiftFlags();

void InitMouse();
void ShowMousePointer();
void HideMousePointer();
void GetMouseState(int16_t *x, int16_t *y, int16_t *buttons);
// The same, with the wheel's notches since the last read (away from the user positive);
// GetMouseState lets them go.
void GetMouseStateAndWheel(int16_t *x, int16_t *y, int16_t *buttons, int16_t *wheel);
void SetMousePosition(int16_t x, int16_t y);
void ResetMouseLimits();
