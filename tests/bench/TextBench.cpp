#include "render/ShaderNew.h"
#include "render/TextRenderer.h"
#include "tests/support/HiddenContext.h"

#include <GL/glew.h>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The five texts of the HUD, as the frame loop places them, finished on the GPU.
// Run from the repository root, where the game font and the test programs lie.
void BM_HudTexts(benchmark::State& state)
{
    if (!openHiddenContext("text bench", false)) {
        state.SkipWithError("no OpenGL 4.3 context (run under xvfb-run)");
        return;
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    TextRenderer text;
    if (text.glyphs.empty()) {
        state.SkipWithError("no font at assets/fonts/valentine-bees.regular.ttf");
        return;
    }
    text.setShader(std::make_shared<ShaderNew>("tests/fixtures/shaders/text.vert.glsl",
                                               "tests/fixtures/shaders/text.frag.glsl"));
    const glm::vec3 green(0.5f, 0.8f, 0.2f);
    const glm::vec3 red(1.0f, 0.12f, 0.3f);
    for (auto _ : state) {
        text.renderText("current progess: 7", 25.0f, 25.0f, 1.0f, green);
        text.renderText("countdown: 44", 230.0f, 550.0f, 1.0f, green);
        text.renderText("Press E to pollinate", 270.0f, 150.0f, 1.0f, red);
        text.renderText("boosted: 19", 550.0f, 25.0f, 1.0f, red);
        text.renderText("you scored: 7", 200.0f, 200.0f, 2.0f, green);
        glFinish();
    }
}
BENCHMARK(BM_HudTexts)->Unit(benchmark::kMicrosecond);

} // namespace
