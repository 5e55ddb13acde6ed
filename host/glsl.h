// The host's one shader.
#pragma once

namespace host::glsl {

// The fragment stage uses the name MAX_LAMPS without defining it, so the definition has to be put
// in front of its text when it is compiled.
inline constexpr int MAX_LAMPS = 4;

// Skins a vertex with up to four joints. Each joint's matrix takes four texels of the buffer, one
// for each column, so joint 3 lies in texels 12 to 15. The weights have to sum to 1, or the vertex
// is scaled towards or away from the world's origin. The normal's length is left as it comes, for
// the fragment stage to mend.
inline constexpr const char* VERTEX_STAGE = R"(
uniform mat4 worldToScreen;
uniform samplerBuffer jointColumns;

layout(location = 0) in vec3 vertexPosition;
layout(location = 1) in vec3 vertexNormal;
layout(location = 2) in vec2 vertexUv;
layout(location = 3) in vec3 vertexTint;
layout(location = 4) in ivec4 joints;
layout(location = 5) in vec4 weights;

out vec3 position, normal, tint;
out vec2 uv;

mat4 joint(int index)
{
    return mat4(texelFetch(jointColumns, 4 * index), texelFetch(jointColumns, 4 * index + 1),
                texelFetch(jointColumns, 4 * index + 2), texelFetch(jointColumns, 4 * index + 3));
}

void main()
{
    mat4 toWorld = joint(joints.x) * weights.x + joint(joints.y) * weights.y +
                   joint(joints.z) * weights.z + joint(joints.w) * weights.w;
    position = vec3(toWorld * vec4(vertexPosition, 1));
    normal = mat3(toWorld) * vertexNormal;
    tint = vertexTint;
    uv = vertexUv;
    gl_Position = worldToScreen * vec4(position, 1);
}
)";

// Lights a pixel by sky, ground, sun and lamps. A lamp's strength is 2 / (1 + s), where s is the
// square of its distance in units of LAMP_REACH: 1 at 550 and 0.4 at 1100. The small lower bounds
// keep inversesqrt and pow away from zero. A glow of 1 replaces the light by plain white, so the
// base colour shows in full. The sun's share also scales the highlight, which leaves none on
// surfaces facing away.
inline constexpr const char* FRAGMENT_STAGE = R"(
const vec3 TO_SUN = normalize(vec3(0.55, 0.7, -0.45));
const vec3 SUN_LIGHT = vec3(0.72, 0.64, 0.50);
const vec3 SKY_LIGHT = vec3(0.52, 0.57, 0.66);
const vec3 GROUND_LIGHT = vec3(0.38, 0.35, 0.32);
// Up close a lamp gives twice its colour, and at this distance its colour.
const float LAMP_REACH = 550;

uniform vec3 eye;
uniform vec3 lampPositions[MAX_LAMPS], lampColours[MAX_LAMPS];
uniform vec3 colour, glow, specularColour;
uniform float specularExponent;
uniform bool hasBaseTexture, hasNormalMap;
uniform sampler2D baseTexture, normalMap;

in vec3 position, normal, tint;
in vec2 uv;

out vec4 pixel;

// Meshes carry no tangents: they follow from how the texture lies on the screen.
vec3 bend(vec3 n)
{
    vec3 alongX = cross(dFdy(position), n);
    vec3 alongY = cross(n, dFdx(position));
    vec3 tangent = alongX * dFdx(uv).x + alongY * dFdy(uv).x;
    vec3 bitangent = alongX * dFdx(uv).y + alongY * dFdy(uv).y;
    float scale = inversesqrt(max(max(dot(tangent, tangent), dot(bitangent, bitangent)), 1e-30));
    vec3 mapped = texture(normalMap, uv).xyz * 2 - 1;
    return normalize((tangent * mapped.x + bitangent * mapped.y) * scale + n * mapped.z);
}

void main()
{
    vec3 n = normalize(normal);
    if (hasNormalMap)
        n = bend(n);

    float sunlit = max(dot(n, TO_SUN), 0);
    vec3 light = mix(GROUND_LIGHT, SKY_LIGHT, n.y * 0.5 + 0.5) + SUN_LIGHT * sunlit;
    for (int i = 0; i < MAX_LAMPS; ++i) {
        vec3 toLamp = (lampPositions[i] - position) / LAMP_REACH;
        float square = max(dot(toLamp, toLamp), 1e-6);
        light += lampColours[i] * max(dot(n, toLamp), 0) * inversesqrt(square) * 2 / (1 + square);
    }

    float mirrored = max(dot(n, normalize(normalize(eye - position) + TO_SUN)), 1e-6);
    vec3 highlight = specularColour * SUN_LIGHT * sunlit * pow(mirrored, specularExponent);

    vec4 base = hasBaseTexture ? texture(baseTexture, uv) : vec4(colour, 1);
    pixel = vec4(base.rgb * tint * mix(light, vec3(1), glow) + highlight, base.a);
}
)";

} // namespace host::glsl
