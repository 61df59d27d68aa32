#pragma once

#include <map>
#include <memory>
#include <string>

class BaseMaterial;
class ShaderNew;
class Texture;

// The process-wide store of shader programs and textures: each one is made on
// the first request for its name (exact string, never normalised) and shared
// from then on; nothing is removed or retried while the cache lives. A request
// that misses builds GL objects, so it needs a current context; releasing the
// cache makes no GL call, so it may go after the context.
class ResourceCache {
public:
    // Makes a new, empty cache the process-wide instance (once, before any other use).
    static void create();
    // The process-wide instance, or null before create() and after destroy().
    static ResourceCache* get();
    // Destroys the process-wide instance, if there is one.
    static void destroy();

    ResourceCache();
    ~ResourceCache();
    ResourceCache(const ResourceCache&) = delete;
    ResourceCache& operator=(const ResourceCache&) = delete;

    // The program of `name` + ".vert.glsl" and `name` + ".frag.glsl".
    std::shared_ptr<ShaderNew> getShader(std::string name);
    // The texture of the DDS file at `path`.
    std::shared_ptr<Texture> getTexture(std::string path);

    // Set and kept by the game start-up; the cache only releases it.
    std::shared_ptr<BaseMaterial> defaultMaterial;

private:
    std::map<std::string, std::shared_ptr<Texture>> textures;
    std::map<std::string, std::shared_ptr<ShaderNew>> shaders;
};

// The process-wide instance; owned through create() and destroy() (defined in
// ProcessWide.cpp).
extern ResourceCache* resourceCache;
