// The archive commands behind the shell: listings, the hex dump, and the writers of new
// archives and raw files, with the two byte movers that every archive writer uses.
#pragma once

#include <cstdio>

#include "wad/wad.h"

// Listings page (with a prompt and a key) only when written to standard output, and only
// when that and the keys are a terminal.
void ListMasterDirectory(FILE *stream);
void ListWadDirectory(FILE *stream, WadFile *wadFile);

// Whether the master directory holds an entry of that name (any case), so that a
// command can be refused before it creates its output file.
bool MasterDirHolds(const char *name);

// Dumps in hex every master entry of that name (any case). On a terminal, the character
// column shows bytes from 127 on as the PC's glyphs.
void DumpEntry(FILE *stream, const char *name);

// Writes a one-entry patch archive holding the first master entry of that name.
void SaveEntryToWad(FILE *stream, const char *name);

// Writes the bytes of the first master entry of that name, nothing else.
void ExtractEntry(FILE *stream, const char *name);

// Writes a one-entry patch archive whose entry `name` holds the whole raw file.
void InsertRawFile(FILE *stream, FILE *raw, const char *name);

// group 0: a new main archive of every master entry; group 1: a compound patch archive
// of the entries that come from patch archives, a patched level with its whole run of
// lumps, so that the archive merges back to the same master directory.
void BuildNewWad(const char *fileName, int group);

// Writes `count` bytes in pieces of at most CopyPieceSize; a short write is fatal.
void WriteBytes(FILE *stream, const void *data, long count);

// Copies `count` bytes from the current position of `source`; short reads and writes
// are fatal.
void CopyBytes(FILE *stream, FILE *source, long count);

// Bytes are moved in pieces of this size through one buffer per copy.
constexpr long CopyPieceSize = 32768;
