#pragma once

#include "PxShape.h"
#include "PxTolerancesScale.h"

#include <memory>
#include <vector>

namespace physx {

class PxFoundation;
class PxGeometry;
class PxMaterial;
class PxPvd;
class PxRigidActor;
class PxRigidDynamic;
class PxRigidStatic;
class PxScene;
class PxSceneDesc;

namespace detail {
class ObjectRegistry;
}

// Makes and owns the scenes, actors, shapes and materials of one world; they all
// stay until process exit. Use from one thread, between steps.
class PxPhysics {
public:
    PxPhysics(const PxPhysics&) = delete;
    PxPhysics& operator=(const PxPhysics&) = delete;
    ~PxPhysics();

    // desc must be valid (PxSceneDesc::isValid).
    PxScene* createScene(const PxSceneDesc& desc);
    PxRigidStatic* createRigidStatic(const PxTransform& pose);
    PxRigidDynamic* createRigidDynamic(const PxTransform& pose);
    // A shape that belongs to no actor yet. Every shape of the layer belongs to
    // one actor at most, whatever isExclusive says.
    PxShape* createShape(const PxGeometry& geometry, const PxMaterial& material,
                         bool isExclusive = false,
                         PxShapeFlags shapeFlags = PxShapeFlag::eVISUALIZATION |
                                                   PxShapeFlag::eSCENE_QUERY_SHAPE |
                                                   PxShapeFlag::eSIMULATION_SHAPE);
    PxMaterial* createMaterial(PxReal staticFriction, PxReal dynamicFriction, PxReal restitution);

    const PxTolerancesScale& getTolerancesScale() const { return scale; }
    PxFoundation& getFoundation() const { return foundation; }

private:
    friend class detail::ObjectRegistry;
    PxPhysics(PxFoundation& foundation, const PxTolerancesScale& scale, PxPvd* pvd);

    PxFoundation& foundation;
    PxTolerancesScale scale;
    PxPvd* pvd;
    // In the reverse order of their going: a scene's Bullet world must go while
    // the actors' and shapes' collision objects still exist.
    std::vector<std::unique_ptr<PxMaterial>> materials;
    std::vector<std::unique_ptr<PxShape>> shapes;
    std::vector<std::unique_ptr<PxRigidActor>> actors;
    std::vector<std::unique_ptr<PxScene>> scenes;
};

// A new physics object on foundation, linked to pvd when given, or null
// (reported to the foundation's error callback) when version is not
// PX_PHYSICS_VERSION or the scale is invalid. The layer has no articulations,
// height fields or allocation tracking, so there is nothing to register or track.
PxPhysics* PxCreatePhysics(PxU32 version, PxFoundation& foundation, const PxTolerancesScale& scale,
                           bool trackOutstandingAllocations = false, PxPvd* pvd = nullptr);

} // namespace physx
