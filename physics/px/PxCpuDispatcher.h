#pragma once

#include "PxSimpleTypes.h"

namespace physx {

// Where a scene would run its step's tasks.
class PxCpuDispatcher {
public:
    virtual ~PxCpuDispatcher() = default;
    virtual PxU32 getWorkerCount() const = 0;
};

} // namespace physx
