#pragma once

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

class BaseMaterial;
class Camera;
class Mesh;
struct DirectionalLight;
struct aiMesh;
struct aiNode;
struct aiScene;

// The meshes of one model file, imported through Assimp in the constructor
// (importModel; a current context needed) and all drawn with one shared
// material. Sole owner of its meshes, so never copied; released while a context
// is current or after it has gone (its meshes then make no GL call).
class Model {
public:
    // A file that importModel finds unusable (no scene, an incomplete one, no
    // root node) writes Assimp's error text and a line end on standard error and
    // ends the process with status 1.
    // A mesh whose GL names cannot be made throws out of the constructor.
    Model(const std::string& path, std::shared_ptr<BaseMaterial> material);
    ~Model();
    Model(const Model&) = delete;
    Model& operator=(const Model&) = delete;

    // Makes the material's program current, sets its uniforms and draws every
    // mesh; camera and light are never null. Leaves the program in use and the
    // last mesh's vertex array bound.
    void draw(glm::mat4 model, Camera* camera, DirectionalLight* light);

    std::shared_ptr<BaseMaterial> getMaterial();
    // A new copy of the mesh list; its pointers are valid while the model lives.
    std::shared_ptr<std::vector<Mesh*>> getMeshes();
    // The path before its last "/", or the whole path when it has none.
    const std::string& getDirectory() const;

private:
    void loadModel(const std::string& path);
    void processNode(aiNode* node, const aiScene* scene);
    Mesh* processMesh(aiMesh* mesh, const aiScene* scene);

    std::vector<std::unique_ptr<Mesh>> meshes;  // in the order of the node walk
    std::string directory;
    std::shared_ptr<BaseMaterial> material;
};
