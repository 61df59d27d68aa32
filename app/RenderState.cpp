#include "RenderState.h"

void bindSceneFramebuffer(GLuint fbo, bool wireframe)
{
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glClearColor(skyColour[0], skyColour[1], skyColour[2], skyColour[3]);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    // Set from the switch every frame, since the bloom passes of the frame
    // before left fill.
    setWireframe(wireframe);
}

void setWireframe(bool on)
{
    glPolygonMode(GL_FRONT_AND_BACK, on ? GL_LINE : GL_FILL);
}

void setFaceCulling(bool on)
{
    if (on)
        glEnable(GL_CULL_FACE);
    else
        glDisable(GL_CULL_FACE);
}

void setInitialGlState()
{
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
}
