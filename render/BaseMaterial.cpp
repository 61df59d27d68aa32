/*
 * Writes the six per-draw uniforms shared by materials; subclass overrides call this before
 * writing their own locations.
 */
#include "BaseMaterial.h"

#include "DirectionalLight.h"
#include "ShaderNew.h"

#include "app/camera/Camera.h"

#include <cassert>

BaseMaterial::BaseMaterial(std::shared_ptr<ShaderNew> shader) : shader(std::move(shader)) {}

BaseMaterial::~BaseMaterial() = default;

void BaseMaterial::setUniforms(glm::mat4 model, Camera* camera, DirectionalLight* light)
{
    assert(camera && light && "BaseMaterial::setUniforms(): camera and light are never null");
    shader->setUniform(0, model);
    shader->setUniform(1, camera->getViewMatrix());
    shader->setUniform(2, camera->getProjectionMatrix());
    shader->setUniform(3, camera->getPosition());
    shader->setUniform(4, light->color);
    shader->setUniform(5, light->direction);
}

std::shared_ptr<ShaderNew> BaseMaterial::getShader()
{
    // Returns a shared copy, so the caller keeps the program alive even after the material is
    // gone.
    return shader;
}
