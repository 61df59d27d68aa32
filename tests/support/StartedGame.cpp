#include "StartedGame.h"

#include "HiddenContext.h"

#include "app/Game.h"

#include <cstdlib>
#include <iostream>
#include <sstream>

std::string startQuietly(Game& game, const Settings& settings, GLFWwindow* window)
{
    std::ostringstream output;
    std::streambuf* const console = std::cout.rdbuf(output.rdbuf());
    game.createResourceCache();
    game.startUp(settings, window);
    std::cout.rdbuf(console);
    return output.str();
}

Game& gameInHiddenWindow(const Settings& settings)
{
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
