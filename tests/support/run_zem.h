// Runs the real zem binary in the current folder with shell lines on its standard input.
#pragma once

#include <string>
#include <vector>

struct ZemRun
{
    std::string output;  // everything written to standard output
    int status;          // the exit status, or -1 when it did not exit normally
};

// Runs ZEM_BINARY with the arguments, feeding `input` as standard input.
ZemRun RunZemBinary(const std::vector<std::string> &arguments, const std::string &input);

// Runs another program the same way; with `withErrors` its standard error joins the output.
ZemRun RunProgram(const std::string &program, const std::vector<std::string> &arguments, const std::string &input,
                  bool withErrors = false);
