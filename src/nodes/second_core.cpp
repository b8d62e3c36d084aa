// The build's second core. A build runs on its caller's thread and may use one core more:
// for the plan of a subtree (plan.cpp), or for a second thread that counts half of the lines
// of a search (pick.cpp). One of them takes the core at a time; while the build's own thread
// waits for a plan, its core is free as well, and the plan's searches may take it.
#include <atomic>

#include "nodes/nodes.h"
#include "nodes/partition_search.h"
#include "platform/cores.h"

namespace
{
std::atomic<int32_t> HelpersAtWork{0};
std::atomic<int32_t> BuildsWaiting{0};
}  // namespace

bool TakeSecondCore()
{
    // The count first: while the core is taken, as it mostly is during a plan, the search
    // asks nothing more (the cores the process may run on cost a system call).
    int32_t helpers = HelpersAtWork.load();
    if (helpers >= 1 + BuildsWaiting.load())
        return false;
    if (BuildOnOneThread || !(SecondCoreFree != nullptr ? SecondCoreFree() : UsableCores() >= 2))
        return false;
    while (helpers < 1 + BuildsWaiting.load())
        if (HelpersAtWork.compare_exchange_weak(helpers, helpers + 1))
            return true;
    return false;
}

void GiveBackSecondCore()
{
    HelpersAtWork.fetch_sub(1);
}

SubtreePlan WaitForPlan(std::future<SubtreePlan> &plan)
{
    BuildsWaiting.fetch_add(1);
    struct Back
    {
        ~Back() { BuildsWaiting.fetch_sub(1); }
    } back;
    return plan.get();
}
