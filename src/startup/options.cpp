/*
 * Defines every option variable and the table that ties each name and type to its variable, and
 * sets the defaults during static initialisation, before any reader runs. Texts copied from the
 * configuration file are registered in one list. `SetOptionString` frees the previous copy when a
 * string option is set again, and `ResetOptions` frees all remaining copies before the defaults,
 * which are literals and not owned, are put back. Lists are null-terminated pointer arrays that
 * `AppendToList` grows one slot at a time.
 */
#include "startup/options.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

int16_t Debug;
int16_t Quiet;
int16_t Quieter;
int16_t Expert;
int16_t SwapButtons;
const char *MainWad;
char **PatchWads;
const char *ConfigFile;
int16_t InitialZoom;
int16_t VideoMode;
int16_t VideoModeGiven;
const char *BgiDriver;
int16_t FakeCursor;
int16_t CirrusCursor;
int16_t Color2;
int16_t InfoShown;
int16_t AdditiveSelBox;
int16_t SplitFactor;
const char *DefaultWallTexture;
const char *DefaultLowerTexture;
const char *DefaultUpperTexture;
const char *DefaultFloorTexture;
const char *DefaultCeilingTexture;
int16_t DefaultFloorHeight;
int16_t DefaultCeilingHeight;
int16_t Select0;
int16_t Reminder;
int16_t AutosaveMinutes;

FILE *LogFile = nullptr;

// Both "file" and "pwad" add to `PatchWads`: "file" splits its value into words, while "pwad" adds
// the value whole.
OptionEntry OptionTable[] = {
    {"d", "debug", OptBoolean, "Debug mode ON", "Debug mode OFF", &Debug},
    {"q", "quiet", OptBoolean, "Quiet mode ON", "Quiet mode OFF", &Quiet},
    {"qq", "quieter", OptBoolean, "Quieter mode ON", "Quieter mode OFF", &Quieter},
    {"e", "expert", OptBoolean, "Expert mode ON", "Expert mode OFF", &Expert},
    {"sb", "swapbuttons", OptBoolean, "Mouse buttons swapped", "Mouse buttons restored", &SwapButtons},
    {"w", "main", OptString, "Main WAD file", nullptr, &MainWad},
    {"", "file", OptList, "Patch WAD file", nullptr, &PatchWads},
    {"pw", "pwad", OptAppend, "Patch WAD file", nullptr, &PatchWads},
    {"", "config", OptString, "Config file", nullptr, &ConfigFile},
    {"z", "zoom", OptInteger, "Initial zoom factor", nullptr, &InitialZoom},
    {"v", "video", OptInteger, "Default video mode", nullptr, &VideoMode},
    {"", "bgi", OptString, "Default video driver", nullptr, &BgiDriver},
    {"fc", "fakecursor", OptBoolean, "Fake cursor ON", "Fake cursor OFF", &FakeCursor},
    {"cc", "cirruscursor", OptBoolean, "Cirrus hardware cursor ON", "Cirrus hardware cursor OFF", &CirrusCursor},
    {"c", "color2", OptBoolean, "Alternate Things color set", "Normal Things color set", &Color2},
    {"i", "infobar", OptBoolean, "Info bar shown", "Info bar hidden", &InfoShown},
    {"a", "addselbox", OptBoolean, "Additive selection box", "Select objects in box only", &AdditiveSelBox},
    {"sf", "splitfactor", OptInteger, "Split factor", nullptr, &SplitFactor},
    {"", "walltexture", OptString, "Default wall texture", nullptr, &DefaultWallTexture},
    {"", "lowertexture", OptString, "Default lower wall texture", nullptr, &DefaultLowerTexture},
    {"", "uppertexture", OptString, "Default upper wall texture", nullptr, &DefaultUpperTexture},
    {"", "floortexture", OptString, "Default floor texture", nullptr, &DefaultFloorTexture},
    {"", "ceiltexture", OptString, "Default ceiling texture", nullptr, &DefaultCeilingTexture},
    {"", "floorheight", OptInteger, "Default floor height", nullptr, &DefaultFloorHeight},
    {"", "ceilheight", OptInteger, "Default ceiling height", nullptr, &DefaultCeilingHeight},
    {"s0", "select0", OptBoolean, "Select 0 by default", "No default selection", &Select0},
    {"", "reminder1", OptBoolean, "", "", &Reminder},
    {"", "autosave", OptInteger, "Autosave interval (minutes)", nullptr, &AutosaveMinutes},
    {nullptr, nullptr, OptEnd, nullptr, nullptr, nullptr},
};

