#pragma once

#include "physics/px/PxSimulationEventCallback.h"

namespace physx::detail {

// One actor pair's touches of a step, as onContact receives them.
struct ContactReport {
    PxContactPairHeader header;
    const PxContactPair* pairs;
    PxU32 count;
};

} // namespace physx::detail
