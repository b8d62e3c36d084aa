/*
 * Implements the check fixture: each test runs in debug mode with a fresh temporary log and the
 * default name lists, and tear-down closes the log, resets debug and expert mode and frees the
 * lists before the screen fixture ends. RunCheck's sentinel key is read back afterwards to prove
 * the script was used exactly.
 */
#include "checks/check_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "level/level.h"
#include "level/texture_names.h"
#include "platform/keycodes.h"
#include "startup/errors.h"
#include "startup/options.h"
#include "ui/input.h"

const char *const CheckTest::SentinelEvent = "key `";

void CheckTest::SetUp()
{
    MapScreenTest::SetUp();
    Debug = 1;
    LogFile = tmpfile();
    UseDefaultNameLists();
}

void CheckTest::TearDown()
{
    if (LogFile != nullptr)
        fclose(LogFile);
    LogFile = nullptr;
    Debug = 0;
    Expert = 0;
    FreeWallTextureNames();
    FreeFlatNames();
    MapScreenTest::TearDown();
}

std::string CheckTest::LogText()
{
    std::string text;
    if (LogFile == nullptr)
        return text;
    // The write position is saved and restored, so later log writes still append after what was
    // read.
    long end = ftell(LogFile);
    rewind(LogFile);
    for (int c; (c = fgetc(LogFile)) != EOF;)
        text += static_cast<char>(c);
    fseek(LogFile, end, SEEK_SET);
    return text;
}

void CheckTest::ClearLog()
{
    if (LogFile != nullptr)
        fclose(LogFile);
    LogFile = tmpfile();
}

static void SetList(char ***list, int16_t *count, std::initializer_list<const char *> names)
{
    *list = static_cast<char **>(malloc(sizeof(char *) * names.size()));
    *count = 0;
    for (const char *name : names)
        (*list)[(*count)++] = strdup(name);
}

void UseNameLists(std::initializer_list<const char *> walls, std::initializer_list<const char *> flats)
{
    FreeWallTextureNames();
    FreeFlatNames();
    SetList(&WallTextureNames, &WallTextureCount, walls);
    SetList(&FlatNames, &FlatCount, flats);
}

void UseDefaultNameLists()
{
    UseNameLists({"-", "BIGDOOR2", "GRAY1", "GRAY4", "ICKWALL2", "STARTAN3"}, {"FLAT18", "FLOOR0_3", "F_SKY1"});
}

void CheckTest::ExpectScriptTakenUpToSentinel()
{
    try
    {
        // A read past the script's end throws FatalExit, meaning the check itself consumed the
        // sentinel.
        EXPECT_EQ(KeyChar(ReadKey()), '`') << "the check left a key of its script unread";
    }
    catch (const FatalExit &)
    {
        ADD_FAILURE() << "the check took one key more than its script holds";
    }
}

void SetName(char field[8], const char *text)
{
    memset(field, 0, 8);
    // The copy stops at 8 bytes: "FLOOR0_3" fills the field unterminated, while shorter names keep
    // the NUL padding.
    memcpy(field, text, strnlen(text, 8));
}
