/*
 * Creates a foundation once the requested version checks out; the object registry builds it and
 * keeps ownership.
 */
#include "PxFoundation.h"

#include "physics/px/detail/ObjectRegistry.h"
#include "physics/px/detail/VersionCheck.h"

namespace physx {

PxFoundation* PxCreateFoundation(PxU32 version, PxAllocatorCallback& allocator,
                                 PxErrorCallback& errorCallback)
{
    // A version mismatch returns null before any object exists.
    if (!detail::isLayerVersion(version, errorCallback, "PxCreateFoundation"))
        return nullptr;
    return detail::ObjectRegistry::instance().createFoundation(allocator, errorCallback);
}

} // namespace physx
