// Tervin. He faces +z, so his left is +x, and he is 84 units tall: the game's upright controller
// cannot hold a much taller figure against gravity.
#include "demo/generator/assets.h"
#include "demo/generator/texture.h"
#include "demo/generator/xfile.h"

#include <cmath>

namespace demo {
namespace {

constexpr vec3 SKIN{0.87f, 0.66f, 0.53f};
constexpr vec3 HAIR{0.36f, 0.21f, 0.1f};
constexpr vec3 TUNIC{0.25f, 0.42f, 0.72f};
constexpr vec3 TROUSERS{0.42f, 0.38f, 0.3f};
constexpr vec3 SCARF{0.8f, 0.2f, 0.15f};
constexpr vec3 HEAD_CENTRE{0, 76.5f, 0.5f};
constexpr vec3 HEAD_RADII{5, 6.4f, 5.6f};

// ---- Textures ---------------------------------------------------------------

float weave(vec2 place)
{
    // Sixteen whole waves along both sides, so the threads meet when the picture repeats. The
    // product of the two waves makes a checked pattern.
    const vec2 threads = sin(place * FULL_TURN * 16.0f);
    return 0.5f + 0.2f * threads.x * threads.y + 0.6f * (noise(place, {6, 3}) - 0.5f);
}

float strands(vec2 place)
{
    return noise(place, {48, 2});
}

/// 1 inside an ellipse and its mirror image on the other half of the face, fading to 0 at the rim.
float feature(vec2 place, vec2 centre, vec2 radii)
{
    // Folding at the middle line makes 0.438 and 0.562 both 0.062, so centres are distances from
    // that line and a centre of 0 gives one patch. Dividing by the radii turns the ellipse into a
    // unit circle, solid to 0.7 of its radius.
    const vec2 folded(std::abs(place.x - 0.5f), place.y);
    return 1 - glm::smoothstep(0.7f, 1.1f, length((folded - centre) / radii));
}

vec3 face(vec2 place)
{
    struct Patch {
        vec2 centre, radii;
        vec3 colour;
    };
    // Later patches are painted over earlier ones, so the irises must follow the eyes.
    constexpr Patch PATCHES[] = {
        {{0.09f, 0.6f}, {0.06f, 0.07f}, {0.88f, 0.62f, 0.51f}},    // Cheeks
        {{0.062f, 0.49f}, {0.034f, 0.024f}, {0.95f, 0.94f, 0.9f}}, // Eyes
        {{0.06f, 0.49f}, {0.015f, 0.024f}, {0.12f, 0.22f, 0.3f}},  // Irises
        {{0.066f, 0.435f}, {0.045f, 0.012f}, HAIR},                // Brows
        {{0, 0.69f}, {0.06f, 0.014f}, {0.62f, 0.3f, 0.27f}},       // Mouth
    };
    vec3 colour = SKIN * (0.97f + 0.06f * noise(place, {16, 16}));
    for (const Patch& patch : PATCHES)
        colour = mix(colour, patch.colour, feature(place, patch.centre, patch.radii));
    return colour;
}

float faceRelief(vec2 place)
{
    // Sinks a socket at the centre that the eyes have in face(), so the two must be moved
    // together.
    return noise(place, {32, 32}) * 0.5f - 1.5f * feature(place, {0.062f, 0.49f}, {0.05f, 0.05f});
}

void writeTextures(const std::filesystem::path& folder)
{
    writeTexture(folder / "Cloth01a.dds", 128, [](vec2 p) { return vec3(0.7f + 0.3f * weave(p)); });
    writeNormalMap(folder / "Cloth01a_nmap.dds", 128, [](vec2 p) { return 4 * weave(p); });
    writeTexture(folder / "Tervin_Face02.dds", 256, face);
    writeNormalMap(folder / "TervinFace01_NormalMap.dds", 256, faceRelief);
    writeTexture(folder / "Hair02.dds", 256, [](vec2 p) { return HAIR * (0.55f + strands(p)); });
    writeNormalMap(folder / "Hair01_NormalMap.dds", 256, [](vec2 p) { return 4 * strands(p); });
}

// ---- The body ---------------------------------------------------------------

/// `side` is 1 for the left and -1 for the right.
std::string boneName(float side, const char* bone)
{
    return std::string(side > 0 ? "L_" : "R_") + bone;
}

// Positions are in the space of the whole model, not relative to the parent. The elbow at 53 and
// the knee at 24 are also heights in the bind() calls of Body, and a joint that moves needs both
// changed.
Frame armBones(float side)
{
    return {boneName(side, "Arm_Joint"),
            {side * 9, 65, 0},
            {{boneName(side, "Forearm"), {side * 11.6f, 53, -0.4f}}}};
}

Frame legBones(float side)
{
    return {boneName(side, "Thigh"),
            {side * 4, 42, 0},
            {{boneName(side, "Shin"), {side * 4.6f, 24, 0.5f}}}};
}

Frame skeleton()
{
    const Frame head{"Head", {0, 71, 0}, {{"Hair", {0, 84, 0}}}};
    const Frame chest{"Chest", {0, 57, 0}, {head, armBones(1), armBones(-1)}};
    const Frame pelvis{
        "Pelvis", {0, 43, 0}, {{"Spine", {0, 49, 0}, {chest}}, legBones(1), legBones(-1)}};
    return {"Root", {0, 0, 0}, {pelvis}};
}

// Builds the figure part by part. Each of the add methods ends with bind(), which takes whatever
// has no bones yet, so a part must be bound before the next one adds its vertices.
class Body {
public:
    Body()
    {
        _cloth.textureSize = 14;
        addTrunk();
        addHead();
        for (const float side : {1.0f, -1.0f}) {
            addArm(side);
            addLeg(side);
        }
    }

