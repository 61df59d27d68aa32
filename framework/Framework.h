#pragma once

#include "Shader.h"

#include <GL/glew.h>

#include <cstdint>
#include <memory>
#include <string>

// The graphics framework's start-up check, default program and demo mesh. All of
// it runs on the thread whose GL context is current. The globals below are
// defined in ProcessWide.cpp, beside their reset.

// The default program: empty until initFramework finds no program current;
// emptied by destroyFramework.
extern std::unique_ptr<Shader> defaultShader;

// The demo mesh: its vertex array, its vertex buffer (three floats a point), its
// index buffer (unsigned 32-bit) and its number of indices. 0 until initFramework
// builds the mesh; destroyFramework deletes the GL objects and leaves the values.
extern GLuint demoVao;
extern GLuint demoVbo;
extern GLuint demoIbo;
extern std::uint32_t demoIndexCount;

// The default program's stage texts: the position at attribute 0 drawn with its
// z negated and no matrix, every fragment in the uniform vec3 `fragColor`
// (red until set).
extern std::string defaultVertexShaderSource;
extern std::string defaultFragmentShaderSource;

// Call once, after GLEW's initialisation. Prints a message and returns false
// when no context is current or the OpenGL 3.0 entry points are missing, and
// then makes nothing. Otherwise makes the default program and leaves it current
// when no program was current, builds the demo mesh and returns true; it leaves
// vertex array 0, element-array buffer 0 and array buffer demoVbo bound.
bool initFramework();

// Call once, while the context is still current: deletes the demo mesh and
// releases the default program (which leaves program 0 current).
void destroyFramework();

// Draws the demo mesh as triangles with whatever program is current.
void drawDemoMesh();

// The library's banner text.
std::string getFrameworkVersion();

// Builds the demo mesh into demoVao, demoVbo and demoIbo; initFramework calls it.
void createDemoMesh();
