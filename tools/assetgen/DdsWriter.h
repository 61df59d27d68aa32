#pragma once

#include "Image.h"

#include <string>

// A DDS file holding one level of DXT1 (opaque) or DXT5 (with alpha) blocks,
// compressed by libsquish. The game reads only the top level and lets GL make
// the mipmaps, so no further levels are stored.
namespace ddswriter {

enum class Format { Dxt1, Dxt5 };

std::string encode(const Image& image, Format format);

} // namespace ddswriter
