// F7, trying the level in the game: the level is saved as F2 saves it, then the command of
// the "play" key runs with the archives and the level's numbers filled in, and the editor
// waits for it to end.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The words of the play command with "%m" (main archive), "%p" (patch archive), "%e"
// (episode), "%l" (mission) and "%%" filled in. Words are split at blanks; double quotes
// keep blanks inside a word and are dropped. A filled-in name is never split again, so
// names with blanks or quotes arrive whole.
std::vector<std::string> PlayArguments(const char *command, const char *mainArchive, const char *patchArchive,
                                       int16_t episode, int16_t mission);

// Runs the words as a program (the first word, searched in PATH) with the rest as its
// arguments, without a shell, and waits for it. True when it ended with status 0;
// otherwise *problem says why: it could not start (the system's reason), it ended with a
// non-zero status, or a signal ended it.
bool RunPlayCommand(const std::vector<std::string> &words, std::string *problem);

// Whether the "play" key holds a command; when it does not, a notice names the key.
bool PlayCommandSet();

// Runs the play command on level E<episode>M<mission> as the master directory holds it
// now (just saved), and tells in a notice when the game could not start or failed.
void PlayLevel(int16_t episode, int16_t mission);
