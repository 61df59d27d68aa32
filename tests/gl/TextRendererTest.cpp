/*
 * Tests the text renderer against a real GL context: its glyph table and textures, the blend state
 * it sets, where each character's quad lands and how far a string reaches, whether every HUD
 * string fits the text space, how unusable fonts are reported, and what a string lights in a
 * framebuffer. Most tests build a TextRenderer in SetUp with stdout captured and give it the
 * shared text program. They then call renderText or rightEnd and read back the vertex buffer or GL
 * state. The font tests instead build the renderer inside a temporary working folder, where a
 * symlink takes the game font's place.
 */
#include "DebianFonts.h"
#include "GlFixtures.h"

#include "tests/support/GlState.h"
#include "tests/support/GlTest.h"
#include "tests/support/TempDir.h"

#include "render/ShaderNew.h"
#include "render/TextRenderer.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

namespace {

using Quad = std::array<float, 24>;

// The six (x, y, u, v) vertices of one glyph quad.
Quad quad(float xpos, float ypos, float w, float h)
{
    // Two counter-clockwise triangles (top-left, bottom-left, bottom-right, then top-left,
    // bottom-right, top-right) with v = 0 on the top edge, so bitmap row 0 sits at the top; 6
    // vertices of 4 floats give the 24 floats, 96 bytes, of one quad.
    return {xpos, ypos + h, 0, 0, xpos, ypos, 0, 1, xpos + w, ypos, 1, 1,
            xpos, ypos + h, 0, 0, xpos + w, ypos, 1, 1, xpos + w, ypos + h, 1, 0};
}

// Renderers made with the game font (the build's copy, found from the
// repository root) and the text program of this test.
class TextRendererTest : public GlTest {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        // Byte alignment is set before the renderer is built, so glyph bitmaps whose width is not
        // a multiple of 4 upload as tightly packed rows.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        testing::internal::CaptureStdout();
        text = std::make_unique<TextRenderer>();
        // The renderer prints its font errors to stdout, so an empty capture means the font
        // loaded.
        ASSERT_EQ(testing::internal::GetCapturedStdout(), "");
        // The shader is given after construction, and every draw in these tests uses this program.
        text->setShader(program());
    }

    static std::shared_ptr<ShaderNew> program()
    {
        // A function-local static: the program is built on the first call, and every later call
        // hands back the same one.
        static const std::shared_ptr<ShaderNew> shared = fixtureProgram("text", "text");
        return shared;
    }

    // The quad of the last character drawn, as the buffer holds it.
    Quad quadInBuffer() const
    {
        Quad q{};
        // The renderer rewrites the start of its buffer for each character, so the first 24 floats
        // hold only the quad of the last one drawn.
        glBindBuffer(GL_ARRAY_BUFFER, text->vbo);
        glGetBufferSubData(GL_ARRAY_BUFFER, 0, sizeof(q), q.data());
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        return q;
    }

    std::unique_ptr<TextRenderer> text;
};

TEST_F(TextRendererTest, LoadsCodes0To127AsClampedLinearRedTextures)
{
    // The keys are chars, so the 128 entries run from 0 to 127 and no negative key exists yet.
    ASSERT_EQ(text->glyphs.size(), 128u);
    EXPECT_EQ(text->glyphs.begin()->first, 0);
    EXPECT_EQ(text->glyphs.rbegin()->first, 127);

    const Glyph& a = text->glyphs.at('A');
    EXPECT_GT(a.size.x, 0);
    EXPECT_GT(a.advance, 0u);
    EXPECT_EQ(textureLevelParameter(a.textureId, GL_TEXTURE_WIDTH), a.size.x);
    EXPECT_EQ(textureLevelParameter(a.textureId, GL_TEXTURE_HEIGHT), a.size.y);
    // A red size of 8 with no green means one 8-bit channel per texel, holding the glyph's
    // coverage.
    EXPECT_EQ(textureLevelParameter(a.textureId, GL_TEXTURE_RED_SIZE), 8);
    EXPECT_EQ(textureLevelParameter(a.textureId, GL_TEXTURE_GREEN_SIZE), 0);
    EXPECT_EQ(textureParameter(a.textureId, GL_TEXTURE_WRAP_S), GL_CLAMP_TO_EDGE);
    EXPECT_EQ(textureParameter(a.textureId, GL_TEXTURE_WRAP_T), GL_CLAMP_TO_EDGE);
    EXPECT_EQ(textureParameter(a.textureId, GL_TEXTURE_MIN_FILTER), GL_LINEAR);
    EXPECT_EQ(textureParameter(a.textureId, GL_TEXTURE_MAG_FILTER), GL_LINEAR);

    const Glyph& space = text->glyphs.at(' ');
    // A space has no ink: its glyph is zero-sized and its texture 0 wide.
    EXPECT_EQ(space.size, glm::ivec2(0, 0));
    EXPECT_EQ(textureLevelParameter(space.textureId, GL_TEXTURE_WIDTH), 0);

    // 96 bytes is one quad of 24 floats, so the buffer holds a single quad.
    EXPECT_EQ(bufferParameter(text->vbo, GL_BUFFER_SIZE), 96);
}

