// Times the previews of the browsers on the headless 640x480 screen with 256 colours: the
// largest wall texture of the archive composed from its patches, the largest sprite and a
// flat; then the wall texture browser's whole list scrolled with Down held (every preview
// skipped while keys wait) and stepped with a preview at each name; then the same on a
// texture list of 4,000 names made over the archive's patches.
// Usage: bench_pictures [archive [repeats]]   (default: the demo archive made into a fresh
// folder under /tmp; 200 repeats; with ZEM_BENCH_QUICK=1 once, on 200 names)
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "benchkit.h"
#include "toolargs.h"
#include "level/texture_names.h"
#include "platform/device.h"
#include "platform/screen.h"
#include "startup/errors.h"
#include "startup/options.h"
#include "ui/graphics.h"
#include "viewers/browsers.h"
#include "viewers/pictures.h"
#include "viewers/textures.h"
#include "wad/wad.h"
#include "wadwrite.h"

namespace
{

// The texture browser's preview rectangle with the box at (0, 30).
constexpr int16_t X1 = 185, Y1 = 41, X2 = X1 + 255, Y2 = Y1 + 127;

// A script that never presses a key, long enough for every timed preview.
void NoKeys()
{
    SetInputScriptText("wait 1000000", "bench_pictures");
}

// The wall texture with the largest area (then the most patches).
std::string LargestTexture()
{
    std::string best;
    long bestArea = -1;
    int bestPatches = -1;
    for (int16_t i = 0; i < WallTextureCount; i++)
    {
        TexturePlace place = FindTextureRecord(WallTextureNames[i]);
        if (place.offset < 0)
            continue;
        int16_t width, height, patches;
        ReadTextureHeader(place.lump, place.offset, &width, &height, &patches);
        long area = long{width} * height;
        if (area > bestArea || (area == bestArea && patches > bestPatches))
        {
            best = WallTextureNames[i];
            bestArea = area;
            bestPatches = patches;
        }
    }
    return best;
}

// The entry with the most bytes among those after `first` up to `last`.
std::string LargestEntryBetween(const char *first, const char *last)
{
    MasterDirEntry *start = FindMasterDirEntry(MasterDir, first);
    std::string best;
    int32_t bestSize = -1;
    for (MasterDirEntry *e = start != nullptr ? start->next : nullptr; e != nullptr; e = e->next)
    {
        std::string name(e->dir.name, strnlen(e->dir.name, 8));
        if (name == last)
            break;
        if (e->dir.size > bestSize)
        {
            best = name;
            bestSize = e->dir.size;
        }
    }
    return best;
}

// Runs the wall texture browser from the first name to the last with Down pressed once
// per name; with `stepWait`, polls pass between the keys so each preview is drawn. Returns
// milliseconds per name.
double ScrollWholeList(bool stepWait)
{
    std::string script;
    for (int16_t i = 1; i < WallTextureCount; i++)
        script += stepWait ? "wait 200\nkey Down\n" : "key Down\n";
    script += "key Esc\n";
    SetInputScriptText(script.c_str(), "bench_pictures scroll");
    char name[9] = {};
    snprintf(name, sizeof name, "%s", WallTextureNames[0]);
    auto start = std::chrono::steady_clock::now();
    BrowseWallTextures(0, 30, "Choose a wall texture", WallTextureCount, const_cast<const char **>(WallTextureNames),
                       name);
    return MillisecondsSince(start) / WallTextureCount;
}

// A texture list of `count` names over the archive's patches, in a patch archive that
// replaces "TEXTURE1" and "TEXTURE2" (half in each), each texture 128x128 of four patches.
bool WriteManyTextures(const std::string &fileName, int count)
{
    MasterDirEntry *pnames = FindMasterDirEntry(MasterDir, "PNAMES");
    int32_t patchCount = pnames != nullptr ? (pnames->dir.size - 4) / 8 : 0;
    if (patchCount <= 0)
        return false;
    std::vector<Lump> lumps;
    for (int half = 0; half < 2; half++)
    {
        int first = half * count / 2, last = (half + 1) * count / 2;
        std::vector<uint8_t> bytes;
        PutInt32(bytes, last - first);
        int32_t offset = 4 + 4 * (last - first);
        for (int t = first; t < last; t++, offset += 22 + 4 * 10)
            PutInt32(bytes, offset);
        for (int t = first; t < last; t++)
        {
            char name[9];
            snprintf(name, sizeof name, "T%07u", static_cast<unsigned>(t) % 10000000u);
            PutName8(bytes, name);
            PutInt32(bytes, 0);
            PutInt16(bytes, 128);
            PutInt16(bytes, 128);
            PutInt32(bytes, 0);
            PutInt16(bytes, 4);
            for (int p = 0; p < 4; p++)
            {
                PutInt16(bytes, 64 * (p % 2));
                PutInt16(bytes, 64 * (p / 2));
                PutInt16(bytes, (t + p) % patchCount);
                PutInt16(bytes, 1);
                PutInt16(bytes, 0);
            }
        }
        lumps.push_back({half == 0 ? "TEXTURE1" : "TEXTURE2", bytes});
    }
    return WriteFileBytes(fileName, BuildWadImage("PWAD", lumps));
}

void LoadNameLists()
{
    SilentStdout silent;
    FreeWallTextureNames();
    FreeFlatNames();
    LoadWallTextureNames();
    LoadFlatNames();
}

// One line of figures: best and mean.
void Report(const char *label, const Timing &timing, const char *note)
{
    printf("  %-44s %7.3f / %7.3f ms %s\n", label, timing.best, timing.mean, note);
}

void ReportTextures(const char *what, int repeats)
{
    std::string largest = LargestTexture();
    std::string last = WallTextureNames[WallTextureCount - 1];
    int16_t width, height;
    GetWallTextureSize(&width, &height, largest.c_str());
    NoKeys();
    Timing compose = Time(repeats, [&] {
        ClearScreen();
        TexturePreview(X1, Y1, X2, Y2, largest.c_str());
    });
    Timing size = Time(repeats, [&] {
        int16_t lastWidth, lastHeight;
        GetWallTextureSize(&lastWidth, &lastHeight, last.c_str());
    });
    double held = ScrollWholeList(false);
    double stepped = ScrollWholeList(true);
    printf("%s: %d wall texture names\n", what, WallTextureCount);
    char label[80];
    snprintf(label, sizeof label, "texture preview, %s (%dx%d)", largest.c_str(), width, height);
    Report(label, compose, "(target 2 ms)");
    snprintf(label, sizeof label, "GetWallTextureSize, %s (the last name)", last.c_str());
    Report(label, size, "");
    printf("  %-44s %7.4f ms a name (never waits for a picture)\n", "whole list, Down held (previews skipped)", held);
    printf("  %-44s %7.4f ms a name\n", "whole list, a preview at every name", stepped);
}

}  // namespace

