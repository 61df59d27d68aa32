#pragma once

#include <GL/glew.h>

#include <cstdint>

// The top level of a DXT1/DXT3/DXT5 DDS file: the compressed blocks, the size in
// pixels, the byte count computed from the size and the GL compressed format.
// Owns its data; moved, never copied. The empty record (data null, numbers 0)
// means the file could not be used. `data` holds at least `size` bytes.
struct DDSImage {
    DDSImage() = default;
    // Takes the source's fields; the source keeps its numbers but no longer its data.
    DDSImage(DDSImage&& source) noexcept;
    DDSImage(const DDSImage&) = delete;
    DDSImage& operator=(const DDSImage&) = delete;
    ~DDSImage();

    unsigned char* data = nullptr;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint32_t size = 0;
    GLenum format = 0;
};

// Reads the file at `path` (relative to the working directory); makes no GL call.
// Every failure gives the empty record without a message.
DDSImage loadDDS(const char* path);
