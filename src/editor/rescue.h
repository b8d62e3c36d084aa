// The last save of a changed level: when a fatal error ends ZEM while the editor holds a
// level with unsaved changes, the level is first written to a rescue archive of its own.
#pragma once

// RunEditor arms the rescue while its loop runs: it registers RescueEditedLevel with the
// error path (SetFatalErrorRescue) and takes it away again.
void ArmLevelRescue(bool on);

// Run by FatalError before it frees the level: writes a changed level, with its BSP data
// rebuilt, to "RESCUEnn.WAD" in the current folder (the first such name no file has) and
// says where on standard output and in the log. A failure while rescuing ends ZEM through
// FatalError as any other, without a second rescue.
void RescueEditedLevel();
