#include "render/ResourceCache.h"

#include "render/BaseMaterial.h"
#include "render/ShaderNew.h"
#include "render/Texture.h"
#include "tests/support/DdsFile.h"
#include "tests/support/GlState.h"
#include "tests/support/GlTest.h"
#include "tests/support/ProcessWideState.h"
#include "tests/support/TempDir.h"

namespace {

const std::string scene = "tests/fixtures/shaders/scene";

class ResourceCacheTest : public GlTest {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        resetProcessWideState();
        ResourceCache::create();
        cache = ResourceCache::get();
    }

    void TearDown() override
    {
        ResourceCache::destroy();
        GlTest::TearDown();
    }

    ResourceCache* cache = nullptr;
    TempDir dir;
};

TEST_F(ResourceCacheTest, SharesOneInstancePerKeyAndBuildsItOnce)
{
    const std::string path = dir.write("fence.dds", ddsFile("DXT1", 4, 4));
    testing::internal::CaptureStdout();
    const std::shared_ptr<ShaderNew> shader = cache->getShader(scene);
    const std::shared_ptr<Texture> texture = cache->getTexture(path);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "0\n");

    testing::internal::CaptureStdout();
    EXPECT_EQ(cache->getShader(scene), shader);
    EXPECT_EQ(cache->getTexture(path), texture);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(textureCount, 1);
    EXPECT_EQ(linkStatus(shader->program), GL_TRUE);
}

TEST_F(ResourceCacheTest, DoubledSeparatorIsAnotherKeyAndAnotherProgram)
{
    const std::shared_ptr<ShaderNew> plain = cache->getShader(scene);
    const std::shared_ptr<ShaderNew> doubled = cache->getShader("tests/fixtures/shaders//scene");
    EXPECT_NE(plain, doubled);
    EXPECT_NE(plain->program, doubled->program);
    EXPECT_EQ(linkStatus(doubled->program), GL_TRUE);
}

TEST_F(ResourceCacheTest, SuffixedNameIsExtendedAgainAndItsFailureCached)
{
    allowGlErrors();  // the empty vertex stage does not compile
    testing::internal::CaptureStdout();
    const std::shared_ptr<ShaderNew> broken = cache->getShader(scene + ".vert.glsl");
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.rfind("shader at location: " + scene + ".vert.glsl.vert.glsl not found\n", 0), 0u) << out;

    testing::internal::CaptureStdout();
    EXPECT_EQ(cache->getShader(scene + ".vert.glsl"), broken);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST_F(ResourceCacheTest, DestroyLeavesHoldersTheirObjects)
{
    testing::internal::CaptureStdout();
    const std::shared_ptr<ShaderNew> shader = cache->getShader(scene);
    const std::shared_ptr<Texture> texture = cache->getTexture(dir.write("a.dds", ddsFile("DXT5", 4, 4)));
    testing::internal::GetCapturedStdout();
    cache->defaultMaterial = std::make_shared<BaseMaterial>(shader);
    const std::weak_ptr<BaseMaterial> material = cache->defaultMaterial;

    ResourceCache::destroy();
    EXPECT_EQ(ResourceCache::get(), nullptr);
    EXPECT_EQ(resourceCache, nullptr);
    EXPECT_TRUE(material.expired());
    EXPECT_EQ(shader.use_count(), 1);
    EXPECT_EQ(texture.use_count(), 1);
    EXPECT_TRUE(glIsProgram(shader->program));
    EXPECT_TRUE(glIsTexture(texture->id));

    ResourceCache::destroy();  // without an instance: nothing
    EXPECT_EQ(ResourceCache::get(), nullptr);
}

} // namespace
