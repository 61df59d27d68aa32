#pragma once

#include <string>
#include <vector>

// One built-in program: its name and its two stage texts.
struct BuiltInShaderSource {
    const char* name;
    std::string vertex;
    std::string fragment;
};

// The eleven built-in programs, in the order in which the table enters them.
std::vector<BuiltInShaderSource> makeBuiltInShaderSources();
