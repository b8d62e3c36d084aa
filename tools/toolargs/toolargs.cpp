/*
 * Reads a tool's command line in two passes, so a help option anywhere wins over an unknown
 * option: "-x -h" prints the usage and returns 0.
 */
#include "toolargs.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

bool IsHelpOption(const char *argument)
{
    return strcmp(argument, "-?") == 0 || strcasecmp(argument, "-h") == 0 || strcasecmp(argument, "-help") == 0 ||
           strcasecmp(argument, "--help") == 0;
}

bool IsOptionWord(const char *argument)
{
    // Reading argument[1] stays in bounds, because a first byte of '-' means the terminator is at
    // least one byte further on.
    return argument[0] == '-' && argument[1] != '\0';
}

int CheckPlainArguments(int argc, char **argv, const char *program, const char *usage)
{
    for (int i = 1; i < argc; i++)
        if (IsHelpOption(argv[i]))
        {
            fputs(usage, stdout);
            return 0;
        }
    // Only the first unknown option is reported before the tool stops.
    for (int i = 1; i < argc; i++)
        if (IsOptionWord(argv[i]))
        {
            fprintf(stderr, "%s: unknown option \"%s\"\n", program, argv[i]);
            fputs(usage, stderr);
            return ToolUsageStatus;
        }
    return -1;
}
