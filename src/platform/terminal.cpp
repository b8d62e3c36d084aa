#include "platform/terminal.h"

#include <cstdio>
#include <termios.h>
#include <unistd.h>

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
    tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    return got == 1 ? c : -1;
}
