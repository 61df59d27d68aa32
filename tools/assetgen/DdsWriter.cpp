/*
 * Writes an image as a DDS file holding one compressed level. squish turns the texels into DXT
 * blocks, and a fixed 128-byte header, the four-byte magic plus 124 bytes of fields, goes in front
 * of them.
 */
#include "DdsWriter.h"

#include <squish.h>

#include <cassert>
#include <cstdint>
#include <vector>

namespace ddswriter {

namespace {

void put32(std::string& out, std::uint32_t v)
{
    // Writes the least significant byte first, so 124 becomes the bytes 0x7c, 0, 0, 0.
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((v >> (8 * i)) & 0xffU);
}

std::uint32_t fourCc(const char* code)
{
    // Packs the first character into the low byte, so when put32 writes the value, the four
    // characters appear in the file in their own order.
    return static_cast<std::uint32_t>(code[0]) | static_cast<std::uint32_t>(code[1]) << 8 |
           static_cast<std::uint32_t>(code[2]) << 16 | static_cast<std::uint32_t>(code[3]) << 24;
}

} // namespace

std::string encode(const Image& image, Format format)
{
    assert(image.width() % 4 == 0 && image.height() % 4 == 0 && "ddswriter::encode(): sizes must be whole blocks");
    const int flags = (format == Format::Dxt1 ? squish::kDxt1 : squish::kDxt5) | squish::kColourIterativeClusterFit;
    const std::vector<std::uint8_t> rgba = image.rgba8();
    // A 256 by 256 DXT1 image needs 64 * 64 blocks of 8 bytes, 32768 bytes in all, which is also
    // the linear size written below.
    std::vector<std::uint8_t> blocks(
        static_cast<std::size_t>(squish::GetStorageRequirements(image.width(), image.height(), flags)));
    squish::CompressImage(rgba.data(), image.width(), image.height(), blocks.data(), flags);

    const std::uint32_t caps = 0x1000;                                       // DDSCAPS_TEXTURE
    const std::uint32_t headerFlags = 0x1 | 0x2 | 0x4 | 0x1000 | 0x80000;    // caps, height, width, pixel format, linear size
    std::string out = "DDS ";
    put32(out, 124);
    put32(out, headerFlags);
    put32(out, static_cast<std::uint32_t>(image.height()));
    put32(out, static_cast<std::uint32_t>(image.width()));
    put32(out, static_cast<std::uint32_t>(blocks.size()));
    put32(out, 0); // depth
    put32(out, 1); // mipmap count: the top level only
    // Eleven reserved words bring the pixel format to offset 76, which puts its FourCC at offset
    // 84.
    for (int i = 0; i < 11; ++i)
        put32(out, 0);
    put32(out, 32);  // pixel format size
    put32(out, 0x4); // DDPF_FOURCC
    put32(out, fourCc(format == Format::Dxt1 ? "DXT1" : "DXT5"));
    for (int i = 0; i < 5; ++i)
        put32(out, 0); // bit count and masks: unused with a FourCC
    put32(out, caps);
    // The remaining caps words and the last reserved word close the 124 bytes.
    for (int i = 0; i < 4; ++i)
        put32(out, 0);
    out.append(reinterpret_cast<const char*>(blocks.data()), blocks.size());
    return out;
}

} // namespace ddswriter