TEST_F(TextRendererTest, SwitchesBlendingOn)
{
    // Blending is switched off and set to replace first, so the checks below pass only if the
    // constructor sets them.
    glDisable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ZERO);
    testing::internal::CaptureStdout();
    const TextRenderer another;
    // The printed output is discarded; only the GL state matters here.
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_EQ(glInteger(GL_BLEND_SRC_RGB), GL_SRC_ALPHA);
    EXPECT_EQ(glInteger(GL_BLEND_DST_RGB), GL_ONE_MINUS_SRC_ALPHA);
}

// Known metrics in place of the font's: 'A' advances 1663/64 pixel (25.98),
// 'B' has 14 rows whose top lies 10 pixels above the baseline, 'C' inks 5
// pixels beyond its 10-pixel advance.
struct LayoutCase {
    const char* name;
    std::string text;
    float scale;
    // The quad expected in the buffer after renderText at (100, 50).
    Quad last;
    // What rightEnd returns for the text starting from x = 100.
    float rightEnd;
};

// Names each case by its name in GoogleTest's output.
void PrintTo(const LayoutCase& c, std::ostream* os)
{
    *os << c.name;
}

class TextLayout : public TextRendererTest, public testing::WithParamInterface<LayoutCase> {};

// The right end is measured first: measuring inserts no glyph.
TEST_P(TextLayout, WritesTheLastQuadIntoTheBufferAndEndsWhereMeasured)
{
    // Each glyph keeps the font's texture id and gets the metrics described above: size, bearing,
    // then advance in 1/64 pixel. The renderer uses advance >> 6, so 1663 moves the pen 25 pixels.
    text->glyphs['A'] = Glyph{text->glyphs['A'].textureId, {20, 30}, {2, 25}, 1663};
    text->glyphs['B'] = Glyph{text->glyphs['B'].textureId, {9, 14}, {1, 10}, 640};
    text->glyphs['C'] = Glyph{text->glyphs['C'].textureId, {12, 14}, {3, 10}, 640};
    EXPECT_EQ(text->rightEnd(GetParam().text, 100.0f, GetParam().scale), GetParam().rightEnd);
    // rightEnd looks glyphs up without adding any, whereas renderText adds a zero glyph for a high
    // byte, as a later test shows.
    EXPECT_EQ(text->glyphs.size(), 128u);
    text->renderText(GetParam().text, 100.0f, 50.0f, GetParam().scale, glm::vec3(1.0f));
    EXPECT_EQ(quadInBuffer(), GetParam().last);
}

