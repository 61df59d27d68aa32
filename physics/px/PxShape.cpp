/*
 * Builds the Bullet collision shape for a geometry when a shape is made, and keeps a copy of a
 * box, sphere or capsule geometry for the typed getters. bindObject makes a Bullet collision
 * object stand for the shape, and setLocalPose tells the attached actor so that it can re-place
 * the object.
 */
#include "PxShape.h"

#include "PxMaterial.h"
#include "PxPlaneGeometry.h"
#include "PxRigidActor.h"

#include "physics/px/detail/BulletMath.h"

#include <btBulletCollisionCommon.h>

#include <cassert>

namespace physx {

namespace {

std::unique_ptr<btCollisionShape> makeCollisionShape(const PxGeometry& geometry)
{
    switch (geometry.getType()) {
    case PxGeometryType::eBOX: {
        const auto& box = static_cast<const PxBoxGeometry&>(geometry);
        assert(box.isValid() && "PxPhysics::createShape(): invalid box");
        // Bullet's box also takes half extents, so they pass unchanged.
        return std::make_unique<btBoxShape>(detail::toBullet(box.halfExtents));
    }
    case PxGeometryType::eSPHERE: {
        const auto& sphere = static_cast<const PxSphereGeometry&>(geometry);
        assert(sphere.isValid() && "PxPhysics::createShape(): invalid sphere");
        return std::make_unique<btSphereShape>(sphere.radius);
    }
    case PxGeometryType::eCAPSULE: {
        const auto& capsule = static_cast<const PxCapsuleGeometry&>(geometry);
        assert(capsule.isValid() && "PxPhysics::createShape(): invalid capsule");
        // Both capsules lie along x, but Bullet takes the full length of the middle segment, so a
        // halfHeight of 0.5 gives 1.0.
        return std::make_unique<btCapsuleShapeX>(capsule.radius, 2.0f * capsule.halfHeight);
    }
    case PxGeometryType::ePLANE:
        // Bullet's plane keeps the half-space behind its normal solid, as ours does.
        return std::make_unique<btStaticPlaneShape>(btVector3(1, 0, 0), 0.0f);
    case PxGeometryType::eINVALID:
        break;
    }
    assert(false && "PxPhysics::createShape(): unknown geometry");
    return nullptr;
}

} // namespace

PxShape::PxShape(const PxGeometry& geometry, const PxMaterial& material, bool isExclusive,
                 PxShapeFlags shapeFlags, PxU32 id)
    : type(geometry.getType()), flags(shapeFlags), material(const_cast<PxMaterial*>(&material)),
      exclusive(isExclusive), id(id), collisionShape(makeCollisionShape(geometry))
{
    // Only the geometry of the shape's own type is copied; the others keep their defaults, and
    // each getter checks type before reading.
    if (type == PxGeometryType::eBOX)
        box = static_cast<const PxBoxGeometry&>(geometry);
    else if (type == PxGeometryType::eSPHERE)
        sphere = static_cast<const PxSphereGeometry&>(geometry);
    else if (type == PxGeometryType::eCAPSULE)
        capsule = static_cast<const PxCapsuleGeometry&>(geometry);
}

PxShape::~PxShape() = default;

void PxShape::bindObject(btCollisionObject& target)
{
    // The object only borrows the collision shape that this shape owns. Its user pointer leads
    // contact code back to the PxShape. Friction and restitution are copied from the material at
    // binding time, and only dynamic friction is used.
    target.setCollisionShape(collisionShape.get());
    target.setUserPointer(this);
    target.setFriction(material->getDynamicFriction());
    target.setRestitution(material->getRestitution());
    // Set last, because callers such as PxRigidStatic::shapeAttached read object right after
    // binding.
    object = &target;
}

bool PxShape::getBoxGeometry(PxBoxGeometry& geometry) const
{
    if (type != PxGeometryType::eBOX)
        return false;
    geometry = box;
    return true;
}

bool PxShape::getSphereGeometry(PxSphereGeometry& geometry) const
{
    if (type != PxGeometryType::eSPHERE)
        return false;
    geometry = sphere;
    return true;
}

bool PxShape::getCapsuleGeometry(PxCapsuleGeometry& geometry) const
{
    if (type != PxGeometryType::eCAPSULE)
        return false;
    geometry = capsule;
    return true;
}

void PxShape::setLocalPose(const PxTransform& pose)
{
    // The old pose goes to the actor with the call; a shape with no actor only stores the new one,
    // which is used once it is attached.
    const PxTransform previous = localPose;
    localPose = pose;
    if (actor)
        actor->shapeMoved(*this, previous);
}

void PxShape::setFlag(PxShapeFlag::Enum flag, bool value)
{
    flags.set(flag, value);
}

PxU32 PxShape::getMaterials(PxMaterial** buffer, PxU32 bufferSize, PxU32 startIndex) const
{
    // With one material, only startIndex 0 and a buffer of at least one slot yield 1; anything
    // else yields 0.
    if (startIndex >= 1 || bufferSize == 0)
        return 0;
    buffer[0] = material;
    return 1;
}

} // namespace physx
