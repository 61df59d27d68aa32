/*
 * Keeps a shared colour texture beside the base material's shader, and binds it on unit 0 after
 * the base uniforms whenever uniforms are set.
 */
#include "TextureMaterial.h"

#include "Texture.h"

TextureMaterial::TextureMaterial(std::shared_ptr<ShaderNew> shader, std::shared_ptr<Texture> texture)
    : BaseMaterial(std::move(shader)), texture(std::move(texture))
{
}

TextureMaterial::~TextureMaterial() = default;

void TextureMaterial::setUniforms(glm::mat4 model, Camera* camera, DirectionalLight* light)
{
    BaseMaterial::setUniforms(model, camera, light);
    texture->bind(0);
}

std::shared_ptr<Texture> TextureMaterial::getTexture()
{
    // The returned shared handle keeps the texture alive as long as the caller holds it.
    return texture;
}
