// The checks on small levels built by the tests: the editor's screen, the debug log kept
// in a temporary file, the name lists given by the test, and a way to run a check on an
// input script that says which boxes it answers and how.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "editor/map_screen.h"

class CheckTest : public MapScreenTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // What the checks wrote to the log since the test began or the log was last cleared.
    static std::string LogText();
    static void ClearLog();

    // Runs a check with one key (or event) a line of `script` for its boxes, and fails the
    // test unless the check took exactly those: one more box would find the script ended,
    // one box fewer would leave a key unread.
    template <typename Check>
    static void RunCheck(const std::string &script, Check check)
    {
        RunScripted(script + (script.empty() ? "" : "\n") + SentinelEvent, check);
        ExpectScriptTakenUpToSentinel();
    }

private:
    static const char *const SentinelEvent;
    static void ExpectScriptTakenUpToSentinel();
};

// Replaces the wall texture and flat name lists.
void UseNameLists(std::initializer_list<const char *> walls, std::initializer_list<const char *> flats);

// The name lists of every check test, holding the default textures and flats that new
// objects get: walls "-", "BIGDOOR2", "GRAY1", "GRAY4", "ICKWALL2", "STARTAN3"; flats
// "FLAT18", "FLOOR0_3", "F_SKY1".
void UseDefaultNameLists();

// Sets a name field from a text of at most 8 characters.
void SetName(char field[8], const char *text);
