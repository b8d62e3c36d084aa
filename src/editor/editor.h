// The map editor's frame: entering it from the shell with one level, choosing a level, and
// the loop that turns the pointer, the mouse buttons, the keys and the pull-down menus into
// commands. The loop's state is one record, passed by address to the commands that change it.
#pragma once

#include <cstdint>
#include <string>

#include "editor/selection.h"

// The state of one run of the editor loop. The names in capitals are those the manual and
// the commands speak of; the rest is the bookkeeping of one pass.
struct EditorLoop
{
    int16_t episode, mission;  // the level being edited ("Save As" may change it)
    int16_t EditMode;          // ObjThings, ObjLineDefs, ObjVertexes or ObjSectors
    int16_t CurrentObject;     // the highlighted object of the mode, -1 for none
    int16_t PreviousObject;    // the object whose highlight is on the screen now
    SelectionList Selection;   // the marked objects of the mode
    int16_t RedrawNeeded;      // redraw the whole map in this pass
    int16_t KeyPending;        // a key was waiting: the info bar and picking wait for it
    int16_t DragMode;          // the selected (or current) objects follow the pointer
    int16_t SelectionBoxActive;
    int16_t SelectionBoxX, SelectionBoxY;  // map point of the rectangle's first corner
    int16_t GridStep;          // map units; 0 = no grid and no snapping
    int16_t GridShown;
    int16_t RulerShown;        // the own pointer is drawn as the ruler
    int16_t ButtonsBefore;     // mouse buttons of the previous pass
    int16_t WheelNotches;      // wheel notches not yet served: zoom in (positive) or out
    int16_t MiddleState;       // a MiddleButtonState
    int16_t MiddlePressX, MiddlePressY;  // where the middle button went down
    double PanGrabX, PanGrabY; // the map point under the pointer when it went down
    int16_t shownPointerX, shownPointerY;  // where the coordinates box was last drawn for

    uint16_t key;        // the key of this pass, 0 for none
    uint8_t shiftState;  // the shift flags that came with it
    int16_t keyFromMouse;
    int16_t leave;       // the user quit: the loop ends after this pass
};

// The middle button held alone: a click or a drag of the map, which the pointer's moves
// decide.
enum MiddleButtonState : int16_t
{
    MiddleUp,       // not held alone
    MiddleWaiting,  // held, moved less than 4 pixels so far: a click when let go
    MiddlePanning,  // moved 4 pixels or more: the map follows the pointer
};

// Pixels the cursor keys move the pointer, and half the edge-scrolling step; kept from one
// editor run to the next.
extern int16_t MoveSpeed;

// Enters the editor from the shell on a level ("E[dit]", newLevel 0) or on an empty level
// that will replace it ("C[reate]", newLevel 1); an episode or mission of 0 is asked for.
// Returns "" when the editor ran (or no level was chosen), else why the level cannot be
// opened (see ReadLevel); then no level is loaded and the text screen is back.
std::string RunEditor(int16_t episode, int16_t mission, int16_t newLevel);

// Asks for a level among the level markers of the master directory, sorted, proposing
// E<episode>M<mission>. Both numbers are positive on return, or both 0 when the user gave
// no name or there is no level at all (which beeps).
void ChooseLevel(int16_t *episode, int16_t *mission);

// Runs the editor on the loaded level until the user quits. The graphics screen is on. A
// new level (newLevel 1) holds nothing of the level it replaces: its first save builds
// every lump from memory.
void EditorCommandLoop(int16_t episode, int16_t mission, int16_t newLevel);

// The loop's start: fresh state, the change flags cleared (GeometryChanged set for a new
// level), the view centred on the level, and the undo history started on it.
void StartEditorLoop(EditorLoop *loop, int16_t episode, int16_t mission, int16_t newLevel);

// One pass of the loop: mouse, drag step / rubber band / picking, highlight, coordinates,
// key, edge scrolling. Returns whether anything happened (a key, a move, a redraw), so
// that the caller may wait for input when nothing did.
bool RunLoopPass(EditorLoop *loop);

// Ends the loop's run: the selection and the undo history are freed and the own pointer
// erased.
void FinishEditorLoop(EditorLoop *loop);

// The map point under the pointer, held within the 16-bit map.
int16_t MapPointerX();
int16_t MapPointerY();

// A point snapped to the grid of step g (a power of two; 0 leaves it as it is).
int16_t SnapToGrid(int16_t value, int16_t g);
