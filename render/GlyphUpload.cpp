#include "GlyphUpload.h"

#include <GL/glew.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

// Bytes that one row of `bitmap` takes at least; none for a pixel mode that
// the text program cannot show.
std::optional<std::size_t> bytesPerRow(const FT_Bitmap& bitmap)
{
    switch (bitmap.pixel_mode) {
    case FT_PIXEL_MODE_GRAY:
        return bitmap.width;
    case FT_PIXEL_MODE_MONO:
        return (static_cast<std::size_t>(bitmap.width) + 7) / 8;
    default:
        return std::nullopt;
    }
}

// Where the row `row` (0 the top one) of `bitmap` begins. FreeType's pitch is
// what takes a pointer one row down; when it is negative the rows lie bottom up,
// so the top row is the last one in memory.
const unsigned char* rowStart(const FT_Bitmap& bitmap, std::size_t stride, unsigned row)
{
    const std::size_t inMemory = bitmap.pitch < 0 ? bitmap.rows - 1 - row : row;
    return bitmap.buffer + inMemory * stride;
}

} // namespace

std::optional<std::vector<unsigned char>> glyphCoverage(const FT_Bitmap& bitmap)
{
    const std::optional<std::size_t> needed = bytesPerRow(bitmap);
    if (!needed)
        return std::nullopt;
    const std::size_t width = bitmap.width;
    std::vector<unsigned char> coverage(width * bitmap.rows);
    if (coverage.empty())
        return coverage;
    // Widened first: the magnitude of the most negative int is no int.
    const auto pitch = static_cast<std::int64_t>(bitmap.pitch);
    const auto stride = static_cast<std::size_t>(pitch < 0 ? -pitch : pitch);
    if (!bitmap.buffer || stride < *needed)
        return std::nullopt;

    for (unsigned row = 0; row < bitmap.rows; ++row) {
        const unsigned char* source = rowStart(bitmap, stride, row);
        unsigned char* target = coverage.data() + row * width;
        if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
            std::copy(source, source + width, target);
            continue;
        }
        // The leftmost pixel is the highest bit of the row's first byte.
        for (std::size_t x = 0; x < width; ++x)
            target[x] = (source[x / 8] & (0x80u >> (x % 8))) ? 255 : 0;
    }
    return coverage;
}

std::optional<Glyph> uploadGlyph(const FT_GlyphSlotRec& slot)
{
    const std::optional<std::vector<unsigned char>> coverage = glyphCoverage(slot.bitmap);
    if (!coverage)
        return std::nullopt;

    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // Rows are tightly packed; the byte-aligned unpacking allows any width. A
    // glyph without pixels (the space) gets a 0 x 0 texture.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RED, static_cast<GLsizei>(slot.bitmap.width),
                 static_cast<GLsizei>(slot.bitmap.rows), 0, GL_RED, GL_UNSIGNED_BYTE, coverage->data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return Glyph{
        texture,
        glm::ivec2(static_cast<int>(slot.bitmap.width), static_cast<int>(slot.bitmap.rows)),
        glm::ivec2(slot.bitmap_left, slot.bitmap_top),
        static_cast<std::uint32_t>(slot.advance.x),
    };
}
