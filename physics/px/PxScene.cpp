#include "PxScene.h"

#include "PxPhysics.h"
#include "PxPvd.h"
#include "PxPvdTransport.h"
#include "PxRigidActor.h"
#include "PxSceneDesc.h"
#include "PxSimulationEventCallback.h"

#include "physics/px/detail/BulletMath.h"
#include "physics/px/detail/ContactDispatcher.h"
#include "physics/px/detail/ContactReport.h"
#include "physics/px/detail/DynamicsWorld.h"
#include "physics/px/detail/PvdFrame.h"

#include <btBulletDynamicsCommon.h>

#include <cassert>

namespace physx {

namespace {

// A shape's contact offset: PhysX's default of 0.02 x the tolerances length.
PxReal contactOffsetOf(const PxTolerancesScale& scale)
{
    return 0.02f * scale.length;
}

} // namespace

// Bullet's pieces of one world, in the order the world needs them built.
struct PxScene::World {
    World(const PxSceneDesc& desc, PxReal contactOffset)
        : configuration(poolSizes()),
          dispatcher(&configuration, desc.filterShader, desc.filterShaderData,
                     desc.filterShaderDataSize, 2.0f * contactOffset),
          dynamics(&dispatcher, &broadphase, &solver, &configuration, contactOffset)
    {
        dynamics.setGravity(detail::toBullet(desc.gravity));
        btContactSolverInfo& solverInfo = dynamics.getSolverInfo();
        solverInfo.m_restitutionVelocityThreshold = desc.bounceThresholdVelocity;
        // Bullet pushes shallow penetrations apart by velocity, which a body keeps as a
        // slow bounce; with split impulses for every depth it keeps none.
        solverInfo.m_splitImpulsePenetrationThreshold = BT_LARGE_FLOAT;
        // The game sets the bee's velocity every frame and stops it on a key
        // release. Impulses carried over from the step before (Bullet's warm
        // start) pushed a body that had just been stopped, and a bee at rest
        // between two shapes drifted off; each step's impulses start from zero.
        solverInfo.m_solverMode &= ~SOLVER_USE_WARMSTARTING;
    }

    // Statics never pair with one another, so a world holds few pairs: Bullet's
    // pools of 4096 manifolds and algorithms (4 MB per world, touched at once)
    // would stay empty; a pool that runs out falls back to the heap.
    static btDefaultCollisionConstructionInfo poolSizes()
    {
        btDefaultCollisionConstructionInfo info;
        info.m_defaultMaxPersistentManifoldPoolSize = 64;
        info.m_defaultMaxCollisionAlgorithmPoolSize = 64;
        return info;
    }

    btDefaultCollisionConfiguration configuration;
    detail::ContactDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    detail::DynamicsWorld dynamics;
};

PxScene::PxScene(PxPhysics& physics, const PxSceneDesc& desc, PxPvd* pvd)
    : physics(physics), world(std::make_unique<World>(desc, contactOffsetOf(physics.getTolerancesScale()))),
      callback(desc.simulationEventCallback),
      pvd(pvd), pvdFrame(std::make_unique<detail::PvdFrame>())
{
}

PxScene::~PxScene() = default;

detail::DynamicsWorld& PxScene::bulletWorld()
{
    return world->dynamics;
}

void PxScene::addActor(PxActor& actor)
{
    assert(!actor.scene && "PxScene::addActor(): the actor is in a scene already");
    assert(&actor.physics == &physics && "PxScene::addActor(): the actor belongs to another physics object");
    auto& rigidActor = static_cast<PxRigidActor&>(actor);
    actor.scene = this;
    rigidActor.addToWorld(world->dynamics);
    actors.push_back(&rigidActor);
}

bool PxScene::simulate(PxReal elapsedTime, [[maybe_unused]] PxBaseTask* completionTask, void*, PxU32,
                       bool)
{
    assert(!simulating && "PxScene::simulate(): fetch the previous step's results first");
    assert(!completionTask && "PxScene::simulate(): the layer takes no completion task");
    assert(elapsedTime > 0.0f && "PxScene::simulate(): the step must be longer than 0");
    // No sub-steps: Bullet advances by exactly elapsedTime.
    world->dynamics.stepSimulation(elapsedTime, 0);
    groupReports();
    ++steps;
    simulating = true;
    return true;
}

void PxScene::groupReports()
{
    const std::vector<PxContactPair>& events = world->dispatcher.collectTouchEvents();
    reports.clear();
    for (std::size_t first = 0; first < events.size();) {
        const PxContactPairHeader header{{events[first].shapes[0]->getActor(),
                                          events[first].shapes[1]->getActor()}};
        std::size_t end = first + 1;
        while (end < events.size() && events[end].shapes[0]->getActor() == header.actors[0] &&
               events[end].shapes[1]->getActor() == header.actors[1])
            ++end;
        reports.push_back(detail::ContactReport{header, &events[first], PxU32(end - first)});
        first = end;
    }
}

bool PxScene::fetchResults(bool, PxU32* errorState)
{
    if (errorState)
        *errorState = 0;
    if (!simulating)
        return false;
    simulating = false;
    if (callback) {
        for (const detail::ContactReport& report : reports)
            callback->onContact(report.header, report.pairs, report.count);
    }
    if (pvd && pvd->isConnected() && pvd->getInstrumentationFlags().isSet(PxPvdInstrumentationFlag::eDEBUG))
        sendToDebugger();
    return true;
}

void PxScene::sendToDebugger()
{
    const bool withContacts = pvdClient.getScenePvdFlags().isSet(PxPvdSceneFlag::eTRANSMIT_CONTACTS);
    const std::string& text = pvdFrame->write(actors, reports, withContacts, steps);
    pvd->getTransport()->write(reinterpret_cast<const PxU8*>(text.data()), PxU32(text.size()));
}

} // namespace physx
