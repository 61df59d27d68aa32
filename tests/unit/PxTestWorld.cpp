/*
 * Builds a standalone PhysX world for tests and records the contact reports its scene sends.
 * RecordingCallback keeps each contact report, stamped with the step it arrived in, and fails the
 * test on any other notification. ForwardingRecorder records the same way and then hands the
 * report on. PxTestWorld creates the foundation, an optional debugger link, the physics object
 * with its tolerances scale, a scene, and one shared material. PxTestScene adds bee and box actors
 * and steps the scene at 1/60 s. describe turns the recorded reports into text lines, using
 * shapeIndex to name each shape by its position in its actor.
 */
#include "PxTestWorld.h"

#include <gtest/gtest.h>

using namespace physx;

void RecordingCallback::onConstraintBreak(PxConstraintInfo*, PxU32)
{
    ADD_FAILURE() << "onConstraintBreak";
}

void RecordingCallback::onWake(PxActor**, PxU32)
{
    ADD_FAILURE() << "onWake";
}

void RecordingCallback::onSleep(PxActor**, PxU32)
{
    ADD_FAILURE() << "onSleep";
}

void RecordingCallback::onContact(const PxContactPairHeader& header, const PxContactPair* pairs, PxU32 count)
{
    // With no step counter attached, reports are stamped 0. PxTestWorld points the counter at its
    // own steps before any simulate.
    RecordedReport report{steps ? *steps : 0, {header.actors[0], header.actors[1]}, {}};
    for (PxU32 i = 0; i < count; ++i) {
        // The events are compared with ==, not isSet, so a pair that carries both found and lost,
        // or any other event, fails this expectation.
        EXPECT_TRUE(pairs[i].events == PxPairFlag::eNOTIFY_TOUCH_FOUND ||
                    pairs[i].events == PxPairFlag::eNOTIFY_TOUCH_LOST);
        EXPECT_EQ(pairs[i].shapes[0]->getActor(), header.actors[0]);
        EXPECT_EQ(pairs[i].shapes[1]->getActor(), header.actors[1]);
        // found is false for a lost touch. The expectation above rules out any third kind of
        // event.
        report.pairs.push_back(RecordedPair{{pairs[i].shapes[0], pairs[i].shapes[1]},
                                            pairs[i].events.isSet(PxPairFlag::eNOTIFY_TOUCH_FOUND)});
    }
    // One report is pushed for each call, even when count is 0.
    reports.push_back(report);
}

void RecordingCallback::onTrigger(PxTriggerPair*, PxU32)
{
    ADD_FAILURE() << "onTrigger";
}

void RecordingCallback::onAdvance(const PxRigidBody* const*, const PxTransform*, const PxU32)
{
    ADD_FAILURE() << "onAdvance";
}

void ForwardingRecorder::onContact(const PxContactPairHeader& header, const PxContactPair* pairs, PxU32 count)
{
    // The callback records first and forwards second, so the recording is kept even if next does
    // something unexpected. next must be set before the first contact arrives.
    RecordingCallback::onContact(header, pairs, count);
    next->onContact(header, pairs, count);
}

PxFilterFlags solidFilter(PxFilterObjectAttributes, PxFilterData, PxFilterObjectAttributes, PxFilterData,
                          PxPairFlags& pairFlags, const void*, PxU32)
{
    // eTRIGGER_DEFAULT asks for touch-found and touch-lost notifications with discrete contact
    // detection. eSOLVE_CONTACT makes the solver keep the shapes apart. The filter data is
    // ignored, so every pair is treated the same way.
    pairFlags = PxPairFlag::eTRIGGER_DEFAULT | PxPairFlag::eSOLVE_CONTACT;
    return PxFilterFlag::eDEFAULT;
}

