/*
 * Builds the physics object and its factories. Each create call allocates with new, hands
 * ownership to one of the member vectors and returns a raw pointer, which stays valid as long as
 * those vectors hold it. PxCreatePhysics checks the version and the scale, reporting any failure
 * through the foundation's error callback, before the registry constructs the object.
 */
#include "PxPhysics.h"

#include "PxFoundation.h"
#include "PxMaterial.h"
#include "PxRigidDynamic.h"
#include "PxRigidStatic.h"
#include "PxScene.h"
#include "PxSceneDesc.h"

#include "physics/px/detail/ObjectRegistry.h"
#include "physics/px/detail/VersionCheck.h"

#include <cassert>

namespace physx {

PxPhysics::PxPhysics(PxFoundation& foundation, const PxTolerancesScale& scale, PxPvd* pvd)
    : foundation(foundation), scale(scale), pvd(pvd)
{
}

PxPhysics::~PxPhysics() = default;

PxScene* PxPhysics::createScene(const PxSceneDesc& desc)
{
    assert(desc.isValid() && "PxPhysics::createScene(): the description needs a filter shader and a dispatcher");
    scenes.emplace_back(new PxScene(*this, desc, pvd));
    return scenes.back().get();
}

PxRigidStatic* PxPhysics::createRigidStatic(const PxTransform& pose)
{
    // The creation index is the actor's position in actors, read before the push, so the first
    // actor gets 0; static and dynamic actors share one count.
    auto* actor = new PxRigidStatic(*this, PxU32(actors.size()), pose);
    actors.emplace_back(actor);
    return actor;
}

PxRigidDynamic* PxPhysics::createRigidDynamic(const PxTransform& pose)
{
    auto* actor = new PxRigidDynamic(*this, PxU32(actors.size()), pose);
    actors.emplace_back(actor);
    return actor;
}

PxShape* PxPhysics::createShape(const PxGeometry& geometry, const PxMaterial& material,
                                bool isExclusive, PxShapeFlags shapeFlags)
{
    // As with actors, a shape's index is its position in shapes, counted before the push.
    shapes.emplace_back(new PxShape(geometry, material, isExclusive, shapeFlags, PxU32(shapes.size())));
    return shapes.back().get();
}

PxMaterial* PxPhysics::createMaterial(PxReal staticFriction, PxReal dynamicFriction, PxReal restitution)
{
    materials.emplace_back(new PxMaterial(staticFriction, dynamicFriction, restitution));
    return materials.back().get();
}

PxPhysics* PxCreatePhysics(PxU32 version, PxFoundation& foundation, const PxTolerancesScale& scale,
                           bool, PxPvd* pvd)
{
    if (!detail::isLayerVersion(version, foundation.getErrorCallback(), "PxCreatePhysics"))
        return nullptr;
    // This check comes after the version check, so a wrong version is reported alone and the scale
    // is only judged for a matching version.
    if (!scale.isValid()) {
        foundation.getErrorCallback().reportError(PxErrorCode::eINVALID_PARAMETER,
                                                  "PxCreatePhysics: the tolerances scale is invalid",
                                                  __FILE__, __LINE__);
        return nullptr;
    }
    return detail::ObjectRegistry::instance().createPhysics(foundation, scale, pvd);
}

} // namespace physx
