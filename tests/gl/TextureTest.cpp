/*
 * Checks DDS texture loading against a real GL context. Each Texture prints a running count,
 * activates the texture unit of that number and binds itself there. It uploads the file's
 * compressed format with mipmaps generated, still counts a file it cannot read, and bind selects a
 * unit. The count is process-wide state, so SetUp resets it, and create names each file after the
 * current count to keep the names apart.
 */
#include "render/Texture.h"

#include "tests/support/DdsFile.h"
#include "tests/support/GlState.h"
#include "tests/support/GlTest.h"
#include "tests/support/ProcessWideState.h"
#include "tests/support/TempDir.h"

namespace {

class TextureTest : public GlTest {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        // Resets the shared texture count, so each test's first texture is number 0.
        resetProcessWideState();
    }

    // Creates a texture from `file`, returning what it printed.
    std::string create(const std::string& file, GLuint& id)
    {
        const std::string path = dir.write("texture" + std::to_string(textureCount) + ".dds", file);
        testing::internal::CaptureStdout();
        // Only the id is kept; stdout is captured around construction because the constructor
        // prints the count.
        id = Texture(path).id;
        return testing::internal::GetCapturedStdout();
    }

    static GLint activeUnit() { return glInteger(GL_ACTIVE_TEXTURE) - GL_TEXTURE0; }
    static GLint boundTexture() { return glInteger(GL_TEXTURE_BINDING_2D); }

    static GLint levelParameter(GLint level, GLenum name)
    {
        GLint value = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, level, name, &value);
        return value;
    }

    TempDir dir;
};

TEST_F(TextureTest, EachTexturePrintsItsNumberOnTheUnitOfThatNumber)
{
    for (int n = 0; n < 8; ++n) {
        GLuint id = 0;
        // The n-th texture prints n and leaves unit n active with that texture bound.
        EXPECT_EQ(create(ddsFile("DXT1", 4, 4), id), std::to_string(n) + "\n");
        EXPECT_EQ(activeUnit(), n);
        EXPECT_EQ(boundTexture(), static_cast<GLint>(id));
    }
    EXPECT_EQ(textureCount, 8);
    EXPECT_EQ(activeUnit(), 7);
}

struct FormatCase {
    const char* fourCC;
    GLenum format;
    GLint bytesPerBlock;
};

void PrintTo(const FormatCase& c, std::ostream* out)
{
    *out << c.fourCC;
}

class TextureFormat : public TextureTest, public testing::WithParamInterface<FormatCase> {};

TEST_P(TextureFormat, UploadsTheFilesFormatWithGeneratedMipmaps)
{
    GLuint id = 0;
    // 16 × 8 texels in 4 × 4 blocks make 4 × 2 blocks, so DXT1 at 8 bytes a block gives 64 bytes,
    // and DXT3 or DXT5 at 16 bytes give 128.
    create(ddsFile(GetParam().fourCC, 16, 8), id);
    EXPECT_EQ(levelParameter(0, GL_TEXTURE_INTERNAL_FORMAT), static_cast<GLint>(GetParam().format));
    EXPECT_EQ(levelParameter(0, GL_TEXTURE_WIDTH), 16);
    EXPECT_EQ(levelParameter(0, GL_TEXTURE_HEIGHT), 8);
    EXPECT_EQ(levelParameter(0, GL_TEXTURE_COMPRESSED_IMAGE_SIZE), 4 * 2 * GetParam().bytesPerBlock);
    // Level 4 exists with width 1 only if mipmaps were generated: 16, 8, 4, 2, 1.
    EXPECT_EQ(levelParameter(4, GL_TEXTURE_WIDTH), 1);

    GLint value = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &value);
    EXPECT_EQ(value, GL_LINEAR_MIPMAP_LINEAR);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &value);
    EXPECT_EQ(value, GL_LINEAR);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &value);
    EXPECT_EQ(value, GL_REPEAT);
}

// Pairs the internal format expected for each FourCC; the instances are named after the FourCC.
INSTANTIATE_TEST_SUITE_P(Files, TextureFormat,
                         testing::Values(FormatCase{"DXT1", 0x83F1, 8}, FormatCase{"DXT3", 0x83F2, 16},
                                         FormatCase{"DXT5", 0x83F3, 16}),
                         [](const testing::TestParamInfo<FormatCase>& info) { return info.param.fourCC; });

TEST_F(TextureTest, MissingFileIsStillCountedAndPrinted)
{
    allowGlErrors();  // the upload of an empty record is refused by GL
    testing::internal::CaptureStdout();
    const Texture missing((dir.path() / "missing.dds").string());
    // The count is printed and advanced even though the file is missing: the id is a real texture
    // with no image, and the next texture prints 1.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "0\n");
    EXPECT_NE(missing.id, 0u);
    EXPECT_TRUE(glIsTexture(missing.id));
    EXPECT_EQ(levelParameter(0, GL_TEXTURE_WIDTH), 0);

    GLuint next = 0;
    EXPECT_EQ(create(ddsFile("DXT5", 4, 4), next), "1\n");
}

TEST_F(TextureTest, BindSelectsTheUnitAndBindsThere)
{
    GLuint first = 0;
    GLuint second = 0;
    create(ddsFile("DXT1", 4, 4), first);
    create(ddsFile("DXT1", 4, 4), second);
    // Creating two textures leaves unit 1 active, so bind(0) has to switch the unit.
    ASSERT_EQ(activeUnit(), 1);

    testing::internal::CaptureStdout();
    // A third texture made from an existing file; its printed count is discarded.
    Texture texture((dir.path() / "texture0.dds").string());
    testing::internal::GetCapturedStdout();
    texture.bind(0);
    EXPECT_EQ(activeUnit(), 0);
    EXPECT_EQ(boundTexture(), static_cast<GLint>(texture.id));
}

} // namespace
