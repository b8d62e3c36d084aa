// Find/Change. A search is one field of the current mode's objects and a value; the match
// test is one small function per field kind (a number, a flags bit, a name), and every
// action is a plain pass over the objects of the mode in number order, so a search over
// the LineDefs of a large level is a few thousand comparisons. Names compare over their
// 8 bytes without regard to case, a trailing '*' making the rest a prefix.
//
// A change is made in one command, so that the editor records it as one undo step; moving
// vertices changes the geometry, every other field only the level.
#include "editor/find.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "editor/commands.h"
#include "editor/view.h"
#include "level/level.h"
#include "level/name_field.h"
#include "level/texture_names.h"
#include "objects/objects.h"
#include "platform/keycodes.h"
#include "properties/menus.h"
#include "properties/names.h"
#include "ui/dialogs.h"
#include "ui/input.h"
#include "viewers/browsers.h"

FindQuery LastFind;
int16_t LastFindMade;

namespace
{
// How the value of a field is asked for and compared.
enum ValueKind : int16_t
{
    NumberValue,
    ThingTypeValue,
    LineDefTypeValue,
    SectorTypeValue,
    ThingFlagValue,
    LineDefFlagValue,
    WallTextureValue,
    FlatValue,
};

// One line of a mode's field menu.
struct FieldRow
{
    int16_t mode;
    int16_t field;
    const char *line;
    ValueKind kind;
    int16_t min, max;  // the number box's range
};

const FieldRow FieldRows[] = {
    {ObjThings, FindThingType, "Type", ThingTypeValue, 0, 9999},
    {ObjThings, FindThingAngle, "Angle", NumberValue, 0, 359},
    {ObjThings, FindThingFlag, "A flags bit", ThingFlagValue, 0, 4},
    {ObjLineDefs, FindLineDefType, "Type", LineDefTypeValue, 0, 255},
    {ObjLineDefs, FindLineDefTag, "Tag", NumberValue, 0, 255},
    {ObjLineDefs, FindLineDefFlag, "A flags bit", LineDefFlagValue, 0, 8},
    {ObjLineDefs, FindUpperTexture, "Upper texture", WallTextureValue, 0, 0},
    {ObjLineDefs, FindLowerTexture, "Lower texture", WallTextureValue, 0, 0},
    {ObjLineDefs, FindNormalTexture, "Normal texture", WallTextureValue, 0, 0},
    {ObjLineDefs, FindAnyTexture, "Any texture", WallTextureValue, 0, 0},
    {ObjVertexes, FindVertexX, "X position", NumberValue, -32767, 32767},
    {ObjVertexes, FindVertexY, "Y position", NumberValue, -32767, 32767},
    {ObjSectors, FindFloorHeight, "Floor height", NumberValue, -16384, 16383},
    {ObjSectors, FindCeilingHeight, "Ceiling height", NumberValue, -16384, 16383},
    {ObjSectors, FindFloorFlat, "Floor texture", FlatValue, 0, 0},
    {ObjSectors, FindCeilingFlat, "Ceiling texture", FlatValue, 0, 0},
    {ObjSectors, FindLight, "Light level", NumberValue, 0, 255},
    {ObjSectors, FindSectorType, "Type", SectorTypeValue, 0, 255},
    {ObjSectors, FindSectorTag, "Tag", NumberValue, 0, 255},
};

// The names of the Thing flags bits, in bit order.
const char *const ThingFlagNames[] = {"D12 (Easy)", "D3 (Medium)", "D45 (Hard)", "Deaf/Ambush", "Multi-player only"};

const FieldRow *RowOf(int16_t field)
{
    for (const FieldRow &row : FieldRows)
        if (row.field == field)
            return &row;
    return nullptr;
}

// The plural the notices use for the objects of a mode.
const char *ObjectsWord(int16_t mode)
{
    switch (mode)
    {
    case ObjThings:
        return "Things";
    case ObjLineDefs:
        return "LineDefs";
    case ObjVertexes:
        return "Vertices";
    default:
        return "Sectors";
    }
}

// The numeric field of object n, or nullptr for a field that holds no number.
int16_t *NumberField(int16_t field, int16_t n)
{
    switch (field)
    {
    case FindThingType:
        return &Things[n].type;
    case FindThingAngle:
        return &Things[n].angle;
    case FindThingFlag:
        return &Things[n].flags;
    case FindLineDefType:
        return &LineDefs[n].type;
    case FindLineDefTag:
        return &LineDefs[n].tag;
    case FindLineDefFlag:
        return &LineDefs[n].flags;
    case FindVertexX:
        return &Vertexes[n].x;
    case FindVertexY:
        return &Vertexes[n].y;
    case FindFloorHeight:
        return &Sectors[n].floorHeight;
    case FindCeilingHeight:
        return &Sectors[n].ceilingHeight;
    case FindLight:
        return &Sectors[n].light;
    case FindSectorType:
        return &Sectors[n].special;
    case FindSectorTag:
        return &Sectors[n].tag;
    default:
        return nullptr;
    }
}

bool IsFlagField(int16_t field)
{
    return field == FindThingFlag || field == FindLineDefFlag;
}

// The texture fields of a SideDef that a LineDef field looks at (up to three).
int TextureSlots(int16_t field, SideDef &side, char *slots[3])
{
    switch (field)
    {
    case FindUpperTexture:
        slots[0] = side.upperTexture;
        return 1;
    case FindLowerTexture:
        slots[0] = side.lowerTexture;
        return 1;
    case FindNormalTexture:
        slots[0] = side.normalTexture;
        return 1;
    default:
        slots[0] = side.upperTexture;
        slots[1] = side.lowerTexture;
        slots[2] = side.normalTexture;
        return 3;
    }
}

bool IsTextureField(int16_t field)
{
    return field >= FindUpperTexture && field <= FindAnyTexture;
}

// The two SideDefs of LineDef n that exist.
int SidesOf(int16_t n, SideDef *sides[2])
{
    int count = 0;
    for (int16_t s : {LineDefs[n].sideDef1, LineDefs[n].sideDef2})
        if (s >= 0 && s < SideDefCount)
            sides[count++] = &SideDefs[s];
    return count;
}

char *FlatField(int16_t field, int16_t n)
{
    return field == FindFloorFlat ? Sectors[n].floorTexture : Sectors[n].ceilingTexture;
}

// The value of a query as a short text for the menus and notices.
void DescribeValue(const FindQuery &query, char *text, size_t size)
{
    const FieldRow *row = RowOf(query.field);
    if (row->kind == WallTextureValue || row->kind == FlatValue)
        snprintf(text, size, "%s", query.name);
    else if (row->kind == ThingFlagValue)
        snprintf(text, size, "%s", ThingFlagNames[query.number]);
    else if (row->kind == LineDefFlagValue)
        snprintf(text, size, "%s", LineDefFlagName(static_cast<int16_t>(1 << query.number)));
    else
        snprintf(text, size, "%d", query.number);
}

// Asks for a name, chosen from the browser of the names or typed; a typed name may end in
// '*' for a prefix when the value is what to look for, not what to change to.
bool AskName(const FieldRow &row, bool prefixAllowed, char name[10])
{
    bool flat = row.kind == FlatValue;
    int16_t how = ShowMenu(-1, -1, flat ? "Which floor or ceiling texture?" : "Which wall texture?",
                           "Choose from the list...", prefixAllowed ? "Type a name or a prefix (NAME*)..." : "Type a name...",
                           nullptr);
    if (how == 1)
    {
        if (flat)
            BrowseFlats(-1, -1, "Choose a floor or ceiling texture", FlatCount, const_cast<const char **>(FlatNames),
                        name);
        else
            BrowseWallTextures(-1, -1, "Choose a wall texture", WallTextureCount,
                               const_cast<const char **>(WallTextureNames), name);
    }
    else if (how == 2)
    {
        AskFileName(-1, -1, prefixAllowed ? "Enter a name, or its start followed by *:" : "Enter a name:",
                    prefixAllowed ? 9 : 8, name);
        if (!prefixAllowed && strchr(name, '*') != nullptr)
        {
            Beep();
            name[0] = '\0';
        }
    }
    else
        name[0] = '\0';
    return name[0] != '\0';
}

// Asks for the value of a field, starting from `query`'s; false when cancelled.
bool AskValue(FindQuery *query, bool prefixAllowed)
{
    const FieldRow &row = *RowOf(query->field);
    int16_t value = -1;
    switch (row.kind)
    {
    case ThingTypeValue:
        value = AskThingType(0, 30, query->number);
        break;
    case LineDefTypeValue:
        value = AskLineDefType(0, 30, query->number);
        break;
    case SectorTypeValue:
        value = AskSectorType(0, 30, query->number);
        break;
    case ThingFlagValue:
    case LineDefFlagValue:
    {
        const char *lines[9];
        int16_t count = row.kind == ThingFlagValue ? 5 : 9;
        for (int16_t bit = 0; bit < count; bit++)
            lines[bit] = row.kind == ThingFlagValue ? ThingFlagNames[bit]
                                                    : LineDefFlagName(static_cast<int16_t>(1 << bit));
        value = static_cast<int16_t>(ShowMenuArray(-1, -1, "Which flags bit?", count, nullptr, lines, nullptr) - 1);
        break;
    }
    case WallTextureValue:
    case FlatValue:
        return AskName(row, prefixAllowed, query->name);
    default:
        value = AskIntegerWithPrompt(-1, -1, row.line, row.min, row.max, query->number);
        if (value == CancelledInteger)
            return false;
        query->number = value;
        return true;
    }
    if (value < 0)
        return false;
    query->number = value;
    return true;
}

// The menu of the mode's fields; false when cancelled.
bool AskField(int16_t mode, FindQuery *query)
{
    const char *lines[10];
    int16_t fields[10];
    int16_t count = 0;
    for (const FieldRow &row : FieldRows)
        if (row.mode == mode)
        {
            lines[count] = row.line;
            fields[count++] = row.field;
        }
    char title[60];
    snprintf(title, sizeof title, "Find %s by:", ObjectsWord(mode));
    int16_t chosen = ShowMenuArray(-1, -1, title, count, nullptr, lines, nullptr);
    if (chosen <= 0)
        return false;
    query->mode = mode;
    query->field = fields[chosen - 1];
    query->number = 0;
    query->name[0] = '\0';
    return true;
}

// Makes a match current and centres the map on it, as J does; beeps when the search went
// round the end of the objects.
void GoToMatch(EditorLoop *loop, int16_t n, bool wrapped)
{
    if (wrapped)
        Beep();
    loop->CurrentObject = n;
    loop->PreviousObject = n;
    GoToObject(loop->EditMode, n);
    loop->RedrawNeeded = 1;
}

// The editor's mode becomes the mode of a search repeated from another one.
void EnterModeOf(EditorLoop *loop, int16_t mode)
{
    if (loop->EditMode == mode)
        return;
    ChangeEditMode(loop, mode == ObjThings     ? ToThings
                         : mode == ObjLineDefs ? ToLineDefs
                         : mode == ObjVertexes ? ToVertexes
                                               : ToSectors);
}

// The matches become the selection; the status line says how many.
void SelectAllMatches(EditorLoop *loop, const FindQuery &query)
{
    ForgetSelection(&loop->Selection);
    loop->Selection = SelectMatches(query);
    int count = 0;
    for (SelectionNode *node = loop->Selection; node != nullptr; node = node->next)
        count++;
    snprintf(StatusNote, sizeof StatusNote, "%d %s found", count, ObjectsWord(query.mode));
    if (count == 0)
        Beep();
    loop->DragMode = 0;
    loop->SelectionBoxActive = 0;
    loop->RedrawNeeded = 1;
}

// Asks the new value and changes every match; a notice says how many objects changed.
void ChangeAllMatches(const FindQuery &query)
{
    FindQuery to = query;
    if (!AskValue(&to, false))
        return;
    int16_t changed = ChangeMatches(query, to);
    char line[80];
    snprintf(line, sizeof line, "%d %s changed.", changed, ObjectsWord(query.mode));
    ShowNotice(-1, -1, line, nullptr);
}
}  // namespace

