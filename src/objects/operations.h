// The geometric and constructive operations of the editor: rotating and scaling, tags,
// reversing LineDefs, dissolving and merging vertices, the clean-up after a drag, halving
// LineDefs, dividing and joining Sectors, doors, lifts, texture alignment and height
// distribution. They edit the level only through the primitives of objects.h and direct
// field edits, so every reference stays valid. A refused operation beeps, shows a notice
// where there is something to say, and leaves the level exactly as it was.
#pragma once

#include <cstdint>

#include "editor/selection.h"

// Turns the listed objects by `angle` (radians, counter-clockwise) about their centre and
// stretches their distances from it by `scale`. LineDefs and Sectors move their vertices.
void TransformObjects(int16_t kind, SelectionList list, double angle, double scale);

// The lowest tag from 1 up that no LineDef and no Sector uses; -1 when every tag is used.
int16_t LowestFreeTag();

// Exchanges the SideDefs of each listed LineDef, and with withVertices 1 also its ends, so
// that each SideDef stays on its side ("Flip") or the sides change places ("Swap").
void ReverseLineDefs(SelectionList list, int16_t withVertices);

// Removes each listed vertex that joins exactly two LineDefs, making the two one.
void DissolveVertices(SelectionList list);

// Merges the listed vertices into the first one; the list is empty afterwards.
void FuseVertices(SelectionList *list);

// After vertices were moved or inserted: merges coincident vertices, splits LineDefs that
// a listed vertex lies on and merges superimposed LineDefs, asking first. 1 when anything
// of the three kinds was found.
int16_t ResolveOverlaps(SelectionList *list);

// Splits each listed LineDef in two at a new vertex near its middle.
void HalveLineDefs(SelectionList list);

// Adds a two-sided LineDef from vertex a to vertex b across their Sector and gives the
// part on its left a new Sector.
void DivideSector(int16_t a, int16_t b);

// Halves two LineDefs of one Sector and divides the Sector between the two new vertices.
void DivideSectorAcross(int16_t l1, int16_t l2);

// Makes every SideDef of the listed Sectors face the first one and deletes the others.
void AbsorbSectors(SelectionList *list);

// Deletes the listed two-sided LineDefs and joins the Sectors on their two sides.
void DissolveLineDefs(SelectionList *list);

// Makes a Sector between two rooms into a closed door that opens when used.
void BuildDoor(int16_t sector);

// Makes a Sector into a lift that lowers to its lowest neighbour.
void BuildLift(int16_t sector);

// The height from which the Y offset of a SideDef's texture is measured.
int16_t SideDefReferenceHeight(int16_t sideDef);

// Sets the Y offsets of the listed SideDefs so their textures line up with the first one.
void AlignYOffsets(SelectionList *list);

// Sets the X offsets along a chain of SideDefs so that a texture runs on without a seam.
void AlignXOffsets(SelectionList *list);

// Makes the floor or ceiling heights of the listed Sectors climb evenly from the first
// Sector's height to the last one's.
void SpreadFloorHeights(SelectionList list);
void SpreadCeilingHeights(SelectionList list);

// Splits LineDef n at a vertex: n then ends there, and a copy of n (flags, type, tag, and a
// copy of each of its SideDefs on the same side) runs from there to n's former end. The
// caller makes sure that the level has room for the new records.
void SplitLineDef(int16_t n, int16_t vertex);

// Beeps and shows a notice of one line (line2 nullptr) or two: how every operation here
// refuses.
void RefuseWithNotice(const char *line1, const char *line2);
