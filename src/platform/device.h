// The backends behind the screen, the keyboard, the mouse and the speaker. The screen is
// shown in an SDL2 window, or kept in memory only when ZEM_VIDEO=headless. Keys and mouse
// come from the window, or from the input script named by ZEM_SCRIPT. Sound goes to the
// audio device, or to the log named by ZEM_SOUND_LOG in headless mode.
//
// Hooks for tests (all in-process, no display needed):
//   setenv("ZEM_VIDEO", "headless", 1)  before StartGraphics: no window, no real delays;
//   SetInputScriptText(text)            the script to run, as if read from ZEM_SCRIPT;
//   GetScreenPixel(x, y) (screen.h)     the palette index of one pixel;
//   SaveScreenPng(file) (png.h)         the screen as a PNG;
//   AdvancePlatformClock(ms)            time passes on ZEM's clock;
//   ScreenWindow()                      the window (nullptr without one), e.g. under
//                                       SDL_VIDEODRIVER=dummy.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <string>

// True when ZEM_VIDEO is "headless".
bool HeadlessRequested();

// Opens the screen for a mode (the window, or memory only); on failure returns false
// with the backend's reason and leaves no mode set.
bool OpenDisplay(int width, int height, int colors, std::string *reason);

// Closes the window (back to the text screen) and drops the framebuffer.
void CloseDisplay();

// The window that shows the screen, or nullptr when there is none.
SDL_Window *ScreenWindow();

// Whether the screen of the windows opened from now on takes the window's size (at least
// 640x480) instead of the mode's, the picture then being shown one pixel for one. Off, the
// mode's picture is scaled by whole numbers to the window. Headless screens keep their size.
void SetScreenFollowsWindow(bool on);

// The window now has this size in window coordinates (what a resize event of the window
// system reports): a screen that follows it is to take the size, held within 640x480 and
// 4096x4096. Nothing changes yet, nor without a following window.
void NoteWindowSize(int width, int height);

// Gives the screen the window's size noted since, cleared, with its colours and palette;
// the mouse limits become the whole screen. Returns whether the size changed: the caller
// then lays out and draws its screen anew. Called where a whole screen can be redrawn,
// so that a box open meanwhile is never cut.
bool ResizeScreenToWindow();

// Shows the framebuffer in the window now (force) or when the last refresh is older than
// one frame; does nothing without a window.
void PresentScreen(bool force);

// The script that drives keyboard and mouse from now on, replacing any other; "" makes
// an empty script (the first wait for input then ends ZEM). The name is used in messages.
void SetInputScriptText(const char *text, const char *name = "(test script)");

// Forgets the script, so that ZEM_SCRIPT is read again at the next start of graphics.
void ResetInputScript();

// Whether every event of the script has been taken (the polls of a last "wait" may still
// be running): tests drive a loop until then.
bool InputScriptAtEnd();

// One poll of the input: window events, or the next script event once the previous one
// has been taken. Refreshes the window at most once a frame.
void PollInput();

// The first key of the keyboard buffer after one poll, or 0 (the key stays).
uint16_t PeekKeyboard();

// Waits for a key and takes it from the buffer.
uint16_t TakeKey();

uint8_t CurrentShiftFlags();

// Polls, then gives the pointer in framebuffer pixels and the buttons (1 left, 2 right,
// 4 middle); a button pressed and released since the last call is still reported once.
// The wheel gives the notches turned since the last call, away from the user positive; a
// caller without `wheel` lets them go.
void ReadMouse(int *x, int *y, int *buttons, int *wheel = nullptr);
void WarpMouse(int x, int y);
void SetMouseLimits(int x1, int y1, int x2, int y2);
void ShowSystemCursor(bool shown);

// A square-wave tone for the given time ("beep" or "tone" in the sound log).
void SoundSpeaker(const char *kind, int frequency, int milliseconds);

// Waits up to `milliseconds` for window input, showing the screen first when it changed;
// returns at once with a script, in headless mode, or when a key is waiting. A loop that
// found nothing to do calls this instead of polling again at once.
void WaitForInput(int milliseconds);

// While on, an interrupt signal (Ctrl+C in the terminal) does not end ZEM but reads as
// Esc at the next poll, as the window's close button always does.
void CatchInterrupts(bool on);

// Every delay of ZEM: real time with a display, none in headless mode. The window shows
// the screen as it is for the whole delay (a figure drawn, held and erased is seen).
void PlatformDelay(int milliseconds);

// ZEM's clock in milliseconds, for what happens after a time (autosave): real time with
// a display; in headless mode it stands still, so that a run does the same whatever the
// machine's speed. The input script's "clock" events and tests move it on.
int64_t PlatformClock();

// Moves the clock on by `milliseconds`, in every mode.
void AdvancePlatformClock(int64_t milliseconds);

// Turns the framebuffer into 0xAARRGGBB pixels through the palette (one table lookup
// per pixel); `pitch` is the number of pixels per output row.
void ConvertScreenToRgb(uint32_t *out, int pitch);

// Where a width x height picture lies in a window of output pixels: the largest whole
// scale that fits, centred with the aspect kept; a window smaller than the picture
// shrinks it to fit.
SDL_Rect FitPicture(int outputWidth, int outputHeight, int width, int height);

// The framebuffer pixel under output pixel (ox, oy) of a picture placed at `dest`; points
// outside the picture give pixels outside the screen (the mouse limits clamp them).
void PictureToScreen(const SDL_Rect &dest, int width, int height, double ox, double oy, int *x, int *y);
