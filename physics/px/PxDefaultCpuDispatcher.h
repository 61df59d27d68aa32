#pragma once

#include "PxCpuDispatcher.h"

namespace physx {

namespace detail {
class ObjectRegistry;
}

// Keeps the worker count it was made with. The layer runs each step on the
// thread that calls PxScene::simulate, so it starts no thread. Owned by the
// layer until process exit.
class PxDefaultCpuDispatcher final : public PxCpuDispatcher {
public:
    PxU32 getWorkerCount() const override { return workers; }

private:
    friend class detail::ObjectRegistry;
    explicit PxDefaultCpuDispatcher(PxU32 workers) : workers(workers) {}

    PxU32 workers;
};

// affinityMasks, one per worker, would pin the workers; there are none to pin.
PxDefaultCpuDispatcher* PxDefaultCpuDispatcherCreate(PxU32 numThreads, PxU32* affinityMasks = nullptr);

} // namespace physx
