// Each model drawn as the game draws it: its own material, program and
// texture, the game's light and a camera that frames it, into the scene
// framebuffer and through the bloom passes. The scene image must show the
// model where the camera looks, at a plausible size, in its colours; the
// power-up alone must glow. Every picture is kept under the build folder
// (model-pictures/<name>.png) for a person to look at.
#include "tests/support/GlTest.h"
#include "tests/support/ProcessWideState.h"

#include "app/Bloom.h"
#include "app/camera/Camera.h"
#include "render/BaseMaterial.h"
#include "render/CelShadedMaterial.h"
#include "render/DirectionalLight.h"
#include "render/Model.h"
#include "render/ResourceCache.h"
#include "render/ShaderNew.h"
#include "render/Texture.h"
#include "render/TextureMaterial.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Side of the square picture in pixels; both framebuffers and every readback use it, so each
// picture holds 640,000 pixels.
constexpr int size = 800;
// Clear colour of the scene pass; isSky compares pixels against it.
const glm::vec3 sky(0.07f, 0.13f, 0.17f);

using Pixel = glm::u8vec4;
using Picture = std::vector<Pixel>; // rows from the bottom, as GL reads them

Picture readPicture(GLuint framebuffer)
{
    Picture picture(static_cast<std::size_t>(size) * size);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    // Rows are packed with no padding, so 800 RGBA pixels fill exactly 3,200 bytes per row and the
    // vector's size matches what GL writes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size, size, GL_RGBA, GL_UNSIGNED_BYTE, picture.data());
    return picture;
}

bool isSky(const Pixel& p)
{
    // The sky colour scaled to bytes rounds to (18, 33, 43); a pixel counts as sky when each of
    // its channels lies within 2 of that, which allows small rounding differences.
    const glm::ivec3 c(p), s(glm::round(sky * 255.0f));
    return glm::all(glm::lessThanEqual(glm::abs(c - s), glm::ivec3(2)));
}

int luminance(const Pixel& p)
{
    // The integer weights sum to 1000, which keeps the result within 0 to 255; pure yellow
    // (255,255,0) gives 225.
    return (299 * p.r + 587 * p.g + 114 * p.b) / 1000;
}

// A PNG with stored (uncompressed) deflate blocks: no library needed.
void writePng(const std::filesystem::path& path, const Picture& picture)
{
    // Table for the CRC-32 that ends every PNG chunk; the CRC is computed over the chunk's type
    // and data.
    std::array<std::uint32_t, 256> crcTable{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k)
            c = c & 1 ? 0xedb88320U ^ (c >> 1) : c >> 1;
        crcTable[n] = c;
    }
    auto be32 = [](std::string& out, std::uint32_t v) {
        for (int i = 3; i >= 0; --i)
            out += static_cast<char>((v >> (8 * i)) & 0xff);
    };
    std::string file = "\x89PNG\r\n\x1a\n";
    // Each chunk is written as length, type, data and CRC, with the length and the CRC big-endian
    // as be32 writes them.
    auto chunk = [&](const char* type, const std::string& data) {
        be32(file, static_cast<std::uint32_t>(data.size()));
        const std::string body = std::string(type, 4) + data;
        std::uint32_t crc = 0xffffffffU;
        for (unsigned char ch : body)
            crc = crcTable[(crc ^ ch) & 0xff] ^ (crc >> 8);
        file += body;
        be32(file, crc ^ 0xffffffffU);
    };
    std::string header;
    be32(header, size);
    be32(header, size);
    header += std::string("\x08\x02\x00\x00\x00", 5); // 8-bit RGB
    chunk("IHDR", header);

    std::string raw;
    // PNG stores the top row first while the picture starts at the bottom, so rows are walked from
    // y = 799 down; each row starts with a zero filter byte and carries RGB only, dropping alpha.
    for (int y = size - 1; y >= 0; --y) {
        raw += '\0';
        for (int x = 0; x < size; ++x) {
            const Pixel& p = picture[static_cast<std::size_t>(y) * size + x];
            raw += static_cast<char>(p.r);
            raw += static_cast<char>(p.g);
            raw += static_cast<char>(p.b);
        }
    }
    std::string deflate = "\x78\x01";
    // A stored deflate block holds at most 65535 bytes; each raw row is 1 + 2400 bytes, so 800
    // rows make 1,920,800 bytes, split into 29 full blocks and a last block of 20,285 bytes.
    for (std::size_t at = 0; at < raw.size(); at += 65535) {
        const std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
        // The block header byte is 1 only on the last block; it is followed by the length and its
        // one's complement, both little-endian.
        deflate += static_cast<char>(at + n == raw.size() ? 1 : 0);
        deflate += static_cast<char>(n & 0xff);
        deflate += static_cast<char>(n >> 8);
        deflate += static_cast<char>(~n & 0xff);
        deflate += static_cast<char>((~n >> 8) & 0xff);
        deflate.append(raw, at, n);
    }
    // An Adler-32 checksum of the uncompressed bytes, appended big-endian, closes the zlib stream.
    std::uint32_t a = 1, b = 0;
    for (unsigned char ch : raw) {
        a = (a + ch) % 65521;
        b = (b + a) % 65521;
    }
    be32(deflate, (b << 16) | a);
    chunk("IDAT", deflate);
    chunk("IEND", "");
    // The folder is created first so that the first picture of a run can be written.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << file;
}

