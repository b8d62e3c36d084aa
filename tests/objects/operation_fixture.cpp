/*
 * Gives operation tests a dialog screen and helpers around LevelTest. DescribeLevel writes the
 * level as one short string: vertices as x,y, LineDefs as start>end:side1/side2 with "-" for a
 * negative side, each SideDef's Sector, then the Sector count. Run clears the screen and runs an
 * operation under a key script. ExpectRefused runs one and checks for a single beep and an
 * optional notice, and that the records, change flags and bounds are as before.
 */
#include "objects/operation_fixture.h"

#include <sstream>

#include "level/level.h"
#include "ui/graphics.h"

std::string DescribeLevel()
{
    std::ostringstream out;
    auto side = [&](int16_t n) -> std::ostream & { return n < 0 ? out << "-" : out << n; };
    out << "V";
    for (int16_t i = 0; i < VertexCount; i++)
        out << " " << Vertexes[i].x << "," << Vertexes[i].y;
    out << " | L";
    for (int16_t i = 0; i < LineDefCount; i++)
    {
        out << " " << LineDefs[i].start << ">" << LineDefs[i].end << ":";
        side(LineDefs[i].sideDef1) << "/";
        side(LineDefs[i].sideDef2);
    }
    out << " | S";
    for (int16_t i = 0; i < SideDefCount; i++)
        out << " " << SideDefs[i].sector;
    out << " | Z " << SectorCount;
    return out.str();
}

void OperationTest::SetUp()
{
    LevelTest::SetUp();
    // The screen is made after the level is emptied and freed before LevelTest's TearDown runs.
    screen_ = std::make_unique<DialogScreen>();
}

void OperationTest::TearDown()
{
    screen_.reset();
    LevelTest::TearDown();
}

void OperationTest::Run(const std::string &script, const std::function<void()> &operation)
{
    FillScreen(BLACK);
    RunScripted(script, operation);
}

void OperationTest::ExpectRefused(const std::function<void()> &operation, const std::string &line1,
                                  const std::string &line2)
{
    // Records, flags and bounds are all captured before the run so that a refusal can be shown to
    // change none of them.
    LevelRecords before = CopyOfLevel();
    int16_t levelChanged = LevelChanged, geometryChanged = GeometryChanged;
    int16_t bounds[4] = {LevelMinX, LevelMaxX, LevelMinY, LevelMaxY};
    // When a notice is expected, Enter is scripted to answer it; otherwise no keys are sent.
    Run(line1.empty() ? "" : "key Enter", operation);
    EXPECT_EQ(BeepsHeard(), 1);
    if (!line1.empty())
    {
        EXPECT_TRUE(NoticeShown(line1, line2)) << "the notice \"" << line1 << "\" / \"" << line2 << "\"";
    }
    EXPECT_EQ(FirstDifference(before, CopyOfLevel()), "");
    EXPECT_EQ(LevelChanged, levelChanged);
    EXPECT_EQ(GeometryChanged, geometryChanged);
    EXPECT_EQ(LevelMinX, bounds[0]);
    EXPECT_EQ(LevelMaxX, bounds[1]);
    EXPECT_EQ(LevelMinY, bounds[2]);
    EXPECT_EQ(LevelMaxY, bounds[3]);
}
