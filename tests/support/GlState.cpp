/*
 * Reads one integer of GL state per call with the glGet functions, binding the texture or buffer
 * first where the query needs a binding.
 */
#include "GlState.h"

GLint glInteger(GLenum name)
{
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

GLint polygonMode()
{
    // Two slots, since GL_POLYGON_MODE can return a front and a back value; the front one is
    // returned.
    GLint modes[2] = {0, 0};
    glGetIntegerv(GL_POLYGON_MODE, modes);
    return modes[0];
}

GLint textureLevelParameter(GLuint texture, GLenum name)
{
    GLint value = 0;
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, name, &value);
    return value;
}

GLint textureParameter(GLuint texture, GLenum name)
{
    GLint value = 0;
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexParameteriv(GL_TEXTURE_2D, name, &value);
    return value;
}

GLint bufferParameter(GLuint buffer, GLenum name)
{
    GLint value = 0;
    // GL_COPY_READ_BUFFER is used so that the array buffer binding the tests check stays
    // untouched.
    glBindBuffer(GL_COPY_READ_BUFFER, buffer);
    glGetBufferParameteriv(GL_COPY_READ_BUFFER, name, &value);
    return value;
}

GLint linkStatus(GLuint program)
{
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    return linked;
}

GLint vertexAttribute(GLuint index, GLenum name)
{
    GLint value = 0;
    glGetVertexAttribiv(index, name, &value);
    return value;
}
