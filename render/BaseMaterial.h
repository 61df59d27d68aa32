#pragma once

#include <glm/glm.hpp>

#include <memory>

class Camera;
class ShaderNew;
struct DirectionalLight;

// The per-draw uniforms of one kind of surface, written by fixed location into
// the program that is current: 0 model, 1 view, 2 projection, 3 camera eye,
// 4 light colour, 5 light direction. Never changes after construction.
// One draw: getShader()->use(), setUniforms(...), then the meshes' draws.
class BaseMaterial {
public:
    explicit BaseMaterial(std::shared_ptr<ShaderNew> shader);
    virtual ~BaseMaterial();

    // Camera and light are never null. Asking the camera for its view matrix
    // also refreshes its right vector.
    virtual void setUniforms(glm::mat4 model, Camera* camera, DirectionalLight* light);

    std::shared_ptr<ShaderNew> getShader();

protected:
    std::shared_ptr<ShaderNew> shader;
};
