/*
 * Reads one file with the game's fixed post-processing and hands back null for every unusable
 * result, so callers test one pointer.
 */
#include "ModelImport.h"

#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

const aiScene* importModel(Assimp::Importer& importer, const std::string& path)
{
    const aiScene* scene = importer.ReadFile(
        path, aiProcess_CalcTangentSpace | aiProcess_Triangulate | aiProcess_GenSmoothNormals | aiProcess_FlipUVs);
    // Incomplete scenes are refused too.
    if (!scene || (scene->mFlags & AI_SCENE_FLAGS_INCOMPLETE) || !scene->mRootNode)
        return nullptr;
    // The same scene, post-processed where it lies.
    return importer.ApplyPostProcessing(aiProcess_GenNormals);
}
