#include "PxSimpleFactory.h"

#include "PxPhysics.h"
#include "PxPlaneGeometry.h"
#include "PxRigidActorExt.h"
#include "PxRigidStatic.h"

namespace physx {

namespace {

// The pose that takes the x axis to the plane's normal, at the plane's point nearest the origin.
PxTransform planePose(const PxPlane& plane)
{
    const PxVec3 n = plane.n.getNormalized();
    // The shortest arc from x to n; about y when n is opposite x.
    const PxQuat q = n.x < -0.999999f
                         ? PxQuat(0.0f, 1.0f, 0.0f, 0.0f)
                         : PxQuat(0.0f, -n.z, n.y, 1.0f + n.x).getNormalized();
    return PxTransform(plane.pointInPlane(), q);
}

} // namespace

PxRigidStatic* PxCreatePlane(PxPhysics& sdk, const PxPlane& plane, PxMaterial& material)
{
    PxRigidStatic* actor = sdk.createRigidStatic(planePose(plane));
    PxRigidActorExt::createExclusiveShape(*actor, PxPlaneGeometry(), material);
    return actor;
}

} // namespace physx
