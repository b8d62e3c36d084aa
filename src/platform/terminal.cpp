#include "platform/terminal.h"

#include <cstdio>
#include <termios.h>
#include <unistd.h>

namespace
{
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
    fflush(stdout);
    if (!isatty(STDIN_FILENO))
        return getchar();

    struct termios saved;
    if (tcgetattr(STDIN_FILENO, &saved) != 0)
        return getchar();
    struct termios raw = saved;
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    unsigned char c = 0;
    ssize_t got = read(STDIN_FILENO, &c, 1);
    int key = got == 1 ? c : -1;
    if (key == 27)
        key = FinishEscapeSequence(raw);
    tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    return key;
}
