// The configuration file: one "key = value" line per option, by long name.
#include <cstdio>
#include <cstring>
#include <strings.h>

#include "platform/files.h"
#include "startup/errors.h"
#include "startup/option_apply.h"
#include "startup/options.h"

// A line is read in pieces of at most ConfigLineSize - 1 characters.
constexpr int ConfigLineSize = 1024;

// The six characters `isspace` accepts in the C locale, tested directly so the result does not
// depend on the current locale.
static bool IsConfigSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Walks a word list ended by `nullptr` and compares without case, so "TRUE" and "On" both match.
static bool IsOneOf(const char *value, const char *const *words)
{
    for (; *words != nullptr; words++)
        if (strcasecmp(value, *words) == 0)
            return true;
    return false;
}

// Applies one row to the value text of a configuration line; texts are copied.
static void ApplyConfigOption(const OptionEntry &row, const char *key, char *value)
{
    // Both lists end in `nullptr`, which is where `IsOneOf` stops.
    static const char *const yes[] = {"yes", "true", "on", "1", nullptr};
    static const char *const no[] = {"no", "false", "off", "0", nullptr};
    switch (row.type)
    {
    case OptBoolean:
        // For example, "Yes" stores 1 and "off" stores 0, while "2" matches neither list and ends
        // ZEM.
        if (IsOneOf(value, yes))
            SetOptionBoolean(row, 1);
        else if (IsOneOf(value, no))
            SetOptionBoolean(row, 0);
        else
            FatalError("invalid value for option %s: \"%s\"", key, value);
        break;
    case OptInteger:
        // Only the sign and leading digits count, so "12abc" stores 12 and "abc" stores 0.
        SetOptionInteger(row, value);
        break;
    case OptString:
        // The value points into the line buffer that the next `fgets` overwrites, so the option
        // keeps its own copy.
        PrintOptionText(row, SetOptionString(row, value, true));
        break;
    case OptAppend:
    {
        // `AppendToList` stores the pointer itself, so the word is copied first; the copy stays
        // registered until `ResetOptions` frees it.
        char *copy = CopyOptionText(value);
        AppendToList(static_cast<char ***>(row.variable), copy);
        PrintOptionText(row, copy);
        break;
    }
    case OptList:
    {
        // Splits the value at blanks and appends each word, so "a.wad  b.wad" adds two entries.
        char *p = value;
        for (;;)
        {
            while (IsConfigSpace(*p))
                p++;
            if (*p == '\0')
                break;
            char *word = p;
            while (*p != '\0' && !IsConfigSpace(*p))
                p++;
            // A '\0' is written briefly after the word so it can be copied, then the saved
            // character is put back so the scan goes on from the same place.
            char saved = *p;
            *p = '\0';
            char *copy = CopyOptionText(word);
            *p = saved;
            AppendToList(static_cast<char ***>(row.variable), copy);
            PrintOptionText(row, copy);
        }
        break;
    }
    default:
        FatalError("unknown option type (BUG!)");
    }
}

// Parses one line (its line end already removed) and applies it.
static void ParseConfigLine(const char *fileName, char *line)
{
    char *p = line;
    while (IsConfigSpace(*p))
        p++;
    char *key = p;
    while (*p != '\0' && *p != '=' && !IsConfigSpace(*p))
        p++;
    // A line of only blanks, or a bare key such as "debug", reaches the end here and ends ZEM.
    if (*p == '\0')
        FatalError("invalid line in %s (ends prematurely)", fileName);
    if (IsConfigSpace(*p))
    {
        *p++ = '\0';
        while (IsConfigSpace(*p))
            p++;
        if (*p != '=')
            FatalError("invalid line in %s (no '=')", fileName);
    }
    *p++ = '\0';  // the '=': it ends the key when no blank did
    while (IsConfigSpace(*p))
        p++;
    char *value = p;

    // The first row whose long name matches without case is used; the `OptEnd` row stops the
    // search.
    for (const OptionEntry *row = OptionTable; row->type != OptEnd; row++)
    {
        if (strcasecmp(row->longName, key) == 0)
        {
            ApplyConfigOption(*row, key, value);
            return;
        }
    }
    FatalError("Invalid option in %s: \"%s\"", fileName, key);
}

void ParseConfigFile(const char *fileName)
{
    FILE *file = OpenExistingFile(fileName, "r");
    if (file == nullptr)
    {
        printf("Warning: Configuration file not found (%s)\n", fileName);
        return;
    }
    char line[ConfigLineSize];
    try
    {
        while (fgets(line, sizeof line, file) != nullptr)
        {
            // Text mode: "\r\n", as MS-DOS editors write it, reads as "\n".
            size_t length = strlen(line);
            // For example, "z=4\r\n" of length 5 becomes "z=4\n" of length 4.
            if (length >= 2 && line[length - 2] == '\r' && line[length - 1] == '\n')
            {
                line[length - 2] = '\n';
                line[--length] = '\0';
            }
            // A '#' starts a comment only in the first column; a lone "\n" is shorter than 2 and
            // is skipped.
            if (line[0] == '#' || length < 2)
                continue;
            // The last line of the file may have no line end.
            if (line[length - 1] == '\n')
                line[length - 1] = '\0';
            ParseConfigLine(fileName, line);
        }
    }
    catch (...)
    {
        // `FatalError` leaves by throwing, so the stream is closed here before the exception goes
        // on.
        fclose(file);
        throw;
    }
    fclose(file);
}