bool NameMatches(const char field[8], const char *pattern)
{
    for (int i = 0; i < 8; i++)
    {
        char p = pattern[i];
        if (p == '*' && pattern[i + 1] == '\0')
            return true;
        if (UpperCase(static_cast<unsigned char>(field[i])) != UpperCase(static_cast<unsigned char>(p)))
            return false;
        if (p == '\0')
            return true;
    }
    return pattern[8] == '\0' || (pattern[8] == '*' && pattern[9] == '\0');
}

bool ObjectMatches(const FindQuery &query, int16_t n)
{
    if (IsTextureField(query.field))
    {
        SideDef *sides[2];
        int count = SidesOf(n, sides);
        for (int s = 0; s < count; s++)
        {
            char *slots[3];
            int slotCount = TextureSlots(query.field, *sides[s], slots);
            for (int k = 0; k < slotCount; k++)
                if (NameMatches(slots[k], query.name))
                    return true;
        }
        return false;
    }
    if (query.field == FindFloorFlat || query.field == FindCeilingFlat)
        return NameMatches(FlatField(query.field, n), query.name);
    int16_t value = *NumberField(query.field, n);
    if (IsFlagField(query.field))
        return (value & (1 << query.number)) != 0;
    return value == query.number;
}

SelectionList SelectMatches(const FindQuery &query)
{
    SelectionList list = nullptr;
    for (int16_t n = GetMaxObjectNumber(query.mode); n >= 0; n--)
        if (ObjectMatches(query, n))
            SelectObject(&list, n);
    return list;
}

