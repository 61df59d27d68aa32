#pragma once

#include <cstdint>
#include <string>

// The bytes of a DDS file for the loader's tests: the file code, a 124-byte
// header with the given height, width, linear size, mipmap count and FourCC, then
// `dataBytes` bytes of block data (a counting pattern). The FourCC is given as its
// four characters in file order; an empty one writes the number 0.
inline std::string ddsFile(const std::string& fourCC, std::uint32_t width, std::uint32_t height,
                           std::uint32_t linearSize, std::uint32_t dataBytes, std::uint32_t mipmaps = 1)
{
    std::string bytes = "DDS ";
    std::string header(124, '\0');
    const auto put = [&header](size_t offset, std::uint32_t value) {
        for (int i = 0; i < 4; ++i)
            header[offset + i] = static_cast<char>(value >> (8 * i) & 0xff);
    };
    put(0, 124);
    put(8, height);
    put(12, width);
    put(16, linearSize);
    put(24, mipmaps);
    put(72, 32);
    header.replace(80, fourCC.size(), fourCC);
    bytes += header;
    for (std::uint32_t i = 0; i < dataBytes; ++i)
        bytes += static_cast<char>(i * 7 + 1);
    return bytes;
}

// A well-formed file whose linear size and data hold exactly the top level.
inline std::string ddsFile(const std::string& fourCC, std::uint32_t width, std::uint32_t height)
{
    const std::uint32_t blockSize = fourCC == "DXT1" ? 8 : 16;
    const std::uint32_t size = ((width + 3) / 4) * ((height + 3) / 4) * blockSize;
    return ddsFile(fourCC, width, height, size, size);
}
