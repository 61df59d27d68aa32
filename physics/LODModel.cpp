/*
 * Holds one entity per detail level and the index of the level in use. getLod clamps every lookup
 * to the list, and both draw overloads go through it. setLod records the level and updates the
 * scene-query flag on the shapes of every level's actor.
 */
#include "LODModel.h"

#include "PhysxStaticEntity.h"

#include "physics/px/PxPhysicsAPI.h"

using namespace physx;

LODModel::LODModel() : currentLevel(0) {}

LODModel::LODModel(std::shared_ptr<PhysxStaticEntity> level) : currentLevel(0)
{
    addLod(std::move(level));
}

LODModel::LODModel(std::vector<std::shared_ptr<PhysxStaticEntity>> levels)
    : levels(std::move(levels)), currentLevel(0)
{
}

LODModel::~LODModel() = default;

void LODModel::addLod(std::shared_ptr<PhysxStaticEntity> level)
{
    levels.push_back(std::move(level));
}

std::shared_ptr<PhysxStaticEntity> LODModel::getLod(int index) const
{
    if (levels.empty()) {
        return nullptr;
    }
    // For example, with 3 levels, index 1 gives levels[1], while index 5 or -1 gives levels[2].
    if (index >= 0 && static_cast<std::size_t>(index) < levels.size()) {
        return levels[static_cast<std::size_t>(index)];
    }
    return levels.back();
}

std::shared_ptr<PhysxStaticEntity> LODModel::getCurrentLod() const
{
    return getLod(currentLevel);
}

void LODModel::draw(Camera* camera, DirectionalLight* light)
{
    draw(camera, light, currentLevel);
}

void LODModel::draw(Camera* camera, DirectionalLight* light, int level)
{
    // An empty pointer, from a model without levels, draws nothing.
    if (const std::shared_ptr<PhysxStaticEntity> entity = getLod(level)) {
        entity->draw(camera, light);
    }
}

void LODModel::setLod(int level)
{
    // Stored unchecked; getCurrentLod still clamps it when it is read.
    currentLevel = level;
    // The octree calls this for every object each frame: the shapes are fetched
    // in chunks into a buffer on the stack, so nothing is allocated per call.
    constexpr PxU32 chunkSize = 16;
    PxShape* chunk[chunkSize];
    for (const std::shared_ptr<PhysxStaticEntity>& entity : levels) {
        // Every entry must be non-null and hold an actor, since both are dereferenced.
        const PxRigidStatic* actor = entity->getActor();
        const PxU32 count = actor->getNbShapes();
        for (PxU32 start = 0; start < count; start += chunkSize) {
            // Writes at most chunkSize shapes from index start and returns how many it wrote: with
            // 20 shapes, start 0 fetches 16 and start 16 fetches 4.
            const PxU32 fetched = actor->getShapes(chunk, chunkSize, start);
            for (PxU32 k = 0; k < fetched; ++k) {
                // With level 1, only shape 1 of each actor keeps the flag; a negative level clears
                // it on every shape.
                const bool inUse = level >= 0 && static_cast<PxU32>(level) == start + k;
                chunk[k]->setFlag(PxShapeFlag::eSCENE_QUERY_SHAPE, inUse);
            }
        }
    }
}
