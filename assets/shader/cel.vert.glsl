#version 430 core
// Scene objects drawn with a texture: the bee, flowers, trees, hose, power-up,
// fences and the ground. What the lighting takes from the uniforms alone, the
// same for a whole draw, is worked out here once a vertex and handed on flat,
// so that the fragment shader does not repeat it for every pixel.

layout(location = 0) in vec3 position;
layout(location = 1) in vec2 texcoord;
layout(location = 2) in vec3 normal;

layout(location = 0) uniform mat4 model;
layout(location = 1) uniform mat4 view;
layout(location = 2) uniform mat4 projection;
layout(location = 4) uniform vec3 lightColour;
layout(location = 6) uniform vec3 celCoefficients;
layout(location = 7) uniform float celFactor;

out vec3 worldPosition;
out vec3 worldNormal;
out vec2 uv;
// The light's parts, weighed by the coefficients: only their ratios count,
// so a set of coefficients changes the contrast, not the overall brightness.
flat out vec3 sunColour;
flat out vec3 rimColour;
flat out vec2 fillAndBands; // weight of the sky fill; how far the sun is banded

void main()
{
    vec4 world = model * vec4(position, 1.0);
    worldPosition = world.xyz;
    // Object poses are rotations and translations, so the model matrix turns
    // normals as it turns directions.
    worldNormal = mat3(model) * normal;
    uv = texcoord;
    gl_Position = projection * view * world;

    vec3 w = 3.0 * celCoefficients / max(celCoefficients.x + celCoefficients.y + celCoefficients.z, 1e-4);
    sunColour = w.y * 0.9 * lightColour;
    rimColour = w.z * (0.5 * lightColour + vec3(0.12, 0.14, 0.18));
    fillAndBands = vec2(w.x, clamp(celFactor, 0.0, 1.0));
}
