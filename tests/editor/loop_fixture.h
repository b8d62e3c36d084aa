// The editor loop driven pass by pass in a test: the map screen of map_screen.h (scale 1,
// map (x, y) at pixel (319 + x, 239 - y) once the loop has started on a level whose
// bounds are centred on (0, 0)), a loop record the test can read, and scripts run
// through as many passes as their events take.
#pragma once

#include <string>

#include "editor/editor.h"
#include "editor/map_screen.h"

class EditorLoopTest : public MapScreenTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the loop on the level (E1M1) with fresh sounds.
    void Start(int16_t newLevel = 0);

    // Runs passes until every event of the script has been taken, and two more for what
    // the last event started; stops early when the loop is left. A script that runs out
    // fails the test.
    void Run(const std::string &script);

    EditorLoop loop{};
};
