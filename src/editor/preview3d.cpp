// The 3D view as the editor runs it: where it opens, the keys that move the eye, the cross
// and the status line that name what lies under it, and the property menus opened there.
// The picture itself is the renderer's (view3d/); this file only drives it.
#include "editor/preview3d.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <strings.h>

#include "editor/undo.h"
#include "editor/view.h"
#include "level/level.h"
#include "platform/device.h"
#include "platform/keycodes.h"
#include "platform/keys.h"
#include "properties/edit_kinds.h"
#include "properties/names.h"
#include "startup/options.h"
#include "ui/dialogs.h"
#include "ui/graphics.h"
#include "ui/input.h"

double LastViewAngle = 90.0;

namespace
{

// An undo or redo in the view may have renumbered the level's objects.
bool UndoneInView = false;

constexpr double Pi = 3.14159265358979323846;
// One step forward, back or sideways, in map units, and one turn in degrees; Shift runs.
constexpr double WalkStep = 16.0;
constexpr double TurnStep = 5.0;
constexpr double RunFactor = 3.0;
// PgUp and PgDn raise and lower the eye by this many units.
constexpr double EyeStep = 8.0;
// Home and End look up and down by this many lines of the game's picture.
constexpr double LookStep = 10.0;
// Degrees the view turns for each pixel the mouse moves sideways.
constexpr double MouseTurn = 0.25;
// The status line's height at the bottom of the screen.
constexpr int StatusHeight = 12;
constexpr int ScanF1 = 0x3B;
constexpr int ScanF6 = 0x40;
constexpr int IdleWait = 50;

// The state of one run of the view.
struct Walk
{
    ViewPoint eye;
    double eyeAbove;     // the eye's height above the floor it stands on
    int16_t sector;      // the Sector the eye stands in, -1 outside the level
    int16_t hidden;      // the Thing the view stood on at first
    ViewPick pick;
    int16_t mouseX;
    bool leave;
};

// Puts the eye at its height above the floor of the Sector it stands in; outside the level
// it keeps its height.
void FollowFloor(Walk *walk)
{
    walk->sector = ViewSectorAt(walk->eye.x, walk->eye.y);
    if (walk->sector >= 0)
        walk->eye.z = Sectors[walk->sector].floorHeight + walk->eyeAbove;
}

// The status line: what lies under the cross.
void DrawStatusLine(const Walk &walk)
{
    int16_t top = static_cast<int16_t>(ScreenMaxY - StatusHeight + 1);
    SetColor(LIGHTGRAY);
    DrawScreenBox(0, top, ScreenMaxX, ScreenMaxY);
    SetColor(BLACK);
    const ViewPick &pick = walk.pick;
    static const char *const PartNames[] = {"upper", "middle", "lower"};
    switch (pick.kind)
    {
    case PickWall:
        DrawScreenText(4, static_cast<int16_t>(top + 2), "LineDef #%d, SideDef #%d, %s texture %s", pick.lineDef,
                       pick.sideDef, PartNames[std::clamp<int>(pick.part, 0, 2)], pick.name);
        break;
    case PickFloor:
    case PickCeiling:
        DrawScreenText(4, static_cast<int16_t>(top + 2), "Sector #%d, %s %s", pick.sector,
                       pick.kind == PickFloor ? "floor" : "ceiling", pick.name);
        break;
    case PickThing:
        DrawScreenText(4, static_cast<int16_t>(top + 2), "Thing #%d, %s", pick.thing,
                       ThingName(Things[pick.thing].type));
        break;
    default:
        DrawScreenText(4, static_cast<int16_t>(top + 2), "Nothing under the cross");
        break;
    }
}

void DrawCross(int width, int height)
{
    int16_t x = static_cast<int16_t>(width / 2), y = static_cast<int16_t>(height / 2);
    SetColor(WHITE);
    DrawScreenLine(static_cast<int16_t>(x - 4), y, static_cast<int16_t>(x - 2), y);
    DrawScreenLine(static_cast<int16_t>(x + 2), y, static_cast<int16_t>(x + 4), y);
    DrawScreenLine(x, static_cast<int16_t>(y - 4), x, static_cast<int16_t>(y - 2));
    DrawScreenLine(x, static_cast<int16_t>(y + 2), x, static_cast<int16_t>(y + 4));
}

void DrawWalk(Walk *walk)
{
    int width = ScreenMaxX + 1, height = ScreenMaxY + 1 - StatusHeight;
    RenderView(walk->eye, width, height, walk->hidden, &walk->pick);
    // A Thing picked in a frame may have gone since (undo): the line then names nothing.
    if (walk->pick.kind == PickThing && (walk->pick.thing < 0 || walk->pick.thing >= ThingCount))
        walk->pick.kind = PickNothing;
    DrawCross(width, height);
    DrawStatusLine(*walk);
}

// The box of the view's keys; returns after one key.
void ShowViewHelp()
{
    static const char *const Lines[] = {
        "Up / Down            walk forward / back",
        "Left / Right         turn",
        "Alt+Left/Right , .   step sideways",
        "PgUp / PgDn          raise / lower the eye",
        "Home / End           look up / down",
        "Shift                run",
        "mouse                turn",
        "Enter                edit what is under the cross",
        "Ctrl+Z / Ctrl+Y      undo / redo",
        "Esc / F6             back to the map",
        "F1                   this help",
    };
    constexpr int Count = sizeof Lines / sizeof Lines[0];
    int16_t x1 = static_cast<int16_t>(std::max(0, ScreenCenterX - 220));
    int16_t y1 = static_cast<int16_t>(std::max(0, ScreenCenterY - 75));
    int16_t x2 = static_cast<int16_t>(std::min<int>(ScreenMaxX, x1 + 440));
    int16_t y2 = static_cast<int16_t>(std::min<int>(ScreenMaxY, y1 + 40 + 10 * Count));
    DrawRaisedBox(x1, y1, x2, y2);
    SetColor(YELLOW);
    DrawScreenText(static_cast<int16_t>(x1 + 10), static_cast<int16_t>(y1 + 8), "The 3D view's keys");
    SetColor(BLACK);
    for (int i = 0; i < Count; i++)
        DrawScreenText(static_cast<int16_t>(x1 + 10), static_cast<int16_t>(y1 + 24 + 10 * i), "%s", Lines[i]);
    ReadKey();
}

// Whether the screen shows 256 colours; the view switches to a picture mode when not.
void EnsurePictureColours()
{
    if (GraphicsColorMode >= 0)
        EnterPictureMode();
}

// Enter: the property menu of the SideDef, Sector or Thing under the cross, one undo step.
void EditUnderCross(Walk *walk)
{
    const ViewPick &pick = walk->pick;
    SelectionList list = nullptr;
    switch (pick.kind)
    {
    case PickWall:
        SelectObject(&list, pick.sideDef);
        EditSideDefProperties(0, 30, list);
        break;
    case PickFloor:
    case PickCeiling:
        SelectObject(&list, pick.sector);
        EditSectorProperties(0, 30, list);
        break;
    case PickThing:
        SelectObject(&list, pick.thing);
        EditThingProperties(0, 30, list);
        break;
    default:
        Beep();
        return;
    }
    ForgetSelection(&list);
    EnsurePictureColours();
    RecordUndoStep();
    FollowFloor(walk);
}

void UndoInView(Walk *walk, bool redo)
{
    if (!(redo ? RedoLevelChange() : UndoLevelChange()))
    {
        Beep();
        return;
    }
    UndoneInView = true;
    // The level may now have other geometry: the tree is built again.
    BuildViewWorld();
    if (walk->hidden >= ThingCount)
        walk->hidden = -1;
    FollowFloor(walk);
}

void Move(Walk *walk, double forward, double sideways)
{
    double radians = walk->eye.angle * Pi / 180.0;
    double dx = std::cos(radians), dy = std::sin(radians);
    walk->eye.x = std::clamp(walk->eye.x + forward * dx + sideways * dy, -32768.0, 32767.0);
    walk->eye.y = std::clamp(walk->eye.y + forward * dy - sideways * dx, -32768.0, 32767.0);
    FollowFloor(walk);
}

void Turn(Walk *walk, double degrees)
{
    walk->eye.angle = std::fmod(walk->eye.angle + degrees, 360.0);
    if (walk->eye.angle < 0)
        walk->eye.angle += 360.0;
}

void WalkKey(Walk *walk, uint16_t key, uint8_t shift)
{
    int scan = KeyScan(key), c = KeyChar(key);
    double run = (shift & (ShiftLeft | ShiftRight)) ? RunFactor : 1.0;
    bool alt = shift & ShiftAlt;
    if (c == KeyEsc || scan == ScanF6)
        walk->leave = true;
    else if (scan == ScanUp)
        Move(walk, WalkStep * run, 0);
    else if (scan == ScanDown)
        Move(walk, -WalkStep * run, 0);
    else if ((scan == ScanLeft && alt) || c == ',')
        Move(walk, 0, -WalkStep * run);
    else if ((scan == ScanRight && alt) || c == '.')
        Move(walk, 0, WalkStep * run);
    else if (scan == ScanLeft)
        Turn(walk, TurnStep * run);
    else if (scan == ScanRight)
        Turn(walk, -TurnStep * run);
    else if (scan == ScanPgUp)
    {
        walk->eyeAbove += EyeStep * run;
        walk->eye.z += EyeStep * run;
    }
    else if (scan == ScanPgDn)
    {
        walk->eyeAbove -= EyeStep * run;
        walk->eye.z -= EyeStep * run;
    }
    else if (scan == ScanHome)
        walk->eye.look = std::min(walk->eye.look + LookStep, MaxLook);
    else if (scan == ScanEnd)
        walk->eye.look = std::max(walk->eye.look - LookStep, -MaxLook);
    else if (c == KeyEnter)
        EditUnderCross(walk);
    else if (c == KeyCtrlZ)
        UndoInView(walk, false);
    else if (c == KeyCtrlY)
        UndoInView(walk, true);
    else if (scan == ScanF1)
        ShowViewHelp();
    else
        Beep();
}

}  // namespace

