#pragma once

#include "render/BaseMaterial.h"
#include "render/ShaderNew.h"

#include <memory>

// A material over the test program, for scene objects made from the game's
// model files (the repository root is the working directory).
inline std::shared_ptr<BaseMaterial> gardenMaterial()
{
    return std::make_shared<BaseMaterial>(std::make_shared<ShaderNew>(
        "tests/fixtures/shaders/scene.vert.glsl", "tests/fixtures/shaders/scene.frag.glsl"));
}
