#pragma once

#include "PxTestWorld.h"

#include "physics/PhysxStaticEntity.h"
#include "physics/PhysxSystem.h"

#include <memory>
#include <string>
#include <vector>

// The bee flown as the game flies it, in a physics world of the game's own
// (PhysxSystem: its scene, material and ground plane), against scene objects
// built by their own constructors, with the bee's capsule. Each frame runs the
// game's order: the frame's physics steps, then moveBee (the velocity from the
// held keys, the rotation replaced by the camera's heading), then the camera
// following the bee; a key release stops the bee. Every step's contact reports
// are recorded on their way to the game's callback, and every surface's gap to
// the bee is measured before and after each step.

// Held keys, as a set of bits.
enum Key : unsigned { W = 1, A = 2, S = 4, D = 8, Space = 16, Shift = 32 };
std::string keyNames(unsigned keys);

// A surface the bee may touch: a shape of a scene object, or the ground plane (shape null).
struct Surface {
    std::string name;
    const physx::PxShape* shape;
};

class BeeFlight {
public:
    // A new world with its bee, the camera at `yaw` degrees (pitch 0, the start
    // zoom), the speed factor and `stepsPerFrame` physics steps of 1/60 s in
    // each frame. Every key is up.
    BeeFlight(float yaw, float speedFactor, int stepsPerFrame);
    BeeFlight(const BeeFlight&) = delete;
    BeeFlight& operator=(const BeeFlight&) = delete;
    ~BeeFlight();

    // A scene object of the StaticEntityType code at `position`; its shapes become surfaces.
    PhysxStaticEntity& place(int type, const physx::PxVec3& position);
    // Puts the resting bee at `position` with the camera behind it, before the first frame.
    void putBee(const physx::PxVec3& position);

    // Releases the held keys not in `keys`, then presses those not held, as key events.
    void hold(unsigned keys);
    // One frame; `count` frames.
    void frame();
    void frames(int count);
    // Frames until `done` holds after one, at most `limit`; false when it never held.
    template <typename Condition>
    bool framesUntil(Condition done, int limit)
    {
        for (int i = 0; i < limit; ++i) {
            frame();
            if (done())
                return true;
        }
        return false;
    }

    // The velocity moveBee sets for `keys` with this flight's camera and speed;
    // before the first frame only.
    physx::PxVec3 velocityFor(unsigned keys);

    // The distance between the bee's capsule and the surface; below 0 they overlap.
    float gap(std::size_t surface) const;
    // The same with the bee's centre at `position`, turned as it is now.
    float gapAt(std::size_t surface, const physx::PxVec3& position) const;
    // The surface named `name` ("ground", or the actor's name and the shape's index: "flower 2").
    std::size_t surfaceNamed(const std::string& name) const;
    // The point where the ray from `from` along `direction` leaves the surface;
    // `from` lies inside it.
    physx::PxVec3 exitPoint(std::size_t surface, const physx::PxVec3& from, const physx::PxVec3& direction) const;
    // The shape's centre; the origin for the ground.
    physx::PxVec3 centre(std::size_t surface) const;
    // The largest overlap after any step so far, with the surface and the step.
    struct Deepest {
        float depth = 0.0f;
        std::size_t surface = 0;
        int step = 0;
        physx::PxVec3 beeAt;
    };
    const Deepest& deepest() const { return deepestOverlap; }
    // Per surface, the gap at the start of each step (index step - 1), when its
    // contacts are made.
    const std::vector<std::vector<float>>& gapsBeforeSteps() const { return gapsBefore; }
    // Per surface, the steps of its reports and whether each was found.
    struct Event {
        int step;
        bool found;
    };
    std::vector<std::vector<Event>> eventsBySurface() const;

    // Checks the reports against the gaps: a surface touches from the step whose
    // contacts are made within `distance` of it to the step in which it is
    // beyond `distance` again, give or take `tolerance`, with one found and one
    // lost report per touch. Returns the failures, one line each.
    std::string reportsAgainstGaps(float distance, float tolerance) const;

    const std::vector<Surface>& surfaces() const { return surfaceList; }
    physx::PxRigidDynamic& beeActor() const;
    int steps() const { return stepCount; }
    // How many reports came after `step`.
    int reportsAfter(int step) const;

private:
    void measureBefore();
    void measureAfter();

    PhysxSystem world;
    ForwardingRecorder recorder;
    std::vector<std::shared_ptr<PhysxStaticEntity>> objects;
    std::vector<Surface> surfaceList;
    std::vector<std::vector<float>> gapsBefore;
    Deepest deepestOverlap;
    unsigned held = 0;
    int stepsPerFrame;
    int stepCount = 0;
};