// Traced for "AB" at scale 2: A moves the pen from 100 by 25 × 2 to 150. B starts at 150 + 1 × 2 =
// 152, and its 4 rows below the baseline put its bottom at 50 − 4 × 2 = 42, with size 18 × 28. The
// pen then ends at 150 + 10 × 2 = 170. For "C" the pen ends at 120 but the ink ends at 106 + 24 =
// 130, and the right end is the larger of the two. The high byte's zero glyph has no size and no
// advance, so alone it leaves quad(150, 50, 0, 0).
INSTANTIATE_TEST_SUITE_P(
    Glyphs, TextLayout,
    testing::Values(LayoutCase{"Bearing", "B", 1.0f, quad(101, 46, 9, 14), 110},
                    LayoutCase{"BearingScale2", "B", 2.0f, quad(102, 42, 18, 28), 120},
                    LayoutCase{"AdvanceCutToWholePixels", "AB", 1.0f, quad(126, 46, 9, 14), 135},
                    LayoutCase{"AdvanceCutScale2", "AB", 2.0f, quad(152, 42, 18, 28), 170},
                    LayoutCase{"InkBeyondTheAdvance", "C", 2.0f, quad(106, 42, 24, 28), 130},
                    LayoutCase{"HighByteDoesNotMoveThePen", "A\xC8" "B", 2.0f, quad(152, 42, 18, 28), 170},
                    LayoutCase{"HighByteDrawsAnEmptyQuad", "A\xC8", 2.0f, quad(150, 50, 0, 0), 150}));

// Every HUD text at its place and scale, with each value it can show, ends at
// least 10 units inside the 800-unit text space: "current progess: " and "you
// scored: " count up to the 37 flowers, the countdown from the longest round
// the settings allow, the boost from 19.
struct HudTextCase {
    const char* name;
    std::string prefix;
    float x;
    float scale;
    int largestValue;  // -1: the text has no number
};

void PrintTo(const HudTextCase& t, std::ostream* os)
{
    *os << t.name;
}

class HudTextFit : public TextRendererTest, public testing::WithParamInterface<HudTextCase> {};

TEST_P(HudTextFit, EndsAtMost790WithItsWidestValue)
{
    ASSERT_EQ(text->glyphs.size(), 128u);
    const HudTextCase& t = GetParam();
    // Starting from the bare prefix means a text without a number, whose loop never runs, is
    // measured as it stands.
    std::string widest = t.prefix;
    float end = text->rightEnd(widest, t.x, t.scale);
    // Every value from 0 up is measured rather than only the largest, and the text that ends
    // furthest right is kept for the report.
    for (int value = 0; value <= t.largestValue; ++value) {
        const std::string shown = t.prefix + std::to_string(value);
        const float shownEnd = text->rightEnd(shown, t.x, t.scale);
        if (shownEnd > end) {
            end = shownEnd;
            widest = shown;
        }
    }
    // RecordProperty writes the widest text and its end into the test's XML report, also when the
    // test passes.
    RecordProperty("widest", widest);
    RecordProperty("rightEnd", std::to_string(end));
    // 790 leaves the 10 units of margin inside the 800-unit width.
    EXPECT_LE(end, 790.0f) << '"' << widest << "\" ends at " << end;
}

// FinalScore is the only text drawn at scale 2, so each of its advances counts twice from x = 200.
INSTANTIATE_TEST_SUITE_P(
    Game, HudTextFit,
    testing::Values(HudTextCase{"Progress", "current progess: ", 25.0f, 1.0f, 37},
                    HudTextCase{"Countdown", "countdown: ", 230.0f, 1.0f, 999},
                    HudTextCase{"Boost", "boosted: ", 550.0f, 1.0f, 19},
                    HudTextCase{"Prompt", "Press E to pollinate", 270.0f, 1.0f, -1},
                    HudTextCase{"FinalScore", "you scored: ", 200.0f, 2.0f, 37}));

TEST_F(TextRendererTest, SpaceDrawsNothingAndMovesThePenByItsAdvance)
{
    const Glyph space = text->glyphs.at(' ');
    text->renderText(" ", 100.0f, 50.0f, 2.0f, glm::vec3(1.0f));
    const float x = 100.0f + space.bearing.x * 2.0f;
    // With a zero size, y − (size.y − bearing.y) × scale reduces to y + bearing.y × scale, and the
    // quad is a point at the scaled bearing.
    const float y = 50.0f + space.bearing.y * 2.0f;
    EXPECT_EQ(quadInBuffer(), quad(x, y, 0, 0));

    const Glyph& b = text->glyphs.at('B');
    text->renderText(" B", 100.0f, 50.0f, 2.0f, glm::vec3(1.0f));
    // The pen moves by whole pixels: the advance in 1/64 pixel is shifted right by 6, then scaled.
    const float pen = 100.0f + static_cast<float>(space.advance >> 6) * 2.0f;
    // Element 0 of the buffer is the x of the first vertex, which is the quad's left edge.
    EXPECT_EQ(quadInBuffer()[0], pen + b.bearing.x * 2.0f);
}

