/*
 * Formats error reports for standard error, turning each code into a short kind string.
 */
#include "PxDefaultErrorCallback.h"

#include <cstdio>

namespace physx {

namespace {

const char* kindOf(PxErrorCode::Enum code)
{
    switch (code) {
    case PxErrorCode::eNO_ERROR:
        return "no error";
    case PxErrorCode::eINVALID_PARAMETER:
        return "invalid parameter";
    case PxErrorCode::eINVALID_OPERATION:
        return "invalid operation";
    }
    // A value outside the three listed codes, such as an int cast to the enum, gets this text.
    return "unknown error";
}

} // namespace

void PxDefaultErrorCallback::reportError(PxErrorCode::Enum code, const char* message,
                                         const char* file, int line)
{
    std::fprintf(stderr, "%s (%d) : %s : %s\n", file, line, kindOf(code), message);
}

} // namespace physx
