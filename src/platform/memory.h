// How much memory the system can still give: the editor's status line shows it.
#pragma once

#include <cstdint>

// The memory available to new work, in bytes: the kernel's estimate "MemAvailable" (free
// memory plus the caches it can drop), or the free memory alone where that is not given.
uint64_t AvailableMemory();
