// The menus of thing types and LineDef types, and the lines of the LineDef flag menu.
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "level/level.h"
#include "properties/edit_kinds.h"
#include "properties/menus.h"
#include "properties/names.h"
#include "ui/dialogs.h"

namespace
{

// A numbered menu shows at most this many lines.
constexpr int MaxTypeLines = 30;

// The types given after `first` up to the -1 that ends them, at most MaxTypeLines.
std::vector<int16_t> CollectTypes(int first, va_list args)
{
    std::vector<int16_t> types;
    // Reads each further type as int, since int16_t arguments arrive promoted; the loop stops at
    // -1 or after 30 types, leaving any further arguments unread.
    for (int type = first; type != -1 && static_cast<int>(types.size()) < MaxTypeLines; type = va_arg(args, int))
        types.push_back(static_cast<int16_t>(type));
    return types;
}

// The menu of the given lines; the type of the chosen line, or -1.
int16_t ChooseFromLines(int16_t x, int16_t y, const char *title, const std::vector<std::string> &lines,
                        const int16_t *types)
{
    int16_t choice = ShowMenuLines(x, y, title != nullptr ? title : "", lines);
    // A positive choice is taken as the 1-based number of a line and mapped back through types;
    // anything else is reported as -1, the same value that ends a type list.
    return choice > 0 ? types[choice - 1] : -1;
}

}  // namespace

int16_t ChooseThingTypeFrom(int16_t x, int16_t y, const char *title, const int16_t *types, int count)
{
    // Cuts longer lists to the menu limit before building lines, so types beyond the first 30
    // never appear and cannot be chosen.
    count = std::min(count, MaxTypeLines);
    std::vector<std::string> lines;
    for (int i = 0; i < count; i++)
        lines.push_back(ThingName(types[i]));
    return ChooseFromLines(x, y, title, lines, types);
}

int16_t ChooseLineDefTypeFrom(int16_t x, int16_t y, const char *title, const int16_t *types, int count)
{
    count = std::min(count, MaxTypeLines);
    // Width of the longest long name, so "%-*s" pads every name to it and the bracketed numbers
    // line up in one column.
    int longest = 0;
    for (int i = 0; i < count; i++)
        longest = std::max(longest, static_cast<int>(strlen(LineDefTypeLongName(types[i]))));
    std::vector<std::string> lines;
    for (int i = 0; i < count; i++)
    {
        lines.push_back(MenuLine("%-*s [%3d]", longest, LineDefTypeLongName(types[i]), types[i]));
    }
    return ChooseFromLines(x, y, title, lines, types);
}

int16_t ChooseThingType(int16_t x, int16_t y, const char *title, int type, ...)
{
    va_list args;
    va_start(args, type);
    std::vector<int16_t> types = CollectTypes(type, args);
    va_end(args);
    return ChooseThingTypeFrom(x, y, title, types.data(), static_cast<int>(types.size()));
}

int16_t ChooseLineDefType(int16_t x, int16_t y, const char *title, int type, ...)
{
    va_list args;
    va_start(args, type);
    std::vector<int16_t> types = CollectTypes(type, args);
    va_end(args);
    return ChooseLineDefTypeFrom(x, y, title, types.data(), static_cast<int>(types.size()));
}

const char *LineDefFlagMenuLine(int16_t lineDef, int16_t bit)
{
    // One buffer per bit, so the nine lines of the flag menu stay valid together; bit 1 ... 9 maps
    // to flag 0x001 ... 0x100, and any other bit gives an empty line.
    static char lines[9][64];
    if (bit < 1 || bit > 9)
        return "";
    int16_t flag = static_cast<int16_t>(1 << (bit - 1));
    // The two-character prefix for unset flags keeps their descriptions aligned with marked ones.
    const char *mark = (LineDefs[lineDef].flags & flag) != 0 ? "\x04 " : "  ";
    snprintf(lines[bit - 1], sizeof lines[bit - 1], "%s%s", mark, LineDefFlagName(flag));
    return lines[bit - 1];
}
