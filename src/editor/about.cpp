// The About box. It reads only what ZEM already knows: the version of the banner, the
// date this file was compiled, the open archives in the order they were merged, and the
// manual found on disk, so it never tells of an archive that is not in use.
#include "editor/about.h"

#include <unistd.h>

#include <climits>
#include <cstring>
#include <vector>

#include "startup/banner.h"
#include "ui/graphics.h"
#include "ui/input.h"
#include "wad/wad.h"

namespace
{
constexpr const char *ManualName = "ZEM.TXT";
// Patch archives listed by name; more are counted on one line.
constexpr int ListedPatches = 8;
// The box's width in characters; longer names are cut at the left, keeping their end.
constexpr int BoxColumns = 60;

// The name as it fits in `columns` characters: its end, after "...".
std::string Fitted(const std::string &name, size_t columns)
{
    if (name.size() <= columns)
        return name;
    return "..." + name.substr(name.size() - (columns - 3));
}

// The folder of the running program, "" when the system does not say.
std::string ProgramFolder()
{
    char path[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0)
        return "";
    path[n] = '\0';
    char *slash = strrchr(path, '/');
    if (slash == nullptr)
        return "";
    *slash = '\0';
    return path;
}
}  // namespace

std::string ManualPath()
{
    if (FileExists(ManualName))
        return ManualName;
    std::string folder = ProgramFolder();
    if (folder.empty())
        return "";
    for (const std::string &candidate : {folder + "/" + ManualName, folder + "/../" + ManualName})
        if (FileExists(candidate.c_str()))
        {
            char resolved[PATH_MAX];
            return realpath(candidate.c_str(), resolved) != nullptr ? resolved : candidate;
        }
    return "";
}

void ShowAbout()
{
    std::vector<std::string> lines;
    lines.push_back(std::string("Version ") + ZemVersion + ", built " + __DATE__);
    lines.push_back("");
    lines.push_back("Main archive:");
    lines.push_back("  " + Fitted(WadFileList != nullptr ? WadFileList->fileName : "(none)", BoxColumns - 2));
    lines.push_back("Patch archives:");
    int patches = 0;
    for (WadFile *wad = WadFileList != nullptr ? WadFileList->next : nullptr; wad != nullptr; wad = wad->next)
    {
        if (patches < ListedPatches)
            lines.push_back("  " + Fitted(wad->fileName, BoxColumns - 2));
        patches++;
    }
    if (patches == 0)
        lines.push_back("  (none)");
    else if (patches > ListedPatches)
        lines.push_back("  ... and " + std::to_string(patches - ListedPatches) + " more");
    lines.push_back("");
    lines.push_back("The manual:");
    std::string manual = ManualPath();
    lines.push_back("  " + (manual.empty() ? std::string("ZEM.TXT (not found beside ZEM)") : Fitted(manual, BoxColumns - 2)));

    const int width = 8 * BoxColumns + 20;
    const int height = 10 * static_cast<int>(lines.size()) + 56;
    auto left = static_cast<int16_t>((ScreenMaxX - width) / 2);
    auto top = static_cast<int16_t>((ScreenMaxY - height) / 2);
    if (MousePresent)
        HideMousePointer();
    DrawRaisedBox(left, top, static_cast<int16_t>(left + width), static_cast<int16_t>(top + height));
    SetColor(LIGHTCYAN);
    DrawScreenText(static_cast<int16_t>(left + 10), static_cast<int16_t>(top + 8), "ZEM: Zemtool, the VARN level editor");
    SetColor(BLACK);
    auto y = static_cast<int16_t>(top + 24);
    for (const std::string &line : lines)
    {
        DrawScreenText(static_cast<int16_t>(left + 10), y, "%s", line.c_str());
        y = static_cast<int16_t>(y + 10);
    }
    SetColor(YELLOW);
    DrawScreenText(static_cast<int16_t>(left + 10), static_cast<int16_t>(top + height - 14),
                   "Press any key to return to the editor...");
    ReadKey();
    if (MousePresent)
        ShowMousePointer();
}
