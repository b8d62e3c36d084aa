// The editor loop. One pass reads the pointer and the buttons; moves the dragged objects,
// stretches the rubber band or picks the object under the pointer; redraws the map when
// asked and moves the highlight; shows the pointer's map point; serves one key; and
// scrolls the map when the pointer touches an edge of the screen. Between passes in which
// nothing happened the loop waits for input instead of polling again at once.
//
// The wheel and the middle button go beyond the keys. A wheel notch is served as the key
// "+" or "-" in a pass without another key, so it zooms with the keys' steps, limits and
// beep. The middle button held alone is a click or a drag of the map: until the pointer
// has moved 4 pixels from where the button went down nothing happens; letting it go then
// is the click (the button's key, given at the release), moving further grabs the map
// point under the pointer and keeps it there.
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "editor/autosave.h"
#include "editor/dispatch.h"
#include "editor/editor.h"
#include "editor/pointer.h"
#include "editor/undo.h"
#include "editor/view.h"
#include "level/level.h"
#include "objects/objects.h"
#include "platform/device.h"
#include "platform/int16.h"
#include "platform/keys.h"
#include "properties/info_panels.h"
#include "startup/options.h"
#include "ui/dialogs.h"
#include "ui/graphics.h"
#include "ui/input.h"

int16_t MoveSpeed = 20;

