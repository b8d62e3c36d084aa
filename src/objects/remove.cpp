// Deleting objects with everything that depends on them. A deleted vertex takes its
// LineDefs along, a deleted LineDef its SideDefs, a deleted Sector the SideDefs facing it;
// every later record moves down, keeping its order, and every reference is renumbered, or
// cleared to -1 where it named a deleted SideDef.
//
// The editor handles a list head first: it deletes the object numbered like the head,
// lowers every later number of the list by one and goes on. All that renumbering keeps the
// records' order, so the result depends only on which records go. That set is found first,
// and each array is then compacted once, so deleting many objects costs one pass over the
// level instead of one pass per object.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "level/level.h"
#include "objects/objects.h"
#include "ui/input.h"

namespace
{
// Which records of an array go (1) and which stay (0), by their number before the delete.
typedef std::vector<char> DeleteMarks;

// What a delete did to one array: the new number of every old record (-1 for a deleted
// one) and how many records went.
struct Renumbering
{
    std::vector<int16_t> newNumber;
    int32_t removed = 0;

    // The new value of a reference into the array. A reference to a deleted record becomes
    // -1; one past the old end (which no valid level holds) moves down with the records.
    int16_t Of(int16_t reference) const
    {
        if (reference < 0)
            return reference;
        if (reference < static_cast<int32_t>(newNumber.size()))
            return newNumber[static_cast<size_t>(reference)];
        return static_cast<int16_t>(reference - removed);
    }
};

// The records a list deletes. The head is deleted first and the later numbers of the list
// move down with the records, so each entry names the record it named at the start, or,
// when that record has gone already (a number listed twice), the next record that is still
// there. `nextLeft` finds that record: it points from a deleted record to a later one.
DeleteMarks DeleteMarksOfList(SelectionList list, int16_t count)
{
    DeleteMarks marks(static_cast<size_t>(count), 0);
    std::vector<int16_t> nextLeft(static_cast<size_t>(count) + 1);
    for (int32_t n = 0; n <= count; n++)
        nextLeft[static_cast<size_t>(n)] = static_cast<int16_t>(n);

    for (SelectionNode *node = list; node != nullptr; node = node->next)
    {
        if (node->objNum < 0 || node->objNum >= count)
            continue;  // names no record
        int16_t n = node->objNum;
        while (nextLeft[static_cast<size_t>(n)] != n)
            n = nextLeft[static_cast<size_t>(n)];
        // Shorten the path just walked, so a long run of deleted records is crossed once.
        for (int16_t m = node->objNum; nextLeft[static_cast<size_t>(m)] != m;)
        {
            int16_t following = nextLeft[static_cast<size_t>(m)];
            nextLeft[static_cast<size_t>(m)] = n;
            m = following;
        }
        if (n == count)
            continue;  // every record from its number on has gone
        marks[static_cast<size_t>(n)] = 1;
        nextLeft[static_cast<size_t>(n)] = static_cast<int16_t>(n + 1);
    }
    return marks;
}

// Moves the records that stay down over the deleted ones, keeping their order, and shrinks
// the array to its new count; an array left empty is freed.
template <typename Record>
Renumbering Compact(Record *&array, int16_t &count, const DeleteMarks &marks)
{
    Renumbering renumbering;
    renumbering.newNumber.assign(static_cast<size_t>(count), -1);
    int16_t kept = 0;
    for (int16_t n = 0; n < count; n++)
    {
        if (marks[static_cast<size_t>(n)])
            continue;
        if (kept != n)
            array[kept] = array[n];
        renumbering.newNumber[static_cast<size_t>(n)] = kept++;
    }
    renumbering.removed = count - kept;
    if (renumbering.removed == 0)
        return renumbering;
    count = kept;
    if (count == 0)
    {
        free(array);
        array = nullptr;
    }
    else if (Record *shrunk = static_cast<Record *>(realloc(array, sizeof(Record) * count)))
        array = shrunk;  // a failed shrink keeps the larger block, which is just as good
    return renumbering;
}

// Marks a SideDef reference of a deleted LineDef, when it names a SideDef.
void MarkSideDef(DeleteMarks &sideDefMarks, int16_t sideDef)
{
    if (sideDef >= 0 && sideDef < SideDefCount)
        sideDefMarks[static_cast<size_t>(sideDef)] = 1;
}

// Deletes the marked SideDefs and renumbers the LineDefs' references to them. Sets
// GeometryChanged when one went.
void DeleteSideDefs(const DeleteMarks &sideDefMarks)
{
    Renumbering renumbering = Compact(SideDefs, SideDefCount, sideDefMarks);
    if (renumbering.removed == 0)
        return;
    for (int16_t i = 0; i < LineDefCount; i++)
    {
        LineDefs[i].sideDef1 = renumbering.Of(LineDefs[i].sideDef1);
        LineDefs[i].sideDef2 = renumbering.Of(LineDefs[i].sideDef2);
    }
    GeometryChanged = 1;
}

// Deletes the marked LineDefs with their SideDefs. Sets GeometryChanged when one went: the
// LineDefs after it are renumbered, so the old SEGS and BLOCKMAP name the wrong ones.
void DeleteLineDefs(const DeleteMarks &lineDefMarks)
{
    DeleteMarks sideDefMarks(static_cast<size_t>(SideDefCount), 0);
    for (int16_t i = 0; i < LineDefCount; i++)
        if (lineDefMarks[static_cast<size_t>(i)])
        {
            MarkSideDef(sideDefMarks, LineDefs[i].sideDef1);
            MarkSideDef(sideDefMarks, LineDefs[i].sideDef2);
        }
    DeleteSideDefs(sideDefMarks);
    if (Compact(LineDefs, LineDefCount, lineDefMarks).removed > 0)
        GeometryChanged = 1;
}

// Deletes the marked vertices with every LineDef that ends at one of them. Sets
// GeometryChanged when one went: the old VERTEXES and SEGS hold the old numbers.
void DeleteVertexes(const DeleteMarks &vertexMarks)
{
    auto isMarked = [&](int16_t vertex) {
        return vertex >= 0 && vertex < VertexCount && vertexMarks[static_cast<size_t>(vertex)];
    };
    DeleteMarks lineDefMarks(static_cast<size_t>(LineDefCount), 0);
    for (int16_t i = 0; i < LineDefCount; i++)
        lineDefMarks[static_cast<size_t>(i)] = isMarked(LineDefs[i].start) || isMarked(LineDefs[i].end);
    DeleteLineDefs(lineDefMarks);

    Renumbering renumbering = Compact(Vertexes, VertexCount, vertexMarks);
    if (renumbering.removed == 0)
        return;
    GeometryChanged = 1;
    for (int16_t i = 0; i < LineDefCount; i++)
    {
        LineDefs[i].start = renumbering.Of(LineDefs[i].start);
        LineDefs[i].end = renumbering.Of(LineDefs[i].end);
    }
}

// Deletes the marked Sectors with the SideDefs facing them; the LineDefs stay. Sets
// GeometryChanged when one went: the old REJECT table has a bit for every pair of the old
// Sectors.
void DeleteSectors(const DeleteMarks &sectorMarks)
{
    DeleteMarks sideDefMarks(static_cast<size_t>(SideDefCount), 0);
    for (int16_t i = 0; i < SideDefCount; i++)
    {
        int16_t sector = SideDefs[i].sector;
        sideDefMarks[static_cast<size_t>(i)] =
            sector >= 0 && sector < SectorCount && sectorMarks[static_cast<size_t>(sector)];
    }
    DeleteSideDefs(sideDefMarks);

    Renumbering renumbering = Compact(Sectors, SectorCount, sectorMarks);
    if (renumbering.removed == 0)
        return;
    GeometryChanged = 1;
    for (int16_t i = 0; i < SideDefCount; i++)
        SideDefs[i].sector = renumbering.Of(SideDefs[i].sector);
}
}  // namespace

void RemoveObjects(int16_t kind, SelectionList *list)
{
    LevelChanged = 1;
    switch (kind)
    {
    case ObjThings:
        Compact(Things, ThingCount, DeleteMarksOfList(*list, ThingCount));
        break;
    case ObjVertexes:
        DeleteVertexes(DeleteMarksOfList(*list, VertexCount));
        break;
    case ObjLineDefs:
        DeleteLineDefs(DeleteMarksOfList(*list, LineDefCount));
        break;
    case ObjSideDefs:
        DeleteSideDefs(DeleteMarksOfList(*list, SideDefCount));
        GeometryChanged = 1;  // even for an empty list
        break;
    case ObjSectors:
        DeleteSectors(DeleteMarksOfList(*list, SectorCount));
        break;
    default:
        Beep();
        return;
    }
    ForgetSelection(list);
}

void RemoveObject(int16_t kind, int16_t n)
{
    SelectionList list = nullptr;
    SelectObject(&list, n);
    RemoveObjects(kind, &list);
    ForgetSelection(&list);  // left over only when the kind was refused
}
