// The editor's help box: the keys and mouse buttons of the map editor.
#include <cstring>

#include "editor/view.h"
#include "level/level.h"
#include "platform/int16.h"
#include "properties/names.h"
#include "startup/options.h"
#include "ui/graphics.h"
#include "ui/input.h"

void ShowEditorHelp(int16_t mode, int16_t gridStep)
{
    if (MousePresent)
        HideMousePointer();
    DrawRaisedBox(137, 50, 501, 405);
    SetColor(LIGHTCYAN);
    DrawScreenText(237, 70, "Zemtool");
    const char *kindName = ObjectKindName(mode);
    DrawScreenText(static_cast<int16_t>(269 - 4 * static_cast<int>(strlen(kindName))), 82, "- %s Editor -", kindName);

    SetColor(BLACK);
    DrawScreenText(147, 110, "Use the mouse or the cursor keys to move");
    DrawScreenText(-1, -1, "around.  The map scrolls when the pointer");
    DrawScreenText(-1, -1, "reaches the edge of the screen.");
    DrawScreenText(-1, 150, "Other useful keys are:");
    DrawScreenText(-1, 165, "Q     - Quit, saving changes");
    DrawScreenText(-1, -1, "Esc   - Exit without saving changes");
    DrawScreenText(-1, -1, "Tab   - Switch to the next editing mode");
    DrawScreenText(-1, -1, "Space - Change the move/scroll speed");
    DrawScreenText(-1, -1, "+/-   - Change the map scale (current: %d)", TruncToInt32(1.0 / ViewScale + 0.5));
    DrawScreenText(-1, -1, "G     - Change the grid scale (cur.: %d)", gridStep);
    DrawScreenText(-1, -1, "N, >  - Jump to the next object.");
    DrawScreenText(-1, -1, "P, <  - Jump to the previous object.");
    DrawScreenText(-1, -1, "J, #  - Jump to a specific object (enter #)");
    DrawScreenText(-1, -1, "M     - Mark/unmark current object (select)");
    if (mode == ObjThings || mode == ObjVertexes)
        DrawScreenText(-1, -1, "D     - Toggle drag mode");
    else
        DrawScreenText(-1, -1, "C     - Clear all marks and redraw map");
    DrawScreenText(-1, -1, "Ins   - Insert a new object");
    DrawScreenText(-1, -1, "A     - Draw lines: rooms with the pointer");
    DrawScreenText(-1, -1, "Del   - Delete the current object");
    DrawScreenText(-1, -1, "Enter - Edit the current/selected object(s)");
    DrawScreenText(-1, 315, "Mouse buttons:");
    if (SwapButtons)
    {
        DrawScreenText(-1, 330, "Left  - Edit the current/selected object(s)");
        DrawScreenText(-1, -1, "Middle- Mark/unmark the current object.");
    }
    else
    {
        DrawScreenText(-1, 330, "Left  - Mark/unmark the current object");
        DrawScreenText(-1, -1, "Middle- Edit the current/selected object(s)");
    }
    DrawScreenText(-1, -1, "Right - Drag the current/selected object(s)");
    DrawScreenText(-1, 370, "Please read ZEM.TXT for more information");
    SetColor(YELLOW);
    DrawScreenText(-1, 390, "Press any key to return to the editor...");

    ReadKey();
    if (MousePresent)
        ShowMousePointer();
}
