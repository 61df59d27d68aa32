#include "BuiltInShaderSources.h"

#include <initializer_list>

// The built-in programs' GLSL, as plain text. Stages that share their logic are
// put together from the same pieces, so each lighting model is written once:
// the Phong terms serve per-vertex (Gouraud) and per-fragment shading alike,
// with one light or with an array of point lights.

namespace {

const char* const vertexHead = R"(#version 430 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 texCoord;
layout(location = 2) in vec3 normal;

uniform mat4 model;
uniform mat4 view;
uniform mat4 projection;
)";

// Hands the world-space position and normal and the texture coordinate on to
// a fragment stage that shades per fragment.
const char* const surfaceVertexMain = R"(
out vec3 worldPosition;
out vec3 worldNormal;
out vec2 uv;

void main() {
    vec4 world = model * vec4(position, 1.0);
    worldPosition = world.xyz;
    worldNormal = transpose(inverse(mat3(model))) * normal;
    uv = texCoord;
    gl_Position = projection * view * world;
}
)";

// Only the texture coordinate goes on to the fragment stage.
const char* const flatVertexMain = R"(
out vec2 uv;

void main() {
    uv = texCoord;
    gl_Position = projection * view * model * vec4(position, 1.0);
}
)";

const char* const surfaceFragmentHead = R"(#version 430 core
in vec3 worldPosition;
in vec3 worldNormal;
in vec2 uv;

out vec4 fragColor;
)";

const char* const phongTerms = R"(
uniform vec3 cameraPosition;
uniform float ambientFactor = 0.1;
uniform float diffuseFactor = 0.7;
uniform float specularFactor = 0.5;
uniform float shininess = 32.0;

// Phong's diffuse and specular reflection of a light arriving along the unit
// vector toLight, seen along the unit vector toEye.
vec3 phong(vec3 normal, vec3 toLight, vec3 toEye, vec3 lightColor, vec3 surfaceColor,
           float specularStrength) {
    float diffuse = max(dot(normal, toLight), 0.0);
    float specular = 0.0;
    if (diffuse > 0.0)
        specular = pow(max(dot(reflect(-toLight, normal), toEye), 0.0), shininess);
    return lightColor * (diffuseFactor * diffuse * surfaceColor + specularStrength * specular);
}
)";

const char* const oneLight = R"(
uniform vec3 lightPosition;
uniform vec3 lightColor = vec3(1.0);

vec3 shade(vec3 position, vec3 normal, vec3 surfaceColor, float specularStrength) {
    vec3 toEye = normalize(cameraPosition - position);
    vec3 toLight = normalize(lightPosition - position);
    return ambientFactor * surfaceColor +
           phong(normalize(normal), toLight, toEye, lightColor, surfaceColor, specularStrength);
}
)";

// Up to eight point lights, each fading with the square of its distance.
const char* const pointLights = R"(
struct PointLight {
    vec3 position;
    vec3 color;
    float attenuation;
};

const int maxLights = 8;
uniform PointLight lights[maxLights];
uniform int lightCount = 0;

vec3 shade(vec3 position, vec3 normal, vec3 surfaceColor, float specularStrength) {
    vec3 n = normalize(normal);
    vec3 toEye = normalize(cameraPosition - position);
    vec3 result = ambientFactor * surfaceColor;
    for (int i = 0; i < min(lightCount, maxLights); ++i) {
        vec3 offset = lights[i].position - position;
        float falloff = 1.0 / (1.0 + lights[i].attenuation * dot(offset, offset));
        result += falloff *
                  phong(n, normalize(offset), toEye, lights[i].color, surfaceColor, specularStrength);
    }
    return result;
}
)";

const char* const gouraudVertexMain = R"(
uniform vec3 materialColor = vec3(0.8);

out vec3 shadedColor;

void main() {
    vec4 world = model * vec4(position, 1.0);
    vec3 worldNormal = transpose(inverse(mat3(model))) * normal;
    shadedColor = shade(world.xyz, worldNormal, materialColor, specularFactor);
    gl_Position = projection * view * world;
}
)";

