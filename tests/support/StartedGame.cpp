/*
 * Starts a Game with its standard output captured, and keeps one started game in a hidden window
 * for the benchmarks.
 */
#include "StartedGame.h"

#include "CapturedCout.h"
#include "HiddenContext.h"

#include "app/Game.h"

#include <cstdlib>

std::string startQuietly(Game& game, const Settings& settings, GLFWwindow* window)
{
    return capturedCout([&] {
        game.createResourceCache();
        game.startUp(settings, window);
    });
}

Game& gameInHiddenWindow(const Settings& settings)
{
    // The game is allocated and never deleted, so it is never torn down when the process exits.
    static Game* const game = [&settings] {
        GLFWwindow* window = openHiddenContext("started game", false);
        if (!window)
            std::exit(1);
        auto* started = new Game;
        startQuietly(*started, settings, window);
        return started;
    }();
    return *game;
}
