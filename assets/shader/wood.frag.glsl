#version 430 core
// Procedural wood: growth rings round the object's y axis on faces that look
// up (a sawn top), furrowed bark along y on the sides. Lit like the cel
// shader: banded sun, sky fill and a rim towards the eye.

in vec3 objectPosition;
in vec3 objectNormal;
in vec3 worldPosition;
in vec3 worldNormal;

layout(location = 3) uniform vec3 eye;
layout(location = 4) uniform vec3 lightColour;
layout(location = 5) uniform vec3 lightDirection;

out vec4 fragColour;

float hash(vec3 p)
{
    p = fract(p * 0.3183099 + vec3(0.71, 0.113, 0.419));
    p *= 17.0;
    return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}

float valueNoise(vec3 p)
{
    vec3 i = floor(p);
    vec3 f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(mix(hash(i), hash(i + vec3(1, 0, 0)), f.x),
                   mix(hash(i + vec3(0, 1, 0)), hash(i + vec3(1, 1, 0)), f.x), f.y),
               mix(mix(hash(i + vec3(0, 0, 1)), hash(i + vec3(1, 0, 1)), f.x),
                   mix(hash(i + vec3(0, 1, 1)), hash(i + vec3(1, 1, 1)), f.x), f.y),
               f.z);
}

vec3 sawnTop(vec3 p)
{
    float r = length(p.xz);
    float wobble = 0.35 * valueNoise(p * 0.9) + 0.08 * valueNoise(p * 6.0);
    float ring = fract((r + wobble) * 2.4);
    float line = smoothstep(0.0, 0.12, ring) * (1.0 - smoothstep(0.55, 1.0, ring));
    vec3 heart = vec3(0.70, 0.49, 0.30);
    vec3 sap = vec3(0.84, 0.66, 0.44);
    vec3 wood = mix(heart, sap, smoothstep(0.4, 2.6, r));
    wood = mix(wood * 0.72, wood, line);
    // A few radial cracks drying out from the pith.
    float crack = smoothstep(0.985, 1.0, valueNoise(vec3(atan(p.z, p.x) * 5.0, r * 0.3, 3.0)));
    wood *= 1.0 - 0.35 * crack * smoothstep(0.3, 1.0, r);
    float barkEdge = smoothstep(3.0, 3.25, r);
    return mix(wood, vec3(0.36, 0.24, 0.15), barkEdge);
}

vec3 bark(vec3 p)
{
    float angle = atan(p.z, p.x);
    float furrow = valueNoise(vec3(angle * 7.0, p.y * 0.45, 1.0)) * 0.7 + valueNoise(vec3(angle * 22.0, p.y * 1.5, 2.0)) * 0.3;
    vec3 ridge = vec3(0.50, 0.35, 0.22);
    vec3 groove = vec3(0.26, 0.17, 0.11);
    vec3 c = mix(groove, ridge, smoothstep(0.35, 0.6, furrow));
    float moss = smoothstep(0.55, 0.75, valueNoise(p * 0.7 + vec3(5.0))) * smoothstep(1.5, -0.5, p.y);
    return mix(c, vec3(0.36, 0.50, 0.20), moss * 0.8);
}

// A band edge rises over 1/60 of n.l, as in the cel shader.
float band(float nl, float edge)
{
    return clamp((nl - edge) * 60.0 + 0.5, 0.0, 1.0);
}

void main()
{
    float up = smoothstep(0.6, 0.8, objectNormal.y * inversesqrt(dot(objectNormal, objectNormal)));
    vec3 wood = mix(bark(objectPosition), sawnTop(objectPosition), up);

    vec3 n = gl_FrontFacing ? worldNormal : -worldNormal;
    float unit = inversesqrt(dot(n, n));
    vec3 toEye = eye - worldPosition;
    // The light's direction is of unit length already.
    float nl = dot(n, -lightDirection) * unit;
    float sun = 0.3 * band(nl, 0.0) + 0.7 * band(nl, 0.4);
    float facing = 1.0 - max(dot(n, toEye) * unit * inversesqrt(dot(toEye, toEye)), 0.0);
    float rim = smoothstep(0.55, 0.85, facing);
    vec3 fill = mix(vec3(0.40, 0.36, 0.30), vec3(0.50, 0.55, 0.62), n.y * unit * 0.5 + 0.5);
    vec3 light = fill + sun * 0.9 * lightColour + 0.5 * rim * (0.5 * lightColour + vec3(0.12, 0.14, 0.18));
    fragColour = vec4(wood * light, 1.0);
}
