#include "DDSImage.h"

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

constexpr long fileCodeLength = 4;
constexpr long headerLength = 124;

constexpr std::uint32_t fourCC(const char (&code)[5])
{
    return static_cast<std::uint32_t>(static_cast<unsigned char>(code[0]))
        | static_cast<std::uint32_t>(static_cast<unsigned char>(code[1])) << 8
        | static_cast<std::uint32_t>(static_cast<unsigned char>(code[2])) << 16
        | static_cast<std::uint32_t>(static_cast<unsigned char>(code[3])) << 24;
}

std::uint32_t readLittleEndian(const unsigned char* bytes)
{
    return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8
        | static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// The file's length in bytes, or -1 when it has none (a pipe).
long fileLength(std::FILE* file)
{
    if (std::fseek(file, 0, SEEK_END) != 0)
        return -1;
    const long length = std::ftell(file);
    if (std::fseek(file, 0, SEEK_SET) != 0)
        return -1;
    return length;
}

} // namespace

DDSImage::DDSImage(DDSImage&& source) noexcept
    : data(source.data), width(source.width), height(source.height), size(source.size), format(source.format)
{
    source.data = nullptr;
}

DDSImage::~DDSImage()
{
    delete[] data;
    data = nullptr;
}

DDSImage loadDDS(const char* path)
{
    const File file(std::fopen(path, "rb"));
    if (!file)
        return DDSImage();

    const long length = fileLength(file.get());
    char code[fileCodeLength];
    if (length < fileCodeLength || std::fread(code, 1, sizeof code, file.get()) != sizeof code
        || std::memcmp(code, "DDS ", sizeof code) != 0)
        return DDSImage();

    unsigned char header[headerLength];
    if (std::fread(header, 1, sizeof header, file.get()) != sizeof header)
        return DDSImage();
    const std::uint32_t height = readLittleEndian(header + 8);
    const std::uint32_t width = readLittleEndian(header + 12);
    const std::uint32_t linearSize = readLittleEndian(header + 16);
    const std::uint32_t pixelFormat = readLittleEndian(header + 80);

    // The header's linear size is only a claim: a buffer is made for it only
    // when the file really holds that many bytes after the header.
    if (static_cast<long>(linearSize) > length - fileCodeLength - headerLength)
        return DDSImage();
    std::unique_ptr<unsigned char[]> buffer(new unsigned char[linearSize]);
    if (std::fread(buffer.get(), 1, linearSize, file.get()) != linearSize)
        return DDSImage();

    GLenum format = 0;
    if (pixelFormat == fourCC("DXT1"))
        format = GL_COMPRESSED_RGBA_S3TC_DXT1_EXT;
    else if (pixelFormat == fourCC("DXT3"))
        format = GL_COMPRESSED_RGBA_S3TC_DXT3_EXT;
    else if (pixelFormat == fourCC("DXT5"))
        format = GL_COMPRESSED_RGBA_S3TC_DXT5_EXT;
    else
        return DDSImage();

    // In 64 bits, since width + 3 alone wraps in 32; the block count (at most
    // 2^60) is compared before it is multiplied by the block size. The uploader
    // reads `size` bytes from the buffer, so a file with fewer data than its
    // dimensions need is unusable.
    const std::uint64_t blockSize = format == GL_COMPRESSED_RGBA_S3TC_DXT1_EXT ? 8 : 16;
    const std::uint64_t blocks = ((std::uint64_t{width} + 3) >> 2) * ((std::uint64_t{height} + 3) >> 2);
    if (blocks > linearSize / blockSize)
        return DDSImage();

    DDSImage image;
    image.data = buffer.release();
    image.width = width;
    image.height = height;
    image.size = static_cast<std::uint32_t>(blocks * blockSize);
    image.format = format;
    return image;
}
