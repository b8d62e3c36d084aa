// Entering the map editor from the shell and leaving it again, and choosing a level.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "editor/editor.h"
#include "editor/rescue.h"
#include "level/level.h"
#include "level/load.h"
#include "level/texture_names.h"
#include "platform/device.h"
#include "startup/errors.h"
#include "ui/dialogs.h"
#include "ui/graphics.h"
#include "ui/input.h"
#include "wad/wad.h"

namespace
{
// The bounds of a new, empty level: the view can scroll this far from its centre.
constexpr int16_t NewLevelBound = 4000;

// Whether a master entry is a level marker: empty, named with exactly four characters,
// 'E' first and 'M' third.
bool IsLevelMarkerEntry(const MasterDirEntry *entry)
{
    const char *name = entry->dir.name;
    return entry->dir.size == 0 && name[0] == 'E' && name[1] != '\0' && name[2] == 'M' && name[3] != '\0' &&
           name[4] == '\0';
}

// Undoes what the editor's run set up, on every way out (a fatal error included): the
// interrupt signal and the rescue go back to their usual behaviour.
struct EditorRunGuard
{
    EditorRunGuard() { CatchInterrupts(true); }
    ~EditorRunGuard()
    {
        ArmLevelRescue(false);
        CatchInterrupts(false);
    }
};
}  // namespace

void ChooseLevel(int16_t *episode, int16_t *mission)
{
    // The names live in the master directory's entries; each is copied NUL-terminated.
    std::vector<std::array<char, 9>> markers;
    for (MasterDirEntry *entry = MasterDir; entry != nullptr; entry = entry->next)
        if (IsLevelMarkerEntry(entry))
        {
            std::array<char, 9> name = {};
            memcpy(name.data(), entry->dir.name, 4);
            markers.push_back(name);
        }
    if (markers.empty())
    {
        Beep();
        *episode = 0;
        *mission = 0;
        return;
    }
    // The list box finds names by their order: it must be sorted, whatever the archives'.
    std::sort(markers.begin(), markers.end(),
              [](const std::array<char, 9> &a, const std::array<char, 9> &b) { return strcmp(a.data(), b.data()) < 0; });
    std::vector<const char *> names;
    for (const auto &name : markers)
        names.push_back(name.data());

    *episode = std::max<int16_t>(*episode, 1);
    *mission = std::max<int16_t>(*mission, 1);
    char answer[16] = {};
    snprintf(answer, sizeof answer, "E%dM%d", *episode, *mission);
    answer[8] = '\0';
    AskNameFromList(-1, -1, "Select an episode and a mission number:", static_cast<int16_t>(names.size()),
                    names.data(), answer);
    int e = 0, m = 0;
    if (answer[0] == '\0' || sscanf(answer, "E%dM%d", &e, &m) != 2)
        e = m = 0;
    *episode = static_cast<int16_t>(e);
    *mission = static_cast<int16_t>(m);
}

// The editor's run on a level that loaded: a new level is emptied first; the rescue is
// armed while the loop runs.
static void EditLoadedLevel(int16_t episode, int16_t mission, int16_t newLevel)
{
    if (newLevel)
    {
        FreeLevel();
        LevelMinX = LevelMinY = -NewLevelBound;
        LevelMaxX = LevelMaxY = NewLevelBound;
    }
    WriteLog(": Editing E%dM%d...\n", episode, mission);
    // A damaged texture directory does not keep the editor shut: a notice says what of it
    // the names list lacks.
    for (const DamagedTextureDirectory &damage : DamagedTextureDirectories)
    {
        WriteLog("%s %s\n", damage.line1.c_str(), damage.line2.c_str());
        ShowNotice(-1, -1, damage.line1.c_str(), damage.line2.c_str());
    }
    ArmLevelRescue(true);
    EditorCommandLoop(episode, mission, newLevel);
    ArmLevelRescue(false);
    WriteLog(": Finished editing E%dM%d...\n", episode, mission);
    FreeLevel();
    LevelDirEntry = nullptr;
}

std::string RunEditor(int16_t episode, int16_t mission, int16_t newLevel)
{
    EditorRunGuard guard;
    LoadWallTextureNames();
    LoadFlatNames();
    StartGraphics();
    InitMouse();
    if (episode <= 0 || mission <= 0)
        ChooseLevel(&episode, &mission);
    // A level that cannot be loaded is refused before anything else happens: nothing is
    // left loaded and the text screen comes back.
    std::string refusal;
    if (episode > 0 && mission > 0)
    {
        ClearScreen();
        refusal = ReadLevel(episode, mission);
        if (refusal.empty())
            EditLoadedLevel(episode, mission, newLevel);
    }
    StopGraphics();
    FreeWallTextureNames();
    FreeFlatNames();
    return refusal;
}
