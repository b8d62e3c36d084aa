// Saving the level into a patch archive of eleven entries, with its BSP data, REJECT and
// BLOCKMAP rebuilt or copied from the archive that supplied them.
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

#include "wad/wad.h"

struct Node;

// Asks for the file to save level E<episode>M<mission> into, proposing the archive that
// holds that level (or "E%dM%d.WAD" for the main archive's). A read-only file of the
// chosen name is replaced only after a question; an open archive of that name moves to
// its ".BAK" backup. Returns a malloc'ed name for the caller to free, or nullptr when the
// user cancels or the archive cannot be moved (after the notice of a failed save).
char *ChooseSaveFileName(int16_t episode, int16_t mission);

// Writes the level and merges the new archive into the master directory (which keeps a
// copy of the name); an existing file of that name is kept as its ".BAK". Returns 1 when saved. A file that cannot be written
// gives a notice naming it and the system's reason, and leaves the level as it was, still
// marked as changed (0).
int16_t SaveLevel(const char *fileName);

// Writes a node tree in post-order, numbering it from NodeCount.
void WriteNodes(std::vector<uint8_t> *bytes, Node *node);

extern int16_t NodeCount;

// The figures of one written level archive.
struct SaveFigures
{
    int16_t verticesBefore;  // VertexCount before the node builder split any seg
    int16_t verticesAfter;   // with the split vertices, as written
    int16_t segs, subSectors, nodes;
    int32_t rejectSize, blockmapSize;  // bytes
};

// Writes the eleven entries of the level into fileName: with rebuild 1 the BSP data,
// REJECT and BLOCKMAP are built anew, with 0 they are copied from the level's archive.
// Returns 0, having written nothing and changed nothing, when the BLOCKMAP's lists would
// pass word 65535; otherwise 1, with the split vertices dropped again. Shared by the
// editor's save, zem-rebuild and the demo-archive maker.
int16_t WriteLevelArchive(const char *fileName, int16_t rebuild, SaveFigures *figures);

// The same eleven entries built in memory, so that a file is written in one go afterwards
// and a file that cannot be written costs nothing but a notice. Returns 0, with nothing
// built, when the BLOCKMAP's lists would pass word 65535. The figures, when asked for, are
// those WriteLevelArchive gives.
int16_t BuildLevelArchiveBytes(int16_t rebuild, std::vector<uint8_t> *bytes, SaveFigures *figures = nullptr);

// The open archive that is this file: named alike without regard to case, or the same
// file on disk under another name. nullptr when none is.
WadFile *FindOpenWadFile(const char *fileName);

// The ".BAK" name of an archive: from the last '.' of its file part on replaced, or
// ".BAK" appended. A malloc'ed text.
char *BackupFileName(const char *fileName);
