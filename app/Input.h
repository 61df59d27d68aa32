#pragma once

#include <glm/glm.hpp>

struct GLFWwindow;

// The player's input: three GLFW callbacks record it, and the frame body asks
// for the pollinate key and moves the bee with moveBee once a frame. Everything
// here runs on the frame loop's thread, between physics steps. The state below
// is defined in ProcessWide.cpp, beside its reset. The L key's level-of-detail
// switch, useLod, lives beside the octree that reads it.

// Held keys by GLFW key code; only codes 1 to 511 are recorded.
inline constexpr int keyCount = 512;
extern bool keys[keyCount];

// The bee's speed multiplier: 1.8 while a boost is active, else 1.0 (set by the frame body).
extern float speedFactor;
// The progress, countdown, boost and final-score texts are drawn while on (U).
extern bool showHud;
// Face culling toggle (F2); after every event poll the frame loop switches
// culling back on while it is on.
extern bool backFaceCulling;
// Lines instead of filled polygons in the scene pass, texts included (F1);
// the bloom passes always draw filled.
extern bool wireframe;
// The camera's distance to the bee, changed by the scroll wheel without bound;
// at 0 or below the eye sits on the bee or behind it.
extern float zoom;
// The left mouse button is held: the camera's orbit follows the cursor.
extern bool leftMouseDown;

// Records presses and releases of the codes 1 to 511 in `keys`; any release
// stops the bee. A press of L, U, Escape, F1 or F2 toggles its switch (Escape
// asks the window to close); repeats change nothing. F1 and F2 need the
// context current.
void keyCallback(GLFWwindow* window, int key, int scancode, int action, int mods);
// The left button's press and release set leftMouseDown.
void mouseButtonCallback(GLFWwindow* window, int button, int action, int mods);
// Each step forward (positive yOffset) brings the camera 0.5 closer.
void scrollCallback(GLFWwindow* window, double xOffset, double yOffset);

// E is held.
bool isPollinateKeyDown();

// Sets the bee's linear velocity from the held keys relative to gameCamera
// (W forward, S back, A and D sideways at 8 x speedFactor, Space up and Left
// Shift down at 5 x speedFactor) and turns it to the camera's heading. Returns
// the position the bee had, which the rotation does not change. The bee must
// exist.
glm::vec3 moveBee();
