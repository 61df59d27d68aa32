#pragma once

#include "GamePhysxCallback.h"

#include "physics/px/PxPhysicsAPI.h"

// The game's physics world: the foundation, the visual-debugger link, the
// physics object, the dispatcher, the one scene, the common material of every
// shape and the ground plane. Copies share the same world, but the scene reports
// only to the callback of the record that was constructed, which must stay in
// place while the world is used (the foundation also keeps its allocator's and
// error reporter's addresses). No PhysX object is ever released: they end with
// the process.
class PhysxSystem {
public:
    // Builds the world (init). Throws a plain character string when PhysX cannot
    // create the foundation or the physics object.
    PhysxSystem();

    physx::PxPhysics* getPhysics() const { return physics; }
    physx::PxScene* getScene() const { return scene; }
    physx::PxMaterial* getMaterial() const { return material; }
    physx::PxFoundation* getFoundation() const { return foundation; }
    // Always null: no cooking object is made.
    physx::PxCooking* getCooking() const { return cooking; }

    // The contact record, read and cleared by the frame loop.
    GamePhysxCallback callback;

private:
    void init();

    physx::PxPhysics* physics = nullptr;
    physx::PxDefaultAllocator allocator;
    physx::PxDefaultErrorCallback errorCallback;
    physx::PxFoundation* foundation = nullptr;
    physx::PxDefaultCpuDispatcher* dispatcher = nullptr;
    physx::PxPvd* pvd = nullptr;
    physx::PxScene* scene = nullptr;
    physx::PxCooking* cooking = nullptr;
    physx::PxMaterial* material = nullptr;
};
