#pragma once

#include <GL/glew.h>

// GL state as the GL tests read it back, one integer at a time (a context must
// be current).

// One integer of GL state (glGetIntegerv).
GLint glInteger(GLenum name);

// The polygon mode that glPolygonMode set (GL_FILL, GL_LINE or GL_POINT).
GLint polygonMode();

// One integer of level 0 of the 2D texture `texture`, and one of its
// parameters; the texture is left bound.
GLint textureLevelParameter(GLuint texture, GLenum name);
GLint textureParameter(GLuint texture, GLenum name);

// One parameter of the buffer `buffer` (GL_BUFFER_SIZE, GL_BUFFER_USAGE, ...),
// read through GL_COPY_READ_BUFFER, which it leaves bound there.
GLint bufferParameter(GLuint buffer, GLenum name);

// The program's link status (GL_TRUE or GL_FALSE).
GLint linkStatus(GLuint program);

// One integer of the vertex attribute at `index` of the bound vertex array.
GLint vertexAttribute(GLuint index, GLenum name);
