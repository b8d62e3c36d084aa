/*
 * Counts the cores this process may run on from its affinity mask, and falls back to the machine's
 * count.
 */
#include "platform/cores.h"

#include <sched.h>

#include <thread>

int UsableCores()
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0)
    {
        int count = CPU_COUNT(&allowed);
        if (count > 0)
            return count;
    }
    // Reached when the affinity cannot be read or is empty; hardware_concurrency may return 0, so
    // the result is at least 1.
    unsigned machine = std::thread::hardware_concurrency();
    return machine > 0 ? static_cast<int>(machine) : 1;
}
