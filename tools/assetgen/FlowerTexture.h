#pragma once

#include "Image.h"

// flower_texture.dds: magenta-to-pink veined petals, an orange-brown cone of
// florets dusted with pollen over a green base, a green stem and leaf, and
// the blossom colours of the far level-2 ball.
Image flowerTexture();
