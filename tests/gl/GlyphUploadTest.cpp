#include "DebianFonts.h"
#include "GlFixtures.h"

#include "tests/support/GlState.h"
#include "tests/support/GlTest.h"

#include "render/GlyphUpload.h"
#include "render/TextRenderer.h"

#include <ft2build.h>
#include FT_BITMAP_H

#include <algorithm>
#include <cstddef>
#include <optional>
#include <vector>

namespace {

class GlyphUpload : public GlTest {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    }
};

// The coverage that FreeType itself reads in the slot's bitmap: converted by
// FT_Bitmap_Convert to 8-bit grey (rows of `width` bytes, the top one first),
// its levels 0 .. num_grays - 1 scaled to 0 .. 255.
std::vector<unsigned char> freeTypeCoverage(const FT_GlyphSlotRec& slot)
{
    FT_Bitmap grey;
    FT_Bitmap_Init(&grey);
    std::vector<unsigned char> coverage;
    const FT_Error error = FT_Bitmap_Convert(slot.library, &slot.bitmap, &grey, 1);
    EXPECT_EQ(error, 0);
    if (!error) {
        EXPECT_EQ(grey.pixel_mode, FT_PIXEL_MODE_GRAY);
        EXPECT_EQ(grey.pitch, static_cast<int>(grey.width));
        EXPECT_GT(grey.num_grays, 1);
        const unsigned full = grey.num_grays > 1 ? grey.num_grays - 1u : 1u;
        for (std::size_t i = 0; i < std::size_t{grey.rows} * grey.width; ++i)
            coverage.push_back(static_cast<unsigned char>(grey.buffer[i] * 255u / full));
    }
    FT_Bitmap_Done(slot.library, &grey);
    return coverage;
}

// The PCF font at its own size, as FreeType renders it: 1 bit per pixel, rows
// of 4 bytes for its 16-pixel-wide glyphs. Every texture holds what FreeType's
// own conversion reads in the bitmap, as bytes of 0 and 255, and the same
// bitmap stored bottom up (a negative pitch) reads the same.
TEST_F(GlyphUpload, OneBitGlyphsBecome0Or255BytesRowByRow)
{
    const FreeTypeFace pcf(terminusPcf());
    ASSERT_TRUE(pcf.face);
    ASSERT_EQ(pcf.face->num_fixed_sizes, 1);
    ASSERT_EQ(FT_Select_Size(pcf.face, 0), 0);

    int uploaded = 0;
    for (unsigned c = 0; c < 128; ++c) {
        if (FT_Get_Char_Index(pcf.face, c) == 0)
            continue;
        SCOPED_TRACE(testing::Message() << "code " << c);
        ASSERT_EQ(FT_Load_Char(pcf.face, c, FT_LOAD_RENDER), 0);
        const FT_Bitmap& bitmap = pcf.face->glyph->bitmap;
        ASSERT_EQ(bitmap.pixel_mode, FT_PIXEL_MODE_MONO);
        ASSERT_EQ(bitmap.pitch, 4);
        const std::vector<unsigned char> bits = freeTypeCoverage(*pcf.face->glyph);
        ASSERT_EQ(bits.size(), std::size_t{bitmap.width} * bitmap.rows);

        const std::optional<Glyph> glyph = uploadGlyph(*pcf.face->glyph);
        ASSERT_TRUE(glyph.has_value());
        EXPECT_EQ(glyph->size, glm::ivec2(bitmap.width, bitmap.rows));
        EXPECT_TRUE(textureRedBytes(glyph->textureId) == bits);
        glDeleteTextures(1, &glyph->textureId);

        const std::size_t stride = static_cast<std::size_t>(bitmap.pitch);
        std::vector<unsigned char> bottomUp(bitmap.rows * stride);
        for (unsigned row = 0; row < bitmap.rows; ++row)
            std::copy_n(bitmap.buffer + row * stride, stride, bottomUp.end() - (row + 1) * stride);
        FT_Bitmap stored = bitmap;
        stored.buffer = bottomUp.data();
        stored.pitch = -bitmap.pitch;
        EXPECT_TRUE(glyphCoverage(stored) == bits);
        ++uploaded;
    }
    EXPECT_GE(uploaded, '~' - ' ' + 1) << "every printable ASCII code has a glyph";
}

// Glyphs in pixel modes that the text program cannot show, as FreeType renders
// them when asked for colour or for LCD subpixels: no glyph and no texture.
TEST_F(GlyphUpload, PixelModesTheTextProgramCannotShowGiveNoGlyph)
{
    struct Unshown {
        FontFile font;
        FT_Int32 loadFlags;
        FT_Pixel_Mode mode;
    };
    const Unshown cases[] = {
        {notoColorEmoji(), FT_LOAD_RENDER | FT_LOAD_COLOR, FT_PIXEL_MODE_BGRA},
        {dejaVuSans(), FT_LOAD_RENDER | FT_LOAD_TARGET_LCD, FT_PIXEL_MODE_LCD},
        {dejaVuSans(), FT_LOAD_RENDER | FT_LOAD_TARGET_LCD_V, FT_PIXEL_MODE_LCD_V},
    };
    for (const Unshown& c : cases) {
        SCOPED_TRACE(testing::Message() << c.font.name << ", pixel mode " << static_cast<int>(c.mode));
        const FreeTypeFace font(c.font);
        ASSERT_TRUE(font.face);
        // A bitmap font at its first size, an outline font at the renderer's height.
        ASSERT_EQ(FT_IS_SCALABLE(font.face) ? FT_Set_Pixel_Sizes(font.face, 0, TextRenderer::pixelHeight)
                                            : FT_Select_Size(font.face, 0),
                  0);
        ASSERT_EQ(FT_Load_Char(font.face, '#', c.loadFlags), 0);
        const FT_Bitmap& bitmap = font.face->glyph->bitmap;
        ASSERT_EQ(bitmap.pixel_mode, c.mode);
        ASSERT_GT(bitmap.width * bitmap.rows, 0u);

        glBindTexture(GL_TEXTURE_2D, 0);
        EXPECT_FALSE(glyphCoverage(bitmap).has_value());
        EXPECT_FALSE(uploadGlyph(*font.face->glyph).has_value());
        EXPECT_EQ(glInteger(GL_TEXTURE_BINDING_2D), 0);
    }
}

} // namespace
