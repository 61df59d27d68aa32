#pragma once

#include <GL/glew.h>

#include <string>

// The number of textures created so far; it also picks the texture unit that is
// active while the next one is created. Process-wide (defined in ProcessWide.cpp).
extern int textureCount;

// One GL 2D texture made from the top level of a DXT1/DXT3/DXT5 DDS file, with
// generated mipmaps. Made only by the resource cache, shared through
// std::shared_ptr. The GL texture is never deleted (it ends with the context).
class Texture {
public:
    // Loads and uploads the file; prints the running texture number. An unusable
    // file still makes a (blank) texture, counted and printed.
    explicit Texture(std::string path);
    ~Texture();

    // Makes GL_TEXTURE0 + unit active and binds the texture there; the unit stays active.
    void bind(int unit);

    GLuint id = 0;
};
