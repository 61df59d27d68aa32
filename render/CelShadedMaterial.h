#pragma once

#include "TextureMaterial.h"

// A textured material with the cel-shading coefficients (location 6) and factor
// (location 7). Uniforms belong to the program: a later draw on the same program
// that does not write 6 and 7 sees the values of the last cel-shaded draw.
class CelShadedMaterial : public TextureMaterial {
public:
    CelShadedMaterial(std::shared_ptr<ShaderNew> shader, std::shared_ptr<Texture> texture,
                      glm::vec3 shadingCoefficients, float shadingFactor);
    ~CelShadedMaterial() override;

    void setUniforms(glm::mat4 model, Camera* camera, DirectionalLight* light) override;

private:
    glm::vec3 shadingCoefficients;
    float shadingFactor;
};
