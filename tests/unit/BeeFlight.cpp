/*
 * Flies a simulated bee through a physics world and measures how close its capsule comes to every
 * surface around each physics step. The constructor resets process-wide state, puts a recorder in
 * front of the world's contact callback and registers the ground as surface 0. Each call to place
 * adds one surface per shape, so surfaceList and gapsBefore always have the same length. frame
 * runs stepsPerFrame steps, measuring each surface's gap before a step and the deepest overlap
 * after it, then moves the bee and lets the camera follow. reportsAgainstGaps then replays the
 * recorded found and lost reports against the gaps measured for each surface.
 */
#include "BeeFlight.h"

#include "app/Input.h"
#include "app/SceneObjects.h"
#include "tests/support/ProcessWideState.h"

#include "app/camera/Camera.h"
#include "physics/PhysxDynamicEntity.h"

#include <GLFW/glfw3.h>
#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <sstream>

using namespace physx;

namespace {

// Pairs a held-key bit with its GLFW key code and a display name; the table's order decides the
// order of hold's events and of the names in keyNames.
struct KeyCode {
    Key key;
    int code;
    const char* name;
};

const KeyCode keyCodes[] = {
    {W, GLFW_KEY_W, "W"},
    {A, GLFW_KEY_A, "A"},
    {S, GLFW_KEY_S, "S"},
    {D, GLFW_KEY_D, "D"},
    {Space, GLFW_KEY_SPACE, "Space"},
    {Shift, GLFW_KEY_LEFT_SHIFT, "Shift"},
};

// Each simulate call advances 1/60 s, so a frame of k steps advances k/60 s.
constexpr float physicsStep = 1.0f / 60.0f;

// Takes q in the box's own frame; the result is the length of the excess outside the box, or,
// inside, the largest (negative) axis excess. For half extents (1,1,1), q=(3,0,0) gives
// d=(2,-1,-1) and a distance of 2; q=(0.5,0,0) gives d=(-0.5,-1,-1) and a distance of -0.5.
float boxDistance(const PxVec3& q, const PxVec3& halfExtents)
{
    const PxVec3 d(std::fabs(q.x) - halfExtents.x, std::fabs(q.y) - halfExtents.y, std::fabs(q.z) - halfExtents.z);
    const PxVec3 outside(std::max(d.x, 0.0f), std::max(d.y, 0.0f), std::max(d.z, 0.0f));
    return outside.magnitude() + std::min(std::max(d.x, std::max(d.y, d.z)), 0.0f);
}

// Signed distance from p to the surface: negative inside. The ground plane is y = 0.
float signedDistance(const Surface& surface, const PxVec3& p)
{
    if (!surface.shape)
        return p.y;
    const PxShape& shape = *surface.shape;
    // Moves p into the shape's local frame (actor pose, then the shape's local pose), where each
    // geometry is centred at the origin.
    const PxVec3 q = (shape.getActor()->getGlobalPose() * shape.getLocalPose()).transformInv(p);
    PxBoxGeometry box;
    PxSphereGeometry sphere;
    PxCapsuleGeometry capsule;
    // Each getXGeometry call returns false for other geometry types, so the first one that matches
    // picks the formula.
    if (shape.getBoxGeometry(box))
        return boxDistance(q, box.halfExtents);
    if (shape.getSphereGeometry(sphere))
        return q.magnitude() - sphere.radius;
    if (shape.getCapsuleGeometry(capsule)) {
        // PhysX capsules lie along local x, so clamping x to the core segment gives the nearest
        // axis point. With halfHeight 2 and q=(5,1,0), along is 2 and the result is sqrt(10) minus
        // the radius.
        const float along = std::clamp(q.x, -capsule.halfHeight, capsule.halfHeight);
        return (q - PxVec3(along, 0.0f, 0.0f)).magnitude() - capsule.radius;
    }
    // Any other geometry fails the test instead of returning a distance.
    ADD_FAILURE() << "no distance to " << surface.name;
    return 0.0f;
}

PxShape* beeShape(const PxRigidDynamic& bee)
{
    // The bee's capsule is the shape at index 0 of its actor.
    return shapeAt(&bee, 0);
}

bool isGround(const PxShape& shape)
{
    return shape.getGeometryType() == PxGeometryType::ePLANE;
}

// The signed distance of a convex surface is convex along the bee's segment,
// so a golden-section search finds its smallest value.
float gapBetween(const PxTransform& beePose, const PxShape& beeShape, const Surface& surface)
{
    PxCapsuleGeometry capsule;
    beeShape.getCapsuleGeometry(capsule);
    const PxTransform pose = beePose * beeShape.getLocalPose();
    // These are the world-space ends of the capsule's core segment. The capsule is that segment
    // swollen by its radius, so the gap is the segment's least signed distance minus the radius.
    const PxVec3 a = pose.transform(PxVec3(-capsule.halfHeight, 0.0f, 0.0f));
    const PxVec3 b = pose.transform(PxVec3(capsule.halfHeight, 0.0f, 0.0f));
    const auto along = [&](float t) { return signedDistance(surface, a + (b - a) * t); };
    // Each of the 40 rounds keeps 0.618 of the interval, which leaves about 4e-9 of the segment's
    // length.
    const float ratio = 0.618034f;
    float low = 0.0f;
    float high = 1.0f;
    for (int i = 0; i < 40; ++i) {
        const float t0 = high - ratio * (high - low);
        const float t1 = low + ratio * (high - low);
        // A smaller value at t0 puts the minimum of a convex function in [low, t1]; otherwise it
        // lies in [t0, high].
        if (along(t0) < along(t1))
            high = t1;
        else
            low = t0;
    }
    // The two ends are checked as well, because a linear distance such as the ground's height has
    // its minimum at an end, which the search only approaches.
    return std::min({along(0.0f), along(1.0f), along(0.5f * (low + high))}) - capsule.radius;
}

} // namespace

