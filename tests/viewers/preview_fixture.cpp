/*
 * Sets up the preview bench: the level-archive fixture, then a dialog screen and a script under
 * which no key waits; teardown drops the screen before the archives.
 */
#include "viewers/preview_fixture.h"

#include "platform/screen.h"
#include "ui/graphics.h"

void PreviewTest::SetUp()
{
    LevelArchiveTest::SetUp();
    screen = std::make_unique<DialogScreen>();
    NoKeyWaiting();
}

void PreviewTest::TearDown()
{
    screen.reset();
    LevelArchiveTest::TearDown();
}

void PreviewTest::NoKeyWaiting()
{
    UseScript("wait 1000000");
}

void PreviewTest::ClearScreenForTest()
{
    ClearScreen();
}

std::vector<uint8_t> PreviewTest::ScreenPixels()
{
    return Screen.pixels;
}
