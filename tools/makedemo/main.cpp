// makedemo FILE: writes ZEM's demo main archive to FILE.
#include <chrono>
#include <cstdio>
#include <exception>

#include "demo.h"
#include "toolargs.h"

namespace
{

void Append(std::vector<Lump> &to, const std::vector<Lump> &from)
{
    to.insert(to.end(), from.begin(), from.end());
}

// Palette and colour maps, wall textures with their patches, the levels, then the
// sprites and flats between their markers.
std::vector<Lump> DemoArchiveLumps()
{
    std::vector<Lump> lumps = {{"PLAYPAL", BuildPlaypal()},
                               {"COLORMAP", BuildColormap()},
                               {"TEXTURE1", BuildTextureLump(Texture1Definitions())},
                               {"TEXTURE2", BuildTextureLump(Texture2Definitions())},
                               {"PNAMES", BuildPnames()}};
    // Twenty-seven levels, E1M1 to E3M9, each as an empty marker entry followed by the entries
    // BuildLevel returns for that episode and mission.
    for (int episode = 1; episode <= 3; episode++)
        for (int mission = 1; mission <= 9; mission++)
        {
            // With single-digit episode and mission numbers the name takes four characters plus
            // the terminator, so eight bytes leave room to spare.
            char marker[8];
            snprintf(marker, sizeof marker, "E%dM%d", episode, mission);
            lumps.push_back({marker, {}});
            Append(lumps, BuildLevel(episode, mission));
        }
    lumps.push_back({"S_START", {}});
    Append(lumps, BuildSprites());
    lumps.push_back({"S_END", {}});
    lumps.push_back({"P_START", {}});
    Append(lumps, BuildPatches());
    lumps.push_back({"P_END", {}});
    // The flats sit in two inner groups, F1 and F2, nested inside one outer F_START and F_END
    // pair.
    lumps.push_back({"F_START", {}});
    lumps.push_back({"F1_START", {}});
    Append(lumps, BuildFlats1());
    lumps.push_back({"F1_END", {}});
    lumps.push_back({"F2_START", {}});
    Append(lumps, BuildFlats2());
    lumps.push_back({"F2_END", {}});
    lumps.push_back({"F_END", {}});
    return lumps;
}

}  // namespace

int main(int argc, char **argv)
{
    const char *usage = "Usage: makedemo FILE\nWrites the demo main archive (an IWAD) to FILE.\n";
    // A non-negative result becomes the exit status at once; only a negative one lets the run go
    // on to check for the single FILE argument.
    int status = CheckPlainArguments(argc, argv, "makedemo", usage);
    if (status >= 0)
        return status;
    if (argc != 2)
    {
        fputs(usage, stderr);
        return ToolUsageStatus;
    }
    auto begin = std::chrono::steady_clock::now();
    std::vector<uint8_t> image;
    size_t entries = 0;
    try
    {
        std::vector<Lump> lumps = DemoArchiveLumps();
        BuildLevelData(argv[1], lumps);
        // Counted after BuildLevelData has had the list, so the reported total matches what
        // BuildWadImage packs.
        entries = lumps.size();
        image = BuildWadImage("IWAD", lumps);
    }
    catch (const std::exception &e)
    {
        fprintf(stderr, "makedemo: %s\n", e.what());
        return 1;
    }
    if (!WriteFileBytes(argv[1], image))
    {
        fprintf(stderr, "makedemo: cannot write \"%s\"\n", argv[1]);
        return 1;
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    // The kilobyte figure rounds to the nearest whole K, for example (1536 + 512) / 1024 = 2.
    printf("Wrote %s: %zu entries, %zu bytes (%zuK) in %.2f s.\n", argv[1], entries, image.size(),
           (image.size() + 512) / 1024, seconds);
    return 0;
}
