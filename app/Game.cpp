#include "Game.h"

void Game::createResourceCache() {}
void Game::installInputCallbacks(GLFWwindow*) {}
void Game::start(const Settings&, GLFWwindow*) {}
void Game::frame() {}
void Game::releaseWithContext() {}
void Game::releaseAfterWindow() {}