    std::vector<Mesh> meshes() const { return {_cloth, _face, _hair, _skin, _leather}; }

private:
    /// A bone, and the height below which the next one takes over.
    struct Reach {
        std::string bone;
        // The default lies far below the soles, so the last bone in a chain takes all that is left
        // and the weights add up to 1.
        float bottom = -100;
    };

    /// Gives the vertices that have no bones yet to a chain of them, from the top down.
    void bind(const std::vector<Reach>& chain)
    {
        constexpr float OVERLAP = 3;
        for (Mesh* mesh : {&_cloth, &_face, &_hair, &_skin, &_leather}) {
            for (Vertex& vertex : mesh->vertices) {
                // A vertex that an earlier part has bound starts at 0 and gains nothing.
                float left = vertex.bones.empty() ? 1 : 0;
                for (const auto& [bone, bottom] : chain) {
                    // The share rises from 0 to 1 between 3 below the boundary and 3 above. In the
                    // trunk at height 57, Chest with its 56 takes 0.74 and Spine the remaining
                    // 0.26; Pelvis gets 0 and is not stored.
                    const float share =
                        glm::smoothstep(-OVERLAP, OVERLAP, vertex.position.y - bottom);
                    if (left * share > 0)
                        vertex.bones[bone] = left * share;
                    left *= 1 - share;
                }
            }
        }
    }

