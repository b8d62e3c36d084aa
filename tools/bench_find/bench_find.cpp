// Times Find/Change and Print on E3M9 of the demo archive (about 8,000 LineDefs): selecting
// every LineDef that shows a texture (by its full name and by a prefix), changing it and
// back, and drawing and writing the printout at 4096 pixels.
// Usage: bench_find [archive [repeats]]   (with ZEM_BENCH_QUICK=1: once)
#include <cstdio>
#include <cstdlib>
#include <string>

#include "benchkit.h"
#include "toolargs.h"
#include "editor/find.h"
#include "editor/print.h"
#include "level/level.h"
#include "level/load.h"
#include "startup/errors.h"
#include "wad/wad.h"

static const char *const UsageText =
    "Usage: bench_find [archive [repeats]]\n"
    "Times Find over the LineDefs of E3M9 by a wall texture's name and by a prefix, a change\n"
    "of that texture to another and back, and Print of E3M9 at 4096 pixels (drawn, and drawn\n"
    "and written). Without an archive the demo archive is made into a fresh folder under\n"
    "/tmp (100 repeats by default; Print a tenth of them).\n";

namespace
{
// Builds a query over LineDefs that matches a texture in any of their places. snprintf cuts a name
// that is too long for the name field and always ends it with a terminator.
FindQuery TextureQuery(const std::string &name)
{
    FindQuery query{ObjLineDefs, FindAnyTexture, 0, {}};
    snprintf(query.name, sizeof query.name, "%s", name.c_str());
    return query;
}

// Counts a selection by following `next` links. An empty list gives 0.
int CountOf(SelectionList list)
{
    int count = 0;
    for (; list != nullptr; list = list->next)
        count++;
    return count;
}
}  // namespace

int main(int argc, char **argv)
{
    if (int usage = CheckPlainArguments(argc, argv, "bench_find", UsageText); usage >= 0)
        return usage;
    ScratchFolder scratch;
    std::string archive = ArchiveArgument(argc, argv, 1, "bench_find", scratch);
    if (archive.empty())
        return 1;
    int repeats = RepeatsArgument(argc, argv, 2, 100);
    int status = 0;
    try
    {
        {
            SilentStdout silent;
            OpenMainWad(archive.c_str());
        }
        LoadLevel(3, 9);
        printf("Level E3M9 of %s: %d LineDefs, %d SideDefs, %d vertices\n", archive.c_str(), LineDefCount,
               SideDefCount, VertexCount);
        // Takes the normal texture of the first SideDef whose texture does not start with '-'.
        // "%.8s" reads at most eight bytes, since a full-length texture name has no terminator. If
        // no SideDef qualifies, `first` stays empty.
        char first[9] = {};
        for (int16_t s = 0; s < SideDefCount && first[0] == '\0'; s++)
            if (SideDefs[s].normalTexture[0] != '-')
                snprintf(first, sizeof first, "%.8s", SideDefs[s].normalTexture);
        // The prefix pattern is the first three letters followed by '*'. For example, "ABCDEFGH"
        // gives "ABC*".
        std::string name = first, prefix = name.substr(0, 3) + "*";

        printf("Find over the LineDefs, any texture (best / mean of %d):\n", repeats);
        for (const std::string &pattern : {name, prefix})
        {
            FindQuery query = TextureQuery(pattern);
            int found = 0;
            // Each run selects, counts and frees its list, so memory does not grow over the
            // repeats. `found` keeps the count of the last run.
            Timing timing = Time(repeats, [&] {
                SelectionList list = SelectMatches(query);
                found = CountOf(list);
                ForgetSelection(&list);
            });
            printf("  %-10s %5d found  %7.3f / %7.3f ms (target 5 ms)\n", pattern.c_str(), found, timing.best,
                   timing.mean);
        }
        // Each run changes the texture to ZZBENCH and then back, so every run starts from the same
        // level. `changed` counts only the change forward.
        FindQuery there = TextureQuery(name), back = TextureQuery("ZZBENCH");
        int changed = 0;
        Timing change = Time(repeats, [&] {
            changed = ChangeMatches(there, back);
            ChangeMatches(back, there);
        });
        printf("  change %s to ZZBENCH and back: %d LineDefs, %7.3f / %7.3f ms\n", name.c_str(), changed,
               change.best, change.mean);

        // Print is timed a tenth as often as Find, but at least once; QuickRun makes it exactly
        // once.
        int printRepeats = QuickRun() ? 1 : std::max(1, repeats / 10);
        printf("Print at 4096 pixels (best / mean of %d):\n", printRepeats);
        Printout printout;
        Timing draw = Time(printRepeats, [&] { DrawPrintout(ObjLineDefs, 4096, "E3M9", &printout); });
        printf("  drawn %dx%d       %8.2f / %8.2f ms\n", printout.width, printout.height, draw.best, draw.mean);
        // The PNG is written inside the scratch folder. If the folder cannot be made, the catch
        // below reports the failure and the exit status becomes 1.
        if (!scratch.Make())
            throw FatalExit{"cannot make a scratch folder"};
        std::string file = scratch.path + "/E3M9.PNG";
        std::string reason;
        // `written` reflects only the last run, and `reason` holds the text of a failed write.
        bool written = true;
        Timing write = Time(printRepeats, [&] { written = WritePrintout(file.c_str(), ObjLineDefs, 4096, "E3M9", &reason); });
        if (!written)
            throw FatalExit{"cannot write " + file + ": " + reason};
        printf("  drawn and written %8.2f / %8.2f ms (target 300 ms)\n", write.best, write.mean);
        // Frees the level and closes the archives on success; a FatalExit skips this step.
        FreeLevel();
        CloseAllWads();
    }
    catch (const FatalExit &exit)
    {
        fprintf(stderr, "bench_find: %s\n", exit.message.c_str());
        status = 1;
    }
    return status;
}
