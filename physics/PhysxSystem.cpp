/*
 * Builds the physics world in a fixed order: the foundation, the debugger link, the physics object
 * made from both, the scene from the physics object's tolerances, the common material, and last
 * the ground plane made with that material. Each step uses an object made before it. Only the
 * foundation and the physics object are checked, and a failure there is thrown as a plain string.
 */
#include "PhysxSystem.h"

#include "GameFilterShader.h"

using namespace physx;

namespace {

// The visual debugger, when one runs, listens on the local host.
constexpr const char* debuggerHost = "127.0.0.1";
constexpr int debuggerPort = 5425;
constexpr unsigned int debuggerTimeoutMilliseconds = 10;

} // namespace

PhysxSystem::PhysxSystem()
{
    init();
}

void PhysxSystem::init()
{
    foundation = PxCreateFoundation(PX_PHYSICS_VERSION, allocator, errorCallback);
    if (!foundation)
        throw "failed to create PxCreateFoundation";

    PxTolerancesScale scale;
    scale.length = 40.0f;
    scale.speed = 981.0f;

    pvd = PxCreatePvd(*foundation);
    PxPvdTransport* transport =
        PxDefaultPvdSocketTransportCreate(debuggerHost, debuggerPort, debuggerTimeoutMilliseconds);
    // The game runs the same with no debugger listening.
    pvd->connect(*transport, PxPvdInstrumentationFlag::eALL);

    physics = PxCreatePhysics(PX_PHYSICS_VERSION, *foundation, scale, true, pvd);
    if (!physics)
        throw "failed to create PxCreatePhysics";

    PxSceneDesc sceneDesc(physics->getTolerancesScale());
    // Gravity is zero for the whole scene, so no actor falls, even one whose eDISABLE_GRAVITY flag
    // is cleared.
    sceneDesc.gravity = PxVec3(0.0f, 0.0f, 0.0f);
    // Two workers are asked for; the layer's dispatcher only records the count.
    dispatcher = PxDefaultCpuDispatcherCreate(2);
    sceneDesc.cpuDispatcher = dispatcher;
    sceneDesc.filterShader = gameFilterShader;
    sceneDesc.simulationEventCallback = &callback;
    sceneDesc.kineKineFilteringMode = PxPairFilteringMode::eKEEP;
    sceneDesc.staticKineFilteringMode = PxPairFilteringMode::eKEEP;
    scene = physics->createScene(sceneDesc);

    // The scene's debugger client may be null, so the flags are set only when it exists.
    if (PxPvdSceneClient* client = scene->getScenePvdClient()) {
        client->setScenePvdFlag(PxPvdSceneFlag::eTRANSMIT_CONSTRAINTS, true);
        client->setScenePvdFlag(PxPvdSceneFlag::eTRANSMIT_CONTACTS, true);
        client->setScenePvdFlag(PxPvdSceneFlag::eTRANSMIT_SCENEQUERIES, true);
    }

    material = physics->createMaterial(0.5f, 0.5f, 0.6f);

    // Normal (0, 1, 0) with distance 0 gives the plane y = 0.
    PxRigidStatic* groundPlane = PxCreatePlane(*physics, PxPlane(0.0f, 1.0f, 0.0f, 0.0f), *material);
    groundPlane->setName("ground");
    scene->addActor(*groundPlane);
}
