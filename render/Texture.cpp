#include "Texture.h"

#include "framework/DDSImage.h"

#include <iostream>

Texture::Texture(std::string path)
{
    const DDSImage image = loadDDS(path.c_str());
    glGenTextures(1, &id);
    // Once the count passes the units GL offers, GL refuses the selection (the
    // debug output reports it) and the texture is made on the unit active before.
    glActiveTexture(GL_TEXTURE0 + textureCount);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    // An unusable file gives the empty record: the upload then has no image, and
    // GL's complaint goes to the debug output.
    glCompressedTexImage2D(GL_TEXTURE_2D, 0, image.format, static_cast<GLsizei>(image.width),
                           static_cast<GLsizei>(image.height), 0, static_cast<GLsizei>(image.size), image.data);
    glGenerateMipmap(GL_TEXTURE_2D);
    std::cout << textureCount << std::endl;
    ++textureCount;
}

Texture::~Texture() = default;

void Texture::bind(int unit)
{
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, id);
}