// Joins the names of the set bits with "+" in table order, so W|Space gives "W+Space". Bits
// outside the six keys are ignored, and an empty set gives "none".
std::string keyNames(unsigned keys)
{
    std::string names;
    for (const KeyCode& k : keyCodes) {
        if (keys & k.key)
            names += (names.empty() ? "" : "+") + std::string(k.name);
    }
    return names.empty() ? "none" : names;
}

// Process-wide state is reset before anything reads it. The recorder forwards reports to
// world.callback and reads stepCount, so each report carries its step number.
BeeFlight::BeeFlight(float yaw, float factor, int stepsPerFrame) : stepsPerFrame(stepsPerFrame)
{
    resetProcessWideState();
    speedFactor = factor;
    gameCamera.yaw = yaw;
    bee = std::make_shared<PhysxDynamicEntity>(world, nullptr);
    recorder.next = &world.callback;
    recorder.steps = &stepCount;
    world.getScene()->setSimulationEventCallback(&recorder);
    surfaceList.push_back(Surface{"ground", nullptr});
    gapsBefore.emplace_back();
    // The bee starts well above the ground plane, at rest.
    putBee(PxVec3(0.0f, 500.0f, 0.0f));
}

// The world's objects stay until the process ends, but nothing steps it again.
BeeFlight::~BeeFlight()
{
    // Points the scene back at the world's own callback, so it no longer refers to the recorder,
    // which is destroyed with this object.
    world.getScene()->setSimulationEventCallback(&world.callback);
    resetProcessWideState();
}

