#version 430 core
// A soft pollen dot; its alpha blends it into the scene, and the fully
// transparent corners leave no depth behind.

in vec2 uv;

layout(binding = 0) uniform sampler2D pollen;

out vec4 colour;

void main()
{
    vec4 c = texture(pollen, uv);
    if (c.a < 0.02)
        discard;
    colour = c;
}
