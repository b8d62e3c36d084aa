// Dragging: the selected objects, or the current one, follow the pointer from the drag's
// start to its end; at the end the moved vertices are cleaned up (merged with vertices
// they were dropped on, splitting LineDefs they lie on).
#include <initializer_list>

#include "editor/commands.h"
#include "level/level.h"
#include "objects/objects.h"
#include "objects/operations.h"

namespace
{
// The vertices of the dragged LineDefs, each once: from the head of the selection, or
// the current LineDef's two when nothing is selected.
SelectionList VertexesOfDraggedLineDefs(const EditorLoop *loop)
{
    SelectionList vertexes = nullptr;
    auto add = [&vertexes](int16_t lineDef) {
        for (int16_t v : {LineDefs[lineDef].start, LineDefs[lineDef].end})
            if (!IsSelected(vertexes, v))
                SelectObject(&vertexes, v);
    };
    if (loop->Selection == nullptr && loop->CurrentObject >= 0)
        add(loop->CurrentObject);
    else
        for (SelectionNode *node = loop->Selection; node != nullptr; node = node->next)
            add(node->objNum);
    return vertexes;
}
}  // namespace

void SetDragReference(EditorLoop *loop)
{
    int16_t n = loop->CurrentObject;
    if (loop->EditMode == ObjThings && n >= 0)
        MoveObjectsTo(ObjThings, nullptr, Things[n].x, Things[n].y, 0);
    else if (loop->EditMode == ObjVertexes && n >= 0)
        MoveObjectsTo(ObjVertexes, nullptr, Vertexes[n].x, Vertexes[n].y, 0);
    else
        MoveObjectsTo(loop->EditMode, nullptr, MapPointerX(), MapPointerY(), loop->GridStep);
}

void ToggleDrag(EditorLoop *loop)
{
    if (!loop->DragMode)
    {
        loop->DragMode = 1;
        SetDragReference(loop);
        return;
    }
    loop->DragMode = 0;
    int16_t resolved = 0;
    if (loop->EditMode == ObjVertexes)
    {
        bool forTheCall = loop->Selection == nullptr && loop->CurrentObject >= 0;
        if (forTheCall)
            SelectObject(&loop->Selection, loop->CurrentObject);
        resolved = ResolveOverlaps(&loop->Selection);
        if (forTheCall)
            ForgetSelection(&loop->Selection);
    }
    else if (loop->EditMode == ObjLineDefs)
    {
        SelectionList vertexes = VertexesOfDraggedLineDefs(loop);
        resolved = ResolveOverlaps(&vertexes);
        ForgetSelection(&vertexes);
    }
    if (resolved)
    {
        // Merging and splitting renumber vertices and LineDefs: no old number is kept.
        loop->RedrawNeeded = 1;
        loop->CurrentObject = -1;
        if (loop->EditMode == ObjLineDefs)
            ForgetSelection(&loop->Selection);
    }
}
