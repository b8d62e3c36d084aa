// The key table of the editor. The tests run in the table's order and the first that
// matches acts; a key whose condition fails falls through to the end and beeps.
#include <cstdlib>

#include "checks/checks.h"
#include "editor/autosave.h"
#include "editor/commands.h"
#include "editor/dispatch.h"
#include "editor/undo.h"
#include "editor/view.h"
#include "level/level.h"
#include "level/save.h"
#include "objects/objects.h"
#include "objects/editor_menus.h"
#include "platform/int16.h"
#include "platform/keys.h"
#include "properties/menus.h"
#include "startup/options.h"
#include "ui/dialogs.h"
#include "ui/graphics.h"
#include "ui/input.h"

namespace
{
// Scan codes of the function keys and the editing keys the table tests.
constexpr int ScanF1 = 0x3B;
constexpr int ScanF2 = 0x3C;
constexpr int ScanF3 = 0x3D;
constexpr int ScanF5 = 0x3F;
constexpr int ScanF8 = 0x42;
constexpr int ScanF9 = 0x43;
constexpr int ScanF10 = 0x44;
constexpr int ScanIns = 0x52;
constexpr int ScanDel = 0x53;

// The scales that "+" never passes and "-" goes on above.
constexpr double LargestScale = 4.0;
constexpr double SmallestScaleToLeave = 0.05;
// The pointer's speed with the cursor keys: fast and slow.
constexpr int16_t FastMoveSpeed = 20;
// The grid steps that "G" runs through.
constexpr int16_t LargestGrid = 256;
constexpr int16_t SmallestGrid = 8;

bool ShiftHeld(const EditorLoop *loop)
{
    return (loop->shiftState & (ShiftRight | ShiftLeft)) != 0;
}

// Puts the current object alone in an empty selection for a command on "the selection";
// returns whether it did, so that the caller forgets it again afterwards.
bool SelectCurrentIfNone(EditorLoop *loop)
{
    if (loop->Selection != nullptr || loop->CurrentObject < 0)
        return false;
    SelectObject(&loop->Selection, loop->CurrentObject);
    return true;
}

// Asks for the file and saves into it, after the starting points were accepted. Returns
// whether the level was saved.
bool SaveIntoChosenFile(EditorLoop *loop)
{
    char *name = ChooseSaveFileName(loop->episode, loop->mission);
    if (name == nullptr)
        return false;
    bool saved = SaveLevel(name) != 0;
    free(name);
    if (saved)
        RemoveAutosave(loop);
    return saved;
}

// "Q": saves a changed level and leaves; an unchanged one is left at once. The starting
// points are checked first in either case.
void QuitCommand(EditorLoop *loop)
{
    ForgetSelection(&loop->Selection);
    if (!CheckStartingPoints())
        loop->RedrawNeeded = 1;
    else if (!LevelChanged || (CheckGameCanLoad() && SaveIntoChosenFile(loop)))
        loop->leave = 1;
    else
        loop->RedrawNeeded = 1;
}

// Esc: ends a drag, else a selection rectangle, else leaves the editor, asking first when
// the level has unsaved changes.
void EscCommand(EditorLoop *loop)
{
    if (loop->DragMode)
        loop->DragMode = 0;
    else if (loop->SelectionBoxActive)
        loop->SelectionBoxActive = 0;
    else
    {
        ForgetSelection(&loop->Selection);
        if (!LevelChanged ||
            AskConfirmation(-1, -1, "You have unsaved changes.  Do you really want to quit?", nullptr))
            loop->leave = 1;
        else
            loop->RedrawNeeded = 1;
    }
}

// The pointer moves by MoveSpeed pixels; with a mouse the mouse moves with it.
void MovePointer(int16_t dx, int16_t dy)
{
    PointerX = static_cast<int16_t>(PointerX + dx);
    PointerY = static_cast<int16_t>(PointerY + dy);
    if (MousePresent)
        SetMousePosition(PointerX, PointerY);
}

// PgUp, PgDn, Home and End move the view by half a screen.
void ScrollView(int16_t *origin, int32_t pixels)
{
    *origin = Clamp16(int64_t{*origin} + TruncToInt32(pixels / static_cast<double>(ViewScale)));
}

// "G": from no grid to 256 and halving down to 8 and off; with Shift the other way.
int16_t NextGridStep(int16_t step, bool shift)
{
    if (!shift)
        return step == 0 ? LargestGrid : step <= SmallestGrid ? 0 : static_cast<int16_t>(step / 2);
    return step == 0 ? SmallestGrid : step >= LargestGrid ? 0 : static_cast<int16_t>(step * 2);
}

// "M" without Shift: marks or unmarks the current object, drawing or erasing its mark.
void MarkCommand(EditorLoop *loop)
{
    if (loop->CurrentObject < 0)
    {
        Beep();
        return;
    }
    if (IsSelected(loop->Selection, loop->CurrentObject))
        UnSelectObject(&loop->Selection, loop->CurrentObject);
    else
        SelectObject(&loop->Selection, loop->CurrentObject);
    DrawObjectHighlight(loop->EditMode, loop->CurrentObject, GREEN);
    if (loop->Selection != nullptr)
        PlayTone(440, 10);
    loop->DragMode = 0;
}

// "O": copies the selection (or the current object) and drags the copies.
void CopyCommand(EditorLoop *loop)
{
    if (loop->Selection == nullptr)
        SelectObject(&loop->Selection, loop->CurrentObject);
    int16_t before = GetMaxObjectNumber(loop->EditMode);
    DuplicateObjects(loop->EditMode, loop->Selection);
    loop->SelectionBoxActive = 0;
    loop->RedrawNeeded = 1;
    // A copy that the level had no room for beeped and made nothing: nothing to drag.
    if (GetMaxObjectNumber(loop->EditMode) == before)
        return;
    loop->DragMode = 1;
    loop->CurrentObject = loop->Selection->objNum;
    SetDragReference(loop);
}

// Enter: the property menus of the selection, or of the current object alone.
void EditCommand(EditorLoop *loop)
{
    bool forTheCall = SelectCurrentIfNone(loop);
    EditObjectProperties(0, 30, loop->EditMode, loop->Selection);
    if (forTheCall)
        ForgetSelection(&loop->Selection);
    loop->DragMode = 0;
    loop->SelectionBoxActive = 0;
    loop->RedrawNeeded = 1;
}

// Del: deletes the selection, or the current object, with what depends on it; asks first
// except for Things and in expert mode.
void DeleteCommand(EditorLoop *loop)
{
    bool one = loop->Selection == nullptr;
    bool confirmed = true;
    if (loop->EditMode != ObjThings && !Expert)
        confirmed = one ? AskConfirmation(-1, -1, "Do you really want to delete this object?",
                                          "This will also delete the objects bound to it.")
                        : AskConfirmation(-1, -1, "Do you really want to delete these objects?",
                                          "This will also delete the objects bound to them.");
    if (confirmed)
    {
        if (one)
            RemoveObject(loop->EditMode, loop->CurrentObject);
        else
            RemoveObjects(loop->EditMode, &loop->Selection);
        loop->CurrentObject = -1;
    }
    loop->DragMode = 0;
    loop->SelectionBoxActive = 0;
    loop->RedrawNeeded = 1;
}

// Ctrl+Z, and Ctrl+Y or Ctrl+Shift+Z: the level as it stood one command earlier or later.
// A drag still going on ends first, as "D" ends it, and is the step undone. The numbers
// the loop held may name other objects now: none is kept.
void UndoCommand(EditorLoop *loop, bool redo)
{
    if (loop->DragMode)
    {
        ToggleDrag(loop);
        RecordUndoStep();
    }
    if (!(redo ? RedoLevelChange() : UndoLevelChange()))
    {
        Beep();
        return;
    }
    ForgetSelection(&loop->Selection);
    loop->CurrentObject = -1;
    loop->SelectionBoxActive = 0;
    loop->RedrawNeeded = 1;
}
}  // namespace

