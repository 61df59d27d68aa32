#pragma once

#include <GL/glew.h>

class ShaderNew;

// The bloom: the scene is drawn into framebuffer A; the bright pass draws A's
// colour image through the brightness program into framebuffer B, and the final
// composition draws both images through the final program into the window.
//
// Programs: attribute 0 vec2 position in clip space, attribute 1 vec2 texture
// coordinate. Brightness reads unit 0 (A's image). Final reads unit 0 (A's
// image) and unit 1 (B's image, a sampler with binding 1) and has the emission
// intensity as a float at uniform location 0, which the start-up sets once.
//
// Every name made here lives until the context ends; the game deletes only
// framebuffer A, at shutdown.

// Six (x, y, u, v) vertices, two triangles over clip space. They wind clockwise,
// so the passes draw them with culling off.
extern const float screenQuadVertices[24];

// The full-screen quad's vertex array and buffer; attribute 0 takes (x, y),
// attribute 1 (u, v). Leaves the vertex array bound.
void createScreenQuad(GLuint* rectVAO, GLuint* rectVBO);

// One framebuffer of width x height with a GL_RGBA8 colour texture (nearest,
// clamped, no mipmaps) and a GL_DEPTH24_STENCIL8 depth-stencil texture; writes
// the three names. Leaves the framebuffer bound and the depth-stencil texture
// bound on the active unit. Throws std::runtime_error "Framebuffer error: " and
// the status in decimal when the framebuffer is incomplete.
void createFramebuffer(int width, int height, GLuint* fbo, GLuint* colorTexture, GLuint* depthTexture);

// Throws the framebuffer error unless `status` is GL_FRAMEBUFFER_COMPLETE.
void checkFramebufferStatus(GLenum status);

// The names the two passes read and draw into; the game start-up owns them.
struct BloomTargets {
    GLuint rectVAO;             // the full-screen quad
    GLuint colorAttachmentID;   // framebuffer A's colour image
    GLuint fbo2;                // framebuffer B
    GLuint colorAttachmentID2;  // framebuffer B's colour image
};

// The bright pass, then the final composition, after everything has been drawn
// into framebuffer A. Both cover their whole target without clearing it, with
// depth testing and culling switched off, polygons filled whatever F1 chose for
// the scene, and blending as it stands. Leaves the window's framebuffer bound,
// the final program current, the quad's vertex array bound, polygons filled and
// texture unit 1 active.
void runBloomPasses(ShaderNew& brightnessShader, ShaderNew& finalShader, const BloomTargets& targets);

// Deletes a framebuffer made by createFramebuffer (its textures stay); the
// context must be current.
void deleteFramebuffer(GLuint fbo);
