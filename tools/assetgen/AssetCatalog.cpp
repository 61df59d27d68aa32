/*
 * Builds every generated model and texture in memory, each paired with its path below assets/.
 * Models lose their hidden triangles before they become OBJ text. Textures are compressed to DDS,
 * DXT1 for the opaque ones and DXT5 for the particle texture.
 */
#include "AssetCatalog.h"

#include "BeeModel.h"
#include "BeeTexture.h"
#include "DdsWriter.h"
#include "FenceModel.h"
#include "FlowerModel.h"
#include "FlowerTexture.h"
#include "GardenTextures.h"
#include "GroundModel.h"
#include "HoseModel.h"
#include "PowerUpModel.h"
#include "SphereModel.h"
#include "StumpModel.h"
#include "TreeModel.h"
#include "TreeTexture.h"

namespace {

// The builder is taken by value, so dropping hidden triangles changes only this copy. The triangle
// count is taken after the drop, so it counts only what remains.
GeneratedFile model(const std::string& name, const std::string& title, MeshBuilder mesh)
{
    mesh.dropHidden();
    return {"models/" + name, mesh.objText(title), mesh.triangleCount()};
}

GeneratedFile texture(const std::string& name, const Image& image, ddswriter::Format format)
{
    return {"textures/" + name, ddswriter::encode(image, format)};
}

} // namespace

std::vector<GeneratedFile> generateModels()
{
    // Trees, flowers and the hose each come in two detail levels, made by passing 0 or 1 to their
    // builder, and sphere.obj serves as the far level for trees and flowers.
    return {
        model("biene.obj", "the bee", beeModel()),
        model("ground.obj", "the lawn and the hills round the garden", groundModel()),
        model("treeStump.obj", "tree stump", stumpModel()),
        model("powerUp.obj", "power-up", powerUpModel()),
        model("Lowpoly_tree_sample.obj", "tree, detail level 0", treeModel(0)),
        model("Lowpoly_tree_sample2.obj", "tree, detail level 1", treeModel(1)),
        model("Flower_Test.obj", "flower, detail level 0", flowerModel(0)),
        model("Flower_Test_LOD1.obj", "flower, detail level 1", flowerModel(1)),
        model("sphere.obj", "far detail level of trees and flowers", sphereModel()),
        model("gardenHose.obj", "garden hose reel, detail level 0", hoseModel(0)),
        model("gardenHose_LOD1.obj", "garden hose reel, detail level 1", hoseModel(1)),
        model("fence.obj", "fence along x", fenceModel(FenceRun::AlongX, 171.0)),
        model("fenceSide.obj", "fence along z", fenceModel(FenceRun::AlongZ, 172.0)),
    };
}

std::vector<GeneratedFile> generateTextures()
{
    using ddswriter::Format;
    // Only the particle texture uses DXT5, the one of the two formats that stores a full alpha
    // channel for its soft edge.
    return {
        texture("bee_new.dds", beeTexture(), Format::Dxt1),
        texture("ground_texture.dds", groundTexture(), Format::Dxt1),
        texture("flower_texture.dds", flowerTexture(), Format::Dxt1),
        texture("tree_texture.dds", treeTexture(), Format::Dxt1),
        texture("hose_texture.dds", hoseTexture(), Format::Dxt1),
        texture("powerUp_texture.dds", powerUpTexture(), Format::Dxt1),
        texture("fence.dds", fenceTexture(), Format::Dxt1),
        texture("particles.dds", particleTexture(), Format::Dxt5),
    };
}