const char* const gouraudFragment = R"(#version 430 core
in vec3 shadedColor;

out vec4 fragColor;

void main() {
    fragColor = vec4(shadedColor, 1.0);
}
)";

const char* const phongFragmentMain = R"(
uniform vec3 materialColor = vec3(0.8);

void main() {
    fragColor = vec4(shade(worldPosition, worldNormal, materialColor, specularFactor), 1.0);
}
)";

// The surface colour from the image on unit 0, the strength of the highlight
// from the red channel of the map on unit 1.
const char* const specularMapFragmentMain = R"(
layout(binding = 0) uniform sampler2D diffuseMap;
layout(binding = 1) uniform sampler2D specularMap;

void main() {
    vec3 surfaceColor = texture(diffuseMap, uv).rgb;
    float strength = specularFactor * texture(specularMap, uv).r;
    fragColor = vec4(shade(worldPosition, worldNormal, surfaceColor, strength), 1.0);
}
)";

const char* const colorFragment = R"(#version 430 core
uniform vec4 color = vec4(1.0);

out vec4 fragColor;

void main() {
    fragColor = color;
}
)";

// What both microfacet models light: one point light seen from the camera.
const char* const microfacetHead = R"(
uniform vec3 cameraPosition;
uniform vec3 lightPosition;
uniform vec3 lightColor = vec3(1.0);
uniform vec3 albedo = vec3(0.8);

const float PI = 3.14159265;
)";

// Cook and Torrance's microfacet highlight: Beckmann's slope distribution, the
// V-groove masking term and Schlick's Fresnel approximation, over a Lambert base.
const char* const cookTorranceFragmentMain = R"(
uniform float roughness = 0.3;
uniform float reflectance = 0.04;
uniform float ambientFactor = 0.05;

void main() {
    vec3 n = normalize(worldNormal);
    vec3 v = normalize(cameraPosition - worldPosition);
    vec3 l = normalize(lightPosition - worldPosition);
    vec3 h = normalize(v + l);
    float nl = max(dot(n, l), 0.0);
    float nv = max(dot(n, v), 1e-4);
    float nh = max(dot(n, h), 1e-4);
    float vh = max(dot(v, h), 1e-4);

    float m2 = max(roughness * roughness, 1e-4);
    float nh2 = nh * nh;
    float d = exp((nh2 - 1.0) / (m2 * nh2)) / (PI * m2 * nh2 * nh2);
    float g = min(1.0, min(2.0 * nh * nv / vh, 2.0 * nh * nl / vh));
    float f = reflectance + (1.0 - reflectance) * pow(1.0 - vh, 5.0);
    float specular = d * f * g / (4.0 * nv * max(nl, 1e-4));

    vec3 lit = lightColor * nl * ((1.0 - f) * albedo + vec3(specular));
    fragColor = vec4(ambientFactor * albedo + lit, 1.0);
}
)";

// The metallic-roughness model: GGX distribution, Smith's masking with
// Schlick's approximation, Schlick's Fresnel; one point light, Reinhard tone
// mapping and gamma 2.2 at the end.
const char* const pbrFragmentMain = R"(
uniform float metallic = 0.0;
uniform float roughness = 0.5;
uniform float ao = 1.0;

float distributionGgx(float nh, float a) {
    float a2 = a * a;
    float d = nh * nh * (a2 - 1.0) + 1.0;
    return a2 / (PI * d * d);
}

float maskingSchlickGgx(float cosine, float k) {
    return cosine / (cosine * (1.0 - k) + k);
}

