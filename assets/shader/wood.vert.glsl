#version 430 core
// The tree stump: no texture, the wood is worked out from the object-space
// position in the fragment shader.

layout(location = 0) in vec3 position;
layout(location = 1) in vec2 texcoord;
layout(location = 2) in vec3 normal;

layout(location = 0) uniform mat4 model;
layout(location = 1) uniform mat4 view;
layout(location = 2) uniform mat4 projection;

out vec3 objectPosition;
out vec3 objectNormal;
out vec3 worldPosition;
out vec3 worldNormal;

void main()
{
    vec4 world = model * vec4(position, 1.0);
    objectPosition = position;
    objectNormal = normal;
    worldPosition = world.xyz;
    worldNormal = mat3(model) * normal;
    gl_Position = projection * view * world;
}
