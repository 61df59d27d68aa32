#version 430 core
// Scene objects drawn with a texture: the bee, flowers, trees, hose, power-up,
// fences and the ground.

layout(location = 0) in vec3 position;
layout(location = 1) in vec2 texcoord;
layout(location = 2) in vec3 normal;

layout(location = 0) uniform mat4 model;
layout(location = 1) uniform mat4 view;
layout(location = 2) uniform mat4 projection;

out vec3 worldPosition;
out vec3 worldNormal;
out vec2 uv;

void main()
{
    vec4 world = model * vec4(position, 1.0);
    worldPosition = world.xyz;
    // Object poses are rotations and translations, so the model matrix turns
    // normals as it turns directions.
    worldNormal = mat3(model) * normal;
    uv = texcoord;
    gl_Position = projection * view * world;
}
