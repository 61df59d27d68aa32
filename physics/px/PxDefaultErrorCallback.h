#pragma once

#include "PxErrorCallback.h"

namespace physx {

// Writes each report as "<file> (<line>) : <kind> : <message>" on standard error;
// stateless, so copies are interchangeable.
class PxDefaultErrorCallback : public PxErrorCallback {
public:
    void reportError(PxErrorCode::Enum code, const char* message, const char* file,
                     int line) override;
};

} // namespace physx
