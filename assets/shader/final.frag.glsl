#version 430 core
// The visible image: the scene plus a wide soft blur of its bright parts,
// weighted by the emission intensity. A golden-angle spiral of taps gives a
// round glow from few samples. Written with alpha 1 (blending is on).

in vec2 uv;

layout(location = 0) uniform float emissionIntensity;

layout(binding = 0) uniform sampler2D scene;
layout(binding = 1) uniform sampler2D brightParts;

out vec4 colour;

const int taps = 24;
const float radius = 22.0; // pixels

void main()
{
    vec2 texel = 1.0 / vec2(textureSize(brightParts, 0));
    vec3 glow = vec3(0.0);
    float total = 0.0;
    for (int i = 0; i < taps; ++i) {
        float r = sqrt((float(i) + 0.5) / float(taps));
        float a = float(i) * 2.39996323;
        float weight = exp(-3.0 * r * r);
        glow += texture(brightParts, uv + vec2(cos(a), sin(a)) * r * radius * texel).rgb * weight;
        total += weight;
    }
    // Sunlight-warm glow.
    vec3 c = texture(scene, uv).rgb + glow / total * emissionIntensity * vec3(1.0, 0.88, 0.62);
    colour = vec4(c, 1.0);
}
