#pragma once

#include "PxFiltering.h"
#include "PxTolerancesScale.h"
#include "PxVec3.h"

namespace physx {

class PxCpuDispatcher;
class PxSimulationEventCallback;

// What a scene is made from. Built from a tolerances scale, whose speed sets the
// bounce threshold; a valid description has a filter shader and a CPU dispatcher.
class PxSceneDesc {
public:
    explicit PxSceneDesc(const PxTolerancesScale& scale)
        : bounceThresholdVelocity(0.2f * scale.speed)
    {
    }

    bool isValid() const { return filterShader != nullptr && cpuDispatcher != nullptr; }

    PxVec3 gravity;
    // Receives the scene's notifications; may be null.
    PxSimulationEventCallback* simulationEventCallback = nullptr;
    PxSimulationFilterShader filterShader = nullptr;
    // Handed to every call of the filter shader.
    const void* filterShaderData = nullptr;
    PxU32 filterShaderDataSize = 0;
    PxCpuDispatcher* cpuDispatcher = nullptr;
    PxPairFilteringMode::Enum kineKineFilteringMode = PxPairFilteringMode::eDEFAULT;
    PxPairFilteringMode::Enum staticKineFilteringMode = PxPairFilteringMode::eDEFAULT;
    // Restitution acts only where shapes meet faster than this.
    PxReal bounceThresholdVelocity;
};

} // namespace physx
