/*
 * Saves six environment variables, sets the ones a dummy SDL window needs, and on destruction
 * restores each variable or unsets it if it was absent.
 */
#include "support/dummy_window.h"

#include <cstdlib>

DummyWindowEnvironment::DummyWindowEnvironment()
{
    for (const char *name :
         {"DISPLAY", "SDL_VIDEODRIVER", "ZEM_VIDEO", "ZEM_SCRIPT", "DBUS_SESSION_BUS_ADDRESS", "DBUS_SYSTEM_BUS_ADDRESS"})
    {
        const char *value = getenv(name);
        // The flag tells an empty value apart from an unset variable.
        saved_.push_back({name, value != nullptr ? value : "", value != nullptr});
    }
    setenv("DISPLAY", ":zem-test", 1);
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
    setenv("DBUS_SYSTEM_BUS_ADDRESS", "disabled:", 1);
    unsetenv("ZEM_VIDEO");
}

DummyWindowEnvironment::~DummyWindowEnvironment()
{
    for (const Saved &saved : saved_)
    {
        if (saved.set)
            setenv(saved.name, saved.value.c_str(), 1);
        else
            unsetenv(saved.name);
    }
}
