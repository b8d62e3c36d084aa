// The command line: options after '-' or '+', by short or long name.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "platform/int16.h"
#include "startup/errors.h"
#include "startup/option_apply.h"
#include "startup/options.h"

// Parses decimal digits after optional blanks and a sign, stopping at the first other character,
// so "12x" reads as 12 and text with no digits as 0; the value is clamped to the 32-bit range
// before Wrap16 yields the 16-bit result.
int16_t ReadOptionInteger(const char *text)
{
    // strtol saturates where the old atoi overflowed; the 16-bit result is what counts.
    long value = strtol(text, nullptr, 10);
    if (value > INT32_MAX)
        value = INT32_MAX;
    if (value < INT32_MIN)
        value = INT32_MIN;
    return Wrap16(static_cast<int32_t>(value));
}

// row.variable must point to an int16_t; the message for the new state is printed with a period
// added, and a null message prints nothing.
void SetOptionBoolean(const OptionEntry &row, int16_t value)
{
    *static_cast<int16_t *>(row.variable) = value;
    const char *message = value ? row.messageWhenSet : row.messageWhenCleared;
    if (message != nullptr)
        printf("%s.\n", message);
}

void SetOptionInteger(const OptionEntry &row, const char *text)
{
    int16_t number = ReadOptionInteger(text);
    *static_cast<int16_t *>(row.variable) = number;
    // Identifies the video mode option by the address of its variable, so any row bound to
    // VideoMode sets VideoModeGiven.
    if (row.variable == &VideoMode)
        VideoModeGiven = 1;
    if (row.messageWhenSet != nullptr)
        printf("%s: %d.\n", row.messageWhenSet, number);
}

void PrintOptionText(const OptionEntry &row, const char *text)
{
    if (row.messageWhenSet != nullptr)
        printf("%s: %s.\n", row.messageWhenSet, text);
}

static bool StartsWithSign(const char *argument)
{
    return argument[0] == '-' || argument[0] == '+';
}

// The first row whose short or long name is `name`, without regard to case. A row
// without a short form is found by its long name only.
static OptionEntry *FindCommandLineOption(const char *name)
{
    // Walks until the row whose type is OptEnd, so OptionTable must end with such a row.
    for (OptionEntry *row = OptionTable; row->type != OptEnd; row++)
    {
        // Without the emptiness test an empty short name would match the empty name that "-" or
        // "+" alone produces.
        if ((row->shortName[0] != '\0' && strcasecmp(row->shortName, name) == 0) ||
            strcasecmp(row->longName, name) == 0)
            return row;
    }
    return nullptr;
}

void ParseCommandLine(int count, char **arguments)
{
    for (int i = 0; i < count; i++)
    {
        char *argument = arguments[i];
        if (!StartsWithSign(argument))
            FatalError("options must start with '-' or '+'");
        // Help is recognised only after '-': "+h" is looked up as an ordinary option. The
        // UsageShown exception leaves the parse at once, after usage has gone to stdout.
        if (strcmp(argument, "-?") == 0 || strcasecmp(argument, "-h") == 0 ||
            strcasecmp(argument, "-help") == 0)
        {
            PrintUsage(stdout);
            throw UsageShown{};
        }
        // Skipping the sign lets "-w" and "+w" find the same row.
        OptionEntry *row = FindCommandLineOption(argument + 1);
        if (row == nullptr)
            FatalError("invalid argument: \"%s\"", argument);

        switch (row->type)
        {
        case OptBoolean:
            // '-' sets the boolean to 1 and '+' to 0, the reversal the usage text describes.
            SetOptionBoolean(*row, argument[0] == '-' ? 1 : 0);
            break;
        case OptInteger:
        case OptString:
        case OptAppend:
        {
            if (i + 1 >= count)
                FatalError("missing argument after \"%s\"", argument);
            // Takes the next argument as the value even when it starts with '-' or '+', so "-w -d"
            // sets the main wad to "-d".
            char *value = arguments[++i];
            if (row->type == OptInteger)
                SetOptionInteger(*row, value);
            else
            {
                if (row->type == OptString)
                    SetOptionString(*row, value, false);
                else
                    AppendToList(static_cast<char ***>(row->variable), value);
                PrintOptionText(*row, value);
            }
            break;
        }
        // Takes every following argument up to the next one starting with a sign: "-file a.wad
        // b.wad -q" appends two names. The check below only needs some argument to follow, so
        // "-file -q" appends none.
        case OptList:
            if (i + 1 >= count)
                FatalError("missing argument after \"%s\"", argument);
            while (i + 1 < count && !StartsWithSign(arguments[i + 1]))
            {
                char *value = arguments[++i];
                AppendToList(static_cast<char ***>(row->variable), value);
                PrintOptionText(*row, value);
            }
            break;
        default:
            // Reached for any row type other than the five handled above.
            FatalError("unknown option type (BUG!)");
        }
    }
}

void PrintUsage(FILE *stream)
{
    static const char *const lines[] = {
        "Usage:\n",
        "ZEM [-w <main_wad_file>] [-d] [-sb] [-c] [-q] [-qq] [-e] [-a] [-i] [-z <zoom>] [-bgi <driver>] [-v <mode>] [-fc] [-config <ini_file>] [-pw <pwad_file>] [-file <pwad_files>...]\n",
        "   -w    Gives the name of the main wad file (also -main).  Default is VARN.WAD\n",
        "   -d    Enter debug mode (also -debug).\n",
        "   -c    Use the alternate Things color set (also -color2).\n",
        "   -q    Suppresses some sounds (also -quiet).\n",
        "   -qq   Suppresses all sounds (also -quieter).\n",
        "   -e    Stops prompts for confirmation (also -expert).\n",
        "   -a    To have an additive selection box (also -addselbox).\n",
        "   -i    Show the info bar in the editors (also -infobar).\n",
        "   -z    Set the initial zoom factor for the editors (also -zoom).\n",
        "   -v    Set the default video mode number (also -video).\n",
        "   -bgi  Set the default video driver (*.BGI file).\n",
        "   -fc   Use a \"fake\" mouse cursor (also -fakecursor).\n",
        "   -sb   Swaps the mouse buttons (also -swapbuttons).\n",
        "   -pw   To add one patch wad file to be loaded; may be repeated (also -pwad).\n",
        "   -file To add a list of patch wad files to be loaded.\n",
        "   -config Gives the name of the config file.\n",
        "Put a '+' instead of a '-' before boolean options to reverse their effect.\n",
    };
    for (const char *line : lines)
        fputs(line, stream);
}
