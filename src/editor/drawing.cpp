// Drawing with the pointer. The drawing runs its own small loop, as a dialog does: the
// pointer moves the rubber line, a left click puts a corner (or closes the path), and the
// keys take back a corner, zoom, or end the drawing. The map and the open path are drawn
// in copy mode; only the rubber line is an XOR figure, so each pass erases it where it was
// and draws it anew, and nothing else needs redrawing while the pointer moves. Every closed
// path is built by BuildDrawnPath; the whole drawing is one command, so the editor records
// it as one step of the undo history.
#include "editor/drawing.h"

#include <algorithm>
#include <cmath>

#include "editor/commands.h"
#include "editor/view.h"
#include "level/level.h"
#include "platform/device.h"
#include "platform/int16.h"
#include "platform/keys.h"
#include "ui/graphics.h"
#include "ui/input.h"

namespace
{
// A click this many pixels from a vertex or a LineDef lands on it.
constexpr int16_t SnapPixels = 4;
// How long the drawing waits for input when nothing happened.
constexpr int IdleWait = 100;
// The box that shows the rubber line's length, under the pointer's coordinates.
constexpr int16_t LengthBoxLeft = 170;  // from the right edge
constexpr int16_t LengthBoxRight = 50;
constexpr int16_t LengthBoxTop = 20;
// "-" zooms out no further once the scale is this small, as in the editor.
constexpr double SmallestScaleToLeave = 0.05;

// Where a click at the pointer would put the next corner.
struct Aim
{
    DrawTarget target;
    bool onFirst;  // on the path's first corner
    bool outside;  // the pointer's map point lies beyond the map's edge
};

Aim AimAtPointer(const DrawingState &drawing, int16_t gridStep)
{
    Aim aim = {{TargetFree, -1, 0, 0}, false, false};
    int64_t x = int64_t{ViewOriginX} + TruncToInt32((PointerX - ScreenCenterX) / static_cast<double>(ViewScale));
    int64_t y = int64_t{ViewOriginY} + TruncToInt32((ScreenCenterY - PointerY) / static_cast<double>(ViewScale));
    if (x < INT16_MIN || x > INT16_MAX || y < INT16_MIN || y > INT16_MAX)
    {
        aim.outside = true;
        return aim;
    }
    double reach = SnapPixels / static_cast<double>(ViewScale);
    if (!drawing.corners.empty())
    {
        DrawCorner first = drawing.corners.front();
        double dx = first.x - static_cast<double>(x), dy = first.y - static_cast<double>(y);
        if (dx * dx + dy * dy <= reach * reach)
        {
            aim.target = {TargetFree, -1, first.x, first.y};
            aim.onFirst = true;
            return aim;
        }
    }
    auto mx = static_cast<int16_t>(x), my = static_cast<int16_t>(y);
    aim.target = FindDrawTarget(x, y, SnapToGrid(mx, gridStep), SnapToGrid(my, gridStep), reach);
    return aim;
}

void XorRubberLine(const DrawingState &drawing)
{
    SetColor(YELLOW);
    SetWriteMode(1);
    DrawMapLine(drawing.rubberFrom.x, drawing.rubberFrom.y, drawing.rubberTo.x, drawing.rubberTo.y);
    SetWriteMode(0);
}

void EraseRubberLine(DrawingState *drawing)
{
    if (drawing->rubberShown)
        XorRubberLine(*drawing);
    drawing->rubberShown = false;
}

// The pointer's map point at the top right, and under it the rubber line's length (or
// that a drawing goes on, before the first corner).
void ShowDrawingFigures(const DrawingState &drawing, const Aim &aim)
{
    SetColor(LIGHTGRAY);
    DrawScreenBox(static_cast<int16_t>(ScreenMaxX - LengthBoxLeft), 4,
                  static_cast<int16_t>(ScreenMaxX - LengthBoxRight), 12);
    DrawScreenBox(static_cast<int16_t>(ScreenMaxX - LengthBoxLeft), LengthBoxTop,
                  static_cast<int16_t>(ScreenMaxX - LengthBoxRight), LengthBoxTop + 8);
    SetColor(BLUE);
    DrawScreenText(static_cast<int16_t>(ScreenMaxX - LengthBoxLeft), 4, "%d, %d", MapPointerX(), MapPointerY());
    if (drawing.corners.empty() || aim.outside)
        DrawScreenText(static_cast<int16_t>(ScreenMaxX - LengthBoxLeft), LengthBoxTop, "Drawing");
    else
    {
        double dx = aim.target.x - drawing.corners.back().x, dy = aim.target.y - drawing.corners.back().y;
        DrawScreenText(static_cast<int16_t>(ScreenMaxX - LengthBoxLeft), LengthBoxTop, "Length: %ld",
                       std::lround(std::sqrt(dx * dx + dy * dy)));
    }
}

// The whole map again, the open path over it, and the rubber line.
void RedrawDrawing(EditorLoop *loop, DrawingState *drawing)
{
    DrawLevelMap(loop->EditMode, loop->GridStep, loop->GridShown);
    drawing->rubberShown = false;
    SetColor(LIGHTGREEN);
    for (size_t k = 0; k + 1 < drawing->corners.size(); k++)
        DrawMapLine(drawing->corners[k].x, drawing->corners[k].y, drawing->corners[k + 1].x, drawing->corners[k + 1].y);
    for (DrawCorner c : drawing->corners)
        DrawMapCircle(c.x, c.y, static_cast<int16_t>(std::max(1, TruncToInt32(2 / ViewScale))));
    MoveRubberLine(drawing, loop->GridStep);
}

// A left click: the next corner, or the path closed and built.
void PutCorner(EditorLoop *loop, DrawingState *drawing)
{
    Aim aim = AimAtPointer(*drawing, loop->GridStep);
    if (aim.outside)
    {
        Beep();
        return;
    }
    DrawCorner corner = {aim.target.x, aim.target.y};
    if (drawing->corners.empty())
    {
        drawing->corners.push_back(corner);
        drawing->startsOnLevel = aim.target.kind != TargetFree;
        RedrawDrawing(loop, drawing);
        return;
    }
    bool closesLoop = aim.onFirst && drawing->corners.size() >= 3;
    bool wallToWall = !aim.onFirst && drawing->startsOnLevel && aim.target.kind != TargetFree;
    if (!PathSideAllowed(drawing->corners, corner, closesLoop))
    {
        Beep();
        return;
    }
    if (!closesLoop && !wallToWall)
    {
        drawing->corners.push_back(corner);
        RedrawDrawing(loop, drawing);
        return;
    }
    std::vector<DrawCorner> path = drawing->corners;
    if (wallToWall)
        path.push_back(corner);
    if (BuildDrawnPath(path, closesLoop, &drawing->made))
        drawing->corners.clear();
    RedrawDrawing(loop, drawing);
}

// Backspace: the last corner taken back; with none, a beep.
void TakeBackCorner(EditorLoop *loop, DrawingState *drawing)
{
    if (drawing->corners.empty())
    {
        Beep();
        return;
    }
    drawing->corners.pop_back();
    RedrawDrawing(loop, drawing);
}

// "+" and "-" zoom about the pointer while drawing, as in the editor.
void ZoomWhileDrawing(EditorLoop *loop, DrawingState *drawing, int16_t direction)
{
    ZoomAboutPointer(loop, NextViewScale(ViewScale, direction));
    RedrawDrawing(loop, drawing);
}

// The end of the drawing: the mode is LineDefs with the new LineDefs selected, as after an
// inserted shape, when anything was made.
void FinishDrawing(EditorLoop *loop, DrawingState *drawing)
{
    EraseRubberLine(drawing);
    loop->RedrawNeeded = 1;
    loop->DragMode = 0;
    loop->SelectionBoxActive = 0;
    if (drawing->made.empty())
        return;
    ForgetSelection(&loop->Selection);
    loop->EditMode = ObjLineDefs;
    for (int16_t n : drawing->made)
        if (!IsSelected(loop->Selection, n))
            SelectObject(&loop->Selection, n);
    loop->CurrentObject = drawing->made.back();
    loop->PreviousObject = -1;
}
}  // namespace

