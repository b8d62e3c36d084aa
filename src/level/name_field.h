// The 8-byte name fields of the records (textures, flats, entries) and the 9-byte texts
// that the dialogs and pictures work on. A field holds no NUL when its name is 8 long, so
// it is never handed on as a text: it is copied into a 9-byte buffer first.
#pragma once

#include <cstring>

// The name of an 8-byte field (or of a longer text, cut to 8 characters) as a text.
inline void NameFieldText(char text[9], const char *field)
{
    size_t length = strnlen(field, 8);
    memcpy(text, field, length);
    text[length] = '\0';
}

// Stores a text of at most 8 characters into an 8-byte field, padded with NULs.
inline void SetNameField(char field[8], const char *text)
{
    size_t length = strnlen(text, 8);
    memset(field, 0, 8);
    memcpy(field, text, length);
}