PxTestWorld::PxTestWorld(const PxTestWorldOptions& options)
    : foundation(PxCreateFoundation(PX_PHYSICS_VERSION, allocator, errorCallback))
{
    // The counter must be set before any step so that reports carry step numbers and not 0.
    callback.steps = &steps;
    PxTolerancesScale scale;
    scale.length = 40.0f;
    scale.speed = 981.0f;
    if (options.debuggerPort != 0) {
        pvd = PxCreatePvd(*foundation);
        // A connect that succeeds returns at once; the long time-out only
        // keeps a loaded machine's slow handshake from failing the test.
        transport = PxDefaultPvdSocketTransportCreate("127.0.0.1", options.debuggerPort, 60000);
        pvd->connect(*transport, PxPvdInstrumentationFlag::eALL);
    }
    // Passing true tracks outstanding allocations. pvd is null here when debuggerPort is 0.
    physics = PxCreatePhysics(PX_PHYSICS_VERSION, *foundation, scale, true, pvd);
    // The scene reads the scale back from physics, so the scene and physics agree on the 40 and
    // 981 values set above.
    PxSceneDesc desc(physics->getTolerancesScale());
    desc.gravity = options.gravity;
    // Two worker threads.
    desc.cpuDispatcher = PxDefaultCpuDispatcherCreate(2);
    desc.filterShader = options.filter;
    desc.filterShaderData = options.filterData;
    desc.simulationEventCallback = &callback;
    scene = physics->createScene(desc);
    if (pvd)
        scene->getScenePvdClient()->setScenePvdFlag(PxPvdSceneFlag::eTRANSMIT_CONTACTS, true);
    // The arguments are static friction, dynamic friction and restitution, and every actor built
    // by PxTestScene uses this material.
    material = physics->createMaterial(0.5f, 0.5f, 0.6f);
}

PxRigidDynamic* PxTestScene::bee(const PxVec3& position)
{
    PxRigidDynamic* actor = physics->createRigidDynamic(PxTransform(position));
    // A PhysX capsule lies along its local x axis. The quarter turn about y below maps x onto the
    // actor's z axis.
    PxShape* capsule = PxRigidActorExt::createExclusiveShape(*actor, PxCapsuleGeometry(1.0f, 2.0f), *material);
    capsule->setLocalPose(PxTransform(PxQuat(1.570796f, PxVec3(0, 1, 0))));
    actor->setName("bee");
    scene->addActor(*actor);
    return actor;
}

PxRigidStatic* PxTestScene::box(const PxVec3& position, const PxVec3& halfExtents)
{
    // Builds a single box at the actor's own origin.
    return boxes(position, {PxVec3()}, halfExtents);
}

PxRigidStatic* PxTestScene::boxes(const PxVec3& position, const std::vector<PxVec3>& localPositions,
                                  const PxVec3& halfExtents)
{
    PxRigidStatic* actor = physics->createRigidStatic(PxTransform(position));
    for (const PxVec3& local : localPositions) {
        // The true argument makes each shape exclusive to the one actor it is attached to.
        PxShape* shape = physics->createShape(PxBoxGeometry(halfExtents), *material, true);
        shape->setLocalPose(PxTransform(local));
        actor->attachShape(*shape);
    }
    actor->setName("boxes");
    scene->addActor(*actor);
    return actor;
}

void PxTestScene::step(int count)
{
    for (int i = 0; i < count; ++i) {
        // The counter is incremented before simulate, so the reports delivered during this step's
        // fetchResults carry its number. The first step is 1.
        ++steps;
        scene->simulate(1.0f / 60.0f);
        // The call blocks until the step is done, so contact callbacks have run before the next
        // iteration or the caller continues.
        scene->fetchResults(true);
    }
}

void PxTestScene::drive(PxRigidDynamic* body, const PxVec3& velocity, int count)
{
    for (int i = 0; i < count; ++i) {
        // The velocity is set again before every step, so gravity and contacts from the previous
        // step never carry over into the next one.
        body->setLinearVelocity(velocity);
        step();
    }
}

int shapeIndex(const PxShape* shape)
{
    const PxRigidActor* actor = shape->getActor();
    // This is a linear search over the actor's shapes. It returns -1 when the shape is not found
    // in the list.
    for (PxU32 i = 0; i < actor->getNbShapes(); ++i) {
        if (shapeAt(actor, i) == shape)
            return int(i);
    }
    return -1;
}

std::string describe(const std::vector<RecordedReport>& reports)
{
    std::string text;
    for (const RecordedReport& report : reports) {
        // Output is one line per report, for example "3: bee boxes found 0 1".
        text += std::to_string(report.step) + ": " + report.actors[0]->getName() + " " +
                report.actors[1]->getName();
        for (const RecordedPair& pair : report.pairs) {
            text += std::string(pair.found ? " found " : " lost ") + std::to_string(shapeIndex(pair.shapes[0])) +
                    " " + std::to_string(shapeIndex(pair.shapes[1]));
        }
        text += "\n";
    }
    return text;
}
