#pragma once

#include "Image.h"

// The smaller textures of the garden's props.

// hose_texture.dds: a green hose with a yellow stripe, a red reel, weathered
// wooden posts, a brass nozzle and a black axle and knob.
Image hoseTexture();

// fence.dds: cream-painted boards with the wood's grain showing through.
Image fenceTexture();

// powerUp_texture.dds: a warm white-gold glow, bright enough that the cel
// shader lights it itself and the bloom spreads it.
Image powerUpTexture();

// ground_texture.dds: a seamless tile of sunny lawn with mowing stripes, a
// soft grass grain and a scatter of clover and tiny daisies.
Image groundTexture();

// particles.dds: a soft round pollen dot; the alpha carries its shape.
Image particleTexture();
