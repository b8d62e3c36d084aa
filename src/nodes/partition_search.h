// The fast partition search behind PickNodeLine and CreateNodes. Segs are known by an id
// (an index into a table of Seg pointers); a list is given twice: in list order, which
// decides ties, and in a spatial order, in which runs of neighbouring segs are grouped
// under bounding boxes so that a candidate counts a whole group at once when the group
// lies on one side of it.
#pragma once

#include <cstdint>
#include <vector>

struct Seg;

// The segs of one build by id; the side each went to and its second part's id (or -1)
// while a list is being cut.
struct SegTable
{
    std::vector<Seg *> segs;
    std::vector<uint8_t> side;
    std::vector<int32_t> piece;
};

// The spatial order of a list: ids sorted along a curve through the midpoints of the segs.
std::vector<int32_t> SpatialOrder(const SegTable &table, const std::vector<int32_t> &listOrder);

// The seg PickNodeLine would choose for the list, or nullptr when the list is convex.
Seg *SearchPartition(SegTable &table, const std::vector<int32_t> &listOrder, const std::vector<int32_t> &spatialOrder);
