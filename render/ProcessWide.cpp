/*
 * Holds the storage for the rendering library's process-wide state, and one reset that puts every
 * piece back to the values these definitions give it.
 */
#include "ProcessWide.h"

#include "ParticleRenderer.h"
#include "ParticleSimulation.h"
#include "ResourceCache.h"
#include "Texture.h"
#include "TextureMaterial.h"

int textureCount = 0;

int maxParticles = 0;
Particle* particlePool = nullptr;
int lastUsedParticle = 0;
float* particlePositionSize = nullptr;

ResourceCache* resourceCache = nullptr;

// GCC's init_priority orders its construction, and so its reverse destruction, against other
// prioritised objects across translation units.
ParticleRenderer particleRenderer __attribute__((init_priority(renderRank::first)));

void resetRenderProcessWideState()
{
    // In the reverse order of their definition.
    particleRenderer.activeCount = 0;
    particleRenderer.material.reset();
    particleRenderer.maxCount = 0;
    particleRenderer.quadVbo = 0;
    particleRenderer.instanceVbo = 0;
    particleRenderer.vao = 0;

    ResourceCache::destroy();

    delete[] particlePositionSize;
    particlePositionSize = nullptr;
    lastUsedParticle = 0;
    delete[] particlePool;
    particlePool = nullptr;
    maxParticles = 0;

    textureCount = 0;
}
