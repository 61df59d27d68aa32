// One 1/60 s step of the game's own garden through the physics layer, beside a
// bare Bullet world that holds the same shapes, read back from the layer, and
// is stepped the same way.

#include "app/Game.h"
#include "app/SceneObjects.h"
#include "app/Settings.h"
#include "tests/support/ActorShapes.h"
#include "tests/support/StartedGame.h"

#include "physics/PhysxDynamicEntity.h"
#include "physics/PhysxStaticEntity.h"
#include "physics/PhysxSystem.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace physx;

namespace {

constexpr float stepSeconds = 1.0f / 60.0f;

// The game started in a hidden window: its physics world holds the bee, the
// ground plane and every actor of staticEntities with the shapes of its type.
PhysxSystem& gardenWorld()
{
    return gameInHiddenWindow(Settings()).physics();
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
    PhysxSystem& world = gardenWorld();
    PxRigidDynamic* const actor = bee->getActor();
    long step = 0;
    for (auto _ : state) {
        const Flight flight = flightAt(step++);
        actor->setGlobalPose(flight.pose);
        actor->setLinearVelocity(flight.velocity);
        world.getScene()->simulate(stepSeconds);
        world.getScene()->fetchResults(true);
    }
}

btTransform toBullet(const PxTransform& t)
{
    return btTransform(btQuaternion(t.q.x, t.q.y, t.q.z, t.q.w), btVector3(t.p.x, t.p.y, t.p.z));
}

// The Bullet shape of a layer shape: a capsule along its local x.
std::unique_ptr<btCollisionShape> bulletShape(const PxShape& shape)
{
    PxBoxGeometry box;
    PxSphereGeometry sphere;
    PxCapsuleGeometry capsule;
    if (shape.getBoxGeometry(box))
        return std::make_unique<btBoxShape>(btVector3(box.halfExtents.x, box.halfExtents.y, box.halfExtents.z));
    if (shape.getSphereGeometry(sphere))
        return std::make_unique<btSphereShape>(sphere.radius);
    shape.getCapsuleGeometry(capsule);
    return std::make_unique<btCapsuleShapeX>(capsule.radius, 2 * capsule.halfHeight);
}

// The garden's static shapes and the bee in Bullet alone, with the layer's
// solver settings and body.
struct BareWorld {
    BareWorld()
        : dispatcher(&configuration), dynamics(&dispatcher, &broadphase, &solver, &configuration),
          beeShape(bulletShape(*shapesOf(*bee->getActor()).at(0))),
          beeLocal(toBullet(shapesOf(*bee->getActor()).at(0)->getLocalPose())),
          beeBody(btRigidBody::btRigidBodyConstructionInfo(1, nullptr, beeShape.get(), btVector3(1, 1, 1)))
    {
        dynamics.setGravity(btVector3(0, 0, 0));
        dynamics.getSolverInfo().m_restitutionVelocityThreshold = 196.2f;
        dynamics.getSolverInfo().m_splitImpulsePenetrationThreshold = BT_LARGE_FLOAT;
        // The ground plane of the physics world.
        add(std::make_unique<btStaticPlaneShape>(btVector3(0, 1, 0), 0), btTransform::getIdentity());
        for (const std::shared_ptr<PhysxStaticEntity>& entity : staticEntities) {
            const PxTransform actorPose = entity->getActor()->getGlobalPose();
            for (const PxShape* shape : shapesOf(*entity->getActor()))
                add(bulletShape(*shape), toBullet(actorPose * shape->getLocalPose()));
        }
        beeBody.setActivationState(DISABLE_DEACTIVATION);
        beeBody.setDamping(0, 0.05f);
        dynamics.addRigidBody(&beeBody);
    }
    ~BareWorld()
    {
        dynamics.removeRigidBody(&beeBody);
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
    std::unique_ptr<btCollisionShape> beeShape;
    btTransform beeLocal;
    btRigidBody beeBody;
};

void bareBulletStep(benchmark::State& state)
{
    gardenWorld();
    BareWorld world;
    long step = 0;
    for (auto _ : state) {
        const Flight flight = flightAt(step++);
        world.beeBody.setWorldTransform(toBullet(flight.pose) * world.beeLocal);
        world.beeBody.setInterpolationWorldTransform(world.beeBody.getWorldTransform());
        world.beeBody.setLinearVelocity(btVector3(flight.velocity.x, flight.velocity.y, flight.velocity.z));
        world.dynamics.stepSimulation(stepSeconds, 0);
    }
}

} // namespace

BENCHMARK(layerStep)->Unit(benchmark::kMicrosecond);
BENCHMARK(bareBulletStep)->Unit(benchmark::kMicrosecond);