static const char *const UsageText =
    "Usage: bench_pictures [archive [repeats]]\n"
    "Times the previews of the largest wall texture, the largest sprite and a flat on the\n"
    "headless 640x480 screen, and scrolling the whole wall texture list with Down held and\n"
    "with a preview at every name; then the same over a list of 4,000 textures. Without an\n"
    "archive the demo archive is made into a fresh folder under /tmp (200 repeats by\n"
    "default).\n";

int main(int argc, char **argv)
{
    if (int usage = CheckPlainArguments(argc, argv, "bench_pictures", UsageText); usage >= 0)
        return usage;
    ScratchFolder scratch;
    std::string archive = ArchiveArgument(argc, argv, 1, "bench_pictures", scratch);
    if (archive.empty())
        return 1;
    int repeats = RepeatsArgument(argc, argv, 2, 200);
    setenv("ZEM_VIDEO", "headless", 1);

    int status = 0;
    try
    {
        {
            SilentStdout silent;
            VideoMode = 2;
            StartGraphics();
            OpenMainWad(archive.c_str());
        }
        LoadNameLists();
        if (WallTextureCount == 0)
        {
            fprintf(stderr, "bench_pictures: %s has no wall textures\n", archive.c_str());
            return 1;
        }
        printf("%s, screen %dx%d, %d repeats (best / mean):\n", archive.c_str(), Screen.width, Screen.height,
               repeats);
        std::string sprite = LargestEntryBetween("S_START", "S_END");
        std::string flat = FlatCount > 0 ? FlatNames[0] : "";
        NoKeys();
        Timing spriteTime = Time(repeats, [&] { DrawPicture(X1, Y1, X2, Y2, sprite.c_str()); });
        Timing flatTime = Time(repeats, [&] { FlatPreview(X1, Y1, X1 + 63, Y1 + 63, flat.c_str()); });
        char label[80];
        snprintf(label, sizeof label, "sprite preview, %s (the largest)", sprite.c_str());
        Report(label, spriteTime, "");
        snprintf(label, sizeof label, "flat preview, %s", flat.c_str());
        Report(label, flatTime, "");
        ReportTextures("The archive", repeats);

        if (!scratch.Make())
            throw FatalExit{"cannot make a scratch folder"};
        std::string many = scratch.path + "/MANY.WAD";
        if (!WriteManyTextures(many, QuickRun() ? 200 : 4000))
        {
            fprintf(stderr, "bench_pictures: cannot write %s\n", many.c_str());
            return 1;
        }
        {
            SilentStdout silent;
            OpenPatchWad(many.c_str());
        }
        LoadNameLists();
        ReportTextures("A large list over the same patches", repeats);

        FreeWallTextureNames();
        FreeFlatNames();
        CloseAllWads();
        StopGraphics();
    }
    catch (const FatalExit &exit)
    {
        fprintf(stderr, "bench_pictures: %s\n", exit.message.c_str());
        status = 1;
    }
    return status;
}
