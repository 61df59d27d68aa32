#include "app/Bloom.h"
#include "render/ResourceCache.h"
#include "render/ShaderNew.h"
#include "tests/support/HiddenContext.h"

#include <GL/glew.h>
#include <benchmark/benchmark.h>

namespace {

// The bright pass and the final composition with the shipped programs, into a
// hidden 800 x 800 window (the game's default size), finished by the GL. Run
// from the repository root, where the programs lie. The scene is a bright grey;
// what the passes cost does not depend on what they read.
void BM_BloomPasses(benchmark::State& state)
{
    if (!openHiddenContext("bloom bench", false)) {
        state.SkipWithError("no OpenGL 4.3 context (run under xvfb-run)");
        return;
    }
    ResourceCache cache;
    const auto brightness = cache.getShader("assets/shader/brightness");
    const auto final = cache.getShader("assets/shader/final");
    final->use();
    final->setUniform(0, 1.2f);

    BloomTargets targets{};
    GLuint quadBuffer = 0, scene = 0, sceneDepth = 0, brightDepth = 0;
    createScreenQuad(&targets.rectVAO, &quadBuffer);
    createFramebuffer(800, 800, &scene, &targets.colorAttachmentID, &sceneDepth);
    createFramebuffer(800, 800, &targets.fbo2, &targets.colorAttachmentID2, &brightDepth);
    glBindFramebuffer(GL_FRAMEBUFFER, scene);
    glClearColor(0.9f, 0.9f, 0.9f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    for (auto _ : state) {
        glActiveTexture(GL_TEXTURE0);
        runBloomPasses(*brightness, *final, targets);
        glFinish();
    }
}
BENCHMARK(BM_BloomPasses)->Unit(benchmark::kMillisecond);

} // namespace
