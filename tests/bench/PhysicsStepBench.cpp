// One 1/60 s step of a garden-sized scene through the physics layer, beside a
// bare Bullet world that holds the same shapes and is stepped the same way.

#include "PhysxSystem.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace physx;

namespace {

constexpr float stepSeconds = 1.0f / 60.0f;

struct ShapeSpec {
    PxGeometryType::Enum type;
    // Box: half extents; sphere: radius in x; capsule: radius in x, half height in y.
    PxVec3 size;
    PxTransform local;
};

struct ActorSpec {
    PxVec3 position;
    std::vector<ShapeSpec> shapes;
};

PxTransform zTurn(float x, float y, float z, float angle)
{
    return PxTransform(PxVec3(x, y, z), PxQuat(angle, PxVec3(0, 0, 1)));
}

ShapeSpec box(float hx, float hy, float hz, const PxTransform& local)
{
    return {PxGeometryType::eBOX, PxVec3(hx, hy, hz), local};
}

ShapeSpec sphere(float radius, float x, float y, float z)
{
    return {PxGeometryType::eSPHERE, PxVec3(radius, 0, 0), PxTransform(PxVec3(x, y, z))};
}

// The garden's collision shapes: 18 trees of nine shapes, 37 flowers of three,
// a stump, a power-up, a two-box hose and three posts: 280 in all, spread by a
// fixed sequence over 170 x 170 units.
std::vector<ActorSpec> garden()
{
    const std::vector<ShapeSpec> tree = {
        box(1, 5, 1, zTurn(-3, 5, 0, 0.663225f)),  box(1, 5, 1, zTurn(-5, 13, 0, 0.05f)),
        box(1, 8, 1, zTurn(4.5f, 5, 0, -0.360305f)), box(1, 5, 1, zTurn(10, 15, -1, -0.463225f)),
        sphere(8, -8, 26, 0),  sphere(6, -15, 23, -4), sphere(3.4f, 3, 36, 1),
        sphere(7, 15, 30, -2), sphere(6, -15, 23, -4)};
    const std::vector<ShapeSpec> flower = {
        box(0.5f, 8, 0.5f, PxTransform()), box(3.5f, 0.2f, 3.5f, PxTransform(PxVec3(0, 8.1f, 0))),
        {PxGeometryType::eCAPSULE, PxVec3(1, 1.5f, 0), zTurn(0, 8.5f, 0, 1.570796f)}};
    std::vector<std::vector<ShapeSpec>> kinds(18, tree);
    kinds.insert(kinds.end(), 37, flower);
    kinds.push_back({box(3.5f, 3.7f, 3.5f, PxTransform())});
    kinds.push_back({sphere(1.6f, 0, 0, 0)});
    kinds.push_back({box(0.5f, 9, 0.5f, PxTransform(PxVec3(-2, 0, -2))),
                     box(0.5f, 9, 0.5f, PxTransform(PxVec3(0.3f, 0, -5)))});
    kinds.insert(kinds.end(), 3, {box(0.5f, 5, 0.5f, PxTransform())});

    std::vector<ActorSpec> actors;
    unsigned seed = 12345;
    const auto spread = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return float((seed >> 8) % 17001u) / 100.0f - 85.0f;
    };
    for (const std::vector<ShapeSpec>& shapes : kinds) {
        const float x = spread();
        actors.push_back({PxVec3(x, 0, spread()), shapes});
    }
    return actors;
}

// The bee's pose and velocity at a step: a circle of radius 60 at height 10,
// flown at the boosted 14.4 units per second, heading along the path.
struct Flight {
    PxTransform pose;
    PxVec3 velocity;
};

Flight flightAt(long step)
{
    constexpr float speed = 14.4f;
    constexpr float radius = 60.0f;
    const float angle = std::fmod(float(step) * stepSeconds * speed / radius, 6.2831853f);
    const PxVec3 direction(-std::sin(angle), 0, std::cos(angle));
    return {PxTransform(PxVec3(radius * std::cos(angle), 10, radius * std::sin(angle)),
                        PxQuat(std::atan2(direction.x, direction.z), PxVec3(0, 1, 0))),
            direction * speed};
}

