// Shared by the two readers of the options table: finding rows and storing values.
#pragma once

#include <cstdint>

#include "startup/options.h"

// A decimal number as the option readers take it: optional sign and leading digits, 0
// when there are none, kept in 16 bits.
int16_t ReadOptionInteger(const char *text);

// Sets a boolean row to 0 or 1 and prints its message for that value, when present.
void SetOptionBoolean(const OptionEntry &row, int16_t value);

// Stores the number read from `text` in an integer row and prints "<message>: <number>.".
void SetOptionInteger(const OptionEntry &row, const char *text);

// Prints the message of an applied row, "<message>: <value>." for a text.
void PrintOptionText(const OptionEntry &row, const char *text);
