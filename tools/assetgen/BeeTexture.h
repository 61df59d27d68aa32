#pragma once

#include "Image.h"

// bee_new.dds: yellow and black stripes with a soft fuzz, a golden furry
// thorax, a dark head with a smile and rosy cheeks, white cartoon eyes with
// big pupils and a sparkle, glassy veined wings and black legs.
Image beeTexture();
