// Runs code that should end through FatalError, for tests of the messages.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "startup/errors.h"

// The message of the FatalError that `action` ends in, or "" when it returns. What ZEM
// prints meanwhile (the "Program Error" line among it) goes to `printed` when given, and is
// swallowed otherwise.
template <typename Action>
std::string FatalMessageOf(Action action, std::string *printed = nullptr)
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
    std::string output = testing::internal::GetCapturedStdout();
    if (printed != nullptr)
        *printed = output;
    return message;
}
