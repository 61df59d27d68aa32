#pragma once

#include "physics/px/PxSimpleTypes.h"

#include <memory>
#include <vector>

namespace physx {
class PxAllocatorCallback;
class PxDefaultCpuDispatcher;
class PxErrorCallback;
class PxFoundation;
class PxPhysics;
class PxPvd;
class PxPvdTransport;
class PxTolerancesScale;
} // namespace physx

namespace physx::detail {

// The process-wide owner of the objects made by the layer's free creation
// functions; each physics object in turn owns its scenes, actors, shapes and
// materials. The game never releases them: all go at process exit, after every
// other process-wide object, physics objects first.
class ObjectRegistry {
public:
    ObjectRegistry();
    ~ObjectRegistry();
    ObjectRegistry(const ObjectRegistry&) = delete;
    ObjectRegistry& operator=(const ObjectRegistry&) = delete;

    static ObjectRegistry& instance();

    PxFoundation* createFoundation(PxAllocatorCallback& allocator, PxErrorCallback& errorCallback);
    PxPhysics* createPhysics(PxFoundation& foundation, const PxTolerancesScale& scale, PxPvd* pvd);
    PxPvd* createPvd();
    PxPvdTransport* createTransport(const char* host, int port, unsigned int timeoutMilliseconds);
    PxDefaultCpuDispatcher* createDispatcher(PxU32 workers);

private:
    // In the reverse order of their going: a scene points at its physics object's
    // debugger link, which points at its transport.
    std::vector<std::unique_ptr<PxFoundation>> foundations;
    std::vector<std::unique_ptr<PxDefaultCpuDispatcher>> dispatchers;
    std::vector<std::unique_ptr<PxPvdTransport>> transports;
    std::vector<std::unique_ptr<PxPvd>> pvds;
    std::vector<std::unique_ptr<PxPhysics>> physics;
};

} // namespace physx::detail
