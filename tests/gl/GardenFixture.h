#pragma once

#include "SceneTestWorld.h"
#include "TempDir.h"

#include <BaseMaterial.h>
#include <ShaderNew.h>

#include <memory>
#include <string>

// Every model path of the game, each holding one small triangle: enough for
// the factories to import, without the real assets.
inline void writeGardenModels(const TempDir& dir)
{
    static const char* const paths[] = {
        "biene.obj",          "ground.obj",       "treeStump.obj",         "powerUp.obj",
        "Lowpoly_tree_sample.obj", "Lowpoly_tree_sample2.obj", "sphere.obj", "Flower_Test.obj",
        "Flower_Test_LOD1.obj",    "gardenHose.obj",           "gardenHose_LOD1.obj", "fence.obj",
        "fenceSide.obj",
    };
    for (const char* path : paths) {
        dir.write(std::string("assets/models/") + path, "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
    }
}

// A material over the test program (made while the repository root is the
// working directory).
inline std::shared_ptr<BaseMaterial> gardenMaterial()
{
    return std::make_shared<BaseMaterial>(std::make_shared<ShaderNew>(
        "tests/fixtures/shaders/scene.vert.glsl", "tests/fixtures/shaders/scene.frag.glsl"));
}