// Colour families the looks are told by.
using Family = std::function<bool(const Pixel&)>;
// Each family tests a single pixel; a pixel may belong to several families or to none, and each
// family is counted separately.
const Family yellow = [](const Pixel& p) { return p.r > 150 && p.g > 110 && p.b < p.g - 60; };
const Family dark = [](const Pixel& p) { return luminance(p) < 60; };
const Family pink = [](const Pixel& p) { return p.r > p.g + 50 && p.b > p.g + 10; };
const Family green = [](const Pixel& p) { return p.g > p.r + 10 && p.g > p.b + 10; };
const Family brown = [](const Pixel& p) { return p.r > p.g + 10 && p.g > p.b + 5 && luminance(p) < 190; };
const Family red = [](const Pixel& p) { return p.r > p.g + 70 && p.r > p.b + 70; };
const Family light = [](const Pixel& p) { return luminance(p) > 170; };
// Paint in sun or shade: a colour close to grey, not dark.
const Family pale = [](const Pixel& p) {
    return std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b}) < 50 && luminance(p) > 90;
};

struct Share {
    const Family* family;
    double atLeast; // of the model's pixels
};

enum class Kind { Cel, Ground, Wood };

// One model with its material kind and camera and the expectations for it: minCover and maxCover
// bound the non-sky share of the whole picture, looks sets a minimum share of those non-sky pixels
// for each colour family, and glows says whether the bloom must brighten the sky around the model.
struct RenderCase {
    const char* name;
    const char* model;
    const char* texture;      // below assets/textures/
    Kind kind;
    glm::vec3 coefficients;   // of a cel-shaded material
    glm::vec3 position;       // of the object
    glm::vec3 eye;
    glm::vec3 target;
    double minCover, maxCover; // share of the picture
    std::vector<Share> looks;
    bool glows;
};

// Shared by the bee and the ground cases, because the lawn draws with the bee's values.
const glm::vec3 beeCoefficients(0.1f, 0.7f, 0.3f);
const glm::vec3 plain(1.0f);

