// Help > "About ZEM...": who ZEM is and what it works on.
#pragma once

#include <string>

// Where the user's manual ZEM.TXT is: the current folder, the program's folder or the one
// above it (a build folder inside the source tree); "" when none holds it.
std::string ManualPath();

// The box with ZEM's name, version and build date, the main archive and the patch
// archives in use, and where the manual is; any key closes it. The caller redraws.
void ShowAbout();