PhysxStaticEntity& BeeFlight::place(int type, const PxVec3& position)
{
    // The third argument is true only for flowers.
    auto entity = std::make_shared<PhysxStaticEntity>(world, nullptr, type == StaticEntityType::Flower, type);
    entity->setGlobalPose(glm::translate(glm::mat4(1.0f), glm::vec3(position.x, position.y, position.z)));
    PxRigidStatic& actor = *entity->getActor();
    for (PxU32 i = 0; i < actor.getNbShapes(); ++i) {
        // Each shape becomes a surface named after its actor and its index, and gets an empty gap
        // series at the same index.
        surfaceList.push_back(Surface{std::string(actor.getName()) + " " + std::to_string(i), shapeAt(&actor, i)});
        gapsBefore.emplace_back();
    }
    // Keeping the shared pointer keeps the entity alive as long as the flight.
    objects.push_back(entity);
    return *entity;
}

void BeeFlight::putBee(const PxVec3& position)
{
    beeActor().setGlobalPose(PxTransform(position));
    beeActor().setLinearVelocity(PxVec3(0.0f));
    // An update without a drag retargets the camera on the bee. getViewMatrix then stores the
    // camera's right vector, as the Camera tests show.
    gameCamera.update(0.0, 0.0, zoom, false, glm::vec3(position.x, position.y, position.z));
    gameCamera.getViewMatrix();
}

PxRigidDynamic& BeeFlight::beeActor() const
{
    return *bee->getActor();
}

// Repeating the held set sends no events; keyCallback is given a null window.
void BeeFlight::hold(unsigned newKeys)
{
    for (const KeyCode& k : keyCodes) {
        if ((held & k.key) && !(newKeys & k.key))
            keyCallback(nullptr, k.code, 0, GLFW_RELEASE, 0);
    }
    for (const KeyCode& k : keyCodes) {
        if (!(held & k.key) && (newKeys & k.key))
            keyCallback(nullptr, k.code, 0, GLFW_PRESS, 0);
    }
    held = newKeys;
}

void BeeFlight::frame()
{
    for (int i = 0; i < stepsPerFrame; ++i) {
        measureBefore();
        // Counting before simulate numbers the steps from 1 and stamps this step's reports with
        // its number, whose gap measured just before sits at index step - 1.
        ++stepCount;
        world.getScene()->simulate(physicsStep);
        // fetchResults(true) waits for the step to finish, so measureAfter sees the new pose.
        world.getScene()->fetchResults(true);
        measureAfter();
    }
    // The frame body's order: the rules consume the record, drawing the bee
    // builds the view, then the bee moves and the camera follows it.
    world.callback.contacts.clear();
    gameCamera.getViewMatrix();
    const glm::vec3 position = moveBee();
    gameCamera.update(0.0, 0.0, zoom, false, position);
}

void BeeFlight::frames(int count)
{
    for (int i = 0; i < count; ++i)
        frame();
}

// Writes the keys array directly, so no press or release handling runs. After reading the
// velocity, every key is cleared and the bee is stopped again.
PxVec3 BeeFlight::velocityFor(unsigned testedKeys)
{
    for (const KeyCode& k : keyCodes)
        keys[k.code] = (testedKeys & k.key) != 0;
    moveBee();
    const PxVec3 velocity = beeActor().getLinearVelocity();
    std::fill(std::begin(keys), std::end(keys), false);
    beeActor().setLinearVelocity(PxVec3(0.0f));
    return velocity;
}

float BeeFlight::gap(std::size_t surface) const
{
    return gapBetween(beeActor().getGlobalPose(), *beeShape(beeActor()), surfaceList[surface]);
}

float BeeFlight::gapAt(std::size_t surface, const PxVec3& position) const
{
    // Only the position is replaced; the bee's current rotation is kept.
    const PxTransform pose(position, beeActor().getGlobalPose().q);
    return gapBetween(pose, *beeShape(beeActor()), surfaceList[surface]);
}

std::size_t BeeFlight::surfaceNamed(const std::string& name) const
{
    for (std::size_t s = 0; s < surfaceList.size(); ++s) {
        if (surfaceList[s].name == name)
            return s;
    }
    // An unknown name fails the test and yields 0, the ground.
    ADD_FAILURE() << "no surface " << name;
    return 0;
}