// The stump alone is Kind::Wood and has a null texture, which material() never reads for that
// kind.
const RenderCase cases[] = {
    {"bee", "biene.obj", "bee_new.dds", Kind::Cel, beeCoefficients, {0, 0, 0}, {7, 3, 5}, {0, 0.3f, 0}, 0.05, 0.5,
     {{&yellow, 0.15}, {&dark, 0.1}}, false},
    {"flower", "Flower_Test.obj", "flower_texture.dds", Kind::Cel, plain, {0, 0, 0}, {12, 13, 12}, {0, 6, 0}, 0.04, 0.5,
     {{&pink, 0.2}, {&green, 0.1}}, false},
    {"flower_lod1", "Flower_Test_LOD1.obj", "flower_texture.dds", Kind::Cel, plain, {0, 0, 0}, {12, 13, 12}, {0, 6, 0},
     0.03, 0.5, {{&pink, 0.2}, {&green, 0.05}}, false},
    {"tree", "Lowpoly_tree_sample.obj", "tree_texture.dds", Kind::Cel, plain, {0, 0, 0}, {40, 25, 45}, {0, 18, 0}, 0.05,
     0.8, {{&green, 0.6}, {&brown, 0.01}}, false},
    {"tree_lod1", "Lowpoly_tree_sample2.obj", "tree_texture.dds", Kind::Cel, plain, {0, 0, 0}, {40, 25, 45}, {0, 18, 0},
     0.05, 0.8, {{&green, 0.6}}, false},
    {"far_tree", "sphere.obj", "tree_texture.dds", Kind::Cel, plain, {0, 0, 0}, {14, 10, 14}, {0, 6, 0}, 0.03, 0.5,
     {{&green, 0.8}}, false},
    {"far_flower", "sphere.obj", "flower_texture.dds", Kind::Cel, plain, {0, 0, 0}, {14, 10, 14}, {0, 6, 0}, 0.03, 0.5,
     {{&pink, 0.3}}, false},
    {"stump", "treeStump.obj", nullptr, Kind::Wood, plain, {0, 0, 0}, {9, 8, 9}, {0, 1, 0}, 0.1, 0.7,
     {{&brown, 0.7}}, false},
    {"power_up", "powerUp.obj", "powerUp_texture.dds", Kind::Cel, plain, {0, 0, 0}, {4, 1.5f, 4}, {0, 0, 0}, 0.05, 0.5,
     {{&light, 0.8}}, true},
    {"hose", "gardenHose.obj", "hose_texture.dds", Kind::Cel, plain, {0, 0, 0}, {11, 8, 9}, {0, 4, -3}, 0.05, 0.6,
     {{&red, 0.1}, {&green, 0.02}, {&brown, 0.05}}, false},
    {"hose_lod1", "gardenHose_LOD1.obj", "hose_texture.dds", Kind::Cel, plain, {0, 0, 0}, {11, 8, 9}, {0, 4, -3}, 0.05,
     0.6, {{&red, 0.1}, {&brown, 0.05}}, false},
    {"fence", "fence.obj", "fence.dds", Kind::Cel, plain, {0, 0, 0}, {85.5f, 5, 25}, {85.5f, 3, 0}, 0.05, 0.6,
     {{&pale, 0.6}}, false},
    {"fence_side", "fenceSide.obj", "fence.dds", Kind::Cel, plain, {0, 0, 0}, {25, 5, 86}, {0, 3, 86}, 0.05, 0.6,
     {{&pale, 0.6}}, false},
    // The lawn, as in the game: drawn after the bee on the same program, so
    // with the bee's cel-shading values; seen from the bee's start.
    {"ground", "ground.obj", "ground_texture.dds", Kind::Ground, beeCoefficients, {15, 10, 0}, {15, 10, 15},
     {15, 8, 0}, 0.4, 0.75, {{&green, 0.9}}, false},
};

// Short test names in ctest.
void PrintTo(const RenderCase& c, std::ostream* os)
{
    *os << c.name;
}

