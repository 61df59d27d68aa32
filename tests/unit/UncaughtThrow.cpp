// Ends the way the game ends on a failure that nothing catches: installs the
// game's handler, leaves a line of standard output open and throws what its
// argument names.
#include "app/Diagnostics.h"

#include <iostream>
#include <stdexcept>
#include <string>

int main(int argc, char** argv)
{
    installUncaughtExceptionHandler();
    std::cout << "Init: bee, ";
    const std::string kind = argc > 1 ? argv[1] : "";
    if (kind == "c-string")
        throw "failed to create PxCreateFoundation";
    if (kind == "null-c-string")
        throw static_cast<const char*>(nullptr);
    if (kind == "string")
        throw std::string("failed to create PxCreatePhysics");
    if (kind == "exception")
        throw std::runtime_error("Framebuffer error: 36061");
    throw 42;
}
