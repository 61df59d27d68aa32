#version 430 core
// The glyph's coverage (red channel) becomes the alpha of the text colour.

in vec2 uv;

uniform vec3 textColor;

layout(binding = 0) uniform sampler2D glyph;

out vec4 colour;

void main()
{
    colour = vec4(textColor, texture(glyph, uv).r);
}
