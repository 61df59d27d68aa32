#pragma once

#include <string>

class Game;
struct GLFWwindow;
struct Settings;

// Starts `game` in `window` (its context current, GLFW initialised) from the
// repository root, where the shipped assets lie, as the entry point does: the
// resource cache, then Game::startUp. Returns what the start-up wrote to
// standard output instead of writing it. Once per process: the game's objects
// are process-wide.
std::string startQuietly(Game& game, const Settings& settings, GLFWwindow* window);

// For the benchmarks: a game started by startQuietly in a hidden window of its
// own on the first call, and that same game on every later one (the settings
// of later calls are not used). Ends the process when no context can be made.
Game& gameInHiddenWindow(const Settings& settings);
