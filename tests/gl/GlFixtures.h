#pragma once

#include <memory>
#include <string>

class ShaderNew;
class TempDir;

// A program from tests/fixtures/shaders/<vertex>.vert.glsl and
// <fragment>.frag.glsl (found from the repository root); any shader message
// fails the test.
std::shared_ptr<ShaderNew> fixtureProgram(const std::string& vertex, const std::string& fragment);

// A 4 x 4 opaque white DXT1 texture file written into `dir`; returns its path.
std::string writeWhiteDds(const TempDir& dir, const std::string& name);
