// The clean-up after vertices were dragged or inserted: a vertex dropped onto another is
// merged with it, a vertex dropped onto a LineDef splits it, and LineDefs that then join
// the same two vertices are merged into one. Each kind is asked about once (unless in
// expert mode); refusing the first two stops the clean-up.
//
// The second pass asks, for each listed vertex, which LineDefs pass near it. Scanning every
// LineDef for every vertex would cost a long while after a large drag, so the LineDefs are
// first sorted into the cells of a coarse grid by their boxes; a vertex looks only at the
// LineDefs of the cells around it, in rising number, which are all the LineDefs that can
// pass near it or end at it.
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

// The LineDefs listed by the cells of a coarse grid over the level that their boxes touch.
class LineDefGrid
{
public:
    LineDefGrid()
    {
        for (int16_t v = 0; v < VertexCount; v++)
        {
            minX_ = std::min<int32_t>(minX_, Vertexes[v].x);
            minY_ = std::min<int32_t>(minY_, Vertexes[v].y);
            maxX_ = std::max<int32_t>(maxX_, Vertexes[v].x);
            maxY_ = std::max<int32_t>(maxY_, Vertexes[v].y);
        }
        if (VertexCount == 0)
            minX_ = minY_ = maxX_ = maxY_ = 0;
        // About 128 cells along the longer side, none smaller than 64 units.
        cellSize_ = std::max<int32_t>(64, (std::max(maxX_ - minX_, maxY_ - minY_) + 1) / 128 + 1);
        columns_ = (maxX_ - minX_) / cellSize_ + 1;
        rows_ = (maxY_ - minY_) / cellSize_ + 1;
        cells_.resize(static_cast<size_t>(columns_ * rows_));
        for (int16_t i = 0; i < LineDefCount; i++)
            Add(i);
    }

    // Lists LineDef n in every cell that its box touches, widened by 3 units.
    void Add(int16_t n)
    {
        const Vertex &start = Vertexes[LineDefs[n].start], &end = Vertexes[LineDefs[n].end];
        ForCells(std::min(start.x, end.x) - 3, std::min(start.y, end.y) - 3, std::max(start.x, end.x) + 3,
                 std::max(start.y, end.y) + 3, [&](std::vector<int16_t> &cell) { cell.push_back(n); });
    }

    // The LineDefs listed in the cells of the 7 x 7 square around (x, y), each once, in
    // rising number.
    std::vector<int16_t> Near(int16_t x, int16_t y)
    {
        std::vector<int16_t> found;
        ForCells(x - 3, y - 3, x + 3, y + 3,
                 [&](std::vector<int16_t> &cell) { found.insert(found.end(), cell.begin(), cell.end()); });
        std::sort(found.begin(), found.end());
        found.erase(std::unique(found.begin(), found.end()), found.end());
        return found;
    }

private:
    int32_t minX_ = 32767, minY_ = 32767, maxX_ = -32768, maxY_ = -32768;
    int32_t cellSize_ = 64, columns_ = 1, rows_ = 1;
    std::vector<std::vector<int16_t>> cells_;

    // Calls `visit` with every cell that the box touches; the grid covers every vertex,
    // and a box reaching past it uses the cells at its edge.
    template <typename Visit>
    void ForCells(int32_t x0, int32_t y0, int32_t x1, int32_t y1, Visit visit)
    {
        auto column = [&](int32_t x) { return std::clamp((x - minX_) / cellSize_, 0, columns_ - 1); };
        auto row = [&](int32_t y) { return std::clamp((y - minY_) / cellSize_, 0, rows_ - 1); };
        for (int32_t r = row(y0); r <= row(y1); r++)
            for (int32_t c = column(x0); c <= column(x1); c++)
                visit(cells_[static_cast<size_t>(r * columns_ + c)]);
    }
};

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
    LineDefGrid grid;
    for (SelectionNode *node = list; node != nullptr; node = node->next)
    {
        int16_t v = node->objNum;
        int16_t x = Vertexes[v].x, y = Vertexes[v].y;
        int16_t existing = LineDefCount;
        for (int16_t i : grid.Near(x, y))
        {
            if (i >= existing)
                break;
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
            grid.Add(i);
            grid.Add(static_cast<int16_t>(LineDefCount - 1));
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
