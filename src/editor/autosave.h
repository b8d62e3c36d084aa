// Autosave: while the level has unsaved changes, the editor writes it, with its BSP data
// rebuilt, every `autosave` minutes to an archive of its own beside the level's file
// ("E1M1.AS$"), and offers it when the level is edited again.
#pragma once

#include <cstdint>
#include <string>

struct EditorLoop;

// The autosave file of level E<episode>M<mission>: "E<e>M<m>.AS$" in the folder of the
// file that a save proposes for the level (the current folder for a level of the main
// archive, the patch archive's folder otherwise). No save or backup ever uses the name.
std::string AutosaveFileName(int16_t episode, int16_t mission);

// At the start of the loop: the autosave clock starts, and when the level's autosave file
// is newer than the archive that holds the level, asks whether to load the autosaved
// level instead. A loaded autosave is one step of the undo history, changed against the
// archive; a damaged one gives a notice and the archive's level stays.
void StartAutosave(EditorLoop *loop);

// Between two passes of the loop: once the level has had unsaved changes for the
// configured minutes (on the platform clock), and differs from its last autosave, it is
// written by a copy of ZEM running beside the editor, so that the editor does not pause
// while the nodes are built (in headless mode the editor waits for the copy, so that a
// script sees the file at once). The first failure in a run of the editor (from "E" or
// "C" to leaving) gives one notice; the others are written to the log only.
void AutosaveBetweenPasses(EditorLoop *loop);

// After the level was saved (F2, Q, F3): an autosave being written is waited for, and the
// autosave files of the level before and after the save are removed.
void RemoveAutosave(EditorLoop *loop);

// When the loop ends: an autosave being written is waited for. The file stays: it is the
// level's last state however the editor was left.
void FinishAutosave();
