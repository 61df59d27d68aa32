/*
 * Swaps std::cout's stream buffer for a string's while the callback runs, and swaps it back
 * through a guard object.
 */
#include "CapturedCout.h"

#include <iostream>
#include <sstream>

namespace {

// Gives std::cout back its stream buffer when it goes.
class ConsoleRestored {
public:
    explicit ConsoleRestored(std::streambuf* console) : console(console) {}
    ~ConsoleRestored() { std::cout.rdbuf(console); }
    ConsoleRestored(const ConsoleRestored&) = delete;
    ConsoleRestored& operator=(const ConsoleRestored&) = delete;

private:
    std::streambuf* console;
};

} // namespace

std::string capturedCout(const std::function<void()>& work)
{
    std::ostringstream text;
    // rdbuf returns the console's buffer, which the guard holds; because the guard exists before
    // work runs, cout is restored whether work returns or throws.
    const ConsoleRestored restored(std::cout.rdbuf(text.rdbuf()));
    work();
    return text.str();
}