namespace
{
// Picking looks this many pixels around the pointer.
constexpr int16_t PickMargin = 4;
// A press of the left button at or above this line is on the menu bar.
constexpr int16_t MenuBarBottom = 16;
// How long the rubber band stays on the screen in each pass.
constexpr int RubberBandHold = 50;
// How long the loop waits for input after a pass in which nothing happened, and how long
// it rests after each step of edge scrolling (one frame).
constexpr int IdleWait = 100;
constexpr int ScrollPace = 16;
// How close to the screen's edges the pointer scrolls the map, with a mouse (top, bottom,
// sides) and with the keyboard pointer.
constexpr int16_t MouseTopMargin = 2;
constexpr int16_t MouseMargin = 8;
constexpr int16_t KeyboardMargin = 20;
// Where the pointer's map point is shown.
constexpr int16_t CoordinatesLeft = 170;  // from the right edge
constexpr int16_t CoordinatesRight = 50;
// The middle button's bit, and how far the pointer moves with it held before it drags the
// map instead of clicking.
constexpr int16_t MiddleButtonBit = 4;
constexpr int16_t PanThreshold = 4;
// The keys a notch of the wheel stands for: away from the user "+", toward the user "-".
constexpr uint16_t ZoomInKey = 0x0D2B;
constexpr uint16_t ZoomOutKey = 0x0C2D;

bool UsesOwnPointer(const EditorLoop *loop)
{
    return FakeCursor || loop->RulerShown;
}

bool ShiftHeld(uint8_t shiftState)
{
    return (shiftState & (ShiftRight | ShiftLeft)) != 0;
}

// The key a press on the menu bar stands for: the Alt code of the title under the
// pointer, or 0 (with a beep) between the titles.
uint16_t MenuBarKey(int16_t x)
{
    static const struct
    {
        int16_t from, to;
        uint16_t key;
    } titles[] = {
        {12, 59, 0x2100},    // File
        {60, 107, 0x1200},   // Edit
        {108, 171, 0x1F00},  // Search
        {172, 227, 0x3200},  // Modes
        {228, 275, 0x1700},  // Misc
        {276, 347, 0x1800},  // Objects
        {348, 405, 0x2E00},  // Check
    };
    if (x >= ScreenMaxX - 43)
        return 0x2300;  // Help
    for (const auto &title : titles)
        if (x >= title.from && x <= title.to)
            return title.key;
    Beep();
    return 0;
}

// The key that a change of the mouse buttons stands for, or 0.
uint16_t ButtonKey(const EditorLoop *loop, int16_t buttons)
{
    switch (buttons)
    {
    case 1:
        return SwapButtons ? KeyEnter : 'M';
    case 2:
        return loop->DragMode ? 0 : 'D';
    case 3:
    case 4:
        return SwapButtons ? 'M' : KeyEnter;
    default:
        // Releasing ends a drag first, else a selection rectangle.
        if (loop->DragMode)
            return 'D';
        return loop->SelectionBoxActive ? 'M' : 0;
    }
}

// The map point grabbed by the middle button comes under the pointer.
void PanStep(EditorLoop *loop)
{
    double scale = ViewScale;
    int16_t x = Clamp16(TruncToInt32(std::round(loop->PanGrabX - (PointerX - ScreenCenterX) / scale)));
    int16_t y = Clamp16(TruncToInt32(std::round(loop->PanGrabY - (ScreenCenterY - PointerY) / scale)));
    if (x == ViewOriginX && y == ViewOriginY)
        return;
    ViewOriginX = x;
    ViewOriginY = y;
    loop->RedrawNeeded = 1;
}

// The middle button held alone waits for the pointer to move PanThreshold pixels, then
// drags the map; let go before, it is a click and gives the button's key. Returns whether
// it took this pass's buttons.
bool MiddleButtonStep(EditorLoop *loop, int16_t buttons)
{
    if (buttons == MiddleButtonBit)
    {
        if (loop->MiddleState == MiddleUp)
        {
            loop->MiddleState = MiddleWaiting;
            loop->MiddlePressX = PointerX;
            loop->MiddlePressY = PointerY;
            loop->PanGrabX = ViewOriginX + (PointerX - ScreenCenterX) / static_cast<double>(ViewScale);
            loop->PanGrabY = ViewOriginY + (ScreenCenterY - PointerY) / static_cast<double>(ViewScale);
        }
        else if (loop->MiddleState == MiddleWaiting && (std::abs(PointerX - loop->MiddlePressX) >= PanThreshold ||
                                                        std::abs(PointerY - loop->MiddlePressY) >= PanThreshold))
            loop->MiddleState = MiddlePanning;
        if (loop->MiddleState == MiddlePanning)
            PanStep(loop);
        return true;
    }
    int16_t state = loop->MiddleState;
    loop->MiddleState = MiddleUp;
    if (state == MiddleUp || buttons != 0)
        return false;  // not held alone, or another button joined in: read as they are
    if (state == MiddleWaiting)
    {
        loop->shiftState = GetShiftFlags();
        loop->key = ButtonKey(loop, MiddleButtonBit);
        loop->keyFromMouse = loop->key != 0;
    }
    return true;
}

// One notch of the wheel as the zoom key, when no other key came with this pass.
void WheelStep(EditorLoop *loop)
{
    if (loop->WheelNotches == 0 || loop->key != 0)
        return;
    bool in = loop->WheelNotches > 0;
    loop->WheelNotches = static_cast<int16_t>(loop->WheelNotches + (in ? -1 : 1));
    loop->key = in ? ZoomInKey : ZoomOutKey;
    loop->shiftState = 0;
    loop->keyFromMouse = 1;
}

// Step 1: the pointer follows the mouse; the buttons, or else the wheel, may give this
// pass's key.
void MouseStep(EditorLoop *loop)
{
    if (!MousePresent)
        return;
    int16_t buttons = 0, notches = 0;
    GetMouseStateAndWheel(&PointerX, &PointerY, &buttons, &notches);
    loop->WheelNotches = Clamp16(int32_t{loop->WheelNotches} + notches);
    if (UsesOwnPointer(loop))
    {
        // Only a pointer that moved is drawn again, so that the screen shown between two
        // passes always has it.
        MoveOwnPointer(loop->RulerShown);
    }
    if (buttons == 1 && PointerY <= MenuBarBottom)
    {
        // While the left button is held on the menu bar, its menu opens.
        loop->key = MenuBarKey(PointerX);
        loop->shiftState = ShiftAlt;
        loop->keyFromMouse = loop->key != 0;
        loop->MiddleState = MiddleUp;
    }
    else if (!MiddleButtonStep(loop, buttons) && buttons != loop->ButtonsBefore)
    {
        loop->shiftState = GetShiftFlags();
        loop->key = ButtonKey(loop, buttons);
        loop->keyFromMouse = loop->key != 0;
    }
    WheelStep(loop);
    loop->ButtonsBefore = buttons;
}

// Step 2, dragging: the selected objects, or the current one alone, follow the pointer.
// The current object leads: it is put first in the list, which MoveObjectsTo takes as
// the reference of the move.
void DragStep(EditorLoop *loop)
{
    if (!IsSelected(loop->Selection, loop->CurrentObject))
        ForgetSelection(&loop->Selection);
    else if (loop->Selection->objNum != loop->CurrentObject)
    {
        UnSelectObject(&loop->Selection, loop->CurrentObject);
        SelectObject(&loop->Selection, loop->CurrentObject);
    }
    bool forThisStep = false;
    if (loop->Selection == nullptr && loop->CurrentObject >= 0)
    {
        SelectObject(&loop->Selection, loop->CurrentObject);
        forThisStep = true;
    }
    if (loop->Selection == nullptr)
    {
        Beep();
        loop->DragMode = 0;
        return;
    }
    if (MoveObjectsTo(loop->EditMode, loop->Selection, MapPointerX(), MapPointerY(), loop->GridStep))
        loop->RedrawNeeded = 1;
    if (forThisStep)
        ForgetSelection(&loop->Selection);
}

// Step 2, stretching a selection rectangle: drawn, held a moment and erased again.
void RubberBandStep(EditorLoop *loop)
{
    int16_t x0 = loop->SelectionBoxX, y0 = loop->SelectionBoxY;
    int16_t x1 = MapPointerX(), y1 = MapPointerY();
    SetColor(CYAN);
    SetWriteMode(1);
    for (int pass = 0; pass < 2; pass++)
    {
        DrawMapLine(x0, y0, x0, y1);
        DrawMapLine(x0, y1, x1, y1);
        DrawMapLine(x1, y1, x1, y0);
        DrawMapLine(x1, y0, x0, y0);
        if (pass == 0)
            PlatformDelay(RubberBandHold);
    }
    SetWriteMode(0);
}

// Step 2, picking: the object under the pointer becomes current; where there is none,
// the last one touched stays. While Shift is held the current object stays.
void PickingStep(EditorLoop *loop)
{
    loop->PreviousObject = loop->CurrentObject;
    if (ShiftHeld(GetShiftFlags()))
        return;
    int16_t n = FindObjectInBox(loop->EditMode, ScreenToMapX(PointerX - PickMargin), ScreenToMapY(PointerY - PickMargin),
                                ScreenToMapX(PointerX + PickMargin), ScreenToMapY(PointerY + PickMargin));
    if (n >= 0)
        loop->CurrentObject = n;
}

// Step 3: the map when it must be redrawn, then the highlight of the current object, its
// click, and its info panel unless a key is waiting.
void HighlightStep(EditorLoop *loop)
{
    // Numbers that no longer exist (after a deletion or a merge) are never drawn.
    int16_t last = GetMaxObjectNumber(loop->EditMode);
    if (loop->CurrentObject > last)
        loop->CurrentObject = -1;
    if (loop->PreviousObject > last)
        loop->PreviousObject = -1;

    bool redrawn = loop->RedrawNeeded != 0;
    if (redrawn)
    {
        DrawLevelMap(loop->EditMode, loop->GridStep, loop->GridShown);
        ForgetOwnPointer();
        HighlightSelection(loop->EditMode, loop->Selection);
    }
    if (!redrawn && loop->CurrentObject == loop->PreviousObject && !loop->KeyPending)
        return;
    loop->KeyPending = 0;
    if (!redrawn && loop->PreviousObject >= 0)
        DrawObjectHighlight(loop->EditMode, loop->PreviousObject, YELLOW);
    if (loop->CurrentObject != loop->PreviousObject)
    {
        PlayTone(50, 10);
        loop->PreviousObject = loop->CurrentObject;
    }
    if (loop->CurrentObject >= 0)
        DrawObjectHighlight(loop->EditMode, loop->CurrentObject, YELLOW);
    if (KeyReady())
        loop->KeyPending = 1;
    else
        ShowObjectInfo(loop->EditMode, loop->CurrentObject);
}

// Step 4: the own pointer after a redraw, and the pointer's map point at the top right.
void CoordinatesStep(EditorLoop *loop)
{
    if (loop->RedrawNeeded && UsesOwnPointer(loop))
        DrawOwnPointer(loop->RulerShown);
    if (!loop->RedrawNeeded && PointerX == loop->shownPointerX && PointerY == loop->shownPointerY)
        return;
    SetColor(LIGHTGRAY);
    DrawScreenBox(static_cast<int16_t>(ScreenMaxX - CoordinatesLeft), 4,
                  static_cast<int16_t>(ScreenMaxX - CoordinatesRight), 12);
    SetColor(BLUE);
    DrawScreenText(static_cast<int16_t>(ScreenMaxX - CoordinatesLeft), 4, "%d, %d", MapPointerX(), MapPointerY());
    loop->shownPointerX = PointerX;
    loop->shownPointerY = PointerY;
}

// Step 6: this pass's key, from the buttons or the keyboard, through the menus and the
// dispatch. The own pointer is off the screen meanwhile.
bool KeyStep(EditorLoop *loop)
{
    if (!loop->keyFromMouse && KeyReady())
    {
        loop->key = ReadKey();
        loop->shiftState = GetShiftFlags();
    }
    if (loop->key == 0)
        return false;
    EraseOwnPointer();
    if (loop->shiftState & ShiftAlt)
    {
        loop->key = MenuBarCommand(loop, loop->key);
        loop->RedrawNeeded = 1;
    }
    if (loop->key == GreyedMenuItem)
    {
        ShowNotImplemented();
        loop->RedrawNeeded = 1;
        loop->key = 0;
    }
    DispatchKey(loop);
    // A command is one step of the undo history; a drag is one from its start to its end.
    if (!loop->DragMode)
        RecordUndoStep();
    if (UsesOwnPointer(loop) && !loop->leave)
        DrawOwnPointer(loop->RulerShown);
    return true;
}

// Step 8: the map scrolls while the pointer touches an edge, until the view's centre
// reaches the level's bound on that side; a keyboard pointer is pushed back meanwhile.
bool EdgeScrollStep(EditorLoop *loop)
{
    int16_t top, bottom, left, right;
    if (MousePresent)
    {
        top = MouseTopMargin;
        bottom = static_cast<int16_t>(ScreenMaxY - MouseMargin);
        left = MouseMargin;
        right = static_cast<int16_t>(ScreenMaxX - MouseMargin);
    }
    else
    {
        top = left = KeyboardMargin;
        bottom = static_cast<int16_t>(ScreenMaxY - KeyboardMargin);
        right = static_cast<int16_t>(ScreenMaxX - KeyboardMargin);
    }
    int32_t s = TruncToInt32(2.0 * MoveSpeed / ViewScale);
    bool scrolled = false;
    if (PointerY <= top)
    {
        if (!MousePresent)
            PointerY = Clamp16(PointerY + MoveSpeed);
        if (ViewOriginY < LevelMaxY)
        {
            ViewOriginY = Clamp16(int64_t{ViewOriginY} + s);
            scrolled = true;
        }
    }
    if (PointerY >= bottom)
    {
        if (!MousePresent)
            PointerY = Clamp16(PointerY - MoveSpeed);
        if (ViewOriginY > LevelMinY)
        {
            ViewOriginY = Clamp16(int64_t{ViewOriginY} - s);
            scrolled = true;
        }
    }
    if (PointerX <= left)
    {
        if (!MousePresent)
            PointerX = Clamp16(PointerX + MoveSpeed);
        if (ViewOriginX > LevelMinX)
        {
            ViewOriginX = Clamp16(int64_t{ViewOriginX} - s);
            scrolled = true;
        }
    }
    if (PointerX >= right)
    {
        if (!MousePresent)
            PointerX = Clamp16(PointerX - MoveSpeed);
        if (ViewOriginX < LevelMaxX)
        {
            ViewOriginX = Clamp16(int64_t{ViewOriginX} + s);
            scrolled = true;
        }
    }
    if (scrolled)
        loop->RedrawNeeded = 1;
    return scrolled;
}
}  // namespace