class ModelRender : public GlTest, public testing::WithParamInterface<RenderCase> {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        resetProcessWideState();
        // The cache must exist before material() and draw() look up programs and textures;
        // TearDown destroys it again.
        ResourceCache::create();
        // A screen quad and two framebuffers of the picture's size make up the bloom targets;
        // scene receives the model, with its colour texture stored in targets.colorAttachmentID,
        // and fbo2 is the second target.
        createScreenQuad(&targets.rectVAO, &quadVbo);
        createFramebuffer(size, size, &scene, &targets.colorAttachmentID, &sceneDepth);
        createFramebuffer(size, size, &targets.fbo2, &targets.colorAttachmentID2, &brightDepth);
    }

    void TearDown() override
    {
        // The default framebuffer is bound before the two test framebuffers are deleted, and every
        // name is released before the base teardown runs.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        const GLuint framebuffers[] = {scene, targets.fbo2};
        glDeleteFramebuffers(2, framebuffers);
        const GLuint textures[] = {targets.colorAttachmentID, sceneDepth, targets.colorAttachmentID2, brightDepth};
        glDeleteTextures(4, textures);
        glDeleteVertexArrays(1, &targets.rectVAO);
        glDeleteBuffers(1, &quadVbo);
        ResourceCache::destroy();
        GlTest::TearDown();
    }

    std::shared_ptr<BaseMaterial> material(const RenderCase& c)
    {
        ResourceCache& cache = *ResourceCache::get();
        // The wood branch returns before the texture path is built, so a case with a null texture
        // never reaches the string concatenation.
        if (c.kind == Kind::Wood)
            return std::make_shared<BaseMaterial>(cache.getShader("assets/shader/wood"));
        const auto shader = cache.getShader("assets/shader/cel");
        const auto texture = cache.getTexture(std::string("assets/textures/") + c.texture);
        if (c.kind == Kind::Ground)
            return std::make_shared<TextureMaterial>(shader, texture);
        return std::make_shared<CelShadedMaterial>(shader, texture, c.coefficients, 1.0f);
    }

    // The game's scene pass state, the drawing, then the bloom.
    void draw(const RenderCase& c)
    {
        ResourceCache& cache = *ResourceCache::get();
        const auto finalShader = cache.getShader("assets/shader/final");
        finalShader->use();
        // Location 0 of the final program is set before the scene pass; this program is later
        // passed to the bloom passes.
        finalShader->setUniform(0, 1.2f);

        glBindFramebuffer(GL_FRAMEBUFFER, scene);
        glClearColor(sky.r, sky.g, sky.b, 1.0f);
        // Clearing to the sky colour is what lets the pixel counts tell the model apart from the
        // background.
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

        // An aspect ratio of 1 matches the square 800 by 800 picture.
        Camera camera(60.0f, 1.0f, 0.3f, 1000.0f, c.eye, c.target);
        DirectionalLight light({0.6f, 0.6f, 0.6f}, {0.0f, -1.0f, -1.0f}, true);
        // For the ground, the bee is drawn first at its start position on the cel program, so that
        // program still holds the bee's coefficients when the textured ground draws.
        if (c.kind == Kind::Ground) {
            Model bee("assets/models/biene.obj",
                      std::make_shared<CelShadedMaterial>(cache.getShader("assets/shader/cel"),
                                                          cache.getTexture("assets/textures/bee_new.dds"),
                                                          beeCoefficients, 1.0f));
            bee.draw(glm::translate(glm::mat4(1.0f), {15.0f, 10.0f, 0.0f}), &camera, &light);
        }
        Model model(std::string("assets/models/") + c.model, material(c));
        model.draw(glm::translate(glm::mat4(1.0f), c.position), &camera, &light);

        runBloomPasses(*cache.getShader("assets/shader/brightness"), *finalShader, targets);
        // Culling is switched on again after the bloom passes, whatever state they leave.
        glEnable(GL_CULL_FACE);
    }

    BloomTargets targets{};
    GLuint quadVbo = 0, scene = 0, sceneDepth = 0, brightDepth = 0;
};

