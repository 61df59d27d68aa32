#version 430 core
// Screen text: one quad per glyph in the 800 x 600 text space.

layout(location = 0) in vec4 vertex; // x, y, u, v

layout(location = 1) uniform mat4 projection;

out vec2 uv;

void main()
{
    uv = vertex.zw;
    gl_Position = projection * vec4(vertex.xy, 0.0, 1.0);
}
