/*
 * Builds the GL objects of the two-pass bloom and runs the passes each frame. createScreenQuad
 * uploads the shared vertex table once into a vertex array that splits each four-float vertex into
 * position and texture coordinate. createFramebuffer is called once for A and once for B, and each
 * result goes through checkFramebufferStatus. runBloomPasses then draws that quad twice: into B
 * reading A's colour image, then into the window reading both images.
 */
#include "Bloom.h"

#include "render/ShaderNew.h"

#include <stdexcept>
#include <string>

// Each row is (x, y, u, v). For example, the clip-space corner (1, -1) samples texture (1, 0), so
// the image covers the quad one to one without a flip.
const float screenQuadVertices[24] = {
    1.0f, -1.0f, 1.0f, 0.0f,
    -1.0f, -1.0f, 0.0f, 0.0f,
    -1.0f, 1.0f, 0.0f, 1.0f,

    1.0f, 1.0f, 1.0f, 1.0f,
    1.0f, -1.0f, 1.0f, 0.0f,
    -1.0f, 1.0f, 0.0f, 1.0f,
};

void createScreenQuad(GLuint* rectVAO, GLuint* rectVBO)
{
    glGenVertexArrays(1, rectVAO);
    glGenBuffers(1, rectVBO);
    glBindVertexArray(*rectVAO);
    glBindBuffer(GL_ARRAY_BUFFER, *rectVBO);
    // sizeof on the array itself gives all 24 floats (96 bytes); through a pointer it would give
    // only the pointer's size.
    glBufferData(GL_ARRAY_BUFFER, sizeof(screenQuadVertices), screenQuadVertices, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    // The byte offset 8 skips x and y, and the 16-byte stride steps one whole row.
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float),
                          reinterpret_cast<const void*>(2 * sizeof(float)));
}

void checkFramebufferStatus(GLenum status)
{
    if (status != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error("Framebuffer error: " + std::to_string(status));
}

void createFramebuffer(int width, int height, GLuint* fbo, GLuint* colorTexture, GLuint* depthTexture)
{
    glGenFramebuffers(1, fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, *fbo);
    glGenTextures(1, colorTexture);
    glGenTextures(1, depthTexture);

    glBindTexture(GL_TEXTURE_2D, *colorTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // No mipmap levels are made, so a mipmapping minification filter would leave the texture
    // incomplete for sampling. Nearest filtering needs only level 0.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

    // Only the colour images are sampled by the bloom passes, so this texture gets no filter
    // parameters.
    glBindTexture(GL_TEXTURE_2D, *depthTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH24_STENCIL8, width, height, 0, GL_DEPTH_STENCIL,
                 GL_UNSIGNED_INT_24_8, nullptr);

    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, *colorTexture, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_TEXTURE_2D, *depthTexture, 0);
    // The check comes after both attachments, the point at which completeness can be judged.
    checkFramebufferStatus(glCheckFramebufferStatus(GL_FRAMEBUFFER));
}

void runBloomPasses(ShaderNew& brightnessShader, ShaderNew& finalShader, const BloomTargets& targets)
{
    glBindFramebuffer(GL_FRAMEBUFFER, targets.fbo2);
    brightnessShader.use();
    glBindVertexArray(targets.rectVAO);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    // F1's lines are for the scene: drawn as lines, the quad would leave all of
    // the window but its edges as the buffer last held it.
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    // Unit 0 is active here: the scene pass selects it before every bind.
    glBindTexture(GL_TEXTURE_2D, targets.colorAttachmentID);
    // Six vertices make the quad's two triangles.
    glDrawArrays(GL_TRIANGLES, 0, 6);

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    finalShader.use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, targets.colorAttachmentID);
    // The final program's second sampler reads B, which the bright pass has just filled. Unit 1 is
    // left active.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, targets.colorAttachmentID2);
    glDrawArrays(GL_TRIANGLES, 0, 6);
}

void deleteFramebuffer(GLuint fbo)
{
    // The name arrives by value, so the address passed is that of the local copy.
    glDeleteFramebuffers(1, &fbo);
}
