#pragma once

#include "Glyph.h"

#include <GL/glew.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <glm/glm.hpp>

#include <map>
#include <memory>
#include <string>

class ShaderNew;

// Draws the on-screen texts with the font at fontPath (relative to the working
// directory), whose character codes 0 to 127 are rasterised once, at a height
// of pixelHeight pixels, into one GL_RED texture each.
// Texts are placed in a fixed space 800 wide and 600 high, origin at the window's
// lower-left corner, y up, whatever the window's size.
//
// Construct it with the context current and GL_UNPACK_ALIGNMENT at 1. Creating
// it switches blending on (source alpha, one minus source alpha) for the rest of
// the run. FreeType failures are printed: a library or font that cannot be
// opened, or a font without a size of pixelHeight (a bitmap font made for
// other sizes), leaves a renderer without glyphs that draws nothing visible; a
// glyph that cannot be loaded, or whose bitmap the text program cannot show
// (colour, LCD), ends the loading there, and the codes from it on have none.
// The glyph textures, the vertex array and the buffer are never deleted (they
// end with the context), so the renderer may outlive the context.
//
// Text program: attribute 0 vec4 (x, y in the text space, u, v); uniform
// location 1 mat4 projection; uniform "textColor" vec3; the glyph's coverage
// read from the red channel of the texture on unit 0.
class TextRenderer {
public:
    static constexpr const char* fontPath = "assets/fonts/valentine-bees.regular.ttf";
    static constexpr FT_UInt pixelHeight = 48;

    TextRenderer();
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // Keeps the text program, replacing the one held before.
    void setShader(std::shared_ptr<ShaderNew> shader);

    // Draws `text` with the pen starting at (x, y) on the baseline, every glyph
    // scaled by `scale`, one quad per byte. Needs setShader first. Leaves the
    // text program current, texture unit 0 active, vertex array 0 and texture 0
    // bound; changes no depth, culling or blending state. A byte without a glyph
    // (128 to 255) gets a zero glyph in the map and draws nothing.
    void renderText(std::string text, float x, float y, float scale, glm::vec3 color);

    // Where `text`, drawn by renderText from pen position x at `scale`, ends on
    // the right: the furthest of its last pen position and its glyph quads'
    // right edges. Characters without a glyph add nothing; no GL call.
    float rightEnd(const std::string& text, float x, float scale) const;

    FT_Library freeType = nullptr;
    // Keyed by the plain, signed char: bytes 128 to 255 are negative keys.
    std::map<char, Glyph> glyphs;
    glm::mat4 projection;
    std::shared_ptr<ShaderNew> shader;
    GLuint vao = 0;
    GLuint vbo = 0;  // one glyph quad: six vertices of (x, y, u, v), 96 bytes

private:
    void loadFont();
};
