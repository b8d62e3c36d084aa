// How many processor cores the program may run on: the node builder and zem-rebuild use
// that many at once.
#pragma once

// The cores this process may run on (its affinity, as "taskset" sets it), at least 1; the
// machine's count where the affinity cannot be read.
int UsableCores();