int16_t MapPointerX()
{
    return Clamp16(int64_t{ViewOriginX} + TruncToInt32((PointerX - ScreenCenterX) / static_cast<double>(ViewScale)));
}

int16_t MapPointerY()
{
    return Clamp16(int64_t{ViewOriginY} + TruncToInt32((ScreenCenterY - PointerY) / static_cast<double>(ViewScale)));
}

int16_t SnapToGrid(int16_t value, int16_t g)
{
    if (g <= 0)
        return value;
    int32_t snapped = (int32_t{value} + g / 2) & -int32_t{g};
    // The top of the map rounds down: the grid point above it does not exist.
    return static_cast<int16_t>(snapped > INT16_MAX ? snapped - g : snapped);
}

void StartEditorLoop(EditorLoop *loop, int16_t episode, int16_t mission, int16_t newLevel)
{
    *loop = EditorLoop{};
    loop->episode = episode;
    loop->mission = mission;
    loop->EditMode = ObjThings;
    loop->CurrentObject = -1;
    loop->PreviousObject = -1;
    loop->RedrawNeeded = 1;
    loop->GridShown = 1;

    LevelChanged = 0;
    GeometryChanged = newLevel ? 1 : 0;
    if (InitialZoom < 1)
        InitialZoom = 1;
    if (InitialZoom > 20)
        InitialZoom = 20;
    ViewScale = static_cast<float>(1.0 / InitialZoom);
    CentreViewOn(static_cast<int16_t>((LevelMinX + LevelMaxX) / 2), static_cast<int16_t>((LevelMinY + LevelMaxY) / 2));
    ForgetOwnPointer();
    if (MousePresent)
    {
        ResetMouseLimits();
        SetMousePosition(PointerX, PointerY);
        ShowMousePointer();
    }
    else
        FakeCursor = 1;
    StartUndoHistory();
}