TEST_F(TextRendererTest, HighByteLeavesAZeroGlyphUnderItsNegativeKey)
{
    // 0xC8 lies outside the 0–127 table, and renderText's lookup inserts a value-initialised glyph
    // for it.
    text->renderText("\xC8", 10.0f, 10.0f, 1.0f, glm::vec3(1.0f));
    ASSERT_EQ(text->glyphs.size(), 129u);
    const char key = static_cast<char>(0xC8);
    // The key is negative only where char is signed; elsewhere the test stops here.
    ASSERT_LT(key, 0);
    const Glyph& g = text->glyphs.at(key);
    EXPECT_EQ(g.textureId, 0u);
    EXPECT_EQ(g.size, glm::ivec2(0, 0));
    EXPECT_EQ(g.bearing, glm::ivec2(0, 0));
    EXPECT_EQ(g.advance, 0u);
}

TEST_F(TextRendererTest, EmptyStringSetsTheProgramAndUnbinds)
{
    // This sets up state unlike what renderText leaves: another vertex array bound, a glyph
    // texture on unit 0, unit 3 active, no program, depth test on, and culling and blending off.
    GLuint otherVao = 0;
    glGenVertexArrays(1, &otherVao);
    glBindVertexArray(otherVao);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, text->glyphs.at('A').textureId);
    glActiveTexture(GL_TEXTURE3);
    glUseProgram(0);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);

    // An empty string draws nothing, yet the program, its uniforms and the unbinding are still
    // set.
    text->renderText("", 25.0f, 25.0f, 1.0f, glm::vec3(0.5f, 0.8f, 0.2f));

    const GLuint program = text->shader->program;
    EXPECT_EQ(glInteger(GL_CURRENT_PROGRAM), static_cast<GLint>(program));
    glm::mat4 projection(0.0f);
    // The projection is read straight from uniform location 1 without a name lookup; the ortho
    // maps 800 × 600 units onto the viewport with y pointing up.
    glGetUniformfv(program, 1, glm::value_ptr(projection));
    EXPECT_EQ(projection, glm::ortho(0.0f, 800.0f, 0.0f, 600.0f));
    glm::vec3 color(0.0f);
    glGetUniformfv(program, glGetUniformLocation(program, "textColor"), glm::value_ptr(color));
    EXPECT_EQ(color, glm::vec3(0.5f, 0.8f, 0.2f));
    // renderText leaves unit 0 active, with no texture bound on it and no vertex array bound,
    // whatever was bound before.
    EXPECT_EQ(glInteger(GL_ACTIVE_TEXTURE), GL_TEXTURE0);
    EXPECT_EQ(glInteger(GL_TEXTURE_BINDING_2D), 0);
    EXPECT_EQ(glInteger(GL_VERTEX_ARRAY_BINDING), 0);
    // Depth test, culling and blending stay as they were found: renderText does not enable
    // blending, only the constructor does.
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    glDeleteVertexArrays(1, &otherVao);
}

// `font` as the game font of the working folder `dir`.
void putInPlaceOfTheGameFont(const TempDir& dir, const std::filesystem::path& font)
{
    // fontPath is relative, so the renderer finds the link only once the working folder is dir.
    const std::filesystem::path target = dir.path() / TextRenderer::fontPath;
    std::filesystem::create_directories(target.parent_path());
    // A relative target would resolve from the link's own folder, which is why OutlineFont makes
    // its path absolute first; create_symlink throws if the link already exists.
    std::filesystem::create_symlink(font, target);
}

// A font that the renderer cannot use is reported once and leaves it without
// glyphs and without the quad, as no font at all does. None of the bitmap fonts
// has a size of the renderer's pixel height.
struct UnusableFontCase {
    const char* name;
    std::optional<FontFile> font;  // none: no font file at all
    // The whole line expected on stdout, without its newline.
    const char* message;
};

void PrintTo(const UnusableFontCase& c, std::ostream* os)
{
    *os << c.name;
}

class UnusableFont : public GlTest, public testing::WithParamInterface<UnusableFontCase> {};