void layerStep(benchmark::State& state)
{
    PhysxSystem world;
    PxPhysics& physics = *world.getPhysics();
    for (const ActorSpec& spec : garden()) {
        PxRigidStatic* actor = physics.createRigidStatic(PxTransform(spec.position));
        for (const ShapeSpec& s : spec.shapes) {
            PxShape* shape =
                s.type == PxGeometryType::eBOX
                    ? physics.createShape(PxBoxGeometry(s.size), *world.getMaterial(), true)
                : s.type == PxGeometryType::eSPHERE
                    ? physics.createShape(PxSphereGeometry(s.size.x), *world.getMaterial(), true)
                    : physics.createShape(PxCapsuleGeometry(s.size.x, s.size.y), *world.getMaterial(), true);
            shape->setLocalPose(s.local);
            actor->attachShape(*shape);
        }
        world.getScene()->addActor(*actor);
    }
    PxRigidDynamic* bee = physics.createRigidDynamic(PxTransform());
    PxRigidActorExt::createExclusiveShape(*bee, PxCapsuleGeometry(1, 2), *world.getMaterial())
        ->setLocalPose(PxTransform(PxQuat(1.570796f, PxVec3(0, 1, 0))));
    world.getScene()->addActor(*bee);

    long step = 0;
    for (auto _ : state) {
        const Flight flight = flightAt(step++);
        bee->setGlobalPose(flight.pose);
        bee->setLinearVelocity(flight.velocity);
        world.getScene()->simulate(stepSeconds);
        world.getScene()->fetchResults(true);
    }
}

btTransform toBullet(const PxTransform& t)
{
    return btTransform(btQuaternion(t.q.x, t.q.y, t.q.z, t.q.w), btVector3(t.p.x, t.p.y, t.p.z));
}

// The same world in Bullet alone, with the layer's solver settings and body.
struct BareWorld {
    BareWorld()
        : dispatcher(&configuration), dynamics(&dispatcher, &broadphase, &solver, &configuration),
          beeShape(1, 4), bee(btRigidBody::btRigidBodyConstructionInfo(1, nullptr, &beeShape, btVector3(1, 1, 1)))
    {
        dynamics.setGravity(btVector3(0, 0, 0));
        dynamics.getSolverInfo().m_restitutionVelocityThreshold = 196.2f;
        dynamics.getSolverInfo().m_splitImpulsePenetrationThreshold = BT_LARGE_FLOAT;
        add(std::make_unique<btStaticPlaneShape>(btVector3(0, 1, 0), 0), btTransform::getIdentity());
        for (const ActorSpec& spec : garden()) {
            for (const ShapeSpec& s : spec.shapes) {
                const btTransform at = toBullet(PxTransform(spec.position) * s.local);
                if (s.type == PxGeometryType::eBOX)
                    add(std::make_unique<btBoxShape>(btVector3(s.size.x, s.size.y, s.size.z)), at);
                else if (s.type == PxGeometryType::eSPHERE)
                    add(std::make_unique<btSphereShape>(s.size.x), at);
                else
                    add(std::make_unique<btCapsuleShapeX>(s.size.x, 2 * s.size.y), at);
            }
        }
        bee.setActivationState(DISABLE_DEACTIVATION);
        bee.setDamping(0, 0.05f);
        dynamics.addRigidBody(&bee);
    }
    ~BareWorld()
    {
        dynamics.removeRigidBody(&bee);
        for (auto& object : objects)
            dynamics.removeCollisionObject(object.get());
    }

    void add(std::unique_ptr<btCollisionShape> shape, const btTransform& at)
    {
        objects.push_back(std::make_unique<btCollisionObject>());
        objects.back()->setCollisionShape(shape.get());
        objects.back()->setWorldTransform(at);
        dynamics.addCollisionObject(objects.back().get(), btBroadphaseProxy::StaticFilter,
                                    btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        shapes.push_back(std::move(shape));
    }

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld dynamics;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    btCapsuleShapeX beeShape;
    btRigidBody bee;
};

void bareBulletStep(benchmark::State& state)
{
    BareWorld world;
    const btTransform capsuleAlongZ(btQuaternion(btVector3(0, 1, 0), 1.570796f));
    long step = 0;
    for (auto _ : state) {
        const Flight flight = flightAt(step++);
        world.bee.setWorldTransform(toBullet(flight.pose) * capsuleAlongZ);
        world.bee.setInterpolationWorldTransform(world.bee.getWorldTransform());
        world.bee.setLinearVelocity(btVector3(flight.velocity.x, flight.velocity.y, flight.velocity.z));
        world.dynamics.stepSimulation(stepSeconds, 0);
    }
}

} // namespace

BENCHMARK(layerStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(bareBulletStep)->Unit(benchmark::kMicrosecond);
