// A main archive from outside whose wall texture names ("TEXTURE1", "TEXTURE2") and flat
// names (between the F1 and F2 markers) are read into the sorted lists the editor offers.
// Whatever the entries hold, the lists come out sorted, with every name a text of at most
// 8 characters and the texture list led by "-" when it holds names at all.
#include <cstring>
#include <string>

#include "fuzz_support.h"
#include "level/texture_names.h"

namespace
{

void CheckList(const char *what, char **names, int16_t count)
{
    if (count < 0 || (count > 0 && names == nullptr))
        Finding(std::string(what) + ": a count without names");
    for (int16_t n = 0; n < count; n++)
    {
        if (names[n] == nullptr || strlen(names[n]) > 8)
            Finding(std::string(what) + ": name " + std::to_string(n) + " is not a name");
        if (n > 0 && strcmp(names[n - 1], names[n]) > 0)
            Finding(std::string(what) + ": not sorted at " + std::to_string(n));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    try
    {
        OpenInputAsMainArchive(data, size);
        LoadWallTextureNames();
        CheckList("wall textures", WallTextureNames, WallTextureCount);
        bool dash = false;
        for (int16_t n = 0; n < WallTextureCount; n++)
            dash = dash || strcmp(WallTextureNames[n], "-") == 0;
        if (WallTextureCount > 0 && !dash)
            Finding("wall textures: no \"-\" among them");
        LoadFlatNames();
        CheckList("flats", FlatNames, FlatCount);
    }
    catch (const FatalExit &exit)
    {
        CheckRefusal(exit);
    }
    EndSession();
    return 0;
}