// The texts copied from configuration files, owned by the options that hold them: a string
// option's copy until the option is set again, a list's copies until ResetOptions.
static std::vector<char *> &OptionTexts()
{
    // A function-local static is built on first use, so it already exists when `ResetOptions` runs
    // during static initialisation.
    static std::vector<char *> texts;
    return texts;
}

char *CopyOptionText(const char *text)
{
    char *copy = strdup(text);
    // Registering the copy is what lets `FreeOptionText` and `ResetOptions` recognise it as owned.
    OptionTexts().push_back(copy);
    return copy;
}

// Frees the text when it is one of the copies the options own; other texts (the command
// line's, the defaults) are left alone.
static void FreeOptionText(const char *text)
{
    std::vector<char *> &texts = OptionTexts();
    // Copies are matched by pointer, not by contents, so an equal literal such as a default is
    // never freed.
    auto owned = std::find(texts.begin(), texts.end(), text);
    if (owned == texts.end())
        return;
    free(*owned);
    texts.erase(owned);
}

const char *SetOptionString(const OptionEntry &row, const char *text, bool copy)
{
    const char **variable = static_cast<const char **>(row.variable);
    const char *old = *variable;
    *variable = copy ? CopyOptionText(text) : text;
    // Setting an option to the pointer it already holds frees nothing. For example, setting "main"
    // twice from the file frees the first copy, while the literal default "VARN.WAD" is not found
    // in the registry and is left alone.
    if (old != *variable)
        FreeOptionText(old);
    return *variable;
}

void ResetOptions()
{
    Debug = 0;
    Quiet = 0;
    Quieter = 0;
    Expert = 0;
    SwapButtons = 0;
    MainWad = "VARN.WAD";
    free(PatchWads);  // the list's texts belong to the readers that appended them
    PatchWads = nullptr;
    // Every registered copy is freed here, including those held by string options; the string
    // variables are then pointed at literals, so none of them is left pointing at freed memory.
    for (char *text : OptionTexts())
        free(text);
    OptionTexts().clear();
    ConfigFile = "ZEM.INI";
    InitialZoom = 8;
    VideoMode = 2;
    // `VideoModeGiven` has no table row, so no reader sets it through the table.
    VideoModeGiven = 0;
    BgiDriver = "VESA";
    FakeCursor = 0;
    CirrusCursor = 0;
    Color2 = 0;
    InfoShown = 1;
    AdditiveSelBox = 0;
    SplitFactor = 8;
    DefaultWallTexture = "GRAY4";
    DefaultLowerTexture = "GRAY1";
    DefaultUpperTexture = "ICKWALL2";
    DefaultFloorTexture = "FLOOR0_3";
    DefaultCeilingTexture = "FLAT18";
    DefaultFloorHeight = 0;
    DefaultCeilingHeight = 128;
    Select0 = 1;
    Reminder = 1;
    AutosaveMinutes = 5;
}

// The defaults hold from the start, before any reader runs.
static const int OptionsInitialised = (ResetOptions(), 0);

void AppendToList(char ***list, char *text)
{
    // Counts the entries up to the terminator, then grows the array to count + 2 for the new text
    // and a new `nullptr`. For example, a list of two grows to four slots, with the text at index
    // 2 and `nullptr` at index 3.
    size_t count = 0;
    if (*list != nullptr)
        while ((*list)[count] != nullptr)
            count++;
    *list = static_cast<char **>(realloc(*list, (count + 2) * sizeof(char *)));
    (*list)[count] = text;
    (*list)[count + 1] = nullptr;
}
