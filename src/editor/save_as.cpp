// "Save As": the level is saved under another episode and mission. The level asked for
// takes over the master entries of the level being edited, so that the lumps a save
// copies come from the edited level's archive, and the file proposed is the one for the
// level asked for.
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "checks/checks.h"
#include "editor/autosave.h"
#include "editor/commands.h"
#include "level/level.h"
#include "level/save.h"
#include "ui/dialogs.h"
#include "ui/input.h"
#include "wad/wad.h"

namespace
{
// A marker and the ten lumps after it.
constexpr int LevelEntries = 11;

// What re-targeting changes, to put it back when the save fails.
struct Retarget
{
    MasterDirEntry *marker = nullptr;
    std::array<MasterDirEntry, LevelEntries> before{};
};

// Makes the level's entries at `target` describe the edited level's data.
void RetargetLevel(MasterDirEntry *target, Retarget *undo)
{
    undo->marker = target;
    MasterDirEntry *from = LevelDirEntry, *to = target;
    for (int i = 0; i < LevelEntries; i++, from = from->next, to = to->next)
    {
        undo->before[i] = *to;
        to->wadFile = from->wadFile;
        if (i > 0)
        {
            to->dir.start = from->dir.start;
            to->dir.size = from->dir.size;
            memcpy(to->dir.name, from->dir.name, sizeof to->dir.name);
        }
    }
    LevelDirEntry = target;
}

void UndoRetarget(const Retarget &undo, MasterDirEntry *original)
{
    MasterDirEntry *to = undo.marker;
    for (int i = 0; i < LevelEntries; i++, to = to->next)
    {
        to->wadFile = undo.before[i].wadFile;
        to->dir = undo.before[i].dir;
    }
    LevelDirEntry = original;
}
}  // namespace

void SaveLevelAs(EditorLoop *loop)
{
    if (!CheckStartingPoints() || !CheckGameCanLoad())
        return;
    int16_t episode = loop->episode, mission = loop->mission;
    ChooseLevel(&episode, &mission);
    if (episode <= 0 || mission <= 0)
        return;

    MasterDirEntry *target = nullptr;
    if (episode != loop->episode || mission != loop->mission)
    {
        char name[16];
        snprintf(name, sizeof name, "E%dM%d", episode, mission);
        target = FindMasterDirEntry(MasterDir, name);
        // The entries are taken over one by one: both levels need their ten lumps in order.
        if (target == nullptr || !MasterLevelIsComplete(target) || !MasterLevelIsComplete(LevelDirEntry))
        {
            char line1[64], line2[64];
            snprintf(line1, sizeof line1, "Cannot save the level as %s:", name);
            snprintf(line2, sizeof line2, "a level lacks some of its ten lumps. Saving as E%dM%d.", loop->episode,
                     loop->mission);
            Beep();
            ShowNotice(-1, -1, line1, line2);
            target = nullptr;
            episode = loop->episode;
            mission = loop->mission;
        }
    }

    char *fileName = ChooseSaveFileName(episode, mission);
    if (fileName == nullptr)
        return;
    MasterDirEntry *original = LevelDirEntry;
    Retarget undo;
    if (target != nullptr)
        RetargetLevel(target, &undo);
    if (SaveLevel(fileName))
    {
        loop->episode = episode;
        loop->mission = mission;
        RemoveAutosave(loop);
    }
    else if (target != nullptr)
        UndoRetarget(undo, original);
    free(fileName);
}
