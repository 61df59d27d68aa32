#pragma once

#include "BaseMaterial.h"

class Texture;

// A material with a colour texture, bound on texture unit 0 (left active) after
// the base uniforms.
class TextureMaterial : public BaseMaterial {
public:
    TextureMaterial(std::shared_ptr<ShaderNew> shader, std::shared_ptr<Texture> texture);
    ~TextureMaterial() override;

    void setUniforms(glm::mat4 model, Camera* camera, DirectionalLight* light) override;
    virtual std::shared_ptr<Texture> getTexture();

protected:
    std::shared_ptr<Texture> texture;
};
