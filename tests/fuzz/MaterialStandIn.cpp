// What Model's draw path names of BaseMaterial and ShaderNew, for the fuzz
// build, where no model is ever drawn: linked in place of render/BaseMaterial.cpp
// and render/ShaderNew.cpp, which need GL and a camera.

#include "render/BaseMaterial.h"
#include "render/ShaderNew.h"

#include <cstdlib>

BaseMaterial::~BaseMaterial() = default;

void BaseMaterial::setUniforms(glm::mat4, Camera*, DirectionalLight*)
{
    std::abort();
}

std::shared_ptr<ShaderNew> BaseMaterial::getShader()
{
    std::abort();
}

void ShaderNew::use()
{
    std::abort();
}
