/*
 * Prints the start-up texts to whatever stream the caller passes, so the same output can go to the
 * console or to a file.
 */
#include "startup/banner.h"

// Printed through %s by PrintCredits, so changing it changes only the version text of the banner.
const char *const ZemVersion = "1.0";

void PrintCredits(FILE *stream)
{
    fprintf(stream, "ZEM: Zemtool, ver %s.\n", ZemVersion);
    fputs("A level editor and WAD archive utility for VARN, written by the ZEM team.\n"
          "Every archive, picture and level it makes is its own work.\n"
          "\n",
          stream);
}

void PrintWelcome(FILE *stream)
{
    // One string per box line, all of the same width, printed in order with fputs and no
    // formatting, so any '%' in them is printed as it stands.
    static const char *const lines[] = {
        "\n",
        "*----------------------------------------------------------------------------*\n",
        "| Welcome to ZEM!  This is a powerful utility and, like all good tools, it   |\n",
        "| comes with its user's manual.  Please print and read ZEM.TXT if you want   |\n",
        "| to discover all the features of this program.  If you are new to ZEM, the  |\n",
        "| tutorial will show you how to build your first level.                      |\n",
        "|                                                                            |\n",
        "| If you are an experienced ZEM user and want to know what has changed since |\n",
        "| the last version, you should read the revision history in README.1ST.      |\n",
        "|                                                                            |\n",
        "| And if you have lots of suggestions for improvements, bug reports, or even |\n",
        "| complaints about this program, be sure to read README.1ST first.           |\n",
        "| Hint: you can easily disable this message.  Read the docs carefully...     |\n",
        "*----------------------------------------------------------------------------*\n",
    };
    for (const char *line : lines)
        fputs(line, stream);
}
