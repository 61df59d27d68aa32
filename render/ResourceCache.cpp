/*
 * Builds shaders and textures on first request and keeps them by name, behind one heap instance
 * managed by create, get and destroy.
 */
#include "ResourceCache.h"

#include "BaseMaterial.h"
#include "ShaderNew.h"
#include "Texture.h"

#include <cassert>

namespace {

// Drops the map's references one by one in key order (a plain clear() frees
// the tree in its own order).
template <typename Resource>
void releaseInKeyOrder(std::map<std::string, std::shared_ptr<Resource>>& resources)
{
    for (auto& entry : resources)
        entry.second.reset();
    resources.clear();
}

} // namespace

void ResourceCache::create()
{
    assert(!resourceCache && "ResourceCache::create(): the cache exists already");
    // With assertions off, a second create deletes the old cache and its references before
    // replacing it.
    delete resourceCache;
    resourceCache = new ResourceCache();
}

ResourceCache* ResourceCache::get()
{
    return resourceCache;
}

void ResourceCache::destroy()
{
    delete resourceCache;
    resourceCache = nullptr;
}

ResourceCache::ResourceCache() = default;

ResourceCache::~ResourceCache()
{
    releaseInKeyOrder(textures);
    releaseInKeyOrder(shaders);
    defaultMaterial.reset();
}

std::shared_ptr<ShaderNew> ResourceCache::getShader(std::string name)
{
    // operator[] inserts a null entry for a new name and the check below fills it; the reference
    // stays valid since map insertion never moves elements.
    std::shared_ptr<ShaderNew>& shader = shaders[name];
    if (!shader)
        shader = std::make_shared<ShaderNew>(name + ".vert.glsl", name + ".frag.glsl");
    return shader;
}

std::shared_ptr<Texture> ResourceCache::getTexture(std::string path)
{
    std::shared_ptr<Texture>& texture = textures[path];
    if (!texture)
        texture = std::make_shared<Texture>(path);
    return texture;
}
