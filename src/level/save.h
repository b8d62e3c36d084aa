// Saving the level into a patch archive of eleven entries, with its BSP data, REJECT and
// BLOCKMAP rebuilt or copied from the archive that supplied them.
#pragma once

#include <cstdint>
#include <cstdio>

struct Node;

// Asks for the file to save into and moves an open archive of that name to its ".BAK"
// backup. Returns a malloc'ed name, or nullptr when the user cancels.
char *ChooseSaveFileName(int16_t episode, int16_t mission);

// Writes the level and merges the new archive into the master directory.
void SaveLevel(const char *fileName);

// Writes a node tree in post-order, numbering it from NodeCount; FreeNodes frees it.
void WriteNodes(FILE *stream, Node *node);
void FreeNodes(Node *node);

extern int16_t NodeCount;