    void addTrunk()
    {
        _cloth.tint = TUNIC;
        // The first ring has no radius and lies 2 above the hem, so the tunic is closed from below
        // by a hollow cone. The trousers reach up into it, to 40.
        _cloth.addTube({{{0, 37, 0}, {0, 0}},
                        {{0, 35, 0}, {9.4f, 6.6f}},
                        {{0, 41, 0}, {8.4f, 5.9f}},
                        {{0, 47, 0}, {6.9f, 4.8f}},
                        {{0, 52, 0}, {7.2f, 5}},
                        {{0, 58, 0.3f}, {8.2f, 5.6f}},
                        {{0, 63, 0.2f}, {8.8f, 5.2f}},
                        {{0, 66.5f, 0}, {8.2f, 4}},
                        {{0, 68.5f, 0}, {3, 2.6f}}},
                       20);
        _cloth.tint = SCARF;
        _cloth.addEllipsoid({0, 68.3f, 0}, {5.2f, 2, 4.9f});
        _cloth.addEllipsoid({1.5f, 62.5f, -5}, {2.4f, 6.5f, 1});
        _leather.addTube({{{0, 45.4f, 0}, {7.7f, 5.5f}},
                          {{0, 48.2f, 0}, {7.3f, 5.2f}},
                          {{0, 48.4f, 0}, {6.5f, 4.5f}}},
                         20);
        _leather.addBox({-6.2f, 43, -4.2f}, {2.2f, 2.6f, 1.3f}, 0.8f);
        bind({{"Chest", 56}, {"Spine", 48}, {"Pelvis"}});
    }

    void addHead()
    {
        _skin.addTube({{{0, 67, 0}, {2.4f, 2.4f}}, {{0, 73, 0}, {2.2f, 2.3f}}});
        _face.addEllipsoid(HEAD_CENTRE, HEAD_RADII, 24);
        _skin.addEllipsoid(HEAD_CENTRE + vec3(0, -1, 5.4f), {0.8f, 1.3f, 1}, 8);
        for (const float side : {1.0f, -1.0f})
            _skin.addEllipsoid(HEAD_CENTRE + vec3(side * 5, -0.5f, 0.4f), {0.7f, 1.5f, 1}, 8);

        // The top is at 76.5 + 1.4 + 6.1 = 84, the hero's full height. Set back by 1.1, the hair
        // ends 4.6 in front of the head's centre, behind the face's 5.6.
        _hair.addEllipsoid(HEAD_CENTRE + vec3(0, 1.4f, -1.1f), {5.5f, 6.1f, 5.7f}, 24);
        _hair.addEllipsoid(HEAD_CENTRE + vec3(0, 4.6f, 1.8f), {4.3f, 2.4f, 3.8f});
        bind({{"Head", 69}, {"Chest"}});
    }

    void addArm(float side)
    {
        // Mirrors the centre alone. The radius stays positive, as a negative one would turn the
        // surface inside out.
        const auto ring = [&](float x, float y, float z, float radius) {
            return Ring{{side * x, y, z}, vec2(radius)};
        };
        _cloth.tint = TUNIC;
        _cloth.addTube({ring(12.2f, 47, 0.3f, 2), ring(11.6f, 53, -0.4f, 2.5f),
                        ring(10.8f, 58, -0.2f, 2.8f), ring(9.6f, 63.5f, 0, 3.2f),
                        ring(8.8f, 66.2f, 0, 2.4f), ring(8.2f, 67.2f, 0, 0)},
                       12);
        _leather.addTube({ring(12.6f, 43.5f, 0.7f, 1.8f), ring(12.1f, 48.5f, 0.2f, 2.5f),
                          ring(12.1f, 48.6f, 0.2f, 1.5f)},
                         12);
        _skin.addEllipsoid({side * 12.8f, 41, 1}, {1.3f, 3.3f, 2.1f}, 12);
        _skin.addEllipsoid({side * 12.2f, 41.6f, 3}, {0.7f, 1.7f, 0.8f}, 8);
        bind({{boneName(side, "Arm_Joint"), 53}, {boneName(side, "Forearm")}});
    }