int16_t NextMatch(const FindQuery &query, int16_t after, bool *wrapped)
{
    int16_t last = GetMaxObjectNumber(query.mode);
    *wrapped = false;
    if (after > last)
        after = last;
    for (int16_t n = static_cast<int16_t>(after + 1); n <= last; n++)
        if (ObjectMatches(query, n))
            return n;
    for (int16_t n = 0; n <= after; n++)
        if (ObjectMatches(query, n))
        {
            *wrapped = true;
            return n;
        }
    return -1;
}

int16_t ChangeMatches(const FindQuery &query, const FindQuery &to)
{
    int16_t changed = 0;
    for (int16_t n = 0; n <= GetMaxObjectNumber(query.mode); n++)
    {
        if (!ObjectMatches(query, n))
            continue;
        bool differs = false;
        if (IsTextureField(query.field))
        {
            SideDef *sides[2];
            int count = SidesOf(n, sides);
            for (int s = 0; s < count; s++)
            {
                char *slots[3];
                int slotCount = TextureSlots(query.field, *sides[s], slots);
                for (int k = 0; k < slotCount; k++)
                    if (NameMatches(slots[k], query.name) && !NameMatches(slots[k], to.name))
                    {
                        SetNameField(slots[k], to.name);
                        differs = true;
                    }
            }
        }
        else if (query.field == FindFloorFlat || query.field == FindCeilingFlat)
        {
            char *flat = FlatField(query.field, n);
            if (!NameMatches(flat, to.name))
            {
                SetNameField(flat, to.name);
                differs = true;
            }
        }
        else
        {
            int16_t *value = NumberField(query.field, n);
            int16_t now = IsFlagField(query.field)
                              ? static_cast<int16_t>((*value & ~(1 << query.number)) | (1 << to.number))
                              : to.number;
            differs = now != *value;
            *value = now;
        }
        if (differs)
            changed++;
    }
    if (changed > 0)
    {
        LevelChanged = 1;
        if (query.mode == ObjVertexes)
        {
            GeometryChanged = 1;
            ComputeLevelBounds();
        }
    }
    return changed;
}

