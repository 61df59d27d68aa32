#include "FrameBody.h"

#include "FrameHost.h"
#include "Input.h"
#include "SceneObjects.h"

#include "app/camera/Camera.h"
#include "physics/Octtree.h"
#include "physics/PhysxDynamicEntity.h"
#include "physics/PhysxStaticEntity.h"
#include "physics/PhysxSystem.h"
#include "physics/px/PxPhysicsAPI.h"
#include "render/ParticleSimulation.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const glm::vec3 hudGreen(0.5f, 0.8f, 0.2f);
const glm::vec3 alertRed(1.0f, 0.12f, 0.3f);

// Truncated toward zero as a cast would, but a count beyond int's range (a time
// setting near INT_MAX) saturates instead of overflowing the conversion.
int wholeSeconds(float seconds)
{
    if (!(seconds < 2147483648.0f))
        return INT_MAX;
    if (seconds < -2147483648.0f)
        return INT_MIN;
    return static_cast<int>(seconds);
}

void placeActor(PhysxStaticEntity& entity, float x, float y, float z)
{
    entity.getActor()->setGlobalPose(physx::PxTransform(physx::PxVec3(x, y, z)), true);
}

} // namespace

void bobPowerUp(std::shared_ptr<PhysxStaticEntity> powerUp, float time)
{
    const physx::PxVec3 p = powerUp->getActor()->getGlobalPose().p;
    placeActor(*powerUp, p.x, std::sin(time) * 4.0f + 10.0f, p.z);
}

FrameBody::FrameBody(PhysxSystem& physx, std::shared_ptr<PhysxStaticEntity> powerUpEntity, int roundTime,
                     float currentTime)
    : physx(physx), roundTime(roundTime), powerUpEntity(std::move(powerUpEntity)), currentTime(currentTime)
{
}

void FrameBody::run(FrameHost& host)
{
    advanceClock(static_cast<float>(host.readClock()));
    stepPhysics();
    drawScene(host);
    // The rules run whether or not the game is over.
    matchContacts();
    if (promptDue())
        host.drawText({"Press E to pollinate", 270.0f, 150.0f, 1.0f, alertRed});
    pollinate();
    respawnPowerUp();
    pickUpPowerUp();
    if (boostTimer == 0.0f && !gameOver) {
        host.drawPowerUp();
        bobPowerUp(powerUpEntity, elapsedTime);
    }
    countDownBoost(host);
    speedFactor = boostTimer > 0.0f ? 1.8f : 1.0f;
    physx.callback.contacts.clear();
    moveBeeAndCamera(host);
    host.composeFrame();
}

void FrameBody::advanceClock(float now)
{
    deltaTime = currentTime;
    currentTime = now;
    deltaTime = currentTime - deltaTime;
    elapsedTime += deltaTime;
    physicsAccumulator += deltaTime;
    if (static_cast<float>(roundTime) - elapsedTime <= 0.0f)
        gameOver = true;
}

void FrameBody::stepPhysics()
{
    // A long frame is caught up by as many steps as it holds; the record
    // keeps the contact reports of every step.
    physx::PxScene* scene = physx.getScene();
    while (physicsAccumulator >= physicsStep) {
        physicsAccumulator -= physicsStep;
        scene->simulate(physicsStep, nullptr, nullptr, 0, true);
        scene->fetchResults(true);
    }
}

void FrameBody::drawScene(FrameHost& host)
{
    host.beginScenePass();
    if (gameOver) {
        if (showHud)
            host.drawText({"you scored: " + std::to_string(score), 200.0f, 200.0f, 2.0f, hudGreen});
        return;
    }
    host.drawGroundAndStump();
    octree.updateLod(bee->getPosition());
    host.drawOctree();
    if (showHud) {
        host.drawText({"current progess: " + std::to_string(score), 25.0f, 25.0f, 1.0f, hudGreen});
        const int secondsLeft = wholeSeconds(static_cast<float>(roundTime) - elapsedTime);
        host.drawText({"countdown: " + std::to_string(secondsLeft), 230.0f, 550.0f, 1.0f, hudGreen});
    }
    spawnParticles(deltaTime);
    const int count = updateParticles(deltaTime);
    sortParticles();
    host.drawParticles(count);
}

void FrameBody::matchContacts()
{
    // Each report of the frame's steps is met as a frame of its own would meet
    // it: every report but the last with E's rule and the pick-up after it, so
    // a flower whose head is touched and left, or followed by another object,
    // within one frame is scored all the same. The last report's rules come in
    // their places in run, with the prompt drawn from the state it leaves.
    const std::vector<ContactReport>& reports = physx.callback.contacts;
    if (reports.empty())
        return;
    for (std::size_t i = 0; i + 1 < reports.size(); ++i) {
        matchContact(reports[i]);
        pollinate();
        pickUpPowerUp();
    }
    matchContact(reports.back());
}

void FrameBody::matchContact(const ContactReport& report)
{
    // Every match counts: the search does not stop at the first.
    for (const std::shared_ptr<PhysxStaticEntity>& e : staticEntities) {
        physx::PxRigidStatic* const actor = e->getActor();
        if (actor != report.actor)
            continue;
        physx::PxShape* shape = nullptr;
        temp = actor->getShapes(&shape, 1, 2) == 1 ? shape : nullptr;
        latestCollision = e;
        if (temp && temp == report.shape)
            nearFlower = !nearFlower;
    }
}

bool FrameBody::promptDue() const
{
    return nearFlower && latestCollision && latestCollision->pollinable;
}

void FrameBody::pollinate()
{
    if (promptDue() && isPollinateKeyDown()) {
        score += 1;
        latestCollision->pollinable = false;
    }
}

void FrameBody::respawnPowerUp()
{
    if (!(boostTimer < 0.0f))
        return;
    boostTimer = 0.0f;
    // The generator is never seeded, so every run respawns in the same order.
    const std::vector<int>& point = powerUpSpawnPoints[static_cast<std::size_t>(std::rand()) % powerUpSpawnPoints.size()];
    placeActor(*powerUpEntity, static_cast<float>(point[0]), 0.0f, static_cast<float>(point[1]));
}

void FrameBody::pickUpPowerUp()
{
    if (!latestCollision || latestCollision->type != StaticEntityType::PowerUp)
        return;
    // Below the ground plane, out of reach until it respawns.
    placeActor(*powerUpEntity, 0.0f, -10.0f, 0.0f);
    latestCollision.reset();
    nearFlower = false;
    boostTimer = 20.0f;
}

void FrameBody::countDownBoost(FrameHost& host)
{
    if (!(boostTimer > 0.0f))
        return;
    boostTimer -= deltaTime;
    if (showHud)
        host.drawText({"boosted: " + std::to_string(wholeSeconds(boostTimer)), 550.0f, 25.0f, 1.0f, alertRed});
}

void FrameBody::moveBeeAndCamera(FrameHost& host)
{
    const glm::dvec2 cursor = host.readCursor();
    mouse_x = cursor.x;
    mouse_y = cursor.y;
    const glm::vec3 position = moveBee();
    // Whole pixels, as a conversion to int would give them.
    gameCamera.update(std::trunc(mouse_x), std::trunc(mouse_y), zoom, leftMouseDown, position);
}
