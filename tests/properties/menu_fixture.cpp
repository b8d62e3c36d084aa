/*
 * Gives the property menus a test bench on top of the level fixture and runs tables of menu
 * sessions. For each case, RunMenuSessions empties the level, rebuilds it and copies the records
 * as the expectation. It then runs the scripted menu on the listed objects and compares records,
 * change flags and beeps. UseNameLists replaces the wall texture and flat name lists that the
 * browsers read. TearDown frees those lists after the screen is released and before the level
 * fixture tears down.
 */
#include "properties/menu_fixture.h"

#include <cstdlib>
#include <cstring>

#include "level/texture_names.h"
#include "properties/menus.h"

void MenuTest::SetUp()
{
    LevelTest::SetUp();
    screen = std::make_unique<DialogScreen>();
}

void MenuTest::TearDown()
{
    screen.reset();
    FreeWallTextureNames();
    FreeFlatNames();
    LevelTest::TearDown();
}

void MenuTest::RunMenuSessions(int16_t kind, void (*build)(), const std::vector<MenuSession> &cases)
{
    for (const MenuSession &c : cases)
    {
        SCOPED_TRACE(c.what);
        EmptyLevel();
        build();
        // Both flags are cleared after `build`, so only the menu session can set them, and the
        // checks below count its changes alone.
        LevelChanged = 0;
        GeometryChanged = 0;
        // The expectation is copied from the level before the menu runs, then altered by `change`.
        // The comparison therefore covers every record, not just the fields a case names.
        LevelRecords expected = CopyOfLevel();
        if (c.change)
            c.change(expected);
        SelectionList list = ListOf(c.list);
        RunScripted(c.script, [&] { EditObjectProperties(0, 30, kind, list); });
        ForgetSelection(&list);
        EXPECT_EQ(FirstDifference(CopyOfLevel(), expected), "");
        // A case without `change` expects LevelChanged to stay 0; a case with one expects it to be
        // exactly 1.
        EXPECT_EQ(LevelChanged, c.change ? 1 : 0);
        EXPECT_EQ(GeometryChanged, c.geometryChanged);
        EXPECT_EQ(BeepsHeard(), c.beeps);
    }
}

// An owned list of names, as the loaders make them.
static char **NameList(const std::vector<std::string> &names)
{
    char **list = static_cast<char **>(malloc(sizeof(char *) * (names.size() + 1)));
    for (size_t i = 0; i < names.size(); i++)
        list[i] = strdup(names[i].c_str());
    return list;
}

void MenuTest::UseNameLists(const std::vector<std::string> &textures, const std::vector<std::string> &flats)
{
    FreeWallTextureNames();
    FreeFlatNames();
    WallTextureNames = NameList(textures);
    WallTextureCount = static_cast<int16_t>(textures.size());
    FlatNames = NameList(flats);
    FlatCount = static_cast<int16_t>(flats.size());
}
