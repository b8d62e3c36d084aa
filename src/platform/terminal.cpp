#include "platform/terminal.h"

#include <csignal>
#include <cstdio>
#include <termios.h>
#include <unistd.h>

#include "platform/cp437.h"

namespace
{
// The terminal's mode from before the key was read, for the signal handler to put back.
struct termios ModeBeforeKey;

// The signals that end ZEM by default and can arrive while a key is awaited.
constexpr int EndingSignals[] = {SIGINT, SIGQUIT, SIGTERM, SIGHUP};
constexpr int EndingSignalCount = sizeof EndingSignals / sizeof EndingSignals[0];

// Puts the terminal's mode back, then lets the signal end ZEM as it would have.
void RestoreModeAndEnd(int signal)
{
    tcsetattr(STDIN_FILENO, TCSANOW, &ModeBeforeKey);
    raise(signal);  // the handler was reset on entry, so this ends the program
}

// Catches the ending signals while the terminal is raw; signals that were ignored stay
// ignored. `previous` receives what was there before.
void CatchEndingSignals(struct sigaction previous[EndingSignalCount])
{
    struct sigaction restore = {};
    restore.sa_handler = RestoreModeAndEnd;
    restore.sa_flags = SA_RESETHAND | SA_NODEFER;
    sigemptyset(&restore.sa_mask);
    for (int i = 0; i < EndingSignalCount; i++)
    {
        sigaction(EndingSignals[i], nullptr, &previous[i]);
        if (previous[i].sa_handler != SIG_IGN)
            sigaction(EndingSignals[i], &restore, nullptr);
    }
}

void ReleaseEndingSignals(const struct sigaction previous[EndingSignalCount])
{
    for (int i = 0; i < EndingSignalCount; i++)
        sigaction(EndingSignals[i], &previous[i], nullptr);
}

// One byte of the terminal that has already arrived, or -1 when none is waiting.
int ArrivedByte(const struct termios &raw)
{
    struct termios now = raw;
    now.c_cc[VMIN] = 0;
    now.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &now);
    unsigned char c = 0;
    ssize_t got = read(STDIN_FILENO, &c, 1);
    tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    return got == 1 ? c : -1;
}

// The rest of a key that the terminal sends as Esc and more bytes at once (arrows,
// function keys, Alt with a character), so that none of them is left over for the
// next key or the next command line. Such a key has no character of its own.
int FinishEscapeSequence(const struct termios &raw)
{
    int next = ArrivedByte(raw);
    if (next < 0)
        return 27;  // Esc alone
    if (next == '[' || next == 'O')
    {
        // Parameters and intermediates (0x20 to 0x3F) up to one final byte (0x40 to 0x7E).
        for (int c = ArrivedByte(raw); c >= 0; c = ArrivedByte(raw))
            if (c >= 0x40 && c <= 0x7E)
                break;
    }
    return 0;
}
}  // namespace

int ReadTerminalKey()
{
    struct termios saved;
    if (!isatty(STDIN_FILENO) || tcgetattr(STDIN_FILENO, &saved) != 0)
    {
        fflush(stdout);
        return getchar();
    }
    ModeBeforeKey = saved;
    struct sigaction previous[EndingSignalCount];
    CatchEndingSignals(previous);
    struct termios raw = saved;
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    fflush(stdout);  // the prompt shows once its key is awaited
    unsigned char c = 0;
    ssize_t got = read(STDIN_FILENO, &c, 1);
    int key = got == 1 ? c : -1;
    if (key == 27)
        key = FinishEscapeSequence(raw);
    tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    ReleaseEndingSignals(previous);
    return key;
}

bool ListingsPage()
{
    return isatty(STDIN_FILENO) && isatty(STDOUT_FILENO);
}

bool InputIsTerminal()
{
    return isatty(STDIN_FILENO);
}

bool OutputIsTerminal()
{
    return isatty(STDOUT_FILENO);
}

void PutNameText(FILE *stream, const char *name, int maxLength, int width)
{
    bool terminal = stream == stdout && OutputIsTerminal();
    int length = 0;
    while (length < maxLength && name[length] != '\0')
    {
        unsigned char c = static_cast<unsigned char>(name[length]);
        if (!terminal)
            fputc(c, stream);
        else if (c < 32 || c == 127)
            fputc('?', stream);
        else
            PutCp437Glyph(stream, c);
        length++;
    }
    for (; length < width; length++)
        fputc(' ', stream);
}
