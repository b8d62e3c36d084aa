// The debug log and the fatal-error exit.
#include <gtest/gtest.h>

#include <regex>

#include "startup/errors.h"
#include "startup/options.h"
#include "support/scratch.h"
#include "wad/wad.h"
#include "wadwrite.h"

namespace
{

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
    folder.Write("MAIN.WAD", BuildWadImage("IWAD", {{"A", {1}}}));
    testing::internal::CaptureStdout();
    OpenMainWad("MAIN.WAD");
    try
    {
        FatalError("error with %s number %d", "thing", 7);
        ADD_FAILURE() << "FatalError returned";
    }
    catch (const FatalExit &e)
    {
        EXPECT_EQ(e.message, "error with thing number 7");
    }
    std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_TRUE(printed.ends_with("\nProgram Error: *** error with thing number 7 ***\n")) << printed;
    EXPECT_EQ(LogText(folder), "\nProgram Error: *** error with thing number 7 ***\n");
    EXPECT_EQ(WadFileList, nullptr);
    EXPECT_EQ(MasterDir, nullptr);
}
