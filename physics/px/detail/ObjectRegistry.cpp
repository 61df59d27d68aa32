#include "ObjectRegistry.h"

#include "physics/px/PxDefaultCpuDispatcher.h"
#include "physics/px/PxFoundation.h"
#include "physics/px/PxPhysics.h"
#include "physics/px/PxPvd.h"
#include "physics/px/PxPvdTransport.h"

namespace physx::detail {

namespace {

// The lowest priority a program may give: constructed before, and destroyed
// after, every other object with static storage, so no process-wide object of
// the game outlives the physics objects it may point at.
__attribute__((init_priority(101))) ObjectRegistry registry;

template <typename T>
T* keep(std::vector<std::unique_ptr<T>>& list, T* object)
{
    list.emplace_back(object);
    return object;
}

} // namespace

ObjectRegistry::ObjectRegistry() = default;
ObjectRegistry::~ObjectRegistry() = default;

ObjectRegistry& ObjectRegistry::instance()
{
    return registry;
}

PxFoundation* ObjectRegistry::createFoundation(PxAllocatorCallback& allocator,
                                               PxErrorCallback& errorCallback)
{
    return keep(foundations, new PxFoundation(allocator, errorCallback));
}

PxPhysics* ObjectRegistry::createPhysics(PxFoundation& foundation, const PxTolerancesScale& scale,
                                         PxPvd* pvd)
{
    return keep(physics, new PxPhysics(foundation, scale, pvd));
}

PxPvd* ObjectRegistry::createPvd()
{
    return keep(pvds, new PxPvd());
}

PxPvdTransport* ObjectRegistry::createTransport(const char* host, int port,
                                                unsigned int timeoutMilliseconds)
{
    return keep(transports, new PxPvdTransport(host, port, timeoutMilliseconds));
}

PxDefaultCpuDispatcher* ObjectRegistry::createDispatcher(PxU32 workers)
{
    return keep(dispatchers, new PxDefaultCpuDispatcher(workers));
}

} // namespace physx::detail
