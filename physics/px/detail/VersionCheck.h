#pragma once

#include "physics/px/PxErrorCallback.h"
#include "physics/px/PxPhysicsVersion.h"
#include "physics/px/PxSimpleTypes.h"

#include <cstdio>

namespace physx::detail {

// True when version is the layer's; otherwise reports the mismatch for `function`.
inline bool isLayerVersion(PxU32 version, PxErrorCallback& errorCallback, const char* function)
{
    if (version == PX_PHYSICS_VERSION)
        return true;
    char message[128];
    std::snprintf(message, sizeof message, "%s: version 0x%08x asked for, this layer is 0x%08x",
                  function, unsigned(version), unsigned(PX_PHYSICS_VERSION));
    errorCallback.reportError(PxErrorCode::eINVALID_PARAMETER, message, __FILE__, __LINE__);
    return false;
}

} // namespace physx::detail
