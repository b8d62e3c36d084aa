// What the property menus of each kind share: the menus of each kind, and the two ways a
// chosen value reaches the listed objects.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "editor/selection.h"
#include "level/level.h"
#include "ui/dialogs.h"
#include "ui/input.h"

void EditThingProperties(int16_t x, int16_t y, SelectionList list);
void EditVertexProperties(int16_t x, int16_t y, SelectionList list);
void EditLineDefProperties(int16_t x, int16_t y, SelectionList list);
void EditSectorProperties(int16_t x, int16_t y, SelectionList list);
// The SideDefs of the list; reached through the LineDef menu.
void EditSideDefProperties(int16_t x, int16_t y, SelectionList list);

// One formatted line of a menu (printf conventions).
std::string MenuLine(const char *format, ...) __attribute__((format(printf, 1, 2)));

// The numbered menu of these lines at (x, y); the chosen line's number, or 0.
int16_t ShowMenuLines(int16_t x, int16_t y, const std::string &title, const std::vector<std::string> &lines);

// Stores `value` in the field of every listed object (field(n) gives object n's field).
template <typename Field>
void SetForAll(SelectionList list, int16_t value, Field field)
{
    for (SelectionNode *node = list; node != nullptr; node = node->next)
        field(node->objNum) = value;
    LevelChanged = 1;
}

// Moves the field of every listed object by the same amount, so that the head's gets
// exactly `value` and the others keep their offsets from it. The sums are taken in 32
// bits: when one leaves -32768 ... 32767, nothing changes and the result is a beep.
// Returns 1 when the objects moved.
template <typename Field>
int16_t ShiftAll(SelectionList list, int16_t value, Field field)
{
    int32_t delta = int32_t{value} - field(list->objNum);
    for (SelectionNode *node = list; node != nullptr; node = node->next)
    {
        int32_t moved = field(node->objNum) + delta;
        if (moved < INT16_MIN || moved > INT16_MAX)
        {
            Beep();
            return 0;
        }
    }
    for (SelectionNode *node = list; node != nullptr; node = node->next)
        field(node->objNum) = static_cast<int16_t>(field(node->objNum) + delta);
    LevelChanged = 1;
    return 1;
}

// Asks for a number between min and max, starting from the head's, and stores it in the
// field of every listed object; Esc changes nothing. Returns 1 when stored.
template <typename Field>
int16_t AskForAll(int16_t x, int16_t y, int16_t min, int16_t max, SelectionList list, Field field)
{
    int16_t value = AskInteger(x, y, min, max, field(list->objNum));
    if (value == CancelledInteger)
        return 0;
    SetForAll(list, value, field);
    return 1;
}
