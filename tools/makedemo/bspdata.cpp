// Every level of the demo archive gets its BSP data, REJECT and BLOCKMAP from ZEM's own
// saver: the archive is written once without them, each level is loaded from it and saved
// with a rebuild, and the lumps of the saved level take the place of the empty ones.
#include <cstdio>
#include <stdexcept>
#include <string>

#include "demo.h"
#include "level/level.h"
#include "level/load.h"
#include "level/save.h"
#include "startup/errors.h"
#include "startup/options.h"
#include "wad/wad.h"

namespace
{

int32_t Int32At(const std::vector<uint8_t> &bytes, size_t at)
{
    if (at + 4 > bytes.size())
        throw std::runtime_error("saved level archive too short");
    return static_cast<int32_t>(static_cast<uint32_t>(bytes[at]) | static_cast<uint32_t>(bytes[at + 1]) << 8 |
                                static_cast<uint32_t>(bytes[at + 2]) << 16 | static_cast<uint32_t>(bytes[at + 3]) << 24);
}

std::vector<uint8_t> ReadWholeFile(const std::string &fileName)
{
    std::vector<uint8_t> bytes;
    FILE *file = fopen(fileName.c_str(), "rb");
    if (file == nullptr)
        throw std::runtime_error("cannot read \"" + fileName + "\"");
    uint8_t buffer[65536];
    size_t got;
    while ((got = fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.insert(bytes.end(), buffer, buffer + got);
    fclose(file);
    return bytes;
}

// The data of the ten lumps after the marker of a saved level archive.
std::vector<std::vector<uint8_t>> SavedLumps(const std::string &fileName)
{
    std::vector<uint8_t> bytes = ReadWholeFile(fileName);
    int32_t count = Int32At(bytes, 4), directory = Int32At(bytes, 8);
    if (count != 11)
        throw std::runtime_error("saved level archive without eleven entries");
    std::vector<std::vector<uint8_t>> lumps;
    for (int32_t k = 1; k < count; k++)
    {
        size_t at = static_cast<size_t>(directory) + 16 * static_cast<size_t>(k);
        int32_t start = Int32At(bytes, at), size = Int32At(bytes, at + 4);
        if (start < 0 || size < 0 || static_cast<size_t>(start) + static_cast<size_t>(size) > bytes.size())
            throw std::runtime_error("saved level archive with an entry past its end");
        lumps.emplace_back(bytes.begin() + start, bytes.begin() + start + size);
    }
    return lumps;
}

}  // namespace

void BuildLevelData(const std::string &fileName, std::vector<Lump> &lumps)
{
    if (!WriteFileBytes(fileName, BuildWadImage("IWAD", lumps)))
        throw std::runtime_error("cannot write \"" + fileName + "\"");
    std::string saved = fileName + ".LVL";
    ResetOptions();
    Quiet = 1;
    Quieter = 1;
    try
    {
        OpenMainWad(fileName.c_str());
        for (size_t i = 0; i < lumps.size(); i++)
        {
            const std::string &name = lumps[i].name;
            if (name.size() != 4 || name[0] != 'E' || name[2] != 'M' || i + 10 >= lumps.size())
                continue;
            LoadLevel(static_cast<int16_t>(name[1] - '0'), static_cast<int16_t>(name[3] - '0'));
            if (WriteLevelArchive(saved.c_str(), 1, nullptr) == 0)
                throw std::runtime_error("level " + name + " is too large for its BLOCKMAP");
            FreeLevel();
            std::vector<std::vector<uint8_t>> data = SavedLumps(saved);
            for (size_t k = 0; k < 10; k++)
                lumps[i + 1 + k].data = data[k];
        }
    }
    catch (const FatalExit &exit)
    {
        remove(saved.c_str());
        throw std::runtime_error(exit.message);
    }
    FreeLevel();
    CloseAllWads();
    LevelDirEntry = nullptr;
    remove(saved.c_str());
}
