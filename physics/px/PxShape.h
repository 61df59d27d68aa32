#pragma once

#include "PxBoxGeometry.h"
#include "PxCapsuleGeometry.h"
#include "PxFiltering.h"
#include "PxFlags.h"
#include "PxSphereGeometry.h"
#include "PxTransform.h"

#include <memory>

class btCollisionObject;
class btCollisionShape;

namespace physx {

class PxMaterial;
class PxRigidActor;

namespace detail {
class ContactDispatcher;
class PvdFrame;
}

struct PxShapeFlag {
    enum Enum : PxU8 {
        // The shape takes part in collisions and contact reports.
        eSIMULATION_SHAPE = 1 << 0,
        // The shape is seen by scene queries; the layer has none, so it changes no collision.
        eSCENE_QUERY_SHAPE = 1 << 1,
        // Kept for the debugger; changes nothing in the simulation.
        eVISUALIZATION = 1 << 3,
    };
};
using PxShapeFlags = PxFlags<PxShapeFlag::Enum, PxU8>;
PX_FLAGS_OPERATORS(PxShapeFlag::Enum, PxU8)

// A collision shape: a geometry at a local pose relative to its actor, with one
// material. It belongs to one actor at most (exclusive). Made by
// PxPhysics::createShape or PxRigidActorExt::createExclusiveShape; the layer owns
// it until process exit. Change it only between steps.
class PxShape {
public:
    PxShape(const PxShape&) = delete;
    PxShape& operator=(const PxShape&) = delete;
    ~PxShape();

    PxGeometryType::Enum getGeometryType() const { return type; }
    // Each copies the geometry out and returns true when the shape has that geometry.
    bool getBoxGeometry(PxBoxGeometry& geometry) const;
    bool getSphereGeometry(PxSphereGeometry& geometry) const;
    bool getCapsuleGeometry(PxCapsuleGeometry& geometry) const;

    // The pose relative to the actor; an attached shape moves with it at once.
    void setLocalPose(const PxTransform& pose);
    PxTransform getLocalPose() const { return localPose; }

    void setFlag(PxShapeFlag::Enum flag, bool value);
    void setFlags(PxShapeFlags newFlags) { flags = newFlags; }
    PxShapeFlags getFlags() const { return flags; }

    // Handed to the filter shader for every new pair the shape is in.
    void setSimulationFilterData(const PxFilterData& data) { filterData = data; }
    PxFilterData getSimulationFilterData() const { return filterData; }

    PxU32 getNbMaterials() const { return 1; }
    // Copies what fits of the shape's one material from startIndex on; returns the count.
    PxU32 getMaterials(PxMaterial** buffer, PxU32 bufferSize, PxU32 startIndex = 0) const;

    // The actor the shape is attached to, or null.
    PxRigidActor* getActor() const { return actor; }
    bool isExclusive() const { return exclusive; }

private:
    friend class PxPhysics;
    friend class PxRigidActor;
    friend class PxRigidStatic;
    friend class PxRigidBody;
    friend class detail::ContactDispatcher;
    friend class detail::PvdFrame;

    PxShape(const PxGeometry& geometry, const PxMaterial& material, bool isExclusive,
            PxShapeFlags shapeFlags, PxU32 id);

    // Makes `target` collide as this shape: its geometry, material and user pointer.
    void bindObject(btCollisionObject& target);

    PxGeometryType::Enum type;
    PxBoxGeometry box;
    PxSphereGeometry sphere;
    PxCapsuleGeometry capsule;
    PxTransform localPose;
    PxShapeFlags flags;
    PxFilterData filterData;
    PxMaterial* material;
    bool exclusive;
    // Creation order within the physics object: pairs are keyed and ordered by it.
    PxU32 id;

    PxRigidActor* actor = nullptr;
    // The place in the actor's shape list.
    PxU32 index = 0;
    std::unique_ptr<btCollisionShape> collisionShape;
    // A static actor's shape collides as an object of its own; a dynamic actor's
    // shape collides as the actor's body. Either way object's user pointer is the shape.
    std::unique_ptr<btCollisionObject> staticObject;
    btCollisionObject* object = nullptr;
};

} // namespace physx