void FindChangeCommand(EditorLoop *loop)
{
    loop->RedrawNeeded = 1;
    FindQuery query{};
    if (!AskField(loop->EditMode, &query))
        return;
    if (LastFindMade && LastFind.mode == query.mode && LastFind.field == query.field)
        query = LastFind;  // the same field again starts from the last value
    if (!AskValue(&query, true))
        return;
    LastFind = query;
    LastFindMade = 1;

    const FieldRow &row = *RowOf(query.field);
    char value[40], title[80];
    DescribeValue(query, value, sizeof value);
    snprintf(title, sizeof title, "%s %s: %s", ObjectsWord(query.mode), row.line, value);
    int16_t action = ShowMenu(-1, -1, title, "Select all", "Go to next", "Change all to...", nullptr);
    if (action == 1)
        SelectAllMatches(loop, query);
    else if (action == 2)
        RepeatFindCommand(loop);
    else if (action == 3)
    {
        bool wrapped = false;
        if (NextMatch(query, -1, &wrapped) >= 0)
            ChangeAllMatches(query);
        else
        {
            char line[80];
            snprintf(line, sizeof line, "No %s match: nothing to change.", ObjectsWord(query.mode));
            Beep();
            ShowNotice(-1, -1, line, nullptr);
        }
    }
}

void RepeatFindCommand(EditorLoop *loop)
{
    if (!LastFindMade)
    {
        Beep();
        return;
    }
    EnterModeOf(loop, LastFind.mode);
    bool wrapped = false;
    int16_t n = NextMatch(LastFind, loop->CurrentObject, &wrapped);
    if (n < 0)
    {
        Beep();
        snprintf(StatusNote, sizeof StatusNote, "0 %s found", ObjectsWord(LastFind.mode));
        loop->RedrawNeeded = 1;
        return;
    }
    GoToMatch(loop, n, wrapped);
}
