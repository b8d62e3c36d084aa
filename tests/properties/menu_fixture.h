// The property menus' test bench: a level built by code (tests/objects/level_fixture.h)
// and the headless 640x480 screen with 256 colours, driven by input scripts.
#pragma once

#include <memory>

#include "objects/level_fixture.h"
#include "ui/dialogs_support.h"

class MenuTest : public LevelTest
{
protected:
    void SetUp() override
    {
        LevelTest::SetUp();
        screen = std::make_unique<DialogScreen>();
    }
    void TearDown() override
    {
        screen.reset();
        LevelTest::TearDown();
    }

    std::unique_ptr<DialogScreen> screen;
};