// Bisects the ray distance 60 times between 0 (inside) and 100 (taken as outside). Returning the
// outside bound gives a point on or just beyond the surface.
PxVec3 BeeFlight::exitPoint(std::size_t surface, const PxVec3& from, const PxVec3& direction) const
{
    float inside = 0.0f;
    float outside = 100.0f;
    for (int i = 0; i < 60; ++i) {
        const float middle = 0.5f * (inside + outside);
        (signedDistance(surfaceList[surface], from + direction * middle) < 0.0f ? inside : outside) = middle;
    }
    return from + direction * outside;
}

PxVec3 BeeFlight::centre(std::size_t surface) const
{
    const PxShape* shape = surfaceList[surface].shape;
    // The ground has no shape, so its centre is taken as the origin.
    return shape ? (shape->getActor()->getGlobalPose() * shape->getLocalPose()).p : PxVec3(0.0f);
}

void BeeFlight::measureBefore()
{
    for (std::size_t s = 0; s < surfaceList.size(); ++s)
        gapsBefore[s].push_back(gap(s));
}

void BeeFlight::measureAfter()
{
    for (std::size_t s = 0; s < surfaceList.size(); ++s) {
        // depth is positive only when the bee and the surface overlap. deepestOverlap starts at 0
        // and is replaced only by a strictly greater depth, so ties keep the earliest step.
        const float depth = -gap(s);
        if (depth > deepestOverlap.depth)
            deepestOverlap = Deepest{depth, s, stepCount, beeActor().getGlobalPose().p};
    }
}

// A pair's second shape is matched to a surface by pointer, or to the ground by its plane
// geometry. Reports are walked in recorded order, so each surface's events come in step order.
std::vector<std::vector<BeeFlight::Event>> BeeFlight::eventsBySurface() const
{
    std::vector<std::vector<Event>> events(surfaceList.size());
    for (const RecordedReport& report : recorder.reports) {
        for (const RecordedPair& pair : report.pairs) {
            for (std::size_t s = 0; s < surfaceList.size(); ++s) {
                const PxShape* shape = surfaceList[s].shape;
                if (shape ? pair.shapes[1] == shape : isGround(*pair.shapes[1]))
                    events[s].push_back(Event{report.step, pair.found});
            }
        }
    }
    return events;
}

int BeeFlight::reportsAfter(int step) const
{
    int count = 0;
    for (const RecordedReport& report : recorder.reports)
        count += report.step > step;
    return count;
}

std::string BeeFlight::reportsAgainstGaps(float distance, float tolerance) const
{
    std::ostringstream failures;
    const std::vector<std::vector<Event>> events = eventsBySurface();
    for (std::size_t s = 0; s < surfaceList.size(); ++s) {
        bool touching = false;
        auto next = events[s].begin();
        int shown = 0;
        // Only the first four failures of each surface are written out.
        const auto fail = [&](int step, const std::string& what) {
            if (shown++ < 4)
                failures << surfaceList[s].name << " at step " << step << ": " << what << "\n";
        };
        // Applies a step's events before checking its gap. A found while already touching, or a
        // lost while not touching, means the reports of a touch are doubled or missing.
        for (int step = 1; step <= stepCount; ++step) {
            for (; next != events[s].end() && next->step == step; ++next) {
                if (next->found == touching)
                    fail(step, next->found ? "found while touching" : "lost while not touching");
                touching = next->found;
            }
            const float gapAtContacts = gapsBefore[s][std::size_t(step - 1)];
            // Gaps inside the tolerance band pass in either state. With distance 1.6 and tolerance
            // 0.1, an untouched gap of 1.45 fails, while 1.55 passes.
            if (!touching && gapAtContacts < distance - tolerance)
                fail(step, "no touch at a gap of " + std::to_string(gapAtContacts));
            if (touching && gapAtContacts > distance + tolerance)
                fail(step, "a touch at a gap of " + std::to_string(gapAtContacts));
        }
    }
    return failures.str();
}
