/*
 * Returns the kernel's MemAvailable figure from /proc/meminfo, converted from kB to bytes. It
 * falls back to the free RAM from sysinfo, and returns 0 when neither source answers.
 */
#include "platform/memory.h"

#include <cstdio>
#include <cstring>

#include <sys/sysinfo.h>

uint64_t AvailableMemory()
{
    if (FILE *meminfo = fopen("/proc/meminfo", "r"))
    {
        char line[128];
        unsigned long long kilobytes = 0;
        bool found = false;
        // Stops at the first line that matches the literal prefix.
        while (!found && fgets(line, sizeof line, meminfo) != nullptr)
            found = sscanf(line, "MemAvailable: %llu kB", &kilobytes) == 1;
        fclose(meminfo);
        if (found)
            return static_cast<uint64_t>(kilobytes) * 1024;
    }
    struct sysinfo info;
    if (sysinfo(&info) == 0)
        return static_cast<uint64_t>(info.freeram) * info.mem_unit;
    return 0;
}
