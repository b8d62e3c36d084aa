// Planning a subtree ahead. While the build works on the right side of a node, another
// thread finds every partition of the left side's subtree, so that the build then only
// cuts the left side's lists along them instead of searching.
//
// The plan is made on a seg table of its own, filled from the ends of the left list's segs
// alone. That is enough: the search reads nothing but the segs' ends and their lines, and
// it picks the seg of lowest cost and of those the earliest in the list, whatever the ids
// of the segs and the order their lines are counted in. The plan cuts each list with the
// build's own CutList (on seg ends alone, with no Segs and no vertices) and deals it with
// the build's own DealSides, so each list of the plan holds the segs of the build's list,
// in the same order, and each choice is the build's. The build checks that the plan fits as it follows it.
//
// A plan never stops the program: a cut the build would refuse (a side left empty), or no
// memory, gives the plan up, and the build searches for itself and ends as it would have.
// The plan costs the build a copy of the list's seg ends; the plan's thread pays for its
// own table.
#include <exception>
#include <future>
#include <vector>

#include "level/level.h"
#include "nodes/nodes.h"
#include "nodes/partition_search.h"

namespace
{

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
    int32_t position = FindPartition(table, listOrder, spatialOrder, true);
    choices.push_back(position);
    if (position < 0)
        return true;
    const SegEnds partition = table.ends[listOrder[static_cast<size_t>(position)]];
    ListBox boxes[2];
    if (!CutList(table, Vertex{partition.x1, partition.y1}, Vertex{partition.x2, partition.y2}, listOrder, nullptr,
                 boxes))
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
    // The plan took the second core before its thread started; it gives it back at its end.
    SecondCoreTaken taken;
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
    if (!TakeSecondCore())
        return {};
    try
    {
        std::vector<SegEnds> ends;
        ends.reserve(listOrder.size());
        for (int32_t id : listOrder)
            ends.push_back(table.ends[id]);
        return std::async(std::launch::async, MakePlan, std::move(ends));
    }
    catch (const std::exception &)
    {
        // No memory or no thread to plan with: the build searches for itself.
        GiveBackSecondCore();
        return {};
    }
}
