// The texture files are DDS files the game's loader takes: one top level of
// DXT1 blocks (DXT5 for the particle dot, which needs its alpha), sides of
// 256 or 512. Decoded, they hold what the shaders expect of them.
#include "tests/support/ReadFile.h"

#include <glm/glm.hpp>
#include <gtest/gtest.h>
#include <squish.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::uint32_t word(const std::string& bytes, std::size_t offset)
{
    std::uint32_t v = 0;
    std::memcpy(&v, bytes.data() + offset, 4);
    return v;
}

std::string readTexture(const std::string& file)
{
    return readFile("assets/textures/" + file);
}

struct Decoded {
    int width = 0;
    int height = 0;
    std::vector<glm::u8vec4> texels;

    glm::u8vec4 at(int x, int y) const { return texels[static_cast<std::size_t>(y) * width + x]; }
};

float luminance(const glm::u8vec4& t)
{
    return (0.299f * t.r + 0.587f * t.g + 0.114f * t.b) / 255.0f;
}

// The top level, decoded; `bytes` must hold a whole file.
Decoded decode(const std::string& bytes, int squishFormat)
{
    Decoded d;
    d.width = static_cast<int>(word(bytes, 16));
    d.height = static_cast<int>(word(bytes, 12));
    d.texels.resize(static_cast<std::size_t>(d.width) * d.height);
    squish::DecompressImage(&d.texels[0].x, d.width, d.height, bytes.data() + 128, squishFormat);
    return d;
}

struct TextureCase {
    const char* file;
    const char* fourCc;
};

class TextureFile : public testing::TestWithParam<TextureCase> {};

TEST_P(TextureFile, IsOneTopLevelOfBlocks)
{
    const std::string bytes = readTexture(GetParam().file);
    ASSERT_GE(bytes.size(), 128u);
    EXPECT_EQ(bytes.substr(0, 4), "DDS ");
    EXPECT_EQ(word(bytes, 4), 124u);
    EXPECT_EQ(bytes.substr(84, 4), GetParam().fourCc);
    const std::uint32_t height = word(bytes, 12), width = word(bytes, 16);
    EXPECT_TRUE(width == 256 || width == 512) << width;
    EXPECT_EQ(height, width);
    const std::uint32_t blockSize = std::strcmp(GetParam().fourCc, "DXT1") == 0 ? 8 : 16;
    const std::uint32_t linearSize = (width / 4) * (height / 4) * blockSize;
    EXPECT_EQ(word(bytes, 20), linearSize);
    EXPECT_EQ(bytes.size(), 128u + linearSize);
}

INSTANTIATE_TEST_SUITE_P(Textures, TextureFile,
                         testing::Values(TextureCase{"bee_new.dds", "DXT1"}, TextureCase{"ground_texture.dds", "DXT1"},
                                         TextureCase{"flower_texture.dds", "DXT1"}, TextureCase{"tree_texture.dds", "DXT1"},
                                         TextureCase{"hose_texture.dds", "DXT1"}, TextureCase{"powerUp_texture.dds", "DXT1"},
                                         TextureCase{"fence.dds", "DXT1"}, TextureCase{"particles.dds", "DXT5"}),
                         [](const testing::TestParamInfo<TextureCase>& info) {
                             const std::string name = info.param.file;
                             return name.substr(0, name.find('.'));
                         });

// The cel shader lights texels of luminance 0.89 and more itself (from 0.87
// on it begins to): that is the power-up's glow, and nothing else may glow by
// accident.
TEST(OpaqueTextures, HaveNoHolesAndOnlyThePowerUpIsSelfLit)
{
    for (const char* file : {"bee_new.dds", "ground_texture.dds", "flower_texture.dds", "tree_texture.dds",
                             "hose_texture.dds", "powerUp_texture.dds", "fence.dds"}) {
        const std::string bytes = readTexture(file);
        ASSERT_GE(bytes.size(), 128u + 256u * 256u / 2u) << file;
        const Decoded d = decode(bytes, squish::kDxt1);
        std::size_t selfLit = 0, glowing = 0, holes = 0;
        for (const glm::u8vec4& t : d.texels) {
            selfLit += luminance(t) >= 0.89f;
            glowing += luminance(t) >= 0.87f;
            holes += t.a != 255;
        }
        EXPECT_EQ(holes, 0u) << file;
        const double size = static_cast<double>(d.texels.size());
        if (std::string(file) == "powerUp_texture.dds") {
            EXPECT_GT(selfLit / size, 0.95);
        } else {
            EXPECT_LT(glowing / size, 0.01) << file;
        }
    }
}

TEST(ParticleTexture, IsASoftRoundYellowDot)
{
    const std::string bytes = readTexture("particles.dds");
    ASSERT_GE(bytes.size(), 128u + 256u * 256u);
    const Decoded d = decode(bytes, squish::kDxt5);
    EXPECT_GT(d.at(128, 128).a, 240);
    EXPECT_EQ(d.at(0, 0).a, 0);
    EXPECT_EQ(d.at(255, 255).a, 0);
    EXPECT_EQ(d.at(128, 0).a, 0);
    // Soft: half way out it is partly transparent.
    EXPECT_GT(d.at(128 + 64, 128).a, 20);
    EXPECT_LT(d.at(128 + 64, 128).a, 220);
    EXPECT_GT(d.at(128, 128).r, d.at(128, 128).b + 60);
}

} // namespace
