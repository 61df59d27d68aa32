#include "ConsolePause.h"

#include <cstdio>
#include <iostream>
#include <termios.h>
#include <unistd.h>

void pauseConsole()
{
    if (!isatty(STDIN_FILENO))
        return;

    std::cout << "Press any key to continue . . ." << std::flush;

    // Read a single key without waiting for the end of a line; the terminal's
    // own settings are put back afterwards.
    termios saved{};
    const bool raw = tcgetattr(STDIN_FILENO, &saved) == 0;
    if (raw) {
        termios single = saved;
        single.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
        single.c_cc[VMIN] = 1;
        single.c_cc[VTIME] = 0;
        tcsetattr(STDIN_FILENO, TCSANOW, &single);
    }
    char key = 0;
    [[maybe_unused]] const ssize_t got = read(STDIN_FILENO, &key, 1);
    if (raw)
        tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    std::cout << std::endl;
}
