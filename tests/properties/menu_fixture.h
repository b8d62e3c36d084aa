// The property menus' test bench: a level built by code (tests/objects/level_fixture.h)
// and the headless 640x480 screen with 256 colours, driven by input scripts; and a runner
// for tables of menu sessions, each stated as what it does to the level's records.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "objects/level_fixture.h"
#include "ui/dialogs_support.h"

// One session of a property menu: the list it edits (head first), the keys, and what it
// does to the records (nothing when `change` is empty).
struct MenuSession
{
    const char *what;
    std::vector<int16_t> list;
    const char *script;
    std::function<void(LevelRecords &)> change;
    int16_t geometryChanged;
    int beeps;
};

class MenuTest : public LevelTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs each case on a fresh level made by `build`, through EditObjectProperties (0, 30)
    // for objects of `kind`, and compares the records and the change flags.
    void RunMenuSessions(int16_t kind, void (*build)(), const std::vector<MenuSession> &cases);

    // Gives the browsers these names as the wall texture and flat lists.
    static void UseNameLists(const std::vector<std::string> &textures, const std::vector<std::string> &flats);

    std::unique_ptr<DialogScreen> screen;
};
