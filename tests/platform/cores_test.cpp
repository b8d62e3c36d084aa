// The cores the program may run on follow the process's affinity, as "taskset" sets it: the
// node builder starts no second thread on one core, and zem-rebuild runs one worker per
// core it may use.
#include <gtest/gtest.h>

#include <sched.h>

#include "platform/cores.h"

TEST(UsableCores, FollowTheProcessAffinity)
{
    cpu_set_t before;
    CPU_ZERO(&before);
    ASSERT_EQ(sched_getaffinity(0, sizeof before, &before), 0);
    EXPECT_EQ(UsableCores(), CPU_COUNT(&before));

    // Kept to the first core it may use, the process has one.
    int first = 0;
    while (!CPU_ISSET(first, &before))
        first++;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    int kept = UsableCores();
    ASSERT_EQ(sched_setaffinity(0, sizeof before, &before), 0);
    EXPECT_EQ(kept, 1);
}
