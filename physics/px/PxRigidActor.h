#pragma once

#include "PxActor.h"
#include "PxTransform.h"

#include <vector>

namespace physx {

class PxShape;

namespace detail {
class DynamicsWorld;
}

// An actor with a pose and an ordered list of shapes (a shape's index is its
// place in the list, in the order of attachment).
class PxRigidActor : public PxActor {
public:
    virtual PxTransform getGlobalPose() const = 0;
    // Moves the actor and all its shapes at once. Actors of the layer never
    // sleep, so autowake changes nothing.
    void setGlobalPose(const PxTransform& pose, bool autowake = true);

    // Attaches a shape that belongs to no actor yet; it takes the next index.
    bool attachShape(PxShape& shape);
    PxU32 getNbShapes() const { return PxU32(shapes.size()); }
    // Copies what fits of the shapes from startIndex on into buffer; returns the count.
    PxU32 getShapes(PxShape** buffer, PxU32 bufferSize, PxU32 startIndex = 0) const;

protected:
    using PxActor::PxActor;

    const std::vector<PxShape*>& getShapeList() const { return shapes; }

private:
    friend class PxShape;
    friend class PxScene;

    virtual void moveTo(const PxTransform& pose) = 0;
    // Gives a newly attached shape its collision object.
    virtual void shapeAttached(PxShape& shape) = 0;
    virtual void shapeMoved(PxShape& shape, const PxTransform& previousLocalPose) = 0;
    virtual void addToWorld(detail::DynamicsWorld& world) = 0;

    std::vector<PxShape*> shapes;
};

} // namespace physx
