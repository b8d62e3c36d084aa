#include "startup/errors.h"

#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <utility>

#include "level/level.h"
#include "level/load.h"
#include "level/texture_names.h"
#include "platform/device.h"
#include "startup/options.h"
#include "ui/graphics.h"
#include "ui/input.h"
#include "wad/wad.h"

namespace
{
// Set by a higher layer (the editor) while it holds work worth saving.
void (*FatalErrorRescue)() = nullptr;
}  // namespace

void SetFatalErrorRescue(void (*rescue)())
{
    FatalErrorRescue = rescue;
}

void FatalError(const char *format, ...)
{
    char message[1024];
    va_list args;
    va_start(args, format);
    vsnprintf(message, sizeof message, format, args);
    va_end(args);

    Beep();
    Beep();
    // The message belongs on the text screen: leave graphics after a moment to see them.
    if (GraphicsColorMode != 0)
    {
        PlatformDelay(1000);
        StopGraphics();
    }
    printf("\nProgram Error: *** %s ***\n", message);
    fflush(stdout);
    if (Debug && LogFile != nullptr)
    {
        fprintf(LogFile, "\nProgram Error: *** %s ***\n", message);
        fflush(LogFile);
    }
    if (void (*rescue)() = std::exchange(FatalErrorRescue, nullptr); rescue != nullptr)
        rescue();
    FreeLevel();
    LevelDirEntry = nullptr;  // it points into the master directory freed below
    FreeWallTextureNames();
    FreeFlatNames();
    CloseAllWads();
    throw FatalExit{message};
}

void WriteLog(const char *format, ...)
{
    if (!Debug || LogFile == nullptr)
        return;
    if (format[0] == ':')
    {
        static const char *const dayNames[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
        static const char *const monthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
        time_t now = time(nullptr);
        struct tm local;
        localtime_r(&now, &local);
        // "%02d" prints what the log layout's "%02.2d" prints, without the ignored flag.
        fprintf(LogFile, "%.3s %.3s%3d %02d:%02d:%02d %d", dayNames[local.tm_wday],
                monthNames[local.tm_mon], local.tm_mday, local.tm_hour, local.tm_min,
                local.tm_sec, local.tm_year + 1900);
    }
    va_list args;
    va_start(args, format);
    vfprintf(LogFile, format, args);
    va_end(args);
    fflush(LogFile);
}
