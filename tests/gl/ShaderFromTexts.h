#pragma once

#include "framework/Framework.h"
#include "framework/Shader.h"

#include <memory>
#include <string>
#include <utility>

// A vertex stage for the framework's Shader (GLSL 3.30) that puts the position
// at location 0 on the screen as it is, for tests about the fragment stage or
// the Shader class itself.
inline const char* const plainVertexText =
    "#version 330 core\nlayout(location = 0) in vec3 position;\n"
    "void main() { gl_Position = vec4(position, 1.0); }\n";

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
