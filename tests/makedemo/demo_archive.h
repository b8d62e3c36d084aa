// The demo main archive as the tests see it: written once by the maker, opened with
// ZEM's own archive layer, every entry read into memory.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct DemoEntry
{
    std::string name;
    std::vector<uint8_t> data;
};

// Runs the maker on a file name (in the current folder); returns its exit status.
int RunMakeDemo(const std::string &fileName);

// The entries of the demo archive in directory order (made on first use).
const std::vector<DemoEntry> &DemoEntries();

// The index of the first entry of that name at or after `from`, or -1.
int FindDemoEntry(const std::string &name, int from = 0);
