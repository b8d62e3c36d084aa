// The geometric operations on small levels, with a headless screen for their notices and
// questions: a test runs an operation on the keys of a script, reads the level back in
// words, and checks that a refusal left every record and flag as it was.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "objects/level_fixture.h"
#include "ui/dialogs_support.h"

// The level in words: vertices "x,y"; LineDefs "start>end:sideDef1/sideDef2" (a missing
// side is "-"); the Sector of each SideDef; the number of Sectors.
std::string DescribeLevel();

class OperationTest : public LevelTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs an operation on a black screen with the keys of a script (one key for each
    // notice or question it shows); an operation that wants more keys fails the test.
    static void Run(const std::string &script, const std::function<void()> &operation);

    // Runs an operation that must refuse: one beep, the notice shown (line1 "" for none),
    // and every record, the bounds and both change flags exactly as before.
    static void ExpectRefused(const std::function<void()> &operation, const std::string &line1,
                              const std::string &line2 = "");

private:
    std::unique_ptr<DialogScreen> screen_;
};