TEST_P(UnusableFont, IsReportedAndLeavesNoGlyphAndNoQuad)
{
    // A fresh empty folder; with no link in it, the renderer finds no font at all.
    const TempDir dir;
    if (const std::optional<FontFile>& font = GetParam().font) {
        // Stops the case if the font is not installed on the machine.
        ASSERT_TRUE(isInstalled(*font));
        putInPlaceOfTheGameFont(dir, font->path);
    }
    // The working folder is changed for this scope only, so the renderer looks for fontPath inside
    // dir.
    const ScopedWorkingDirectory inDir(dir.path());
    testing::internal::CaptureStdout();
    const TextRenderer text;
    // The message must appear exactly once, as a single line.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), std::string(GetParam().message) + "\n");
    EXPECT_TRUE(text.glyphs.empty());
    // A zero vao and vbo mean the constructor returned before making the quad's buffers.
    EXPECT_EQ(text.vao, 0u);
    EXPECT_EQ(text.vbo, 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Fonts, UnusableFont,
    testing::Values(UnusableFontCase{"Missing", std::nullopt, "ERROR::FREETYPE: Failed to load font"},
                    UnusableFontCase{"PcfBitmaps", terminusPcf(), "ERROR::FREETYPE: Failed to set pixel size"},
                    UnusableFontCase{"OpenTypeBitmaps", terminusOtb(), "ERROR::FREETYPE: Failed to set pixel size"},
                    UnusableFontCase{"ColourBitmaps", notoColorEmoji(), "ERROR::FREETYPE: Failed to set pixel size"}));

// With an outline font every glyph is FreeType's own 8-bit render of it at the
// renderer's pixel height: the bitmap's size, bearings and advance, and its
// bytes as the texture's, code by code.
class OutlineFont : public GlTest, public testing::WithParamInterface<FontFile> {};

TEST_P(OutlineFont, GlyphsAreFreeTypesOwnRender)
{
    // Found from the repository root, before the working folder changes.
    FontFile font = GetParam();
    // The reference face opens the file before the working folder moves, and the link needs an
    // absolute target to resolve from the temporary folder.
    font.path = std::filesystem::absolute(font.path).string();
    const FreeTypeFace reference(font);
    ASSERT_TRUE(reference.face);
    // In FreeType a width of 0 means the same as the height, so the reference renders at the
    // renderer's pixel height.
    ASSERT_EQ(FT_Set_Pixel_Sizes(reference.face, 0, TextRenderer::pixelHeight), 0);

    const TempDir dir;
    putInPlaceOfTheGameFont(dir, font.path);
    const ScopedWorkingDirectory inDir(dir.path());
    // Set before construction, so the uploads take FreeType's rows byte for byte.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    testing::internal::CaptureStdout();
    const TextRenderer text;
    ASSERT_EQ(testing::internal::GetCapturedStdout(), "");
    ASSERT_EQ(text.glyphs.size(), 128u);

    for (const auto& [c, glyph] : text.glyphs) {
        SCOPED_TRACE(testing::Message() << "code " << static_cast<int>(c));
        // c runs over 0–127 only, so the cast to unsigned char leaves the code unchanged.
        ASSERT_EQ(FT_Load_Char(reference.face, static_cast<unsigned char>(c), FT_LOAD_RENDER), 0);
        const FT_GlyphSlot slot = reference.face->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        ASSERT_EQ(bitmap.pixel_mode, FT_PIXEL_MODE_GRAY);
        // With the pitch equal to the width, the buffer holds width × rows bytes with no row
        // padding, the same layout as the texture read back.
        ASSERT_EQ(bitmap.pitch, static_cast<int>(bitmap.width)) << "FreeType's rows are as tight as the texture's";
        EXPECT_EQ(glyph.size, glm::ivec2(bitmap.width, bitmap.rows));
        EXPECT_EQ(glyph.bearing, glm::ivec2(slot->bitmap_left, slot->bitmap_top));
        // advance.x is in 26.6 fixed point, that is 1/64 pixel, the unit in which the renderer
        // keeps its advance.
        EXPECT_EQ(glyph.advance, static_cast<std::uint32_t>(slot->advance.x));
        const std::vector<unsigned char> rendered(bitmap.buffer, bitmap.buffer + bitmap.width * bitmap.rows);
        EXPECT_TRUE(textureRedBytes(glyph.textureId) == rendered) << "the texture is not FreeType's bitmap";
    }
}

// The game font is given by its path relative to the repository root, which is the working folder
// when the test starts.
INSTANTIATE_TEST_SUITE_P(Fonts, OutlineFont,
                         testing::Values(FontFile{"GameFont", TextRenderer::fontPath, "fonts-dosis"}, dejaVuSans()));

// The progress text in an 800 x 600 framebuffer, where the text space meets the
// pixels one to one: every lit pixel lies in a glyph's quad, and every glyph
// with pixels lights some.
TEST_F(TextRendererTest, ProgressTextLightsItsGlyphQuads)
{
    const int width = 800;
    const int height = 600;
    GLuint fbo = 0;
    GLuint colour = 0;
    glGenFramebuffers(1, &fbo);
    glGenRenderbuffers(1, &colour);
    glBindRenderbuffer(GL_RENDERBUFFER, colour);
    // RGBA8 storage the size of the text space, so one text unit is one pixel.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    glViewport(0, 0, width, height);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // Depth testing is off so nothing hides the text. Culling is on, so a quad draws only if its
    // triangles face front, as the counter-clockwise winding of quad makes them.
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);

    const std::string progress = "current progess: 7";
    text->renderText(progress, 25.0f, 25.0f, 1.0f, glm::vec3(0.5f, 0.8f, 0.2f));

    std::vector<glm::u8vec4> pixels(width * height);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Rows come back bottom first, matching the projection's upward y, so pixel (x, y) is
    // text-space (x, y).
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, 800, 800);
    glDeleteFramebuffers(1, &fbo);
    glDeleteRenderbuffers(1, &colour);

    struct Box {
        int x0, y0, x1, y1;
    };
    std::vector<Box> boxes;
    float pen = 25.0f;
    // The boxes redo the layout at scale 1: whole-pixel pen steps from x = 25, with the baseline
    // at y = 25.
    for (const char c : progress) {
        const Glyph& g = text->glyphs.at(c);
        const int x0 = static_cast<int>(pen) + g.bearing.x;
        // The glyph's bottom row: for example, 14 rows with 10 above the baseline start 4 below
        // it, at 21.
        const int y0 = 25 - (g.size.y - g.bearing.y);
        // Glyphs with no width, such as the space, get no box and so need not light anything. The
        // others get one pixel of slack on each side, so pixels at a quad's edge still count as
        // inside.
        if (g.size.x > 0)
            boxes.push_back({x0 - 1, y0 - 1, x0 + g.size.x + 1, y0 + g.size.y + 1});
        pen += static_cast<float>(g.advance >> 6);
    }
    // Green marks a lit pixel, since the background is cleared to black and the text colour's
    // green is 0.8.
    auto lit = [&](int x, int y) { return pixels[y * width + x].g > 0; };

    int outside = 0;
    bool fullColour = false;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (!lit(x, y))
                continue;
            const glm::u8vec4 p = pixels[y * width + x];
            // 0.5, 0.8 and 0.2 of 255 round to 128, 204 and 51, with one step of slack for
            // rounding; a match means some pixel had full coverage.
            fullColour |= std::abs(p.r - 128) <= 1 && std::abs(p.g - 204) <= 1 && std::abs(p.b - 51) <= 1;
            // Adds one for each lit pixel that falls inside no box.
            outside += std::none_of(boxes.begin(), boxes.end(), [&](const Box& b) {
                return x >= b.x0 && x <= b.x1 && y >= b.y0 && y <= b.y1;
            });
        }
    EXPECT_EQ(outside, 0);
    EXPECT_TRUE(fullColour) << "no pixel fully covered in the text colour";
    for (const Box& b : boxes) {
        int count = 0;
        // Box starts are clamped at 0, since the one-pixel slack can reach −1.
        for (int y = std::max(b.y0, 0); y <= b.y1; ++y)
            for (int x = std::max(b.x0, 0); x <= b.x1; ++x)
                count += lit(x, y);
        EXPECT_GT(count, 0) << "glyph quad at x " << b.x0;
    }
}

} // namespace
