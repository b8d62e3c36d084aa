// Undo and redo in the editor: the level as it stood after each command the user gave,
// kept in a history that Ctrl+Z walks back and Ctrl+Y (Ctrl+Shift+Z) forward again.
#pragma once

#include <cstddef>
#include <cstdint>

// The history keeps at least this many steps, and more while they fit in UndoMemoryLimit
// bytes of records (256 MiB); the oldest steps go first.
constexpr int UndoMinimumSteps = 200;
extern size_t UndoMemoryLimit;

// Starts a new history whose first state is the level as it stands now (loaded or new).
void StartUndoHistory();

// Ends the history and frees what it holds.
void FreeUndoHistory();

// After a command: when the level differs from the history's current state, the level as
// it stands becomes a new step (and the steps that could be redone are dropped). A command
// that changed nothing makes no step. A save is seen here too: the state it wrote is the
// file's, and the change flags of every other state are set against it.
void RecordUndoStep();

// Puts the level back as it stood one step earlier, or later, with its change flags;
// returns 0 when there is no such step.
int16_t UndoLevelChange();
int16_t RedoLevelChange();

// The steps that can be undone, and the bytes of records the history holds.
int UndoStepsAvailable();
size_t UndoHistoryBytes();
