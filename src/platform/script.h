// Input scripts: the graphics screen's keyboard and mouse read from a text file, one
// event a line (blank lines and lines starting with '#' are skipped):
//   key NAME            one key press ("key q", "key Enter", "key Alt+F", "key Shift+Tab")
//   text STRING         the characters of STRING as key presses, one after the other
//   mouse X Y [BUTTONS] pointer to framebuffer pixel (X, Y), buttons 1 left, 2 right, 4 middle
//   wheel up|down [N]   the mouse wheel turned N notches (default 1) away from or toward the user
//   hold NAME on|off    a shift-state bit (lshift, rshift, ctrl, alt, scrolllock) held or released
//   wait N              N polls of the input pass with nothing new
//   snap FILE.png       the screen as it is at that moment, saved as a PNG
//   clock N             N seconds pass on ZEM's clock (autosave); no poll is spent
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum ScriptEventKind
{
    ScriptKey,
    ScriptMouse,
    ScriptWheel,
    ScriptHold,
    ScriptWait,
    ScriptSnap,
    ScriptClock
};

struct ScriptEvent
{
    ScriptEventKind kind = ScriptKey;
    int line = 0;          // line number in the script, from 1
    uint16_t key = 0;      // ScriptKey: the BIOS code
    uint8_t keyShift = 0;  // ScriptKey: shift-state bits held while it is pressed
    int x = 0, y = 0;      // ScriptMouse
    int buttons = 0;       // ScriptMouse
    uint8_t holdBit = 0;   // ScriptHold: the shift-state bit
    bool holdOn = false;   // ScriptHold
    int count = 0;         // ScriptWait: polls; ScriptClock: seconds; ScriptWheel: notches, up positive
    std::string fileName;  // ScriptSnap
};

// Turns a script into its events ("text" into one key event per character). A line that
// is not an event ends ZEM through FatalError naming the script and the line.
std::vector<ScriptEvent> ParseInputScript(const std::string &text, const std::string &scriptName);
