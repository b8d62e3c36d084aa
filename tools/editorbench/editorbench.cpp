/*
 * Sets up and tears down the large-level fixture the editor benchmarks share. Only archive
 * opening, graphics start and name loading run silenced; the mouse, the level load and the counts
 * line run after the output is restored. RunEditorBench turns a FatalExit into exit status 1.
 */
#include "editorbench.h"

#include <cstdio>
#include <cstdlib>

#include "benchkit.h"
#include "level/level.h"
#include "level/load.h"
#include "level/texture_names.h"
#include "platform/device.h"
#include "startup/errors.h"
#include "startup/options.h"
#include "ui/graphics.h"
#include "ui/input.h"
#include "wad/wad.h"

void OpenLargeLevel(const std::string &archive)
{
    setenv("ZEM_VIDEO", "headless", 1);
    {
        SilentStdout silent;
        OpenMainWad(archive.c_str());
        VideoMode = 4;
        StartGraphics();
        LoadWallTextureNames();
        LoadFlatNames();
    }
    InitMouse();
    LoadLevel(3, 9);
    // This printf runs after SilentStdout's scope has ended, so it reaches the real standard
    // output.
    printf("Level E3M9 of %s: %d Things, %d LineDefs, %d SideDefs, %d vertices, %d Sectors\n", archive.c_str(),
           ThingCount, LineDefCount, SideDefCount, VertexCount, SectorCount);
}

void CloseLargeLevel()
{
    FreeLevel();
    FreeWallTextureNames();
    FreeFlatNames();
    CloseAllWads();
}

int RunEditorBench(const char *program, const std::function<void()> &body)
{
    try
    {
        body();
        return 0;
    }
    catch (const FatalExit &exit)
    {
        fprintf(stderr, "%s: %s\n", program, exit.message.c_str());
        return 1;
    }
}
