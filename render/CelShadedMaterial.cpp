/*
 * Extends the textured material's uniforms with the cel-shading inputs, written after the base
 * ones.
 */
#include "CelShadedMaterial.h"

#include "ShaderNew.h"

CelShadedMaterial::CelShadedMaterial(std::shared_ptr<ShaderNew> shader, std::shared_ptr<Texture> texture,
                                     glm::vec3 shadingCoefficients, float shadingFactor)
    : TextureMaterial(std::move(shader), std::move(texture)),
      shadingCoefficients(shadingCoefficients),
      shadingFactor(shadingFactor)
{
}

CelShadedMaterial::~CelShadedMaterial() = default;

void CelShadedMaterial::setUniforms(glm::mat4 model, Camera* camera, DirectionalLight* light)
{
    // The textured material's uniforms come first; locations 6 and 7 are written on top on every
    // draw.
    TextureMaterial::setUniforms(model, camera, light);
    shader->setUniform(6, shadingCoefficients);
    shader->setUniform(7, shadingFactor);
}
