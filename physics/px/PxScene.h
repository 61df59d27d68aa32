#pragma once

#include "PxPvdSceneClient.h"
#include "PxSimpleTypes.h"

#include <memory>
#include <vector>

namespace physx {

class PxActor;
class PxBaseTask;
class PxPhysics;
class PxPvd;
class PxRigidActor;
class PxSceneDesc;
class PxSimulationEventCallback;

namespace detail {
struct ContactReport;
class DynamicsWorld;
class PvdFrame;
} // namespace detail

// One simulated world of actors (a Bullet dynamics world). Each simulate runs
// one whole step on the calling thread; the matching fetchResults delivers that
// step's notifications to the scene's callback, then sends the step to the
// visual debugger when it listens. Made by PxPhysics::createScene, owned by the
// layer until process exit.
class PxScene {
public:
    PxScene(const PxScene&) = delete;
    PxScene& operator=(const PxScene&) = delete;
    ~PxScene();

    // Adds an actor of the scene's physics object that is in no scene yet, with its shapes.
    void addActor(PxActor& actor);

    // Advances the scene by exactly elapsedTime (> 0) seconds: one step, no
    // sub-steps. The layer takes no completion task and needs no scratch memory.
    // Call fetchResults before the next simulate.
    bool simulate(PxReal elapsedTime, PxBaseTask* completionTask = nullptr,
                  void* scratchMemBlock = nullptr, PxU32 scratchMemBlockSize = 0,
                  bool controlSimulation = true);
    // Completes the step that simulate ran; false when there is none. The step is
    // always done already, so block changes nothing.
    bool fetchResults(bool block = false, PxU32* errorState = nullptr);

    // The notifications' receiver, null for none; replaced between steps only.
    void setSimulationEventCallback(PxSimulationEventCallback* newCallback) { callback = newCallback; }
    PxSimulationEventCallback* getSimulationEventCallback() const { return callback; }

    // Null unless the scene's physics object was made with a PxPvd.
    PxPvdSceneClient* getScenePvdClient() { return pvd ? &pvdClient : nullptr; }

private:
    friend class PxPhysics;
    friend class PxRigidStatic;
    friend class PxRigidBody;

    struct World;

    PxScene(PxPhysics& physics, const PxSceneDesc& desc, PxPvd* pvd);

    detail::DynamicsWorld& bulletWorld();
    void groupReports();
    void sendToDebugger();

    PxPhysics& physics;
    std::unique_ptr<World> world;
    PxSimulationEventCallback* callback;
    PxPvd* pvd;
    PxPvdSceneClient pvdClient;
    std::unique_ptr<detail::PvdFrame> pvdFrame;
    // In the order they were added.
    std::vector<PxRigidActor*> actors;
    std::vector<detail::ContactReport> reports;
    bool simulating = false;
    PxU32 steps = 0;
};

} // namespace physx
