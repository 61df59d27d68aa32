/*
 * Keeps the actor's shape list and forwards pose changes and attachments to the subclass hooks.
 */
#include "PxRigidActor.h"

#include "PxShape.h"

#include <algorithm>
#include <cassert>

namespace physx {

void PxRigidActor::setGlobalPose(const PxTransform& pose, bool)
{
    moveTo(pose);
}

bool PxRigidActor::attachShape(PxShape& shape)
{
    assert(!shape.actor && "PxRigidActor::attachShape(): the shape belongs to an actor already");
    shape.actor = this;
    // The index is taken before the push, so it equals the shape's position: the first shape gets
    // 0.
    shape.index = PxU32(shapes.size());
    shapes.push_back(&shape);
    shapeAttached(shape);
    return true;
}

PxU32 PxRigidActor::getShapes(PxShape** buffer, PxU32 bufferSize, PxU32 startIndex) const
{
    if (startIndex >= shapes.size())
        return 0;
    // For example, 5 shapes, startIndex 3 and bufferSize 10 copy 2 pointers.
    const PxU32 count = std::min(bufferSize, PxU32(shapes.size()) - startIndex);
    std::copy_n(shapes.begin() + startIndex, count, buffer);
    return count;
}

} // namespace physx
