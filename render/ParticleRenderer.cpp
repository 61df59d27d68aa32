/*
 * Draws the particles as instanced billboards: init records a per-vertex quad buffer and a
 * per-instance buffer in one vertex array, upload refills the instance buffer and sets
 * activeCount, and draw binds that array with the material's program and texture. draw uses the
 * latest upload's count, so each frame uploads first.
 */
#include "ParticleRenderer.h"

#include "ParticleSimulation.h"
#include "ShaderNew.h"
#include "Texture.h"
#include "TextureMaterial.h"

#include "app/camera/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cassert>

namespace {

// Four floats per instance, centre x, y, z then size, the layout of the simulation's staging
// array.
constexpr GLsizeiptr bytesPerInstance = 4 * sizeof(float);

} // namespace

void ParticleRenderer::init(std::shared_ptr<TextureMaterial> newMaterial, float maxParticles)
{
    assert(maxParticles >= 0.0f && maxParticles <= static_cast<float>(maxParticleCapacity) &&
           "ParticleRenderer::init(): capacity out of range");
    material = std::move(newMaterial);
    // Truncated toward zero: 2.9 gives a capacity of 2.
    maxCount = static_cast<int>(maxParticles);

    // Corners in strip order, so the strip's two triangles share the diagonal from the second to
    // the third corner.
    const float buffer_data[] = {
        -0.5f, -0.5f, 0.0f,
        0.5f, -0.5f, 0.0f,
        -0.5f, 0.5f, 0.0f,
        0.5f, 0.5f, 0.0f,
    };
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);

    glGenBuffers(1, &quadVbo);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof(buffer_data), buffer_data, GL_STATIC_DRAW);

    glGenBuffers(1, &instanceVbo);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    glBufferData(GL_ARRAY_BUFFER, maxCount * bytesPerInstance, nullptr, GL_STREAM_DRAW);

    glEnableVertexAttribArray(0);
    // An attribute takes the buffer bound to GL_ARRAY_BUFFER when its pointer is set, hence the
    // rebinding here and below.
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);

    glEnableVertexAttribArray(1);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, bytesPerInstance, nullptr);

    // Every instance's four corners read the same instance entry.
    glVertexAttribDivisor(0, 0);
    glVertexAttribDivisor(1, 1);
}

void ParticleRenderer::upload(const float* data, int count)
{
    assert(count >= 0 && count <= maxCount && "ParticleRenderer::upload(): more particles than the capacity");
    activeCount = count;
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    // Fresh storage every frame, so the driver need not wait for the draw that
    // still reads last frame's instances.
    glBufferData(GL_ARRAY_BUFFER, maxCount * bytesPerInstance, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, count * bytesPerInstance, data);
}

void ParticleRenderer::draw(Camera camera)
{
    assert(material && "ParticleRenderer::draw(): init must come first");
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    const std::shared_ptr<ShaderNew> shader = material->getShader();
    shader->use();
    glBindVertexArray(vao);
    material->getTexture()->bind(0);

    shader->setUniform(0, glm::ortho(0.0f, 800.0f, 0.0f, 600.0f));
    // The view matrix refreshes the copy's right vector, read right after.
    shader->setUniform(1, camera.getViewMatrix());
    shader->setUniform(2, camera.getProjectionMatrix());
    const glm::vec3 right = camera.getRight();
    shader->setUniform(3, right);
    const glm::vec3 d = camera.getDirection();
    // Perpendicular to right and to the viewing direction with its vertical part removed, so the
    // camera's pitch does not tilt it.
    const glm::vec3 camBack(-d.x, 0.0f, -d.z);
    shader->setUniform(4, glm::normalize(glm::cross(right, camBack)));

    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, activeCount);
}
