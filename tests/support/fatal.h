// Runs code that should end through FatalError, for tests of the messages.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "startup/errors.h"

// The message of the FatalError that `action` ends in, or "" when it returns. What ZEM
// prints meanwhile (the "Program Error" line among it) is swallowed.
template <typename Action>
std::string FatalMessageOf(Action action)
{
    testing::internal::CaptureStdout();
    std::string message;
    try
    {
        action();
    }
    catch (const FatalExit &exit)
    {
        message = exit.message;
    }
    testing::internal::GetCapturedStdout();
    return message;
}
