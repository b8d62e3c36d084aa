// Enter in the map editor: the property menus of the current mode's objects.
#include <cstdarg>
#include <cstdio>

#include "level/level.h"
#include "properties/edit_kinds.h"
#include "properties/menus.h"
#include "ui/dialogs.h"

// Formats into a 120-byte buffer, so output longer than 119 characters is cut short. The result is
// returned as a std::string, so callers never hold a pointer into the local buffer.
std::string MenuLine(const char *format, ...)
{
    char line[120];
    va_list args;
    va_start(args, format);
    vsnprintf(line, sizeof line, format, args);
    va_end(args);
    return line;
}

int16_t ShowMenuLines(int16_t x, int16_t y, const std::string &title, const std::vector<std::string> &lines)
{
    // These pointers point into the strings of `lines`, which outlives the ShowMenuArray call
    // below.
    std::vector<const char *> texts;
    for (const std::string &line : lines)
        texts.push_back(line.c_str());
    // An empty title is passed as nullptr. The menu's choice is returned unchanged; callers act on
    // 1 and up and treat everything else as no choice.
    return ShowMenuArray(x, y, title.empty() ? nullptr : title.c_str(), static_cast<int16_t>(texts.size()), nullptr,
                         texts.data(), nullptr);
}

void EditObjectProperties(int16_t x, int16_t y, int16_t kind, SelectionList list)
{
    // Each editor reads list->objNum for the head without checking, so an empty list must stop
    // here.
    if (list == nullptr)
        return;
    switch (kind)
    {
    case ObjThings:
        EditThingProperties(x, y, list);
        break;
    case ObjVertexes:
        EditVertexProperties(x, y, list);
        break;
    case ObjLineDefs:
        EditLineDefProperties(x, y, list);
        break;
    case ObjSectors:
        EditSectorProperties(x, y, list);
        break;
    // Other kinds, SideDefs among them, have no menu of their own here.
    default:
        break;
    }
}
