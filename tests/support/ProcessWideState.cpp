#include "ProcessWideState.h"

#include "app/Input.h"
#include "app/SceneObjects.h"

#include "app/camera/Camera.h"
#include "physics/Octtree.h"
#include "render/ParticleRenderer.h"
#include "render/ParticleSimulation.h"
#include "render/ResourceCache.h"
#include "render/Texture.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

void resetInputState()
{
    std::fill(std::begin(keys), std::end(keys), false);
    speedFactor = 1.0f;
    showHud = true;
    useLod = true;
    backFaceCulling = true;
    wireframe = false;
    zoom = 15.0f;
    leftMouseDown = false;
}

void resetProcessWideState()
{
    resetInputState();
    textureCount = 0;

    delete[] particlePool;
    delete[] particlePositionSize;
    particlePool = nullptr;
    particlePositionSize = nullptr;
    maxParticles = 0;
    lastUsedParticle = 0;

    particleRenderer.activeCount = 0;
    particleRenderer.material.reset();
    particleRenderer.maxCount = 0;
    particleRenderer.quadVbo = 0;
    particleRenderer.instanceVbo = 0;
    particleRenderer.vao = 0;

    gameCamera = Camera();
    octree = Octtree();
    bee.reset();
    staticEntities.clear();
    ResourceCache::destroy();
    // The sequence of a generator that was never seeded.
    std::srand(1);
}
