#include "Model.h"

#include "BaseMaterial.h"
#include "Mesh.h"
#include "ModelImport.h"
#include "ShaderNew.h"

#include <assimp/Importer.hpp>
#include <assimp/scene.h>

#include <cstdlib>
#include <iostream>

Model::Model(const std::string& path, std::shared_ptr<BaseMaterial> material) : material(std::move(material))
{
    loadModel(path);
}

Model::~Model() = default;

void Model::draw(glm::mat4 model, Camera* camera, DirectionalLight* light)
{
    material->getShader()->use();
    material->setUniforms(model, camera, light);
    for (const std::unique_ptr<Mesh>& mesh : meshes)
        mesh->draw(model, camera);
}

std::shared_ptr<BaseMaterial> Model::getMaterial()
{
    return material;
}

std::shared_ptr<std::vector<Mesh*>> Model::getMeshes()
{
    auto list = std::make_shared<std::vector<Mesh*>>();
    list->reserve(meshes.size());
    for (const std::unique_ptr<Mesh>& mesh : meshes)
        list->push_back(mesh.get());
    return list;
}

const std::string& Model::getDirectory() const
{
    return directory;
}

void Model::loadModel(const std::string& path)
{
    // The scene belongs to the importer and goes with it, after every mesh has
    // been copied out.
    Assimp::Importer importer;
    const aiScene* scene = importModel(importer, path);
    if (!scene) {
        std::cerr << importer.GetErrorString() << std::endl;
        std::exit(1);
    }
    directory = path.substr(0, path.find_last_of('/'));
    processNode(scene->mRootNode, scene);
}

void Model::processNode(aiNode* node, const aiScene* scene)
{
    // Depth first, a node's own meshes before its children; node transforms are
    // not applied, and a mesh that several nodes name is built for each of them.
    for (unsigned int i = 0; i < node->mNumMeshes; ++i)
        meshes.emplace_back(processMesh(scene->mMeshes[node->mMeshes[i]], scene));
    for (unsigned int i = 0; i < node->mNumChildren; ++i)
        processNode(node->mChildren[i], scene);
}

Mesh* Model::processMesh(aiMesh* mesh, const aiScene*)
{
    const bool hasTexCoords = mesh->HasTextureCoords(0);
    const bool hasNormals = mesh->HasNormals();
    std::vector<Vertex> vertices;
    vertices.reserve(mesh->mNumVertices);
    for (unsigned int i = 0; i < mesh->mNumVertices; ++i) {
        Vertex vertex;
        vertex.position = glm::vec3(mesh->mVertices[i].x, mesh->mVertices[i].y, mesh->mVertices[i].z);
        if (hasTexCoords)
            vertex.texCoords = glm::vec2(mesh->mTextureCoords[0][i].x, mesh->mTextureCoords[0][i].y);
        if (hasNormals)
            vertex.normal = glm::vec3(mesh->mNormals[i].x, mesh->mNormals[i].y, mesh->mNormals[i].z);
        vertices.push_back(vertex);
    }

    // Triangulated polygons give three indices; point and line faces keep their one or two.
    std::vector<unsigned int> indices;
    for (unsigned int f = 0; f < mesh->mNumFaces; ++f) {
        const aiFace& face = mesh->mFaces[f];
        indices.insert(indices.end(), face.mIndices, face.mIndices + face.mNumIndices);
    }
    return new Mesh(std::move(vertices), std::move(indices));
}