int CommandCharacter(uint16_t key)
{
    int c = KeyChar(key);
    return c >= 32 && c <= 126 ? UpperCase(c) : 0;
}

void MiscCommand(EditorLoop *loop, int16_t x, int16_t y)
{
    bool forTheCall = SelectCurrentIfNone(loop);
    MiscOperationsMenu(x, y, loop->EditMode, &loop->Selection);
    if (forTheCall)
        ForgetSelection(&loop->Selection);
    loop->CurrentObject = -1;
    loop->DragMode = 0;
    loop->SelectionBoxActive = 0;
    loop->RedrawNeeded = 1;
}

void ObjectsCommand(EditorLoop *loop, int16_t x, int16_t y)
{
    int16_t before = LineDefCount;
    InsertPredefinedObject(x, y, MapPointerX(), MapPointerY());
    if (LineDefCount > before)
    {
        ForgetSelection(&loop->Selection);
        loop->EditMode = ObjLineDefs;
        for (int16_t n = before; n < LineDefCount; n++)
            SelectObject(&loop->Selection, n);
        loop->CurrentObject = static_cast<int16_t>(LineDefCount - 1);
        loop->PreviousObject = -1;
        loop->DragMode = 0;
        loop->SelectionBoxActive = 0;
    }
    loop->RedrawNeeded = 1;
}

