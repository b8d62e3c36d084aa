// The texts ZEM prints at start-up: the credits banner and the welcome box.
#pragma once

#include <cstdio>

// The release named by the banner.
extern const char *const ZemVersion;

// "ZEM: Zemtool, ver ..." and the credits paragraph, ending with an empty line. Also the
// head of every listing written to a file.
void PrintCredits(FILE *stream);

// The welcome box shown at start-up unless "reminder1" is off.
void PrintWelcome(FILE *stream);
