// What every fuzz target shares: a scratch folder of its own for its files, headless, with
// ZEM's standard output thrown away; the input written as a file; and the rule that tells
// a clean refusal from a finding. A FatalError is ZEM refusing bad input, unless its
// message says it is a fault of ZEM's ("BUG:" ..., "... (this is a BUG!)") or it is about
// a file ZEM wrote itself: those, and every check a target makes that fails, end the run
// through Finding, which libFuzzer reports as a crash with its input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "startup/errors.h"
#include "wad/wad.h"

// Every target starts alike (LLVMFuzzerInitialize is defined once, here): a scratch
// folder of its own, headless, standard output thrown away, quiet options. The current
// folder stays as it is, for libFuzzer's own files.

// The path of a file in the target's scratch folder, as a text that lives as long as the
// target (archives keep the name they were opened by).
const char *ScratchFile(const char *name);

// Writes the bytes to a file; with `kind` ("IWAD" or "PWAD") its first four bytes are that
// kind, so that every input reaches the archive's directory.
void WriteInputFile(const char *fileName, const uint8_t *data, size_t size, const char *kind = nullptr);

// Writes the input as the archive "IN.WAD" of the scratch folder, of kind "IWAD", and
// opens it as the main archive.
void OpenInputAsMainArchive(const uint8_t *data, size_t size);

// Whether a FatalError's message tells of a fault of ZEM itself.
bool IsBugMessage(const std::string &message);

// A FatalError during work on ZEM's own data: a finding when it is a BUG, a clean refusal
// otherwise.
void CheckRefusal(const FatalExit &exit);

// Ends the run as a crash with the reason on standard error.
[[noreturn]] void Finding(const std::string &what);

// The bytes of a master directory entry, read through its archive.
std::vector<uint8_t> EntryData(const MasterDirEntry *entry);

// The 8-byte name field of a directory entry as a text.
std::string EntryName(const WadDirEntry &dir);

// Closes every archive and frees the level, the name lists and the options' texts, as
// between two runs of ZEM.
void EndSession();
