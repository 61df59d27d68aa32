/*
 * Creates dispatchers through the process-wide registry, which keeps them; affinity masks are
 * ignored.
 */
#include "PxDefaultCpuDispatcher.h"

#include "physics/px/detail/ObjectRegistry.h"

namespace physx {

PxDefaultCpuDispatcher* PxDefaultCpuDispatcherCreate(PxU32 numThreads, PxU32*)
{
    return detail::ObjectRegistry::instance().createDispatcher(numThreads);
}

} // namespace physx
