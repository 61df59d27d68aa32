#version 430 core
// The visible image: the scene plus a wide soft glow of its bright parts,
// weighted by the emission intensity. The glow reads the bright pass's
// quarter-size image at ten taps on a golden-angle spiral of radius 20 pixels,
// weighted by a Gaussian; each of those texels is already the mean of 16
// samples, so ten taps give a round, soft glow. Written with alpha 1
// (blending is on).

in vec2 uv;

layout(location = 0) uniform float emissionIntensity;

layout(binding = 0) uniform sampler2D scene;
layout(binding = 1) uniform sampler2D brightParts;

out vec4 colour;

const float shrink = 4.0; // of the bright pass's image
const int taps = 10;
// In scene pixels; the weights sum to 1.
const vec2 offsets[taps] = vec2[](
    vec2(4.4721, 0.0000), vec2(-5.7116, 5.2323), vec2(0.8743, -9.9617), vec2(7.1991, 9.3900),
    vec2(-13.2113, -2.3369), vec2(12.5149, -7.9610), vec2(-4.1860, 15.5717), vec2(-7.9831, -15.3711),
    vec2(17.3202, 6.3253), vec2(-18.0188, 7.4379));
const float weights[taps] = float[](
    0.27276, 0.20207, 0.14969, 0.11090, 0.08215, 0.06086, 0.04509, 0.03340, 0.02474, 0.01833);

void main()
{
    vec2 size = vec2(textureSize(brightParts, 0));
    vec2 texel = 1.0 / (shrink * size);
    vec2 at = uv / shrink;
    // The bright pass wrote only texels 0 to ceil(size / 4) - 1 of each axis;
    // taps beyond the last one are held at its centre, as the edge clamp holds
    // those below the first, so the glow runs on to the top and right edges.
    vec2 last = (ceil(size / shrink) - 0.5) / size;
    vec3 glow = vec3(0.0);
    for (int i = 0; i < taps; ++i)
        glow += texture(brightParts, min(at + offsets[i] * texel, last)).rgb * weights[i];
    // Sunlight-warm glow.
    vec3 c = texture(scene, uv).rgb + glow * emissionIntensity * vec3(1.0, 0.88, 0.62);
    colour = vec4(c, 1.0);
}
