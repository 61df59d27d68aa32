#version 430 core
// Keeps what is bright in the scene image, with a soft knee, and spreads it a
// little (five taps) so the final pass's blur starts from a wider glow. Written
// with alpha 1: blending is on and would otherwise mix in the last frame.

in vec2 uv;

layout(binding = 0) uniform sampler2D scene;

out vec4 bright;

vec3 keep(vec2 at)
{
    vec3 c = texture(scene, at).rgb;
    float luminance = dot(c, vec3(0.299, 0.587, 0.114));
    return c * smoothstep(0.80, 0.95, luminance);
}

void main()
{
    vec2 texel = 2.0 / vec2(textureSize(scene, 0));
    vec3 sum = keep(uv) * 2.0;
    sum += keep(uv + vec2(texel.x, texel.y));
    sum += keep(uv + vec2(-texel.x, texel.y));
    sum += keep(uv + vec2(texel.x, -texel.y));
    sum += keep(uv + vec2(-texel.x, -texel.y));
    bright = vec4(sum / 6.0, 1.0);
}
