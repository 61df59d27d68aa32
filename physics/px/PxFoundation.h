#pragma once

#include "PxAllocatorCallback.h"
#include "PxErrorCallback.h"
#include "PxSimpleTypes.h"

namespace physx {

namespace detail {
class ObjectRegistry;
}

// The root of one physics world. The layer owns it and frees it at process exit;
// the allocator and error callback it was made with must stay in place while the
// world is used.
class PxFoundation {
public:
    PxFoundation(const PxFoundation&) = delete;
    PxFoundation& operator=(const PxFoundation&) = delete;

    PxErrorCallback& getErrorCallback() const { return errorCallback; }
    PxAllocatorCallback& getAllocatorCallback() const { return allocator; }

private:
    friend class detail::ObjectRegistry;
    PxFoundation(PxAllocatorCallback& allocator, PxErrorCallback& errorCallback)
        : allocator(allocator), errorCallback(errorCallback)
    {
    }

    PxAllocatorCallback& allocator;
    PxErrorCallback& errorCallback;
};

// A new foundation, or null (reported to errorCallback) when version is not
// PX_PHYSICS_VERSION. Unlike PhysX, a process may hold several: each is a world
// of its own.
PxFoundation* PxCreateFoundation(PxU32 version, PxAllocatorCallback& allocator,
                                 PxErrorCallback& errorCallback);

} // namespace physx
