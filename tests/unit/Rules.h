#pragma once

#include "PxTestWorld.h"

#include "app/FrameBody.h"
#include "app/Input.h"
#include "app/SceneObjects.h"
#include "tests/support/ProcessWideState.h"
#include "tests/support/RecordingHost.h"
#include "tests/support/SceneTestWorld.h"

#include "physics/PhysxDynamicEntity.h"
#include "physics/PhysxStaticEntity.h"
#include "physics/px/PxPhysicsAPI.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

// The frame body's rules in the process's one physics world, drawn by a
// recording host: the fixture of the frame-body tests.

inline glm::vec3 positionOf(physx::PxRigidActor* actor)
{
    const physx::PxVec3 p = actor->getGlobalPose().p;
    return glm::vec3(p.x, p.y, p.z);
}

inline void key(int code, int action)
{
    keyCallback(nullptr, code, 0, action, 0);
}

// A small garden of its own in the process's one physics world: the actors of
// earlier tests stay in the world, so every test builds its garden elsewhere.
// The flower stands at the garden's origin, the tree, the stump and the
// power-up well apart; the bee waits far from all of them.
class Rules : public testing::Test {
protected:
    static constexpr int roundTime = 45;

    void SetUp() override
    {
        static int gardens = 0;
        origin = glm::vec3(1000.0f + 500.0f * gardens++, 0.0f, 0.0f);
        resetProcessWideState();
        flower = place(StaticEntityType::Flower, glm::vec3(0.0f), true);
        tree = place(StaticEntityType::Tree, glm::vec3(100.0f, 0.0f, 0.0f));
        stump = place(StaticEntityType::Stump, glm::vec3(-50.0f, 0.0f, 0.0f));
        powerUp = place(StaticEntityType::PowerUp, glm::vec3(0.0f, 0.0f, -100.0f));
        bee = std::make_shared<PhysxDynamicEntity>(testWorld(), nullptr);
        putBee(glm::vec3(0.0f, 10.0f, 150.0f));
        startBody(roundTime, 0.0f);
    }

    std::shared_ptr<PhysxStaticEntity> place(int type, glm::vec3 offset, bool pollinable = false)
    {
        auto entity = std::make_shared<PhysxStaticEntity>(testWorld(), nullptr, pollinable, type);
        entity->setGlobalPose(glm::translate(glm::mat4(1.0f), origin + offset));
        staticEntities.push_back(entity);
        return entity;
    }

    void putBee(glm::vec3 offset)
    {
        bee->setGlobalPose(glm::translate(glm::mat4(1.0f), origin + offset));
        bee->getActor()->setLinearVelocity(physx::PxVec3(0.0f));
    }

    void startBody(int time, float clock)
    {
        host.clock = clock;
        body.emplace(testWorld(), powerUp, time, clock);
    }

    // One frame that took `seconds`.
    void frame(double seconds)
    {
        host.clock += seconds;
        body->run(host);
    }

    // A contact report as a physics step leaves it, of the object's shape at
    // `shapeIndex`: kept for the next frame.
    void report(PhysxStaticEntity& entity, unsigned shapeIndex)
    {
        testWorld().callback.contacts.push_back({entity.getActor(), shapeAt(entity.getActor(), shapeIndex)});
    }

    // One report, met by a frame without a step.
    void reportContact(PhysxStaticEntity& entity, unsigned shapeIndex)
    {
        report(entity, shapeIndex);
        frame(0.0);
    }

    // Frames of `seconds` until `done` holds; false after `limit` frames.
    template <typename Condition>
    bool framesUntil(Condition done, double seconds = 0.02, int limit = 200)
    {
        for (int i = 0; i < limit; ++i) {
            frame(seconds);
            if (done())
                return true;
        }
        return false;
    }

    glm::vec3 origin;
    std::shared_ptr<PhysxStaticEntity> flower, tree, stump, powerUp;
    RecordingHost host;
    std::optional<FrameBody> body;
};
