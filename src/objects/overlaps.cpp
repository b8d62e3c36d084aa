// The clean-up after vertices were dragged or inserted: a vertex dropped onto another is
// merged with it, a vertex dropped onto a LineDef splits it, and LineDefs that then join
// the same two vertices are merged into one. Each kind is asked about once (unless in
// expert mode); refusing the first two stops the clean-up.
//
// The last pass looks for LineDefs that join the same two vertices. Comparing every pair
// would cost a long while on a large level, so the LineDefs are grouped by their pair of
// vertices first; the pairs are then met in the same order as by comparing every pair
// (lower number first), and the merged LineDefs are deleted together at the end, which
// renumbers the others just as deleting them one by one would.
#include <algorithm>
#include <vector>

#include "level/level.h"
#include "objects/geometry.h"
#include "objects/objects.h"
#include "objects/operations.h"
#include "startup/options.h"
#include "ui/dialogs.h"
#include "ui/input.h"

namespace
{
// The lowest-numbered other vertex at exactly the place of vertex v, or -1.
int16_t CoincidentVertex(int16_t v)
{
    for (int16_t j = 0; j < VertexCount; j++)
        if (j != v && Vertexes[j].x == Vertexes[v].x && Vertexes[j].y == Vertexes[v].y)
            return j;
    return -1;
}

// Asks a question of the clean-up, unless it was asked already in this pass or the user
// is an expert; gives whether to go on.
bool Confirmed(bool *asked, const char *line1, const char *line2)
{
    if (*asked || Expert)
        return true;
    return AskConfirmation(-1, -1, line1, line2) != 0;
}

// Whether LineDef n passes within 3 map units of (x, y) in X and Y, but not through an end
// at that very point (that is a coincidence of vertices, and splitting there would leave a
// LineDef of no length).
bool PassesNear(int16_t n, int16_t x, int16_t y)
{
    const Vertex &start = Vertexes[LineDefs[n].start], &end = Vertexes[LineDefs[n].end];
    if ((start.x == x && start.y == y) || (end.x == x && end.y == y))
        return false;
    int32_t xMin = std::max(x - 3, -32768), xMax = std::min(x + 3, 32767);
    int32_t yMin = std::max(y - 3, -32768), yMax = std::min(y + 3, 32767);
    // The LineDef's box must meet the square before it can.
    if (std::max(start.x, end.x) < xMin || std::min(start.x, end.x) > xMax || std::max(start.y, end.y) < yMin ||
        std::min(start.y, end.y) > yMax)
        return false;
    return LineDefTouchesBox(n, static_cast<int16_t>(xMin), static_cast<int16_t>(yMin), static_cast<int16_t>(xMax),
                             static_cast<int16_t>(yMax)) != 0;
}

// Pass 1: each listed vertex at the place of another one is merged into that one, which
// takes its place in the list. False when the user said no.
bool MergeCoincidentVertexes(SelectionList *list, int16_t *result, int16_t *changed)
{
    bool asked = false;
    SelectionNode *next;
    for (SelectionNode *node = *list; node != nullptr; node = next)
    {
        next = node->next;
        int16_t v = node->objNum;
        int16_t j = CoincidentVertex(v);
        if (j < 0)
            continue;
        *result = 1;
        if (!Confirmed(&asked, "Some Vertices occupy the same position", "Do you want to merge them into one?"))
            return false;
        asked = true;
        *changed = 1;
        SelectionList pair = nullptr;
        SelectObject(&pair, v);
        SelectObject(&pair, j);
        FuseVertices(&pair);
        UnSelectObject(list, v);
        for (SelectionNode *entry = *list; entry != nullptr; entry = entry->next)
            if (entry->objNum > v)
                entry->objNum--;
        if (j > v)
            j--;
        if (!IsSelected(*list, j))
            SelectObject(list, j);
    }
    return true;
}

// Pass 2: each LineDef that a listed vertex lies on is split there. False when the user
// said no, or when the level has no room for another LineDef.
bool SplitLineDefsAtVertexes(SelectionList list, int16_t *result, int16_t *changed, int16_t *attached)
{
    bool asked = false;
    for (SelectionNode *node = list; node != nullptr; node = node->next)
    {
        int16_t v = node->objNum;
        int16_t x = Vertexes[v].x, y = Vertexes[v].y;
        int16_t existing = LineDefCount;
        for (int16_t i = 0; i < existing; i++)
        {
            if (LineDefs[i].start == v || LineDefs[i].end == v)
            {
                *attached = 1;
                continue;
            }
            if (!PassesNear(i, x, y))
                continue;
            *result = 1;
            if (!Confirmed(&asked, "Some Vertices are on a LineDef", "Do you want to split the LineDef there?"))
                return false;
            asked = true;
            *changed = 1;
            int32_t sides = (LineDefs[i].sideDef1 >= 0) + (LineDefs[i].sideDef2 >= 0);
            if (!RoomForObjects(0, 1, sides, 0))
            {
                Beep();
                return false;
            }
            SplitLineDef(i, v);
        }
    }
    return true;
}

// Gives LineDef i the sides that it lacks from LineDef j, which joins the same vertices.
void TakeSides(LineDef &i, LineDef &j)
{
    bool reversed = j.end == i.start;
    if (i.sideDef1 < 0)
    {
        int16_t &from = reversed ? j.sideDef2 : j.sideDef1;
        i.sideDef1 = from;
        from = -1;
    }
    if (i.sideDef2 < 0)
    {
        int16_t &from = reversed ? j.sideDef1 : j.sideDef2;
        i.sideDef2 = from;
        from = -1;
    }
    if (i.sideDef1 >= 0 && i.sideDef2 >= 0 && !(i.flags & 4))
        i.flags = 4;
}

// Pass 3: LineDefs that join the same two vertices are merged into the lowest-numbered
// one; each pair is asked about until the user says yes once.
void MergeSuperimposedLineDefs(int16_t *result)
{
    // The LineDefs ordered by their pair of vertices, then by number.
    std::vector<int16_t> byPair(static_cast<size_t>(LineDefCount));
    for (int16_t i = 0; i < LineDefCount; i++)
        byPair[static_cast<size_t>(i)] = i;
    auto pairOf = [](int16_t n) {
        return std::make_pair(std::min(LineDefs[n].start, LineDefs[n].end), std::max(LineDefs[n].start, LineDefs[n].end));
    };
    std::sort(byPair.begin(), byPair.end(), [&](int16_t a, int16_t b) {
        return pairOf(a) != pairOf(b) ? pairOf(a) < pairOf(b) : a < b;
    });
    // Where each LineDef stands in that order: the ones after it with the same pair are its
    // partners, in rising number.
    std::vector<size_t> place(static_cast<size_t>(LineDefCount));
    for (size_t k = 0; k < byPair.size(); k++)
        place[static_cast<size_t>(byPair[k])] = k;

    bool asked = false;
    std::vector<char> merged(static_cast<size_t>(LineDefCount), 0);
    SelectionList deleted = nullptr;
    for (int16_t i = 0; i < LineDefCount; i++)
    {
        if (merged[static_cast<size_t>(i)])
            continue;
        for (size_t k = place[static_cast<size_t>(i)] + 1; k < byPair.size() && pairOf(byPair[k]) == pairOf(i); k++)
        {
            int16_t j = byPair[k];
            if (merged[static_cast<size_t>(j)])
                continue;
            *result = 1;
            if (!Confirmed(&asked, "Some LineDefs are superimposed", "Do you want to merge them into one?"))
                continue;
            asked = true;
            TakeSides(LineDefs[i], LineDefs[j]);
            merged[static_cast<size_t>(j)] = 1;
            SelectObject(&deleted, j);
        }
    }
    if (deleted != nullptr)
        RemoveObjects(ObjLineDefs, &deleted);
}
}  // namespace

int16_t ResolveOverlaps(SelectionList *list)
{
    int16_t result = 0, changed = 0, attached = 0;
    if (!MergeCoincidentVertexes(list, &result, &changed))
        return 1;
    if (!SplitLineDefsAtVertexes(*list, &result, &changed, &attached))
        return 1;
    if (attached && changed)
        MergeSuperimposedLineDefs(&result);
    return result;
}
