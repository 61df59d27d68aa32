#version 430 core
// The bright parts of the scene image (a soft knee on the luminance), shrunk
// to a quarter of its size each way into the lower left corner of the target:
// a texel there is the mean of 4 x 4 samples, three texels apart, round the
// middle of the 4 x 4 scene texels it stands for. The final composition blurs
// that small image further. The rest of the target is written black and never
// read. Written with alpha 1: blending is on and would otherwise mix in the
// last frame.

layout(binding = 0) uniform sampler2D scene;

out vec4 bright;

const float shrink = 4.0;
const int samplesPerRow = 4;
const float spacing = 3.0; // scene texels between samples

vec3 brightPart(vec3 c)
{
    return c * smoothstep(0.80, 0.95, dot(c, vec3(0.299, 0.587, 0.114)));
}

void main()
{
    vec2 texel = 1.0 / vec2(textureSize(scene, 0));
    vec2 corner = floor(gl_FragCoord.xy) * shrink;
    // A loop rather than an if: outside the corner it stops before its
    // first sample, while a software rasteriser runs both sides of an if.
    int count = all(lessThan(corner * texel, vec2(1.0))) ? samplesPerRow * samplesPerRow : 0;
    vec2 first = corner + 0.5 * shrink - 0.5 * spacing * float(samplesPerRow - 1);
    vec3 sum = vec3(0.0);
    for (int i = 0; i < count; ++i) {
        vec2 at = first + vec2(float(i % samplesPerRow), float(i / samplesPerRow)) * spacing;
        sum += brightPart(texture(scene, at * texel).rgb);
    }
    bright = vec4(sum / float(samplesPerRow * samplesPerRow), 1.0);
}
