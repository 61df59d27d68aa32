#version 430 core
// Cel shading: the sun in three hard bands, a sky fill from above, a rim of
// light where the surface turns away from the eye. The three coefficients
// weigh fill, sun and rim against each other (only their ratios count, so a
// set of coefficients changes the contrast, not the overall brightness); the
// factor blends smooth shading (0) into the bands (1). Texels painted almost
// white (luminance 0.89 and more) are self-lit: they keep their colour in the shade and feed the bloom.

in vec3 worldPosition;
in vec3 worldNormal;
in vec2 uv;

layout(location = 3) uniform vec3 eye;
layout(location = 4) uniform vec3 lightColour;
layout(location = 5) uniform vec3 lightDirection;
layout(location = 6) uniform vec3 celCoefficients;
layout(location = 7) uniform float celFactor;

layout(binding = 0) uniform sampler2D albedo;

out vec4 fragColour;

// A step at `edge`, softened over about one pixel so band borders do not shimmer.
float band(float x, float edge)
{
    float w = fwidth(x) * 0.75 + 1e-4;
    return smoothstep(edge - w, edge + w, x);
}

void main()
{
    vec3 tex = texture(albedo, uv).rgb;
    vec3 n = normalize(worldNormal);
    if (!gl_FrontFacing)
        n = -n;
    vec3 toLight = normalize(-lightDirection);
    vec3 toEye = normalize(eye - worldPosition);

    float nl = dot(n, toLight);
    float banded = 0.3 * band(nl, 0.0) + 0.7 * band(nl, 0.4);
    float sun = mix(clamp(nl, 0.0, 1.0), banded, clamp(celFactor, 0.0, 1.0));

    float facing = 1.0 - max(dot(n, toEye), 0.0);
    float rim = smoothstep(0.55, 0.85, facing) * (0.4 + 0.6 * clamp(nl + 0.4, 0.0, 1.0));

    vec3 fill = mix(vec3(0.40, 0.36, 0.30), vec3(0.50, 0.55, 0.62), n.y * 0.5 + 0.5);
    vec3 w = 3.0 * celCoefficients / max(celCoefficients.x + celCoefficients.y + celCoefficients.z, 1e-4);
    vec3 light = w.x * fill + w.y * sun * 0.9 * lightColour + w.z * rim * (0.5 * lightColour + vec3(0.12, 0.14, 0.18));

    vec3 colour = tex * light;
    float glow = smoothstep(0.87, 0.89, dot(tex, vec3(0.299, 0.587, 0.114)));
    colour = mix(colour, tex * 1.15 + rim * 0.2, glow);
    fragColour = vec4(colour, 1.0);
}