    void addLeg(float side)
    {
        // As for the arm, but a tenth deeper from front to back.
        const auto ring = [&](float x, float y, float z, float radius) {
            return Ring{{side * x, y, z}, {radius, radius * 1.1f}};
        };
        _cloth.tint = TROUSERS;
        _cloth.addTube({ring(4.8f, 14, -0.3f, 2.6f), ring(4.7f, 19, -0.2f, 3.1f),
                        ring(4.6f, 24, 0.5f, 3.1f), ring(4.3f, 32, 0.3f, 3.8f),
                        ring(3.8f, 40, 0, 4)},
                       12);
        // The boot's top at 16.5 covers the lower end of the trousers at 14, and the last ring
        // turns inwards to close the gap around the leg.
        _leather.addTube({ring(5, 0, -0.5f, 2.6f), ring(5, 5, -0.5f, 2.3f),
                          ring(4.8f, 13, -0.3f, 3), ring(4.8f, 16.5f, -0.3f, 3.6f),
                          ring(4.8f, 16.6f, -0.3f, 2)},
                         12);
        // Its centre is at the height of the sole, so a whole ellipsoid would reach 4 below the
        // ground. The range keeps half.
        _leather.addEllipsoid({side * 5.2f, 0, 2}, {2.8f, 4, 6}, 12, {0.5f, 1});
        bind({{boneName(side, "Thigh"), 24}, {boneName(side, "Shin")}});
    }

    Mesh _cloth{{.texture = "textures/Cloth01a.dds"}};
    Mesh _face{{.texture = "textures/Tervin_Face02.dds", .colour = SKIN}};
    Mesh _hair{{.texture = "textures/Hair02.dds", .colour = HAIR}};
    Mesh _skin{{.colour = SKIN}};
    Mesh _leather{{.colour{0.3f, 0.18f, 0.1f}, .gloss = 0.25f}};
};

// ---- The animation ----------------------------------------------------------

/// Degrees about x, y and z in each of the two idle ranges, and how far the bone swings about that.
struct Idling {
    // Must be the name of a bone in skeleton(), as the animation is keyed by it.
    const char* bone;
    vec3 atEase;
    vec3 watchful;
    vec3 swing;
    /// Swings in one range.
    float swings;
};

// Eight swings in 120 ticks are 15 ticks each, 3 s at a twentieth of the speed; the head's five
// take 4.8 s each.
constexpr Idling IDLING[] = {
    {"Spine", {0, 2, 1}, {-1, -3, -1}, {0.6f, 0, 0.5f}, 6},
    {"Chest", {2, 3, 0}, {-2, -4, 0}, {1.5f, 0, 0}, 8},
    {"Head", {5, 24, 0}, {-6, -30, 0}, {3, 16, 0}, 5},
    {"L_Arm_Joint", {4, 0, 2}, {-6, 0, 12}, {5, 0, 2}, 8},
    {"L_Forearm", {-10, 0, 0}, {-35, 0, 0}, {6, 0, 0}, 8},
    {"R_Arm_Joint", {-3, 0, -3}, {14, 0, -26}, {-5, 0, -2}, 8},
    {"R_Forearm", {-12, 0, 0}, {-35, 0, 55}, {-6, 0, 0}, 8},
};

/// The game plays two ranges at a twentieth of their speed, so what is a breath of three seconds on
/// the screen takes 0.15 s here. Times are hundredths of a second.
std::vector<RotationKey> idleKeys(const Idling& idling)
{
    // Both ends get a key, so a range has 121: from 456 to 576 and from 591 to 711.
    constexpr int RANGE_LENGTH = 120;
    std::vector<RotationKey> keys;
    for (const auto& [start, stance] : {std::pair(456, idling.atEase), {591, idling.watchful}}) {
        for (int tick = 0; tick <= RANGE_LENGTH; ++tick) {
            // A whole number of swings ends at the sine with which it began, so the range can
            // repeat without a jump.
            const float phase = FULL_TURN * idling.swings * static_cast<float>(tick) / RANGE_LENGTH;
            keys.push_back({start + tick, radians(stance + idling.swing * std::sin(phase))});
        }
    }
    return keys;
}

} // namespace

void writeHero(const std::filesystem::path& folder)
{
    Model hero{{skeleton(), {.name = "Body", .meshes = Body().meshes()}}};
    for (const Idling& idling : IDLING)
        hero.animation[idling.bone] = idleKeys(idling);
    writeModel(folder / "tervin.x", hero);
    // The texture names in the meshes of Body start with this folder, so the two must agree.
    writeTextures(folder / "textures");
}

} // namespace demo
