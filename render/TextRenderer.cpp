#include "TextRenderer.h"

#include "GlyphUpload.h"
#include "ShaderNew.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cassert>
#include <iostream>
#include <optional>

namespace {

constexpr int vertexCount = 6;
constexpr int floatsPerVertex = 4;

// Where one glyph's quad lies with the pen at (pen, y), in the text space.
struct GlyphQuad {
    float xpos, ypos, w, h;
};

GlyphQuad placeGlyph(const Glyph& ch, float pen, float y, float scale)
{
    return {pen + static_cast<float>(ch.bearing.x) * scale,
            y - static_cast<float>(ch.size.y - ch.bearing.y) * scale,
            static_cast<float>(ch.size.x) * scale,
            static_cast<float>(ch.size.y) * scale};
}

// Whole pixels only: the 1/64 fraction of the advance is dropped.
float advancePen(const Glyph& ch, float pen, float scale)
{
    return pen + static_cast<float>(ch.advance >> 6) * scale;
}

// For the rest of the run: every later draw of the game blends, not only the texts.
void enableBlending()
{
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

// FreeType into `library`, then the font's face at the renderer's pixel
// height; null, after the message, when any of them cannot be had. A library
// that failed to initialise is never kept, so the destructor releases only one
// that exists.
FT_Face openFont(FT_Library& library)
{
    FT_Library opened = nullptr;
    if (FT_Init_FreeType(&opened)) {
        std::cout << "ERROR::FREETYPE: Could not init FreeType Library" << std::endl;
        return nullptr;
    }
    library = opened;

    FT_Face face = nullptr;
    if (FT_New_Face(library, TextRenderer::fontPath, 0, &face)) {
        std::cout << "ERROR::FREETYPE: Failed to load font" << std::endl;
        return nullptr;
    }
    // A bitmap font has only the sizes it was drawn at. Without one of this
    // height FreeType goes on with the size the face opened with, or gives
    // glyphs without pixels: such a font is no more use than a missing one.
    if (FT_Set_Pixel_Sizes(face, 0, TextRenderer::pixelHeight)) {
        std::cout << "ERROR::FREETYPE: Failed to set pixel size" << std::endl;
        return nullptr;
    }
    return face;
}

// The one glyph quad's vertex array and buffer, which renderText rewrites for
// every character. Leaves vertex array 0 and array buffer 0 bound.
void createGlyphQuad(GLuint& vao, GLuint& vbo)
{
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof(float) * vertexCount * floatsPerVertex, nullptr, GL_DYNAMIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, floatsPerVertex, GL_FLOAT, GL_FALSE, floatsPerVertex * sizeof(float), nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindVertexArray(0);
}

// The glyphs of the codes 0 to 127, in ascending order. A glyph that FreeType
// cannot load, or whose bitmap the text program cannot show, ends the loading:
// the codes below it keep theirs, it and the codes above it get none.
void loadGlyphs(FT_Face face, std::map<char, Glyph>& glyphs)
{
    for (unsigned char c = 0; c < 128; ++c) {
        const std::optional<Glyph> glyph =
            FT_Load_Char(face, c, FT_LOAD_RENDER) ? std::nullopt : uploadGlyph(*face->glyph);
        if (!glyph) {
            std::cout << "ERROR::FREETYTPE: Failed to load Glyph" << std::endl;
            return;
        }
        glyphs.insert({static_cast<char>(c), *glyph});
    }
}

} // namespace

TextRenderer::TextRenderer()
    : projection(glm::ortho(0.0f, 800.0f, 0.0f, 600.0f))
{
    loadFont();
}

TextRenderer::~TextRenderer()
{
    // Releasing the library also closes the face that loadFont left open.
    if (freeType)
        FT_Done_FreeType(freeType);
}

void TextRenderer::setShader(std::shared_ptr<ShaderNew> newShader)
{
    shader = std::move(newShader);
}

// Each step prints its failure and ends the loading; blending is on either way.
void TextRenderer::loadFont()
{
    enableBlending();
    const FT_Face face = openFont(freeType);
    if (!face)
        return;
    createGlyphQuad(vao, vbo);
    loadGlyphs(face, glyphs);
}

void TextRenderer::renderText(std::string text, float x, float y, float scale, glm::vec3 color)
{
    assert(shader && "TextRenderer::renderText(): setShader must come first");
    shader->use();
    shader->setUniform(1, projection);
    glUniform3f(glGetUniformLocation(shader->program, "textColor"), color.x, color.y, color.z);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao);

    float pen = x;
    for (const char c : text) {
        // A character without a glyph gets a zero one, which draws nothing.
        const Glyph& ch = glyphs[c];
        const auto [xpos, ypos, w, h] = placeGlyph(ch, pen, y, scale);
        // Counter-clockwise, so the quads survive back-face culling; v = 0 is
        // the bitmap's top row.
        const float vertices[vertexCount][floatsPerVertex] = {
            {xpos, ypos + h, 0.0f, 0.0f},
            {xpos, ypos, 0.0f, 1.0f},
            {xpos + w, ypos, 1.0f, 1.0f},
            {xpos, ypos + h, 0.0f, 0.0f},
            {xpos + w, ypos, 1.0f, 1.0f},
            {xpos + w, ypos + h, 1.0f, 0.0f},
        };
        glBindTexture(GL_TEXTURE_2D, ch.textureId);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof(vertices), vertices);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glDrawArrays(GL_TRIANGLES, 0, vertexCount);
        pen = advancePen(ch, pen, scale);
    }

    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

float TextRenderer::rightEnd(const std::string& text, float x, float scale) const
{
    float pen = x;
    float end = x;
    for (const char c : text) {
        const auto found = glyphs.find(c);
        if (found == glyphs.end())
            continue;
        const GlyphQuad quad = placeGlyph(found->second, pen, 0.0f, scale);
        pen = advancePen(found->second, pen, scale);
        end = std::max({end, pen, quad.xpos + quad.w});
    }
    return end;
}
