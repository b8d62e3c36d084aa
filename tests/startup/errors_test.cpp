// The debug log and the fatal-error exit.
#include <gtest/gtest.h>

#include "ui/headless.h"

#include <regex>

#include "startup/errors.h"
#include "startup/options.h"
#include "support/fatal.h"
#include "support/scratch.h"
#include "wad/wad.h"
#include "wadwrite.h"

namespace
{

// LogFile is flushed first so that text WriteLog buffered is in the file before it is read back
// whole.
std::string LogText(const ScratchFolder &folder)
{
    fflush(LogFile);
    std::vector<uint8_t> bytes = folder.Read("ZEM.LOG");
    return std::string(bytes.begin(), bytes.end());
}

class Log : public testing::Test
{
protected:
    ScratchFolder folder;
    // Every test here runs in debug mode with ZEM.LOG opened for appending. TearDown closes it and
    // sets LogFile to null.
    void SetUp() override
    {
        ResetOptions();
        Debug = 1;
        LogFile = fopen("ZEM.LOG", "a");
    }
    void TearDown() override
    {
        fclose(LogFile);
        LogFile = nullptr;
        ResetOptions();
    }
};

} // namespace

TEST_F(Log, ColonLinesGetATimeStampAndOthersAreWrittenAsGiven)
{
    WriteLog(": Saving data to \"%s\"...\n", "E1M1.WAD");
    WriteLog("\t%d segs\n", 42);
    // The pattern accepts any time stamp: weekday, month, a day padded with a blank, the time and
    // a four-digit year starting with 2, then the line as given. The tab line gets no stamp.
    std::regex layout("(Sun|Mon|Tue|Wed|Thu|Fri|Sat) (Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec)"
                      " [ 1-3][0-9] [0-2][0-9]:[0-5][0-9]:[0-6][0-9] 2[0-9]{3}: Saving data to \"E1M1.WAD\"...\n"
                      "\t42 segs\n");
    EXPECT_TRUE(std::regex_match(LogText(folder), layout)) << LogText(folder);
}

TEST_F(Log, NothingIsWrittenOutsideDebugMode)
{
    Debug = 0;
    WriteLog(": hidden\n");
    EXPECT_EQ(LogText(folder), "");
}

TEST_F(Log, FatalErrorPrintsLogsClosesTheArchivesAndThrows)
{
    // A one-lump archive opened inside the fatal call lets the test see FatalError close it,
    // leaving WadFileList and MasterDir null.
    folder.Write("MAIN.WAD", BuildWadImage("IWAD", {{"A", {1}}}));
    std::string printed;
    EXPECT_EQ(FatalMessageOf(
                  [] {
                      OpenMainWad("MAIN.WAD");
                      FatalError("error with %s number %d", "thing", 7);
                  },
                  &printed),
              "error with thing number 7");
    // The message ends standard output, and with Debug on the same line is the whole of the log.
    EXPECT_TRUE(printed.ends_with("\nProgram Error: *** error with thing number 7 ***\n")) << printed;
    EXPECT_EQ(LogText(folder), "\nProgram Error: *** error with thing number 7 ***\n");
    EXPECT_EQ(WadFileList, nullptr);
    EXPECT_EQ(MasterDir, nullptr);
}

class FatalOnGraphics : public HeadlessScreen
{
};

TEST_F(FatalOnGraphics, BeepsTwiceThenPrintsOnTheTextScreen)
{
    ScratchFolder folder;
    // The sound log file receives the beeps as text, and the variable is removed again after the
    // call.
    setenv("ZEM_SOUND_LOG", (folder.Path() + "/sound.log").c_str(), 1);
    // Start(2) must leave a graphics mode on, as asserted, so the test can see FatalError return
    // to text mode (GraphicsColorMode 0) before printing.
    Start(2);
    ASSERT_NE(GraphicsColorMode, 0);
    testing::internal::CaptureStdout();
    EXPECT_THROW(FatalError("BUG: something"), FatalExit);
    std::string printed = testing::internal::GetCapturedStdout();
    unsetenv("ZEM_SOUND_LOG");

    EXPECT_EQ(GraphicsColorMode, 0);
    EXPECT_EQ(printed, "\nProgram Error: *** BUG: something ***\n");
    std::vector<uint8_t> log = folder.Read("sound.log");
    EXPECT_EQ(std::string(log.begin(), log.end()), "beep 640 Hz 100 ms\nbeep 640 Hz 100 ms\n");
}

namespace
{
// A rescue that records what it saw: whether the archives were still open, and how often it
// ran. With failTimes > 0 it ends in a fatal error of its own that many times.
struct RescueRecord
{
    int runs = 0;
    bool archivesOpen = false;
    int failTimes = 0;
};
// A rescue is registered as a plain function with no arguments, so what it sees is kept in this
// global.
RescueRecord Rescued;

void RecordingRescue()
{
    Rescued.runs++;
    Rescued.archivesOpen = WadFileList != nullptr;
    // failTimes is compared before it is decremented. With 5 the rescue fails on each of its first
    // five runs; with 0 it never fails.
    if (Rescued.failTimes-- > 0)
        FatalError("the rescue failed");
}
}  // namespace

// The error path knows nothing of the editor: it runs what was registered, once, while the
// archives are still open, and nothing once it was taken away.
TEST_F(Log, FatalErrorRunsTheRegisteredRescueOnceBeforeClosingTheArchives)
{
    folder.Write("MAIN.WAD", BuildWadImage("IWAD", {{"A", {1}}}));
    struct Case
    {
        const char *what;
        bool registered, taken, failing;
        int runs;
        const char *message;
    };
    const Case cases[] = {
        {"registered", true, false, false, 1, "first"},
        {"registered and taken away", true, true, false, 0, "first"},
        {"never registered", false, false, false, 0, "first"},
        {"a rescue that fails", true, false, true, 1, "the rescue failed"},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        Rescued = {};
        // A failing case allows five failures, so a rescue started again by its own fatal error
        // would fail again. runs staying 1 shows it is started only once.
        Rescued.failTimes = c.failing ? 5 : 0;
        if (c.registered)
            SetFatalErrorRescue(RecordingRescue);
        if (c.taken)
            SetFatalErrorRescue(nullptr);
        EXPECT_EQ(FatalMessageOf([] {
                      OpenMainWad("MAIN.WAD");
                      FatalError("first");
                  }),
                  c.message);
        EXPECT_EQ(Rescued.runs, c.runs);
        EXPECT_EQ(Rescued.archivesOpen, c.runs > 0);
        // A second fatal error, with the rescue still registered, must not run it again.
        EXPECT_EQ(FatalMessageOf([] { FatalError("second"); }), "second");
        EXPECT_EQ(Rescued.runs, c.runs) << "a rescue runs for one fatal error only";
        // Clearing the registration makes each case start with no rescue.
        SetFatalErrorRescue(nullptr);
    }
}