void MoveRubberLine(DrawingState *drawing, int16_t gridStep)
{
    EraseRubberLine(drawing);
    Aim aim = AimAtPointer(*drawing, gridStep);
    ShowDrawingFigures(*drawing, aim);
    drawing->pointerX = PointerX;
    drawing->pointerY = PointerY;
    if (drawing->corners.empty() || aim.outside)
        return;
    drawing->rubberFrom = drawing->corners.back();
    drawing->rubberTo = {aim.target.x, aim.target.y};
    XorRubberLine(*drawing);
    drawing->rubberShown = true;
}

void DrawWithPointer(EditorLoop *loop)
{
    DrawingState drawing;
    int16_t buttons = 0, before = 0;
    if (MousePresent)
        GetMouseState(&PointerX, &PointerY, &before);
    RedrawDrawing(loop, &drawing);
    for (;;)
    {
        bool active = false;
        int16_t notches = 0;
        if (MousePresent)
            GetMouseStateAndWheel(&PointerX, &PointerY, &buttons, &notches);
        for (; notches != 0; notches = static_cast<int16_t>(notches > 0 ? notches - 1 : notches + 1))
        {
            // Each notch of the wheel zooms as "+" (up) or "-" (down) would.
            active = true;
            if (notches > 0 && ViewScale < MaxViewScale)
                ZoomWhileDrawing(loop, &drawing, 1);
            else if (notches < 0 && static_cast<double>(ViewScale) > SmallestScaleToLeave)
                ZoomWhileDrawing(loop, &drawing, -1);
            else
                Beep();
        }
        if (buttons != before)
        {
            bool left = (buttons & 1) && !(before & 1), right = (buttons & 2) && !(before & 2);
            before = buttons;
            active = true;
            if (right)
                break;
            if (left)
                PutCorner(loop, &drawing);
        }
        if (KeyReady())
        {
            uint16_t key = ReadKey();
            active = true;
            int c = KeyChar(key);
            if (c == KeyEsc || c == KeyEnter)
                break;
            if (c == KeyBackspace)
                TakeBackCorner(loop, &drawing);
            else if ((c == '+' || c == '=') && ViewScale < MaxViewScale)
                ZoomWhileDrawing(loop, &drawing, 1);
            else if ((c == '-' || c == '_') && static_cast<double>(ViewScale) > SmallestScaleToLeave)
                ZoomWhileDrawing(loop, &drawing, -1);
            else
                Beep();
        }
        if (PointerX != drawing.pointerX || PointerY != drawing.pointerY)
        {
            MoveRubberLine(&drawing, loop->GridStep);
            active = true;
        }
        if (!active)
            WaitForInput(IdleWait);
    }
    // The button that ended the drawing is no new press for the editor.
    loop->ButtonsBefore = buttons;
    FinishDrawing(loop, &drawing);
}
