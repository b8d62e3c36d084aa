// Every setting of ZEM is one row of the options table; the command line and the
// configuration file store into the rows' variables, and the rest of ZEM reads those
// variables directly.
#pragma once

#include <cstdint>
#include <cstdio>

enum OptionType
{
    OptBoolean = 0,  // 16-bit flag, 0 or 1
    OptInteger = 1,  // 16-bit signed integer
    OptString = 2,   // pointer to a text
    OptAppend = 3,   // adds one text to a list
    OptList = 4,     // adds several texts to a list
    OptEnd = 5       // marks the end of the table
};

struct OptionEntry
{
    const char *shortName;           // "" when the option has no short form
    const char *longName;            // also the key in the configuration file
    OptionType type;
    const char *messageWhenSet;      // nullptr when absent
    const char *messageWhenCleared;  // nullptr when absent
    void *variable;                  // int16_t*, const char** or char*** (lists)
};

extern OptionEntry OptionTable[];

extern int16_t Debug;
extern int16_t Quiet;
extern int16_t Quieter;
extern int16_t Expert;
extern int16_t SwapButtons;
extern const char *MainWad;
extern char **PatchWads;  // null-terminated list, nullptr while empty
extern const char *ConfigFile;
extern int16_t InitialZoom;
extern int16_t VideoMode;
// Set once the command line or the configuration file chose the video mode: the window
// then shows that mode's picture scaled, instead of a screen of the window's size.
extern int16_t VideoModeGiven;
extern const char *BgiDriver;
extern int16_t FakeCursor;
extern int16_t CirrusCursor;
extern int16_t Color2;
extern int16_t InfoShown;
extern int16_t AdditiveSelBox;
extern int16_t SplitFactor;
extern const char *DefaultWallTexture;
extern const char *DefaultLowerTexture;
extern const char *DefaultUpperTexture;
extern const char *DefaultFloorTexture;
extern const char *DefaultCeilingTexture;
extern int16_t DefaultFloorHeight;
extern int16_t DefaultCeilingHeight;
extern int16_t Select0;
extern int16_t Reminder;
extern int16_t AutosaveMinutes;  // 0 (or less): no autosave

extern FILE *LogFile;  // the open log stream, nullptr when no log is written

// Applies the configuration file; a missing file is only a warning.
void ParseConfigFile(const char *fileName);

// Applies the command-line arguments (the program name excluded).
void ParseCommandLine(int count, char **arguments);

// Appends `text` to the null-terminated list held in *list, one slot at a time; the text
// itself is stored, not copied.
void AppendToList(char ***list, char *text);

// Writes the usage text.
void PrintUsage(FILE *stream);

// A fresh copy of a text read from the configuration file, for a list; the copies live
// until the next ResetOptions.
char *CopyOptionText(const char *text);

// Points a string option at `text`, or with `copy` at a copy of it that the option owns
// (the configuration file's line is read over). A copy that the option held before is
// freed, so setting an option twice leaves nothing behind. Returns the text stored.
const char *SetOptionString(const OptionEntry &row, const char *text, bool copy);

// Thrown by ParseCommandLine after it printed the usage text: ZEM ends with status 0.
struct UsageShown
{
};

// Puts every option back to its default (start-up state); used before each run of ZEM
// inside one process, as the tests do.
void ResetOptions();