void ChecksCommand(EditorLoop *loop, int16_t x, int16_t y)
{
    RunLevelChecks(x, y);
    loop->CurrentObject = -1;
    ForgetSelection(&loop->Selection);
    loop->RedrawNeeded = 1;
}

void DispatchKey(EditorLoop *loop)
{
    uint16_t key = loop->key;
    int c = CommandCharacter(key);
    int scan = KeyScan(key);
    bool shift = ShiftHeld(loop);
    double scale = ViewScale;

    if (c == 'Q')
        QuitCommand(loop);
    else if (KeyChar(key) == KeyEsc)
        EscCommand(loop);
    else if (scan == ScanF1)
    {
        ShowEditorHelp(loop->EditMode, loop->GridStep);
        loop->RedrawNeeded = 1;
    }
    else if (scan == ScanF2)
    {
        if (CheckStartingPoints() && CheckGameCanLoad())
            SaveIntoChosenFile(loop);
        loop->RedrawNeeded = 1;
    }
    else if (scan == ScanF3)
    {
        SaveLevelAs(loop);
        loop->RedrawNeeded = 1;
    }
    else if (scan == ScanF5)
    {
        PreferencesMenu(-1, -1);
        loop->RedrawNeeded = 1;
    }
    else if (scan == ScanF8)
        MiscCommand(loop, -1, -1);
    else if (scan == ScanF9)
        ObjectsCommand(loop, -1, -1);
    else if (scan == ScanF10)
        ChecksCommand(loop, -1, -1);
    else if (c == 'I')
    {
        InfoShown = !InfoShown;
        loop->RedrawNeeded = 1;
    }
    else if ((c == '+' || c == '=') && scale < LargestScale)
        ZoomAboutPointer(loop, NextViewScale(ViewScale, 1));
    else if ((c == '-' || c == '_') && scale > SmallestScaleToLeave)
        ZoomAboutPointer(loop, NextViewScale(ViewScale, -1));
    else if (c >= '0' && c <= '9')
        ZoomAboutPointer(loop, static_cast<float>(c == '0' ? 0.1 : 1.0 / (c - '0')));
    else if (scan == ScanUp && PointerY - MoveSpeed >= 0)
        MovePointer(0, static_cast<int16_t>(-MoveSpeed));
    else if (scan == ScanDown && PointerY + MoveSpeed <= ScreenMaxY)
        MovePointer(0, MoveSpeed);
    else if (scan == ScanLeft && PointerX - MoveSpeed >= 0)
        MovePointer(static_cast<int16_t>(-MoveSpeed), 0);
    else if (scan == ScanRight && PointerX + MoveSpeed <= ScreenMaxX)
        MovePointer(MoveSpeed, 0);
    else if (scan == ScanPgUp && ViewOriginY < LevelMaxY)
    {
        ScrollView(&ViewOriginY, ScreenCenterY);
        loop->RedrawNeeded = 1;
    }
    else if (scan == ScanPgDn && ViewOriginY > LevelMinY)
    {
        ScrollView(&ViewOriginY, -ScreenCenterY);
        loop->RedrawNeeded = 1;
    }
    else if (scan == ScanHome && ViewOriginX > LevelMinX)
    {
        ScrollView(&ViewOriginX, -ScreenCenterX);
        loop->RedrawNeeded = 1;
    }
    else if (scan == ScanEnd && ViewOriginX < LevelMaxX)
    {
        ScrollView(&ViewOriginX, ScreenCenterX);
        loop->RedrawNeeded = 1;
    }
    else if (c == ' ')
        MoveSpeed = MoveSpeed == 1 ? FastMoveSpeed : 1;
    else if (KeyChar(key) == KeyTab)
        ChangeEditMode(loop, NextMode);
    else if (scan == ScanShiftTab)
        ChangeEditMode(loop, LastMode);
    else if (c == 'T')
        ChangeEditMode(loop, ToThings);
    else if (c == 'L')
        ChangeEditMode(loop, ToLineDefs);
    else if (c == 'V')
        ChangeEditMode(loop, ToVertexes);
    else if (c == 'S')
        ChangeEditMode(loop, ToSectors);
    else if (c == 'G')
    {
        loop->GridStep = NextGridStep(loop->GridStep, shift);
        loop->RedrawNeeded = 1;
    }
    else if (c == 'H')
    {
        if (shift)
            loop->GridStep = 0;
        else
            loop->GridShown = !loop->GridShown;
        loop->RedrawNeeded = 1;
    }
    else if (c == 'R')
        loop->RulerShown = !loop->RulerShown;
    else if (c == 'D')
    {
        loop->SelectionBoxActive = 0;
        ToggleDrag(loop);
    }
    else if (c == 'N' || c == '>')
    {
        int16_t last = GetMaxObjectNumber(loop->EditMode);
        loop->CurrentObject = loop->CurrentObject < last ? static_cast<int16_t>(loop->CurrentObject + 1)
                                                         : (last >= 0 ? 0 : -1);
        loop->RedrawNeeded = 1;
    }
    else if (c == 'P' || c == '<')
    {
        loop->CurrentObject = loop->CurrentObject <= 0 ? GetMaxObjectNumber(loop->EditMode)
                                                       : static_cast<int16_t>(loop->CurrentObject - 1);
        loop->RedrawNeeded = 1;
    }
    else if (c == 'J' || c == '#')
    {
        int16_t n = AskObjectNumber(-1, -1, loop->EditMode, loop->CurrentObject);
        if (n >= 0)
        {
            loop->CurrentObject = n;
            loop->PreviousObject = n;
            GoToObject(loop->EditMode, n);
        }
        loop->RedrawNeeded = 1;
    }
    else if (c == 'M' && loop->SelectionBoxActive)
        FinishSelectionBox(loop);
    else if (c == 'M' && !shift)
        MarkCommand(loop);
    else if (c == 'M')
    {
        loop->SelectionBoxX = MapPointerX();
        loop->SelectionBoxY = MapPointerY();
        loop->SelectionBoxActive = 1;
        loop->DragMode = 0;
    }
    else if (c == 'C')
    {
        ForgetSelection(&loop->Selection);
        loop->DragMode = 0;
        loop->SelectionBoxActive = 0;
        loop->RedrawNeeded = 1;
    }
    else if (c == 'O' && loop->CurrentObject >= 0)
        CopyCommand(loop);
    else if (KeyChar(key) == KeyEnter && loop->CurrentObject >= 0)
        EditCommand(loop);
    else if (scan == ScanDel && loop->CurrentObject >= 0)
        DeleteCommand(loop);
    else if (scan == ScanIns)
    {
        InsertCommand(loop);
        loop->DragMode = 0;
        loop->SelectionBoxActive = 0;
        loop->RedrawNeeded = 1;
    }
    else if (KeyChar(key) == KeyCtrlZ)
        UndoCommand(loop, shift);
    else if (KeyChar(key) == KeyCtrlY)
        UndoCommand(loop, true);
    else if (key != 0)
        Beep();
}
