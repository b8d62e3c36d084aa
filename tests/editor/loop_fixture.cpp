#include "editor/loop_fixture.h"

#include "level/level.h"
#include "platform/device.h"
#include "startup/errors.h"
#include "startup/options.h"
#include "ui/dialogs_support.h"

namespace
{
// Polls that a script keeps in hand after its last event, for the passes that follow it.
constexpr int SlackPolls = 40;
// No script of a test needs more passes than this.
constexpr int MaxPasses = 2000;
}  // namespace

void EditorLoopTest::SetUp()
{
    MapScreenTest::SetUp();
    InitialZoom = 1;
    LevelMinX = LevelMinY = -4000;
    LevelMaxX = LevelMaxY = 4000;
}

void EditorLoopTest::TearDown()
{
    FinishEditorLoop(&loop);
    MoveSpeed = 20;
    ResetOptions();
    MapScreenTest::TearDown();
}

void EditorLoopTest::Start(int16_t newLevel)
{
    UseScript("");
    StartEditorLoop(&loop, 1, 1, newLevel);
}

void EditorLoopTest::Run(const std::string &script)
{
    SetInputScriptText((script + "\nwait " + std::to_string(SlackPolls) + "\n").c_str(), "editor loop test");
    try
    {
        int after = 0;
        for (int pass = 0; pass < MaxPasses && !loop.leave && after <= 2; pass++)
        {
            RunLoopPass(&loop);
            if (InputScriptAtEnd())
                after++;
        }
    }
    catch (const FatalExit &e)
    {
        ADD_FAILURE() << "the editor stopped: " << e.message;
    }
}
