// File names as the user types them: '\' and '/' both separate folders, and an existing
// file is found whatever the case of its name (MS-DOS names are not case sensitive).
#pragma once

#include <cstdio>
#include <string>

// The name with every '\' turned into '/'.
std::string NativePath(const char *fileName);

// The path of an existing file matching the name without regard to case (folder by
// folder), or the native path unchanged when none matches. New files are created under
// the name as given.
std::string FindExistingFile(const char *fileName);

// fopen for a file that should exist (read modes): found case-insensitively; a folder
// of that name is not opened. On failure errno says why (EISDIR for a folder).
FILE *OpenExistingFile(const char *fileName, const char *mode);

// fopen for a file to be created or replaced: an existing file of another case is
// replaced, otherwise the name is used as given.
FILE *CreateFile(const char *fileName, const char *mode);

// The size of an open file, or -1 when it cannot be found.
long long FileSizeOf(FILE *file);
