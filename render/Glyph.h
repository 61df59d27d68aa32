#pragma once

#include <GL/glew.h>
#include <glm/glm.hpp>

#include <cstdint>

// One character of the text renderer's font, as FreeType rasterised it. A
// default-made glyph is zero in every field: it draws a quad of no size with
// texture 0 and does not move the pen.
struct Glyph {
    GLuint textureId = 0;        // one byte of coverage per pixel, in the red channel
    glm::ivec2 size{0, 0};       // bitmap width and rows, in pixels
    glm::ivec2 bearing{0, 0};    // pen to the bitmap's left edge, baseline to its top row
    std::uint32_t advance = 0;   // to the next pen position, in 1/64 pixel
};
