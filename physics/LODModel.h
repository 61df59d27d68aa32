#pragma once

#include <memory>
#include <vector>

class Camera;
class PhysxStaticEntity;
struct DirectionalLight;

// The detail levels of one scene object, level 0 first, and the level in use.
// Copies share the level entities and carry their own level in use. Lookups
// clamp: an index outside the list gives the last level, and a model without
// levels gives an empty pointer and draws nothing.
class LODModel {
public:
    LODModel();
    explicit LODModel(std::shared_ptr<PhysxStaticEntity> level);
    explicit LODModel(std::vector<std::shared_ptr<PhysxStaticEntity>> levels);
    LODModel(const LODModel&) = default;
    LODModel(LODModel&&) = default;
    LODModel& operator=(const LODModel&) = default;
    LODModel& operator=(LODModel&&) = default;
    virtual ~LODModel();

    void addLod(std::shared_ptr<PhysxStaticEntity> level);
    std::shared_ptr<PhysxStaticEntity> getLod(int index) const;
    std::shared_ptr<PhysxStaticEntity> getCurrentLod() const;

    // Draw the level in use, or the named level; camera and light are only
    // passed on (a current context is needed for levels with a model).
    void draw(Camera* camera, DirectionalLight* light);
    void draw(Camera* camera, DirectionalLight* light, int level);

    // Stores any level, unbounded. Then, on every level's actor, the shape whose
    // index equals the level gets the scene-query flag and every other shape
    // loses it; collisions are untouched. The flags live on the shared actors,
    // so every copy sees the latest call on any copy.
    void setLod(int level);

    std::vector<std::shared_ptr<PhysxStaticEntity>> levels;
    int currentLevel;
};
