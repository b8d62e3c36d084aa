// Times undo and redo on E3M9 of the demo archive (about 8,000 LineDefs, 7,000 vertices) on
// the 1024x768 screen: 1,000 selected vertices are deleted with Del (with every LineDef,
// SideDef and Sector that goes with them), then Ctrl+Z and Ctrl+Y are pressed in turn, each
// timed as the history's copy back alone and as the whole pass of the loop that serves the
// key (with the map redrawn in the next pass); and the comparison after a key that changed
// nothing. Then 200 single-vertex drags are made with the pointer and the memory that their
// steps hold is reported: the history's own count and the growth of the process's resident
// memory.
// Usage: bench_undo [archive [repeats]]   (with ZEM_BENCH_QUICK=1: once, with 5 drags)
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "benchkit.h"
#include "editorbench.h"
#include "toolargs.h"
#include "editor/editor.h"
#include "editor/undo.h"
#include "editor/view.h"
#include "level/level.h"
#include "level/load.h"
#include "platform/device.h"
#include "startup/options.h"
#include "ui/graphics.h"
#include "ui/input.h"

static const char *const UsageText =
    "Usage: bench_undo [archive [repeats]]\n"
    "Deletes 1,000 selected vertices of E3M9 in the map editor and times Ctrl+Z and Ctrl+Y\n"
    "(the copy back alone and the loop's pass with its redraw), then makes 200 single-vertex\n"
    "drags and reports the memory their undo steps hold. Without an archive the demo archive\n"
    "is made into a fresh folder under /tmp (50 repeats by default).\n";

namespace
{
constexpr int DeletedVertices = 1000;
constexpr int Drags = 200;

// Resident memory of the process in bytes.
double ResidentBytes()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

void StartLoop(EditorLoop *loop)
{
    InitialZoom = 2;
    Expert = 1;  // Del asks nothing
    StartEditorLoop(loop, 3, 9, 0);
    loop->EditMode = ObjVertexes;
    SetInputScriptText("wait 1000000\n", "bench_undo");
    RunLoopPass(loop);  // the first pass draws the whole map
}

// Serves one key in a pass of the loop, and draws what it changed in the next.
double KeyPass(EditorLoop *loop, const char *key)
{
    SetInputScriptText((std::string("key ") + key + "\nwait 1000000\n").c_str(), "bench_undo");
    auto start = std::chrono::steady_clock::now();
    RunLoopPass(loop);
    RunLoopPass(loop);
    return MillisecondsSince(start);
}

void TimeUndoAfterDeleting(int repeats)
{
    EditorLoop loop;
    StartLoop(&loop);
    Timing unchanged = Time(repeats, [] { RecordUndoStep(); });
    printf("After a key that changed nothing, the comparison with the current state: %.3f / %.3f ms\n",
           unchanged.best, unchanged.mean);
    int16_t step = static_cast<int16_t>(VertexCount / DeletedVertices);
    for (int i = 0; i < DeletedVertices; i++)
        SelectObject(&loop.Selection, static_cast<int16_t>(i * step));
    loop.CurrentObject = 0;
    int16_t lineDefs = LineDefCount, sideDefs = SideDefCount, sectors = SectorCount;
    double deleting = KeyPass(&loop, "Del");
    printf("Del of %d selected vertices: %d LineDefs, %d SideDefs and %d Sectors went with them; the pass took "
           "%.2f ms with the undo step\n",
           DeletedVertices, lineDefs - LineDefCount, sideDefs - SideDefCount, sectors - SectorCount, deleting);

    Timing undo, redo, undoPass, redoPass;
    double undoTotal = 0, redoTotal = 0, undoPassTotal = 0, redoPassTotal = 0;
    for (int i = 0; i < repeats; i++)
    {
        auto start = std::chrono::steady_clock::now();
        UndoLevelChange();
        double ms = MillisecondsSince(start);
        undo.best = std::min(undo.best, ms);
        undoTotal += ms;
        start = std::chrono::steady_clock::now();
        RedoLevelChange();
        ms = MillisecondsSince(start);
        redo.best = std::min(redo.best, ms);
        redoTotal += ms;

        ms = KeyPass(&loop, "Ctrl+Z");
        undoPass.best = std::min(undoPass.best, ms);
        undoPassTotal += ms;
        ms = KeyPass(&loop, "Ctrl+Y");
        redoPass.best = std::min(redoPass.best, ms);
        redoPassTotal += ms;
    }
    printf("The level copied back (best / mean of %d):\n", repeats);
    printf("  undo  %7.3f / %7.3f ms (target 5 ms)\n", undo.best, undoTotal / repeats);
    printf("  redo  %7.3f / %7.3f ms (target 5 ms)\n", redo.best, redoTotal / repeats);
    printf("Ctrl+Z and Ctrl+Y in the loop, with the map redrawn (best / mean of %d):\n", repeats);
    printf("  undo  %7.3f / %7.3f ms\n", undoPass.best, undoPassTotal / repeats);
    printf("  redo  %7.3f / %7.3f ms\n", redoPass.best, redoPassTotal / repeats);
    FinishEditorLoop(&loop);
}

// Drags single vertices with the pointer, each a few pixels to the right, one after
// another over those the screen shows.
void MeasureDragSteps(int drags)
{
    EditorLoop loop;
    StartLoop(&loop);
    size_t heldBefore = UndoHistoryBytes();
    double residentBefore = ResidentBytes();
    int made = 0;
    for (int32_t i = 0; i < 4 * VertexCount && made < drags; i++)
    {
        int16_t n = static_cast<int16_t>(i % VertexCount);
        int px = ScreenCenterX + static_cast<int>((Vertexes[n].x - ViewOriginX) * ViewScale);
        int py = ScreenCenterY + static_cast<int>((ViewOriginY - Vertexes[n].y) * ViewScale);
        if (px < 40 || px > ScreenMaxX - 40 || py < 40 || py > ScreenMaxY - 40)
            continue;
        std::string script = "mouse " + std::to_string(px) + " " + std::to_string(py) + "\nwait 2\nkey d\nmouse " +
                             std::to_string(px + 3) + " " + std::to_string(py) + "\nwait 2\nkey d\nwait 1000000\n";
        SetInputScriptText(script.c_str(), "bench_undo");
        for (int pass = 0; pass < 8; pass++)
            RunLoopPass(&loop);
        made++;
    }
    printf("%d single-vertex drags: %d undo steps hold %.2f MB (the history's count of its records), the process "
           "grew by %.2f MB (target 50 MB)\n",
           made, UndoStepsAvailable(), (UndoHistoryBytes() - heldBefore) / 1048576.0,
           (ResidentBytes() - residentBefore) / 1048576.0);
    FinishEditorLoop(&loop);
}
}  // namespace

int main(int argc, char **argv)
{
    if (int usage = CheckPlainArguments(argc, argv, "bench_undo", UsageText); usage >= 0)
        return usage;
    ScratchFolder scratch;
    std::string archive = ArchiveArgument(argc, argv, 1, "bench_undo", scratch);
    if (archive.empty())
        return 1;
    int repeats = RepeatsArgument(argc, argv, 2, 50);

    return RunEditorBench("bench_undo", [&] {
        OpenLargeLevel(archive);
        printf("Screen %dx%d, scale 1/2\n", ScreenMaxX + 1, ScreenMaxY + 1);
        TimeUndoAfterDeleting(repeats);
        FreeLevel();
        LoadLevel(3, 9);
        MeasureDragSteps(QuickRun() ? 5 : Drags);
        CloseLargeLevel();
    });
}