bool RunLoopPass(EditorLoop *loop)
{
    int16_t pointerX = PointerX, pointerY = PointerY;
    int16_t object = loop->CurrentObject;
    loop->key = 0;
    loop->shiftState = 0;
    loop->keyFromMouse = 0;

    // A window whose size changed gets a screen of its size, laid out and drawn anew.
    if (FollowWindowSize())
    {
        ForgetOwnPointer();
        loop->RedrawNeeded = 1;
    }
    MouseStep(loop);
    if (loop->DragMode)
        DragStep(loop);
    else if (loop->SelectionBoxActive)
        RubberBandStep(loop);
    else if (!loop->KeyPending)
        PickingStep(loop);
    bool redrawn = loop->RedrawNeeded != 0;
    HighlightStep(loop);
    CoordinatesStep(loop);
    loop->RedrawNeeded = 0;
    bool keyServed = KeyStep(loop);
    bool scrolled = false;
    if (!loop->leave && loop->MiddleState != MiddlePanning && !(GetShiftFlags() & ShiftScrollLock))
        scrolled = EdgeScrollStep(loop);
    if (scrolled)
        PlatformDelay(ScrollPace);
    return keyServed || redrawn || scrolled || loop->RedrawNeeded || loop->KeyPending || loop->SelectionBoxActive ||
           PointerX != pointerX || PointerY != pointerY || loop->CurrentObject != object;
}

void FinishEditorLoop(EditorLoop *loop)
{
    ForgetSelection(&loop->Selection);
    EraseOwnPointer();
    FreeUndoHistory();
}

void EditorCommandLoop(int16_t episode, int16_t mission, int16_t newLevel)
{
    EditorLoop loop;
    StartEditorLoop(&loop, episode, mission, newLevel);
    StartAutosave(&loop);
    while (!loop.leave)
    {
        if (!RunLoopPass(&loop) && !loop.leave)
            WaitForInput(IdleWait);
        if (!loop.leave)
            AutosaveBetweenPasses(&loop);
    }
    FinishAutosave();
    FinishEditorLoop(&loop);
}
