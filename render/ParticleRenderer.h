#pragma once

#include <GL/glew.h>

#include <memory>

class Camera;
class TextureMaterial;

// Draws the fountain's particles as camera-facing squares in one instanced draw:
// a four-corner quad repeated once per particle, each instance taking its centre
// and size from a buffer refilled every frame from the simulation's staging array.
// Its GL objects are never deleted (they end with the context), so the
// process-wide instance may be destroyed after the context is gone.
//
// Particle program: attribute 0 vec3 corner (+-0.5, +-0.5, 0), per vertex;
// attribute 1 vec4 centre and size, per instance; uniform locations 0 mat4
// ortho(0, 800, 0, 600), 1 mat4 view, 2 mat4 projection, 3 vec3 the camera's
// right vector, 4 vec3 the billboard's up vector; the texture on unit 0.
class ParticleRenderer {
public:
    ParticleRenderer() = default;
    ParticleRenderer(const ParticleRenderer&) = delete;
    ParticleRenderer& operator=(const ParticleRenderer&) = delete;

    // Once, with the context current: keeps the material and makes the quad and
    // an instance buffer of maxParticles (truncated; 0 to maxParticleCapacity)
    // entries. Leaves the vertex array bound and the instance buffer bound to
    // GL_ARRAY_BUFFER.
    void init(std::shared_ptr<TextureMaterial> material, float maxParticles);

    // Gives the instance buffer new storage of the full capacity, then copies
    // `count` (0 to maxCount) entries of four floats from `data`.
    void upload(const float* data, int count);

    // Draws the uploaded particles as seen by the copy `camera`, whose view
    // matrix and right vector it refreshes. Switches blending on (source alpha,
    // one minus source alpha); leaves the particle program current, the vertex
    // array bound and texture unit 0 active with the particle texture. Depth
    // state is the caller's.
    void draw(Camera camera);

    int activeCount = 0;
    std::shared_ptr<TextureMaterial> material;
    int maxCount = 0;  // also bounds the simulation's free-slot search
    GLuint quadVbo = 0;
    GLuint instanceVbo = 0;
    GLuint vao = 0;
};

// The game's one particle renderer, a process-wide object (defined in
// ProcessWide.cpp, beside its reset).
extern ParticleRenderer particleRenderer;