ViewPoint Walk3DView(ViewPoint start, int16_t hidden)
{
    Walk walk{};
    walk.eye = start;
    walk.hidden = hidden;
    walk.eyeAbove = ViewEyeHeight;
    walk.sector = ViewSectorAt(start.x, start.y);
    int16_t fakeCursor = FakeCursor;
    if (MousePresent)
        HideMousePointer();
    EnsurePictureColours();
    int16_t mouseY, buttons;
    GetMouseState(&walk.mouseX, &mouseY, &buttons);
    if (MousePresent)
    {
        SetMousePosition(ScreenCenterX, mouseY);
        walk.mouseX = ScreenCenterX;
    }
    bool redraw = true;
    while (!walk.leave)
    {
        if (redraw)
        {
            DrawWalk(&walk);
            redraw = false;
        }
        if (KeyReady())
        {
            uint16_t key = ReadKey();
            WalkKey(&walk, key, GetShiftFlags());
            redraw = true;
            continue;
        }
        int16_t mouseX;
        GetMouseState(&mouseX, &mouseY, &buttons);
        if (MousePresent && mouseX != walk.mouseX)
        {
            Turn(&walk, (walk.mouseX - mouseX) * MouseTurn);
            // The pointer goes back to the middle, so that the mouse turns on and on.
            SetMousePosition(ScreenCenterX, mouseY);
            walk.mouseX = ScreenCenterX;
            redraw = true;
            continue;
        }
        WaitForInput(IdleWait);
    }
    LeavePictureMode();
    FakeCursor = fakeCursor;
    if (MousePresent)
        ShowMousePointer();
    LastViewAngle = walk.eye.angle;
    return walk.eye;
}

