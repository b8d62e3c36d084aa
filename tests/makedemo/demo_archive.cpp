/*
 * Runs the maker program and reads the archive it writes back through the archive layer, caching
 * every entry's name and bytes for the tests; DemoEntries builds the cache once and FindDemoEntry
 * scans it by name.
 */
#include "makedemo/demo_archive.h"

#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include <sys/wait.h>

#include "support/scratch.h"
#include "wad/wad.h"

int RunMakeDemo(const std::string &fileName)
{
    // The program path is quoted, the file name is passed as is, and output is discarded.
    std::string command = std::string("\"") + ZEM_MAKEDEMO + "\" " + fileName + " >/dev/null";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

static std::vector<DemoEntry> ReadDemoArchive()
{
    ScratchFolder folder;
    if (RunMakeDemo("VARN.WAD") != 0)
        throw std::runtime_error("makedemo failed");
    std::vector<DemoEntry> entries;
    OpenMainWad("VARN.WAD");
    for (MasterDirEntry *e = MasterDir; e != nullptr; e = e->next)
    {
        // Names stop at the first NUL within eight bytes; zero-size entries such as markers stay
        // empty without a read.
        DemoEntry entry{std::string(e->dir.name, strnlen(e->dir.name, 8)), std::vector<uint8_t>(e->dir.size)};
        if (e->dir.size > 0)
        {
            SeekWad(e->wadFile, e->dir.start);
            ReadWadBytes(e->wadFile, entry.data.data(), e->dir.size);
        }
        entries.push_back(entry);
    }
    CloseAllWads();
    return entries;
}

const std::vector<DemoEntry> &DemoEntries()
{
    // Built on the first call only; if building throws, the next call tries again.
    static const std::vector<DemoEntry> entries = ReadDemoArchive();
    return entries;
}

int FindDemoEntry(const std::string &name, int from)
{
    const std::vector<DemoEntry> &entries = DemoEntries();
    for (int i = from; i < static_cast<int>(entries.size()); i++)
        if (entries[static_cast<size_t>(i)].name == name)
            return i;
    return -1;
}
