// The XOR outlines of the current object, the marked objects and the objects related to
// them by tag. Everything is drawn in XOR mode, so drawing an outline again erases it.
#include <cstdint>

#include "editor/selection.h"
#include "level/level.h"
#include "objects/geometry.h"
#include "properties/names.h"
#include "ui/graphics.h"

namespace
{
// The colour of objects that share a tag with the highlighted one. Drawing in it also
// stops the search for relations, so a tagged LineDef shows its Sectors and a tagged Sector
// its LineDefs, and those show nothing further.
constexpr int16_t TagRelativeColour = LIGHTRED;

// Half the side of the square around a highlighted vertex, in map units.
constexpr int16_t VertexHighlightSize = 14;

// A square of half-size `half` around a map point; near the map's edge its corners lie
// beyond it.
void DrawSquare(int32_t x, int32_t y, int32_t half)
{
    int32_t left = x - half, right = x + half;
    int32_t bottom = y - half, top = y + half;
    DrawMapLine(left, bottom, left, top);
    DrawMapLine(left, top, right, top);
    DrawMapLine(right, top, right, bottom);
    DrawMapLine(right, bottom, left, bottom);
}

bool Exists(int16_t kind, int16_t n)
{
    int16_t count = kind == ObjThings     ? ThingCount
                    : kind == ObjVertexes ? VertexCount
                    : kind == ObjLineDefs ? LineDefCount
                    : kind == ObjSectors  ? SectorCount
                                          : 0;
    return n >= 0 && n < count;
}
}  // namespace

void DrawObjectHighlight(int16_t kind, int16_t n, int16_t colour)
{
    if (!Exists(kind, n))
        return;
    SetWriteMode(1);
    SetColor(colour);
    switch (kind)
    {
    case ObjThings:
    {
        // A square half as large again as the Thing's circle, and the way it faces.
        const Thing &thing = Things[n];
        DrawSquare(thing.x, thing.y, ThingRadius(thing.type) * 3 / 2);
        DrawMapArrow(thing.x, thing.y, static_cast<uint16_t>(thing.angle * 182));
        break;
    }
    case ObjVertexes:
        DrawSquare(Vertexes[n].x, Vertexes[n].y, VertexHighlightSize);
        break;
    case ObjLineDefs:
    {
        // A tick from the middle toward the right side (the side of sideDef1), a third of
        // the line long, and the line itself as a thick arrow.
        const LineDef &lineDef = LineDefs[n];
        int32_t xs = Vertexes[lineDef.start].x, ys = Vertexes[lineDef.start].y;
        int32_t xe = Vertexes[lineDef.end].x, ye = Vertexes[lineDef.end].y;
        int32_t mx = (xs + xe) / 2, my = (ys + ye) / 2;
        // The tick is one pixel wide also when a tagged Sector's thick outline asks for it.
        SetLineWidth(1);
        DrawMapLine(mx, my, mx + (ye - ys) / 3, my + (xs - xe) / 3);
        SetLineWidth(3);
        DrawMapVector(xs, ys, xe, ye);
        if (colour != TagRelativeColour && lineDef.tag > 0)
            for (int16_t s = 0; s < SectorCount; s++)
                if (Sectors[s].tag == LineDefs[n].tag)
                    DrawObjectHighlight(ObjSectors, s, TagRelativeColour);
        SetLineWidth(1);
        break;
    }
    case ObjSectors:
    {
        SetLineWidth(3);
        for (int16_t i = 0; i < LineDefCount; i++)
            if (LineDefFacesSector(i, n))
                DrawMapLine(Vertexes[LineDefs[i].start].x, Vertexes[LineDefs[i].start].y,
                            Vertexes[LineDefs[i].end].x, Vertexes[LineDefs[i].end].y);
        if (colour != TagRelativeColour && Sectors[n].tag > 0)
            for (int16_t i = 0; i < LineDefCount; i++)
                if (LineDefs[i].tag == Sectors[n].tag)
                    DrawObjectHighlight(ObjLineDefs, i, TagRelativeColour);
        SetLineWidth(1);
        break;
    }
    default:
        break;
    }
    SetWriteMode(0);
}

// Marks every object of the list in green, from the head.
void HighlightSelection(int16_t kind, SelectionList list)
{
    for (SelectionNode *node = list; node != nullptr; node = node->next)
        DrawObjectHighlight(kind, node->objNum, GREEN);
}
