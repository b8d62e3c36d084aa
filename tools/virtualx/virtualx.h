// A virtual X display of one's own: Xvfb started on a free display number, for a test or a
// benchmark that wants a real window without a screen.
#pragma once

#include <sys/types.h>

#include <string>

// Whether a program can be found on the PATH.
bool ProgramInstalled(const char *program);

// Starts Xvfb with a 1024x768 screen on a display that it picks; returns the display's name
// (":n") and sets *server to its process id, or returns "" when it cannot be started.
std::string StartVirtualDisplay(pid_t *server);

// Ends the server that StartVirtualDisplay started.
void StopVirtualDisplay(pid_t server);
