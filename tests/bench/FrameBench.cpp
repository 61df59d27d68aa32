#include "app/FrameBody.h"
#include "app/FrameHost.h"
#include "app/Game.h"
#include "app/Settings.h"
#include "tests/support/StartedGame.h"

#include "render/ParticleSimulation.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>
#include <benchmark/benchmark.h>

namespace {

// A host that draws nothing; its clock runs 1/60 s a frame, so that every
// frame runs one physics step as at 60 frames a second.
class NoDrawing : public FrameHost {
public:
    double readClock() override { return clock += 1.0 / 60.0; }
    glm::dvec2 readCursor() override { return glm::dvec2(0.0); }
    void beginScenePass() override {}
    void drawGroundAndStump() override {}
    void drawOctree() override {}
    void drawText(const HudText&) override {}
    void drawParticles(int) override {}
    void drawPowerUp() override {}
    void composeFrame() override {}

    double clock = 0.0;
};

// The game started with the repository's assets (run from its root) in a hidden
// 800 x 800 window, with a round that never ends, once per process.
Game& startedGame()
{
    Settings settings;
    settings.roundTime = 1 << 30;
    return gameInHiddenWindow(settings);
}

// Runs the started game's frame body without drawing, after 300 frames that
// bring the fountain to its steady state.
void runFrameBody(benchmark::State& state)
{
    FrameBody& body = startedGame().frameBody();
    NoDrawing host;
    host.clock = body.currentTime;
    for (int frame = 0; frame < 300; ++frame)
        body.run(host);
    for (auto _ : state)
        body.run(host);
}

// The frame body's CPU work in the full garden, drawing nothing: the clock, one
// physics step, the octree's level update, the fountain (its 160 random
// engines a frame included), the rules, the bee's movement and the camera.
void BM_FrameBodyWithoutDrawing(benchmark::State& state)
{
    runFrameBody(state);
}
BENCHMARK(BM_FrameBodyWithoutDrawing)->Unit(benchmark::kMicrosecond);

// One whole frame as the game draws it on this context, finished by the GL.
void BM_DrawnFrame(benchmark::State& state)
{
    Game& game = startedGame();
    for (auto _ : state) {
        glfwSetTime(game.frameBody().currentTime + 1.0 / 60.0);
        game.frame();
        glFinish();
    }
}
BENCHMARK(BM_DrawnFrame)->Unit(benchmark::kMillisecond);

// The same without the fountain, whose pool is emptied: its 160 random engines
// a frame are the fountain's own cost (the particle benchmarks measure the
// burst, the update and the sort apart).
void BM_FrameBodyWithoutDrawingOrFountain(benchmark::State& state)
{
    startedGame();
    allocateParticlePool(0);
    runFrameBody(state);
}
BENCHMARK(BM_FrameBodyWithoutDrawingOrFountain)->Unit(benchmark::kMicrosecond);

} // namespace
