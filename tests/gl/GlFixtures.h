#pragma once

#include <GL/glew.h>

#include <memory>
#include <string>
#include <vector>

class ShaderNew;
class TempDir;

// A program from tests/fixtures/shaders/<vertex>.vert.glsl and
// <fragment>.frag.glsl (found from the repository root); any shader message
// fails the test.
std::shared_ptr<ShaderNew> fixtureProgram(const std::string& vertex, const std::string& fragment);

// A 4 x 4 opaque white DXT1 texture file written into `dir`; returns its path.
std::string writeWhiteDds(const TempDir& dir, const std::string& name);

// The red channel of level 0 of the 2D texture `texture`, one byte per texel,
// rows in the order they were uploaded; the texture stays bound and
// GL_PACK_ALIGNMENT is left at 1.
std::vector<unsigned char> textureRedBytes(GLuint texture);
