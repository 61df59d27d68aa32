#pragma once

#include "framework/Framework.h"
#include "framework/Shader.h"

#include <memory>
#include <string>
#include <utility>

// A framework Shader built from two texts of the test's own. Shader's default
// constructor compiles the library's default texts, so the test's texts stand
// in for them while it runs.
inline std::unique_ptr<Shader> shaderFromTexts(std::string vertexText, std::string fragmentText)
{
    std::swap(defaultVertexShaderSource, vertexText);
    std::swap(defaultFragmentShaderSource, fragmentText);
    auto shader = std::make_unique<Shader>();
    std::swap(defaultVertexShaderSource, vertexText);
    std::swap(defaultFragmentShaderSource, fragmentText);
    return shader;
}
