#pragma once

#include "LODModel.h"

#include <glm/glm.hpp>

// One level-of-detail object of the octree: its detail levels and the position
// it had when the node was made, which never changes afterwards. Copies share
// the level entities and carry their own level in use.
class OcttreeNode {
public:
    // Position (0, 0, 0), no levels.
    OcttreeNode();
    // The position is that of the model's level in use; the model must have a level.
    explicit OcttreeNode(LODModel model);
    OcttreeNode(const OcttreeNode&) = default;
    OcttreeNode(OcttreeNode&&) = default;
    OcttreeNode& operator=(const OcttreeNode&) = default;
    OcttreeNode& operator=(OcttreeNode&&) = default;
    virtual ~OcttreeNode();

    LODModel* getModel();
    glm::vec3 getPosition() const;
    void setLod(int level);
    // "Node Position x:<x>, y:<y>, z:<z>" and an end of line on standard output.
    void print();

private:
    glm::vec3 position;
    LODModel model;
};
