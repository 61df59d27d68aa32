#version 430 core
// Cel shading: the sun in three hard bands, a sky fill from above, a rim of
// light where the surface turns away from the eye. The vertex shader weighs
// the three by the cel-shading coefficients; the factor blends smooth shading
// (0) into the bands (1). Texels painted almost white (luminance 0.89 and
// more) are self-lit: they keep their colour in the shade and feed the bloom.
//
// Cheap enough for a software rasteriser: the texture is read bilinearly from
// the one mip level nearest to the pixel's footprint (half the texels of
// trilinear filtering), the band edges have a fixed width in n.l instead of
// one measured with derivatives, and the normal is scaled once rather than
// normalised for each use.

in vec3 worldPosition;
in vec3 worldNormal;
in vec2 uv;
flat in vec3 sunColour;
flat in vec3 rimColour;
flat in vec2 fillAndBands;

layout(location = 3) uniform vec3 eye;
layout(location = 5) uniform vec3 lightDirection;

layout(binding = 0) uniform sampler2D albedo;

out vec4 fragColour;

// A band edge rises over 1/60 of n.l: about a pixel on the bee's round body.
const float bandSharpness = 60.0;

// 0 below `edge`, 1 above it.
float band(float nl, float edge)
{
    return clamp((nl - edge) * bandSharpness + 0.5, 0.0, 1.0);
}

void main()
{
    vec3 tex = textureLod(albedo, uv, floor(textureQueryLod(albedo, uv).x + 0.5)).rgb;
    // 1 / |n|, negative on back faces: the normal turned to the viewer, scaled to unit length.
    float unit = inversesqrt(dot(worldNormal, worldNormal)) * (gl_FrontFacing ? 1.0 : -1.0);
    vec3 toEye = eye - worldPosition;
    // The light's direction is of unit length already.
    float nl = -dot(worldNormal, lightDirection) * unit;
    float ne = dot(worldNormal, toEye) * unit * inversesqrt(dot(toEye, toEye));

    float banded = 0.3 * band(nl, 0.0) + 0.7 * band(nl, 0.4);
    float sun = mix(clamp(nl, 0.0, 1.0), banded, fillAndBands.y);
    float rim = smoothstep(0.55, 0.85, 1.0 - max(ne, 0.0)) * (0.4 + 0.6 * clamp(nl + 0.4, 0.0, 1.0));
    vec3 fill = mix(vec3(0.40, 0.36, 0.30), vec3(0.50, 0.55, 0.62), worldNormal.y * unit * 0.5 + 0.5);
    vec3 light = fillAndBands.x * fill + sun * sunColour + rim * rimColour;

    vec3 colour = tex * light;
    float glow = clamp((dot(tex, vec3(0.299, 0.587, 0.114)) - 0.87) * 50.0, 0.0, 1.0);
    colour = mix(colour, tex * 1.15 + rim * 0.2, glow);
    fragColour = vec4(colour, 1.0);
}
