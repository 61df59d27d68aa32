#pragma once

#include <string>
#include <unordered_map>
#include <utility>

// The framework's built-in GLSL programs by name: "color", "cookTorrance",
// "environmentMap", "pbr", "phongGouraud", "phongGouraudBonus", "phongPhong",
// "phongPhongBonus", "specularMap", "texture" and "textureBonus", each with its
// vertex-stage and fragment-stage text (GLSL 4.30 core; attributes at location
// 0 position, 1 texture coordinate, 2 normal; samplers bound to fixed units).
class BuiltInShaderTable {
public:
    BuiltInShaderTable();

    // Program name (matched exactly) -> (vertex-stage text, fragment-stage text).
    std::unordered_map<std::string, std::pair<std::string, std::string>> shaders;
};

// The one table, built before main and unchanged until the process ends
// (defined in ProcessWide.cpp).
extern const BuiltInShaderTable builtInShaderTable;
