#pragma once

#include "PxSimpleTypes.h"

namespace physx {

// The typical length and speed of the simulated world; scene defaults derive from them.
class PxTolerancesScale {
public:
    constexpr bool isValid() const { return length > 0.0f && speed > 0.0f; }

    PxReal length = 1.0f;
    PxReal speed = 10.0f;
};

} // namespace physx
