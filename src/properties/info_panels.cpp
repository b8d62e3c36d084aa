// The info panels. Each is a raised box at the bottom left of the screen, 13 pixels higher
// while the status line is shown. Titles are yellow, values black, the notes of an empty
// panel dark grey. On a LineDef's sides an upper or lower texture that the player cannot
// see (no Sector behind, or no step in the ceiling or floor) is greyed, and one that the
// player will see but that is missing ("-") is red.
#include "properties/info_panels.h"

#include <cstring>

#include "level/level.h"
#include "platform/int16.h"
#include "properties/names.h"
#include "startup/options.h"
#include "ui/graphics.h"

namespace
{
// The status line covers the bottom rows; the panels then stand this much higher.
constexpr int16_t StatusLineRows = 13;

// The panels' boxes: left and right x and height.
struct PanelBox
{
    int16_t left, right, height;
};
constexpr PanelBox ThingPanel = {0, 260, 60};
constexpr PanelBox LineDefPanel = {0, 218, 80};
constexpr PanelBox FirstSidePanel = {220, 438, 80};
constexpr PanelBox SecondSidePanel = {440, 640, 80};
constexpr PanelBox VertexPanel = {0, 220, 30};
constexpr PanelBox SectorPanel = {0, 255, 90};

// Tags with a meaning of their own when no LineDef carries them.
constexpr int16_t StairsTag1 = 99;
constexpr int16_t StairsTag2 = 999;
constexpr int16_t LowerAtEndTag = 666;

// Draws a panel's box and gives its top edge.
int16_t DrawPanel(const PanelBox &box)
{
    int16_t top = static_cast<int16_t>(ScreenMaxY - box.height - (InfoShown ? StatusLineRows : 0));
    DrawRaisedBox(box.left, top, box.right, static_cast<int16_t>(top + box.height));
    return top;
}

// A texture or flat name field as a terminated text; a name of 8 characters prints whole.
struct Name9
{
    char text[9];
    explicit Name9(const char field[8])
    {
        memcpy(text, field, 8);
        text[8] = '\0';
    }
};

// The Sector a LineDef side faces, or -1 when there is no such side or Sector.
int16_t SectorOfSide(int16_t sideDef)
{
    if (sideDef < 0 || sideDef >= SideDefCount)
        return -1;
    int16_t sector = SideDefs[sideDef].sector;
    return sector < SectorCount ? sector : -1;
}

void ShowThingInfo(int16_t n)
{
    int16_t y = DrawPanel(ThingPanel);
    if (n < 0)
    {
        SetColor(BLACK);
        DrawScreenText(60, y + 20, "Use the cursor to");
        DrawScreenText(72, y + 30, "select a Thing  ");
        return;
    }
    const Thing &thing = Things[n];
    SetColor(YELLOW);
    DrawScreenText(5, y + 5, "Selected Thing (#%d)", n);
    SetColor(BLACK);
    DrawScreenText(-1, y + 20, "Coordinates:  (%d, %d)", thing.x, thing.y);
    DrawScreenText(-1, -1, "Type:         %s", ThingName(thing.type));
    DrawScreenText(-1, -1, "Angle:        %s", AngleName(thing.angle));
    DrawScreenText(-1, -1, "Appears when: %s", WhenFlagsText(thing.flags));
}

void ShowLineDefPanel(int16_t n)
{
    int16_t y = DrawPanel(LineDefPanel);
    if (n < 0)
    {
        SetColor(DARKGRAY);
        DrawScreenText(25, y + 35, "(No LineDef selected)");
        return;
    }
    const LineDef &lineDef = LineDefs[n];
    SetColor(YELLOW);
    DrawScreenText(5, y + 5, "Selected LineDef (#%d)", n);
    SetColor(BLACK);
    DrawScreenText(-1, y + 20, "Flags:%3d    %s", lineDef.flags, LineDefFlagsShortText(lineDef.flags));
    DrawScreenText(-1, -1, "Type: %3d %s", lineDef.type, LineDefTypeShortName(lineDef.type));
    const Vertex &start = Vertexes[lineDef.start], &end = Vertexes[lineDef.end];
    DrawScreenText(160, y + 60, "Length:");
    DrawScreenText(170, y + 70, "%d", ComputeDistance(Wrap16(end.x - start.x), Wrap16(end.y - start.y)));
    int16_t tagged = -1;
    for (int16_t s = 0; lineDef.tag >= 1 && s < SectorCount && tagged < 0; s++)
        if (Sectors[s].tag == lineDef.tag)
            tagged = s;
    if (tagged >= 0)
        DrawScreenText(5, y + 40, "Sector tag:  %d (#%d)", lineDef.tag, tagged);
    else
        DrawScreenText(5, y + 40, "Sector tag:  %d (none)", lineDef.tag);
    DrawScreenText(-1, -1, "Vertexes:    (#%d, #%d)", lineDef.start, lineDef.end);
    DrawScreenText(-1, -1, "1st SideDef: #%d", lineDef.sideDef1);
    DrawScreenText(-1, -1, "2nd SideDef: #%d", lineDef.sideDef2);
}

// The colour of an upper or lower texture name: grey when it cannot be seen, red when it
// can but is missing.
int16_t TextureColour(bool visible, const char field[8])
{
    if (!visible)
        return DARKGRAY;
    return strncmp(field, "-", 8) == 0 ? RED : BLACK;
}

// The panel of the first or second SideDef. `near` is the Sector this side faces, `far`
// the one behind it: the upper texture shows where the near ceiling is higher, the lower
// where the far floor is.
void ShowSideDefPanel(bool second, int16_t sideDef, int16_t near, int16_t far)
{
    const PanelBox &box = second ? SecondSidePanel : FirstSidePanel;
    int16_t y = DrawPanel(box);
    if (sideDef < 0 || sideDef >= SideDefCount)
    {
        SetColor(DARKGRAY);
        DrawScreenText(static_cast<int16_t>(box.left + 25), y + 35, second ? "(No second SideDef)" : "(No first SideDef)");
        return;
    }
    const SideDef &side = SideDefs[sideDef];
    bool bothSectors = near >= 0 && far >= 0;
    bool upperVisible = bothSectors && Sectors[near].ceilingHeight > Sectors[far].ceilingHeight;
    bool lowerVisible = bothSectors && Sectors[far].floorHeight > Sectors[near].floorHeight;
    SetColor(YELLOW);
    DrawScreenText(static_cast<int16_t>(box.left + 5), y + 5, second ? "Second SideDef (#%d)" : "First SideDef (#%d)",
                   sideDef);
    SetColor(BLACK);
    DrawScreenText(-1, y + 20, "Normal texture: %s", Name9(side.normalTexture).text);
    SetColor(TextureColour(upperVisible, side.upperTexture));
    DrawScreenText(-1, -1, "Upper texture:  %s", Name9(side.upperTexture).text);
    SetColor(TextureColour(lowerVisible, side.lowerTexture));
    DrawScreenText(-1, -1, "Lower texture:  %s", Name9(side.lowerTexture).text);
    SetColor(BLACK);
    DrawScreenText(-1, -1, "Tex. X offset:  %d", side.xOffset);
    DrawScreenText(-1, -1, "Tex. Y offset:  %d", side.yOffset);
    DrawScreenText(-1, -1, "Sector:         #%d", near);
}

void ShowLineDefInfo(int16_t n)
{
    ShowLineDefPanel(n);
    int16_t side1 = n < 0 ? -1 : LineDefs[n].sideDef1, side2 = n < 0 ? -1 : LineDefs[n].sideDef2;
    int16_t s1 = SectorOfSide(side1), s2 = SectorOfSide(side2);
    ShowSideDefPanel(false, side1, s1, s2);
    ShowSideDefPanel(true, side2, s2, s1);
}

void ShowVertexInfo(int16_t n)
{
    int16_t y = DrawPanel(VertexPanel);
    if (n < 0)
    {
        SetColor(DARKGRAY);
        DrawScreenText(30, y + 12, "(No Vertex selected)");
        return;
    }
    SetColor(YELLOW);
    DrawScreenText(5, y + 5, "Selected Vertex (#%d)", n);
    SetColor(BLACK);
    DrawScreenText(-1, y + 20, "Coordinates: (%d, %d)", Vertexes[n].x, Vertexes[n].y);
}

// The last line of a Sector's panel: the lowest LineDef carrying its tag, else what the
// tag means by itself.
void ShowSectorTag(int16_t tag)
{
    for (int16_t i = 0; tag != 0 && i < LineDefCount; i++)
        if (LineDefs[i].tag == tag)
        {
            DrawScreenText(-1, -1, "LineDef tag:     %d (#%d)", tag, i);
            return;
        }
    if (tag == StairsTag1 || tag == StairsTag2)
        DrawScreenText(-1, -1, "LineDef tag:     %d (stairs?)", tag);
    else if (tag == LowerAtEndTag)
        DrawScreenText(-1, -1, "LineDef tag:     %d (lower@end)", tag);
    else
        DrawScreenText(-1, -1, "LineDef tag:     %d (none)", tag);
}

void ShowSectorInfo(int16_t n)
{
    int16_t y = DrawPanel(SectorPanel);
    if (n < 0)
    {
        SetColor(DARKGRAY);
        DrawScreenText(48, y + 35, "(No Sector selected)");
        return;
    }
    const Sector &sector = Sectors[n];
    SetColor(YELLOW);
    DrawScreenText(5, y + 5, "Selected Sector (#%d)", n);
    SetColor(BLACK);
    DrawScreenText(-1, y + 20, "Floor height:    %d", sector.floorHeight);
    DrawScreenText(-1, -1, "Ceiling height:  %d", sector.ceilingHeight);
    DrawScreenText(-1, -1, "Floor texture:   %s", Name9(sector.floorTexture).text);
    DrawScreenText(-1, -1, "Ceiling texture: %s", Name9(sector.ceilingTexture).text);
    DrawScreenText(-1, -1, "Light level:     %d", sector.light);
    DrawScreenText(-1, -1, "Type: %3d        %s", sector.special, SectorTypeShortName(sector.special));
    ShowSectorTag(sector.tag);
}
}  // namespace

void ShowObjectInfo(int16_t mode, int16_t n)
{
    switch (mode)
    {
    case ObjThings:
        if (n < ThingCount)
            ShowThingInfo(n);
        break;
    case ObjLineDefs:
        if (n < LineDefCount)
            ShowLineDefInfo(n);
        break;
    case ObjVertexes:
        if (n < VertexCount)
            ShowVertexInfo(n);
        break;
    case ObjSectors:
        if (n < SectorCount)
            ShowSectorInfo(n);
        break;
    default:
        break;
    }
}
