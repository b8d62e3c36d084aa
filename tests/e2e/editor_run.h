// The map editor end to end: the real zem binary, headless, on the demo archive, with the
// shell's lines on standard input and the editor's events in an input script; what it
// saved read back as records, its screenshots and its sound log.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "level/level.h"
#include "support/level_records.h"
#include "support/png_read.h"
#include "support/run_zem.h"
#include "support/scratch.h"

// The records of a saved level archive, its marker, and what the BSP validator finds.
struct SavedLevelArchive
{
    bool exists = false;
    std::string marker;
    LevelRecords records;
    std::vector<std::string> faults;
};

// The level's records as the demo archive holds them ("E1M1" ...).
LevelRecords DemoLevelRecords(const std::string &marker);

// A scratch folder with the demo archive as VARN.WAD and a ZEM.INI that turns the welcome
// box off and starts the editor at scale 1, so that on a new level map (x, y) lies at
// pixel (319 + x, 239 - y).
class EditorRun : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs zem with the shell lines and the script (events one a line).
    ZemRun Run(const std::string &shell, const std::string &script);

    // The level saved in a file of the folder.
    SavedLevelArchive Saved(const std::string &fileName) const;

    // Sounds of the last run whose log line starts with `start` ("beep", "tone 440 Hz").
    int Sounds(const std::string &start) const;

    // A screenshot that the last run's script took.
    DecodedPng Snap(const std::string &fileName) const;

    ScratchFolder folder;
};

// The palette index that a colour number is drawn with in the editor's 256-colour mode.
uint8_t ColourIndex(int16_t colour);

// Whether the screenshot shows the text at (x, y) in the colour, over the background.
bool PngShowsText(const DecodedPng &png, int x, int y, const std::string &text, int16_t colour, int16_t background);

// The script keys that turn every page of the help (F1) on the 640x480 screen, its first
// box and each page of every key, the last one closing it.
std::string CloseHelpKeys();

// Whether a zem run ended normally, with its output when it did not.
::testing::AssertionResult EndedNormally(const ZemRun &run);
