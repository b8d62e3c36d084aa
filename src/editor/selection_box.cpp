// Finishing a selection rectangle: what lies in it becomes the selection, or is added to
// it with option "addselbox".
#include "editor/commands.h"
#include "startup/options.h"
#include "ui/input.h"

void FinishSelectionBox(EditorLoop *loop)
{
    loop->SelectionBoxActive = 0;
    loop->RedrawNeeded = 1;
    SelectionList inBox = SelectInBox(loop->EditMode, loop->SelectionBoxX, loop->SelectionBoxY, MapPointerX(),
                                      MapPointerY());
    if (AdditiveSelBox)
        for (SelectionNode *node = loop->Selection; node != nullptr; node = node->next)
            if (!IsSelected(inBox, node->objNum))
                SelectObject(&inBox, node->objNum);
    ForgetSelection(&loop->Selection);
    loop->Selection = inBox;
    if (loop->Selection != nullptr)
    {
        loop->CurrentObject = loop->Selection->objNum;
        PlayTone(440, 10);
    }
    else
        loop->CurrentObject = -1;
}