void main() {
    vec3 n = normalize(worldNormal);
    vec3 v = normalize(cameraPosition - worldPosition);
    vec3 toLight = lightPosition - worldPosition;
    vec3 l = normalize(toLight);
    vec3 h = normalize(v + l);
    float nl = max(dot(n, l), 0.0);
    float nv = max(dot(n, v), 1e-4);

    float k = (roughness + 1.0) * (roughness + 1.0) / 8.0;
    vec3 f0 = mix(vec3(0.04), albedo, metallic);
    vec3 f = f0 + (1.0 - f0) * pow(1.0 - max(dot(h, v), 0.0), 5.0);
    float d = distributionGgx(max(dot(n, h), 0.0), roughness * roughness);
    float g = maskingSchlickGgx(nv, k) * maskingSchlickGgx(nl, k);
    vec3 specular = d * g * f / (4.0 * nv * max(nl, 1e-4));
    vec3 diffuse = (1.0 - f) * (1.0 - metallic) * albedo / PI;

    vec3 radiance = lightColor / max(dot(toLight, toLight), 1e-4);
    vec3 color = (diffuse + specular) * radiance * nl + 0.03 * albedo * ao;
    color = color / (color + vec3(1.0));
    fragColor = vec4(pow(color, vec3(1.0 / 2.2)), 1.0);
}
)";

// The mirror image of the cube map on unit 0 along the reflected view ray,
// mixed over a base colour.
const char* const environmentMapFragmentMain = R"(
layout(binding = 0) uniform samplerCube environment;
uniform vec3 cameraPosition;
uniform vec3 baseColor = vec3(1.0);
uniform float reflectivity = 1.0;

void main() {
    vec3 incident = normalize(worldPosition - cameraPosition);
    vec3 reflected = reflect(incident, normalize(worldNormal));
    fragColor = vec4(mix(baseColor, texture(environment, reflected).rgb, reflectivity), 1.0);
}
)";

const char* const textureFragment = R"(#version 430 core
layout(binding = 0) uniform sampler2D image;

in vec2 uv;

out vec4 fragColor;

void main() {
    fragColor = texture(image, uv);
}
)";

// The images on units 0 and 1, tiled and scrolled, blended and tinted.
const char* const textureBonusFragment = R"(#version 430 core
layout(binding = 0) uniform sampler2D image;
layout(binding = 1) uniform sampler2D overlay;
uniform vec2 tiling = vec2(1.0);
uniform vec2 scroll = vec2(0.0);
uniform float blend = 0.0;
uniform vec4 tint = vec4(1.0);

in vec2 uv;

out vec4 fragColor;

void main() {
    vec2 st = uv * tiling + scroll;
    fragColor = tint * mix(texture(image, st), texture(overlay, st), blend);
}
)";

std::string join(std::initializer_list<const char*> pieces)
{
    std::string text;
    for (const char* piece : pieces)
        text += piece;
    return text;
}

} // namespace

std::vector<BuiltInShaderSource> makeBuiltInShaderSources()
{
    const std::string flatVertex = join({vertexHead, flatVertexMain});
    const std::string surfaceVertex = join({vertexHead, surfaceVertexMain});
    return {
        {"color", flatVertex, colorFragment},
        {"cookTorrance", surfaceVertex,
         join({surfaceFragmentHead, microfacetHead, cookTorranceFragmentMain})},
        {"environmentMap", surfaceVertex, join({surfaceFragmentHead, environmentMapFragmentMain})},
        {"pbr", surfaceVertex, join({surfaceFragmentHead, microfacetHead, pbrFragmentMain})},
        {"phongGouraud", join({vertexHead, phongTerms, oneLight, gouraudVertexMain}), gouraudFragment},
        {"phongGouraudBonus", join({vertexHead, phongTerms, pointLights, gouraudVertexMain}),
         gouraudFragment},
        {"phongPhong", surfaceVertex,
         join({surfaceFragmentHead, phongTerms, oneLight, phongFragmentMain})},
        {"phongPhongBonus", surfaceVertex,
         join({surfaceFragmentHead, phongTerms, pointLights, phongFragmentMain})},
        {"specularMap", surfaceVertex,
         join({surfaceFragmentHead, phongTerms, oneLight, specularMapFragmentMain})},
        {"texture", flatVertex, textureFragment},
        {"textureBonus", flatVertex, textureBonusFragment},
    };
}
