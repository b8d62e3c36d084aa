#include "editor/rescue.h"

#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "level/level.h"
#include "level/save.h"
#include "platform/files.h"
#include "startup/errors.h"

namespace
{
// Rescue archives are numbered; a name that any file of the folder has (in any case) is
// never used, so a rescue replaces nothing.
constexpr int RescueNames = 100;

bool NameIsFree(const char *name)
{
    struct stat info;
    return stat(FindExistingFile(name).c_str(), &info) != 0;
}

// Says one line on standard output and in the log.
void Tell(const std::string &line)
{
    printf("%s\n", line.c_str());
    fflush(stdout);
    WriteLog("%s\n", line.c_str());
}
}  // namespace

void ArmLevelRescue(bool on)
{
    SetFatalErrorRescue(on ? RescueEditedLevel : nullptr);
}

void RescueEditedLevel()
{
    if (LevelDirEntry == nullptr || !LevelChanged)
        return;

    char level[9] = {};
    for (int i = 0; i < 8 && LevelDirEntry->dir.name[i] != '\0'; i++)
        level[i] = LevelDirEntry->dir.name[i];
    char name[16] = {};
    for (int n = 0; n < RescueNames && name[0] == '\0'; n++)
    {
        char candidate[16];
        snprintf(candidate, sizeof candidate, "RESCUE%02d.WAD", n);
        if (NameIsFree(candidate))
            snprintf(name, sizeof name, "%s", candidate);
    }
    if (name[0] == '\0')
    {
        Tell("The changed level " + std::string(level) + " could not be rescued: RESCUE00.WAD to RESCUE99.WAD all exist.");
        return;
    }
    // Another save will never copy from an archive again: every lump is built anew.
    GeometryChanged = 1;
    if (WriteLevelArchive(name, 1, nullptr) == 0)
    {
        Tell("The changed level " + std::string(level) + " could not be rescued: it is too large for its BLOCKMAP.");
        return;
    }
    Tell("The changed level " + std::string(level) + " was rescued into \"" + name + "\".");
}
