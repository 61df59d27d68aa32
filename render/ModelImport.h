#pragma once

#include <string>

namespace Assimp {
class Importer;
}
struct aiScene;

// Imports a model file the way the game does, for the game (Model) and for the
// tests that must read a file as it reads it: ReadFile with tangent space,
// triangulation, smooth normals and flipped texture coordinates, then, for a
// usable scene, normals for any mesh still without them. Returns that scene,
// which belongs to `importer` and goes with it (or with its next import), or
// null when the file gives no scene, an incomplete one or one without a root
// node (or the normals' step drops it); importer.GetErrorString() then says why
// as Assimp words it, and may be empty.
const aiScene* importModel(Assimp::Importer& importer, const std::string& path);