TEST_P(ModelRender, ShowsTheModelInItsColours)
{
    const RenderCase& c = GetParam();
    testing::internal::CaptureStdout(); // the texture numbers
    draw(c);
    testing::internal::GetCapturedStdout();
    // drawn is the scene framebuffer before bloom and is used for coverage and colours; shown is
    // the default framebuffer after the passes and is the one saved as a picture.
    const Picture drawn = readPicture(scene);
    const Picture shown = readPicture(0);
    writePng(std::filesystem::path(PICTURE_DIR) / (std::string(c.name) + ".png"), shown);

    std::size_t covered = 0;
    glm::dvec2 centre(0.0);
    std::vector<std::size_t> family(c.looks.size(), 0);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const Pixel& p = drawn[static_cast<std::size_t>(y) * size + x];
            if (isSky(p))
                continue;
            ++covered;
            centre += glm::dvec2(x, y);
            for (std::size_t i = 0; i < c.looks.size(); ++i)
                family[i] += (*c.looks[i].family)(p);
        }
    // cover is a share of the whole picture; with a minCover of 0.05, at least 32,000 of the
    // 640,000 pixels must be non-sky.
    const double cover = static_cast<double>(covered) / (size * size);
    EXPECT_GE(cover, c.minCover);
    EXPECT_LE(cover, c.maxCover);
    // This assertion stops the test before the centre and the shares divide by a zero count.
    ASSERT_GT(covered, 0u);
    centre /= static_cast<double>(covered);
    // The ground picture also holds the bee, so the centre is checked only for the other kinds.
    if (c.kind != Kind::Ground) {
        // The camera looks at the model, so its pixels gather round the middle.
        EXPECT_NEAR(centre.x, size / 2.0, size / 6.0);
        EXPECT_NEAR(centre.y, size / 2.0, size / 6.0);
    }
    // Each share is taken of the covered pixels, not of the whole picture; the bee, for example,
    // needs at least 15% yellow among its non-sky pixels.
    for (std::size_t i = 0; i < c.looks.size(); ++i)
        EXPECT_GE(static_cast<double>(family[i]) / covered, c.looks[i].atLeast) << "colour family " << i;
}

TEST_P(ModelRender, OnlyThePowerUpGlows)
{
    const RenderCase& c = GetParam();
    testing::internal::CaptureStdout();
    draw(c);
    testing::internal::GetCapturedStdout();
    const Picture drawn = readPicture(scene);
    const Picture shown = readPicture(0);
    // Sky pixels a few pixels off the model: the bloom brightens them only
    // where something glows.
    std::size_t ring = 0, lit = 0;
    const int reach = 6;
    // The loops stop reach pixels short of each edge, so at ± reach and at ± reach * size always
    // stay inside the picture.
    for (int y = reach; y < size - reach; ++y)
        for (int x = reach; x < size - reach; ++x) {
            const std::size_t at = static_cast<std::size_t>(y) * size + x;
            if (!isSky(drawn[at]))
                continue;
            // A sky pixel belongs to the ring when the pixel 6 away to the left, right, below or
            // above is not sky.
            const bool nearModel = !isSky(drawn[at - reach]) || !isSky(drawn[at + reach]) ||
                                   !isSky(drawn[at - reach * size]) || !isSky(drawn[at + reach * size]);
            if (!nearModel)
                continue;
            ++ring;
            // A ring pixel counts as lit when the bloom raised its luminance by more than 12 over
            // the unbloomed scene.
            lit += luminance(shown[at]) > luminance(drawn[at]) + 12;
        }
    // A model with no sky next to it would leave ring at zero, so this assertion guards the
    // division.
    ASSERT_GT(ring, 0u);
    const double share = static_cast<double>(lit) / ring;
    // A glowing model must light more than 80% of its ring, and every other model less than 20%.
    if (c.glows) {
        EXPECT_GT(share, 0.8);
    } else {
        EXPECT_LT(share, 0.2);
    }
}

INSTANTIATE_TEST_SUITE_P(Models, ModelRender, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<RenderCase>& info) { return std::string(info.param.name); });

} // namespace
