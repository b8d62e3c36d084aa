// Which objects an operation works on: selection lists, picking the object under the
// pointer, selecting by rectangle, and the XOR outlines of objects.
#pragma once

#include <cstdint>

// One node of a selection list; a list is known by its head, nullptr when empty. New
// numbers go to the head, so a list reads newest first.
struct SelectionNode
{
    SelectionNode *next;
    int16_t objNum;
};
typedef SelectionNode *SelectionList;

int16_t IsSelected(SelectionList list, int16_t n);
void SelectObject(SelectionList *list, int16_t n);
void UnSelectObject(SelectionList *list, int16_t n);
void ForgetSelection(SelectionList *list);

// The highest object number of a kind (count - 1), or -1.
int16_t GetMaxObjectNumber(int16_t kind);

// The object of a kind at or in a map rectangle (corners in any order), or -1.
int16_t FindObjectInBox(int16_t kind, int16_t x0, int16_t y0, int16_t x1, int16_t y1);

// A new list, owned by the caller, of every object of a kind inside a map rectangle.
SelectionList SelectInBox(int16_t kind, int16_t x0, int16_t y0, int16_t x1, int16_t y1);

// XOR-draws an object's outline; drawing it again with the same colour erases it.
void DrawObjectHighlight(int16_t kind, int16_t n, int16_t colour);
void HighlightSelection(int16_t kind, SelectionList list);
