#pragma once

#include "physics/px/PxPhysicsAPI.h"
#include "tests/support/ActorShapes.h"

#include <string>
#include <vector>

// One touch event of a report: the shapes' indices in their actors.
struct RecordedPair {
    physx::PxShape* shapes[2];
    bool found;
};

struct RecordedReport {
    int step;
    physx::PxRigidActor* actors[2];
    std::vector<RecordedPair> pairs;
};

// Keeps every contact report; any other notification fails the test.
class RecordingCallback : public physx::PxSimulationEventCallback {
public:
    void onConstraintBreak(physx::PxConstraintInfo*, physx::PxU32) override;
    void onWake(physx::PxActor**, physx::PxU32) override;
    void onSleep(physx::PxActor**, physx::PxU32) override;
    void onContact(const physx::PxContactPairHeader& header, const physx::PxContactPair* pairs,
                   physx::PxU32 count) override;
    void onTrigger(physx::PxTriggerPair*, physx::PxU32) override;
    void onAdvance(const physx::PxRigidBody* const*, const physx::PxTransform*, const physx::PxU32) override;

    // Stamps each report with the step it came in.
    const int* steps = nullptr;
    std::vector<RecordedReport> reports;
};

// Records every report and hands it on to `next`, the game's callback.
class ForwardingRecorder : public RecordingCallback {
public:
    void onContact(const physx::PxContactPairHeader& header, const physx::PxContactPair* pairs,
                   physx::PxU32 count) override;
    physx::PxSimulationEventCallback* next = nullptr;
};

// Solves every pair and reports its touches, as the game's filter does.
physx::PxFilterFlags solidFilter(physx::PxFilterObjectAttributes, physx::PxFilterData,
                                 physx::PxFilterObjectAttributes, physx::PxFilterData,
                                 physx::PxPairFlags& pairFlags, const void*, physx::PxU32);

struct PxTestWorldOptions {
    physx::PxVec3 gravity;
    physx::PxSimulationFilterShader filter = solidFilter;
    const void* filterData = nullptr;
    // When not 0, the world's debugger link connects to this port on 127.0.0.1
    // (a listener must be there) and its scene sends contacts.
    int debuggerPort = 0;
};

// Builds actors of the test's shapes in a scene and steps it at 1/60 s.
struct PxTestScene {
    // The bee's body: a capsule of radius 1 and half height 2 lying along the actor's z axis.
    physx::PxRigidDynamic* bee(const physx::PxVec3& position);
    physx::PxRigidStatic* box(const physx::PxVec3& position, const physx::PxVec3& halfExtents);
    // A static actor at position with one box of the half extents per local position.
    physx::PxRigidStatic* boxes(const physx::PxVec3& position, const std::vector<physx::PxVec3>& localPositions,
                                const physx::PxVec3& halfExtents);

    void step(int count = 1);
    // Steps while setting the body's velocity before each step, as the game's input does.
    void drive(physx::PxRigidDynamic* body, const physx::PxVec3& velocity, int count);

    physx::PxPhysics* physics;
    physx::PxScene* scene;
    physx::PxMaterial* material;
    int steps = 0;
};

// A world of its own with the game's tolerances scale and material; its reports
// go to `callback`.
class PxTestWorld : public PxTestScene {
public:
    explicit PxTestWorld(const PxTestWorldOptions& options = {});

    physx::PxDefaultAllocator allocator;
    physx::PxDefaultErrorCallback errorCallback;
    RecordingCallback callback;
    physx::PxFoundation* foundation;
    physx::PxPvd* pvd = nullptr;
    physx::PxPvdTransport* transport = nullptr;
};

// The shape's place in its actor's shape list (shapeAt, the other way, is
// tests/support/ActorShapes.h's).
int shapeIndex(const physx::PxShape* shape);
// "<step>: <actor> <actor> found|lost <i> <j> ..." per report, one line each.
std::string describe(const std::vector<RecordedReport>& reports);
