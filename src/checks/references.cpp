// The cross-references: the structure of every LineDef, then the repairs of what the level
// holds needlessly or inconsistently (duplicate LineDefs, side flags, objects that nothing
// uses). Each repair asks first, unless in expert mode, and is a step of its own in the
// editor's undo history.
//
// Deleting a duplicate LineDef takes its SideDefs along. When the LineDef that stays lacks a
// side that the duplicate has, the Sector on that side would be left open, so the side
// moves to the LineDef that stays before the duplicate goes (the directions may differ: a
// duplicate running the other way has its sides the other way round), and a SideDef that
// both use is never deleted with the duplicate.
#include <cstdio>
#include <unordered_map>
#include <vector>

#include "checks/check_support.h"
#include "checks/checks.h"
#include "editor/selection.h"
#include "editor/undo.h"
#include "editor/view.h"
#include "level/level.h"
#include "objects/objects.h"
#include "startup/errors.h"

namespace
{
// LineDef flags.
constexpr int16_t ImpassableFlag = 1;
constexpr int16_t TwoSidedFlag = 4;

// The first structural fault: a LineDef without a first side, with one SideDef on both
// sides, or from a vertex to itself. The level cannot be played; the view shows the
// LineDef. Returns false after such a fault.
bool CheckStructure()
{
    for (int16_t i = 0; i < LineDefCount; i++)
    {
        const LineDef &lineDef = LineDefs[i];
        char line[80];
        if (lineDef.sideDef1 < 0)
            snprintf(line, sizeof line, "ERROR: LineDef #%d has no first SideDef!", i);
        else if (lineDef.sideDef1 == lineDef.sideDef2)
            snprintf(line, sizeof line, "ERROR: LineDef #%d uses the same SideDef twice (#%d)", i, lineDef.sideDef1);
        else if (lineDef.start == lineDef.end)
            snprintf(line, sizeof line, "ERROR: LineDef #%d uses the same Vertex twice (#%d)", i, lineDef.start);
        else
            continue;
        ReportCheckFailure(-1, -1, line, nullptr, 1);
        GoToObject(ObjLineDefs, i);
        return false;
    }
    return true;
}

// The two vertices of a LineDef in either direction, as one key.
uint32_t VertexPair(const LineDef &lineDef)
{
    uint16_t a = static_cast<uint16_t>(lineDef.start), b = static_cast<uint16_t>(lineDef.end);
    if (a > b)
        std::swap(a, b);
    return (uint32_t{a} << 16) | b;
}

// For every LineDef, the lowest-numbered LineDef between the same two vertices (itself
// when there is none lower).
std::vector<int16_t> FirstOfSameVertices()
{
    std::vector<int16_t> first(static_cast<size_t>(LineDefCount));
    std::unordered_map<uint32_t, int16_t> seen;
    seen.reserve(static_cast<size_t>(LineDefCount));
    for (int16_t i = 0; i < LineDefCount; i++)
        first[static_cast<size_t>(i)] = seen.emplace(VertexPair(LineDefs[i]), i).first->second;
    return first;
}

// Gives LineDef `kept` the sides it lacks from its duplicate, and takes from the duplicate
// every SideDef that `kept` uses, so that deleting the duplicate deletes none of them.
void MoveSidesToKeptLineDef(int16_t duplicate, int16_t kept)
{
    LineDef &from = LineDefs[duplicate];
    LineDef &to = LineDefs[kept];
    bool reversed = from.start != to.start;
    int16_t &right = reversed ? from.sideDef2 : from.sideDef1;  // on the kept LineDef's right
    int16_t &left = reversed ? from.sideDef1 : from.sideDef2;
    bool hadTwoSides = to.sideDef1 >= 0 && to.sideDef2 >= 0;
    if (to.sideDef1 < 0 && right >= 0 && right != to.sideDef2)
    {
        to.sideDef1 = right;
        right = -1;
    }
    if (to.sideDef2 < 0 && left >= 0 && left != to.sideDef1)
    {
        to.sideDef2 = left;
        left = -1;
    }
    for (int16_t *side : {&from.sideDef1, &from.sideDef2})
        if (*side >= 0 && (*side == to.sideDef1 || *side == to.sideDef2))
            *side = -1;
    if (!hadTwoSides && to.sideDef1 >= 0 && to.sideDef2 >= 0)
        to.flags |= TwoSidedFlag;
}

// LineDefs between the same two vertices as a lower-numbered one: the lowest of each group
// stays, with every side of the group.
void RepairDuplicateLineDefs()
{
    std::vector<int16_t> first = FirstOfSameVertices();
    SelectionList list = nullptr;
    for (int16_t a = static_cast<int16_t>(LineDefCount - 1); a >= 1; a--)
        if (first[static_cast<size_t>(a)] < a)
            SelectObject(&list, a);
    if (list == nullptr)
        return;
    if (RepairWanted(list, "There are multiple LineDefs between the same Vertices",
                     "Do you want to delete the redundant LineDefs?"))
    {
        for (SelectionNode *node = list; node != nullptr; node = node->next)
            MoveSidesToKeptLineDef(node->objNum, first[static_cast<size_t>(node->objNum)]);
        RemoveObjects(ObjLineDefs, &list);
        RecordUndoStep();
    }
    ForgetSelection(&list);
    ShowCheckingNotice(-1, -1);
}

// The LineDefs that a flag repair applies to, newest first.
template <typename Test>
SelectionList LineDefsWhere(Test test)
{
    SelectionList list = nullptr;
    for (int16_t i = 0; i < LineDefCount; i++)
        if (test(LineDefs[i]))
            SelectObject(&list, i);
    return list;
}

// Asks a repair question about the listed LineDefs and changes their flags on yes.
void RepairFlags(SelectionList list, const char *question1, const char *question2, int16_t set, int16_t clear)
{
    if (list == nullptr)
        return;
    if (RepairWanted(list, question1, question2))
    {
        for (SelectionNode *node = list; node != nullptr; node = node->next)
            LineDefs[node->objNum].flags = static_cast<int16_t>((LineDefs[node->objNum].flags | set) & ~clear);
        LevelChanged = 1;
        RecordUndoStep();
    }
    ForgetSelection(&list);
    ShowCheckingNotice(-1, -1);
}

// Asks a repair question about objects of a kind that nothing uses and deletes them on yes.
void RepairUnused(int16_t kind, const std::vector<char> &used, const char *question1, const char *question2,
                  bool noticeAfter)
{
    SelectionList list = nullptr;
    for (size_t n = 0; n < used.size(); n++)
        if (!used[n])
            SelectObject(&list, static_cast<int16_t>(n));
    if (list == nullptr)
        return;
    if (RepairWanted(list, question1, question2))
    {
        RemoveObjects(kind, &list);
        RecordUndoStep();
    }
    ForgetSelection(&list);
    if (noticeAfter)
        ShowCheckingNotice(-1, -1);
}

void RepairUnusedVertexes()
{
    std::vector<char> used(static_cast<size_t>(VertexCount), 0);
    for (int16_t i = 0; i < LineDefCount; i++)
        used[static_cast<size_t>(LineDefs[i].start)] = used[static_cast<size_t>(LineDefs[i].end)] = 1;
    RepairUnused(ObjVertexes, used, "Some Vertices are not bound to any LineDef",
                 "Do you want to delete these unused Vertices?", true);
}

void RepairUnusedSideDefs()
{
    std::vector<char> used(static_cast<size_t>(SideDefCount), 0);
    for (int16_t i = 0; i < LineDefCount; i++)
        for (int16_t side : {LineDefs[i].sideDef1, LineDefs[i].sideDef2})
            if (side >= 0 && side < SideDefCount)
                used[static_cast<size_t>(side)] = 1;
    RepairUnused(ObjSideDefs, used, "Some SideDefs are not bound to any LineDef",
                 "Do you want to delete these unused SideDefs?", true);
}

void RepairUnusedSectors()
{
    std::vector<char> used(static_cast<size_t>(SectorCount), 0);
    for (int16_t i = 0; i < LineDefCount; i++)
        for (int16_t side : {LineDefs[i].sideDef1, LineDefs[i].sideDef2})
            if (int16_t sector = SectorOfSideDef(side); sector >= 0)
                used[static_cast<size_t>(sector)] = 1;
    RepairUnused(ObjSectors, used, "Some Sectors are not bound to any SideDef",
                 "Do you want to delete these unused Sectors?", false);
}
}  // namespace

void VerifyReferences()
{
    WriteLog("\nVerifying cross-references...\n");
    ShowCheckingNotice(-1, -1);
    if (!CheckStructure())
        return;
    RepairDuplicateLineDefs();
    RepairFlags(LineDefsWhere([](const LineDef &l) { return l.sideDef2 < 0 && !(l.flags & ImpassableFlag); }),
                "Some LineDefs have only one side but their Im bit is not set",
                "Do you want to set the 'Impassible' flag?", ImpassableFlag, 0);
    RepairFlags(LineDefsWhere([](const LineDef &l) { return l.sideDef2 < 0 && (l.flags & TwoSidedFlag); }),
                "Some LineDefs have only one side but their 2S bit is set",
                "Do you want to clear the 'two-sided' flag?", 0, TwoSidedFlag);
    RepairFlags(LineDefsWhere([](const LineDef &l) { return l.sideDef2 >= 0 && !(l.flags & TwoSidedFlag); }),
                "Some LineDefs have two sides but their 2S bit is not set",
                "Do you want to set the 'two-sided' flag?", TwoSidedFlag, 0);
    RepairUnusedVertexes();
    RepairUnusedSideDefs();
    RepairUnusedSectors();
}
