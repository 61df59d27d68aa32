/*
 * Pairs an LODModel with the position of its level in use, read once at construction. setLod and
 * getModel pass on to the held model, which is moved in, not shared.
 */
#include "OcttreeNode.h"

#include "PhysxStaticEntity.h"

#include <cassert>
#include <iostream>

OcttreeNode::OcttreeNode() : position(0.0f) {}

OcttreeNode::OcttreeNode(LODModel model) : position(0.0f), model(std::move(model))
{
    // currentLevel is 0 unless the model given had another level set; getCurrentLod clamps it to
    // the list.
    const std::shared_ptr<PhysxStaticEntity> level = this->model.getCurrentLod();
    assert(level && "OcttreeNode::OcttreeNode(): the model needs at least one level");
    // Where the assertion is compiled out, a model without levels leaves the position at (0, 0,
    // 0).
    if (level) {
        position = level->getPosition();
    }
}

OcttreeNode::~OcttreeNode() = default;

LODModel* OcttreeNode::getModel()
{
    return &model;
}

glm::vec3 OcttreeNode::getPosition() const
{
    return position;
}

void OcttreeNode::setLod(int level)
{
    model.setLod(level);
}

void OcttreeNode::print()
{
    std::cout << "Node Position x:" << position.x << ", y:" << position.y << ", z:" << position.z << std::endl;
}