void Preview3DCommand(EditorLoop *loop)
{
    ViewPoint start{};
    int16_t hidden = -1;
    if (loop->EditMode == ObjThings && loop->CurrentObject >= 0 && loop->CurrentObject < ThingCount)
    {
        const Thing &thing = Things[loop->CurrentObject];
        hidden = loop->CurrentObject;
        start = {static_cast<double>(thing.x), static_cast<double>(thing.y), 0, static_cast<double>(thing.angle)};
    }
    else
        start = {static_cast<double>(MapPointerX()), static_cast<double>(MapPointerY()), 0, LastViewAngle};
    loop->RedrawNeeded = 1;
    int16_t sector = BuildViewWorld() ? ViewSectorAt(start.x, start.y) : -1;
    if (sector < 0)
    {
        FreeViewWorld();
        Beep();
        ShowNotice(-1, -1, "The pointer is outside the level", nullptr);
        return;
    }
    start.z = Sectors[sector].floorHeight + ViewEyeHeight;
    UndoneInView = false;
    ViewPoint end = Walk3DView(start, hidden);
    FreeViewWorld();
    // The numbers the loop held may name other objects after an undo in the view.
    if (UndoneInView)
    {
        ForgetSelection(&loop->Selection);
        loop->CurrentObject = -1;
    }
    CentreViewOn(static_cast<int16_t>(std::lround(end.x)), static_cast<int16_t>(std::lround(end.y)));
    if (MousePresent)
        SetMousePosition(PointerX, PointerY);
}
