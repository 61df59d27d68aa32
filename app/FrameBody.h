#pragma once

#include <memory>

class FrameHost;
class PhysxStaticEntity;
class PhysxSystem;
struct ContactReport;

namespace physx {
class PxShape;
}

// The power-up floats at its x and z: its actor gets the height
// sin(time) x 4 + 10 and no rotation.
void bobPowerUp(std::shared_ptr<PhysxStaticEntity> powerUp, float time);

// The body of the frame loop and the game rules, with the frame-loop state:
// the clock, the time limit, the fixed 1/60 s physics steps, the scene pass,
// contact matching, pollination and score, the power-up with its boost,
// respawn and bobbing, the bee's movement and the camera. It draws through its
// host and makes no GL call itself. Runs on the frame loop's thread; it uses
// the process-wide bee, staticEntities, octree, gameCamera, the particle pool
// and the input state.
class FrameBody {
public:
    // The state right before the first pass. The physics world and the
    // power-up stay the caller's and must outlive the body.
    FrameBody(PhysxSystem& physx, std::shared_ptr<PhysxStaticEntity> powerUpEntity, int roundTime,
              float currentTime);

    // One pass of the frame loop, everything up to the buffer swap.
    void run(FrameHost& host);

private:
    // What the body works on; declared before the state, so released after it.
    PhysxSystem& physx;
    const int roundTime;
    const std::shared_ptr<PhysxStaticEntity> powerUpEntity;

public:
    // The frame-loop state.
    // Flowers pollinated.
    int score = 0;
    // The clock reading of the current frame, and the seconds since the previous one.
    float currentTime;
    float deltaTime = 0.0f;
    float elapsedTime = 0.0f;
    // Time not yet simulated, below one step after each frame.
    float physicsAccumulator = 0.0f;
    static constexpr float physicsStep = 1.0f / 60.0f;
    // The time is up; never cleared.
    bool gameOver = false;
    // Toggled by each contact report naming the shape at index 2 of a listed object.
    bool nearFlower = false;
    // The shape at index 2 of the object last matched to a contact, if it has one.
    physx::PxShape* temp = nullptr;
    // Boost seconds left: 0 the power-up is shown, above 0 a boost is active,
    // below 0 the boost has just ended and the power-up respawns.
    float boostTimer = 0.0f;
    double mouse_x = 0.0;
    double mouse_y = 0.0;
    // The static object last matched to a contact; the first of the state to go.
    std::shared_ptr<PhysxStaticEntity> latestCollision;

private:
    void advanceClock(float now);
    void stepPhysics();
    void drawScene(FrameHost& host);
    void matchContacts();
    void matchContact(const ContactReport& report);
    // The bee is at a flower's head that can still be pollinated.
    bool promptDue() const;
    // E's rule: with E down where the prompt is due, the flower is scored and
    // can no longer be pollinated.
    void pollinate();
    void respawnPowerUp();
    void pickUpPowerUp();
    void countDownBoost(FrameHost& host);
    void moveBeeAndCamera(FrameHost& host);
};
