#pragma once

#include <GL/glew.h>

// The GL state that the game's input and frame body set outside the bloom
// passes. Each needs the context current.

// The sky colour that framebuffer A is cleared with every frame.
inline constexpr float skyColour[4] = {0.07f, 0.13f, 0.17f, 1.0f};

// Binds framebuffer `fbo`, clears its colour, depth and stencil with the sky
// colour (which stays the clear colour), switches depth testing on and sets the
// polygon mode that F1 chose for the scene pass, texts included (the bloom
// passes draw filled and leave fill behind).
void bindSceneFramebuffer(GLuint fbo, bool wireframe);

// The polygon mode of front and back faces: lines while on, fill while off.
void setWireframe(bool on);

// Switches face culling on or off.
void setFaceCulling(bool on);

// The GL state the entry point sets before the game's start-up: depth testing
// and back-face culling on, byte-aligned pixel unpacking (the glyph bitmaps
// have rows of any width) and a white clear colour, which the first frame
// replaces.
void setInitialGlState();
