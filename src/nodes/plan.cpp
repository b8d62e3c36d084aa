// Planning a subtree ahead. While the build works on the right side of a node, another
// thread finds every partition of the left side's subtree, so that the build then only
// cuts the left side's lists along them instead of searching.
//
// The plan is made on a seg table of its own, filled from the ends of the left list's segs
// alone. That is enough: the search reads nothing but the segs' ends and their lines, and
// it picks the seg of lowest cost and of those the earliest in the list, whatever the ids
// of the segs and the order their lines are counted in. The plan cuts each list as the
// build cuts it (the same sides, the same split points worked out from the ends as
// ComputeIntersection works them out from the vertices) and deals it with the build's own
// DealSides, so each list of the plan holds the segs of the build's list, in the same order,
// and each choice is the build's. The build checks that the plan fits as it follows it.
//
// A plan never stops the program: a cut the build would refuse (a side left empty), or no
// memory, gives the plan up, and the build searches for itself and ends as it would have.
// The plan costs the build a copy of the list's seg ends; the plan's thread pays for its
// own table.
#include <future>
#include <system_error>
#include <vector>

#include "level/level.h"
#include "nodes/nodes.h"
#include "nodes/partition_search.h"

namespace
{

// Cuts a list of the plan's table along the partition with the given ends, as the build's
// cut does: fills table.cutSides, table.splitAt and table.splitIds for DealSides. False
// when a side would be left empty.
bool CutPlannedList(SegTable &table, const SegEnds partition, const std::vector<int32_t> &listOrder)
{
    const Vertex p{partition.x1, partition.y1}, pEnd{partition.x2, partition.y2};
    int32_t x0 = p.x, y0 = p.y, dx = pEnd.x - p.x, dy = pEnd.y - p.y;
    table.cutSides.resize(listOrder.size());
    table.splitAt.clear();
    table.splitIds.clear();
    bool dealt[2] = {false, false};
    for (size_t k = 0; k < listOrder.size(); k++)
    {
        const SegEnds seg = table.ends[listOrder[k]];
        bool crosses;
        int to = CutSide(seg, x0, y0, dx, dy, &crosses);
        table.cutSides[k] = static_cast<uint8_t>(to);
        dealt[to] = true;
        int16_t x, y;
        if (crosses && SplitPoint(p, pEnd, Vertex{seg.x1, seg.y1}, Vertex{seg.x2, seg.y2}, &x, &y))
        {
            // The seg now ends at the point; its second part runs on to the old end.
            table.splitAt.push_back(static_cast<int32_t>(k));
            table.splitIds.push_back(AddEndsToSegTable(table, x, y, seg.x2, seg.y2));
            PlaceEnds(table, listOrder[k], seg.x1, seg.y1, x, y);
            dealt[1 - to] = true;
        }
    }
    return dealt[0] && dealt[1];
}

// Plans the subtree of one list, as BuildNodes builds it; false when the plan is given up.
bool PlanList(SegTable &table, std::vector<int32_t> listOrder, std::vector<int32_t> spatialOrder,
              std::vector<int32_t> &choices)
{
    if (static_cast<int32_t>(listOrder.size()) < PlainListSize)
    {
        SpareOrder(table, std::move(listOrder));
        SpareOrder(table, std::move(spatialOrder));
        return true;
    }
    if (SearchesInSpatialOrder(listOrder.size()) && spatialOrder.size() != listOrder.size())
        spatialOrder = SpatialOrder(table, listOrder);
    int32_t position = FindPartition(table, listOrder, spatialOrder);
    choices.push_back(position);
    if (position < 0)
        return true;
    if (!CutPlannedList(table, table.ends[listOrder[static_cast<size_t>(position)]], listOrder))
        return false;
    std::vector<int32_t> orders[2], spatials[2];
    DealSides(table, listOrder, spatialOrder, orders, spatials);
    SpareOrder(table, std::move(listOrder));
    SpareOrder(table, std::move(spatialOrder));
    return PlanList(table, std::move(orders[0]), std::move(spatials[0]), choices) &&
           PlanList(table, std::move(orders[1]), std::move(spatials[1]), choices);
}

// Makes the whole plan from the list's seg ends, in list order.
SubtreePlan MakePlan(const std::vector<SegEnds> &ends)
{
    SubtreePlan plan;
    try
    {
        SegTable table;
        std::vector<int32_t> listOrder;
        listOrder.reserve(ends.size());
        for (const SegEnds &seg : ends)
            listOrder.push_back(AddEndsToSegTable(table, seg.x1, seg.y1, seg.x2, seg.y2));
        plan.complete = PlanList(table, std::move(listOrder), {}, plan.choices);
    }
    catch (...)
    {
        plan.complete = false;
    }
    if (!plan.complete)
        plan.choices.clear();
    return plan;
}

}  // namespace

std::future<SubtreePlan> StartPlan(const SegTable &table, const std::vector<int32_t> &listOrder)
{
    std::vector<SegEnds> ends;
    ends.reserve(listOrder.size());
    for (int32_t id : listOrder)
        ends.push_back(table.ends[id]);
    try
    {
        return std::async(std::launch::async, MakePlan, std::move(ends));
    }
    catch (const std::system_error &)
    {
        // No thread to plan on: the build searches for itself.
        std::promise<SubtreePlan> none;
        none.set_value(SubtreePlan{});
        return none.get_future();
    }
}
