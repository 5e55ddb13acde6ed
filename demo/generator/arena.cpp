// A closed hall of seven sides around the origin, wide enough for the sample's camera, which starts
// 1,000 units away. No two of its walls, and no parts of its floor and roof, are parallel: between
// parallel faces friction would wear the ball's path down to a straight bounce.
#include "demo/generator/assets.h"
#include "demo/generator/texture.h"
#include "demo/generator/xfile.h"

namespace demo {
namespace {

constexpr int SIDES = 7;

// The sizes of the sample's physics shapes.
constexpr float BALL_RADIUS = 25;
constexpr vec3 BAT_HALF_EXTENTS{1, 200, 200};

vec3 panel(vec2 place)
{
    const vec2 toEdge = 0.5f - abs(place - 0.5f);
    const float inwards = glm::min(toEdge.x, toEdge.y);
    const float seam = glm::smoothstep(0.006f, 0.02f, inwards);
    const float inset = inwards > 0.09f && inwards < 0.1f ? 0.75f : 1.0f;
    const float rivet = distance(toEdge, vec2(0.052f)) < 0.013f ? 1.35f : 1.0f;
    return vec3((0.3f + 0.7f * seam) * inset * rivet * (0.62f + 0.14f * noise(place, {5, 5})));
}

vec3 stripes(vec2 place)
{
    const float wave = std::sin((place.x + place.y) * FULL_TURN);
    return mix(vec3(0.9f, 0.2f, 0.12f), vec3(1, 0.96f, 0.9f), glm::smoothstep(-0.1f, 0.1f, wave));
}

/// The hall from the middle of its floor to the middle of its roof. Each band is a sector.
std::vector<Mesh> hall()
{
    struct Band {
        /// The radius and the height of its far edge.
        vec2 edge;
        vec3 tint;
        bool glows = false;
    };
    constexpr vec3 FLOOR{0.5f, 0.54f, 0.66f};
    constexpr vec3 WALL{0.55f, 0.57f, 0.64f};
    constexpr vec3 ROOF{0.42f, 0.44f, 0.56f};
    constexpr vec3 CYAN{0.35f, 0.9f, 1};
    constexpr vec3 AMBER{1, 0.68f, 0.25f};
    constexpr Band BANDS[] = {
        {{170, -400}, {0.9f, 0.75f, 0.45f}},
        {{190, -410}, AMBER, true},
        {{330, -520}, WALL},
        {{980, -440}, FLOOR},
        {{1000, -430}, CYAN, true},
        {{1330, -130}, ROOF},
        {{1338, -112}, AMBER, true},
        {{1400, 560}, WALL},
        {{1392, 580}, CYAN, true},
        {{850, 1030}, ROOF},
        {{0, 1180}, FLOOR},
    };

    std::vector<Mesh> sectors;
    vec2 near(0, -170);
    for (const auto& [far, tint, glows] : BANDS) {
        Mesh& sector = sectors.emplace_back(
            glows ? Material{.glow = 1} : Material{.texture = "Panel.dds", .gloss = 0.15f});
        sector.tint = tint;
        sector.textureSize = 225;
        for (int side = 0; side < SIDES; ++side) {
            const auto corner = [&](int step, vec2 edge) {
                return around(((side + step) % SIDES + 0.5f) / SIDES) * edge.x + vec3(0, edge.y, 0);
            };
            sector.addQuad(corner(1, near), corner(0, near), corner(0, far), corner(1, far));
        }
        near = far;
    }
    return sectors;
}

/// Three lamps on a rotor. In the host, what glows and has no texture gives light.
Frame lights()
{
    constexpr float ARM = 640;
    constexpr float HEIGHT = 250;
    constexpr vec3 COLOURS[] = {{1, 0.3f, 0.35f}, {0.3f, 1, 0.5f}, {0.35f, 0.55f, 1}};

    Frame lights{"Lights"};
    Mesh rotor{{.colour{0.3f, 0.31f, 0.36f}, .gloss = 0.7f}};
    rotor.addColumn({0, HEIGHT, 0}, {{0, -60}, {60, -14}, {60, 14}, {10, 50}, {10, 930}});
    for (int i = 0; i < 3; ++i) {
        const float turns = static_cast<float>(i) / 3;
        const vec3 tip = around(turns) * ARM + vec3(0, HEIGHT, 0);
        rotor.addBox((tip + vec3(0, HEIGHT, 0)) / 2.0f, {6, 6, ARM / 2}, turns * FULL_TURN);
        rotor.addColumn(tip, {{0, -14}, {44, -14}, {0, 22}});
        Mesh& lamp = lights.meshes.emplace_back(Material{.colour = COLOURS[i], .glow = 1});
        lamp.addEllipsoid(tip - vec3(0, 34, 0), vec3(32));
    }
    lights.meshes.push_back(rotor);
    return lights;
}

/// It glows, so that it is easy to follow, and has a stripe, so that its spin shows.
Frame ball()
{
    Mesh caps{{.colour{1, 0.85f, 0.4f}, .glow = 0.9f}};
    caps.addEllipsoid({}, vec3(BALL_RADIUS), 24, {0, 0.43f});
    caps.addEllipsoid({}, vec3(BALL_RADIUS), 24, {0.57f, 1});
    Mesh stripe{{.colour{0.85f, 0.15f, 0.1f}, .gloss = 0.6f}};
    stripe.addEllipsoid({}, vec3(BALL_RADIUS), 24, {0.43f, 0.57f});
    return {.name = "Ball", .meshes{caps, stripe}};
}

/// An open frame, because a plate of this size just before the camera would hide everything.
Frame bat()
{
    constexpr float HALF_BAR = 14;
    constexpr vec3 HALF = BAT_HALF_EXTENTS;
    Mesh frame{{.texture = "Stripes.dds", .glow = 0.6f}};
    frame.textureSize = 40;
    for (const float side : {-1.0f, 1.0f}) {
        frame.addBox({0, side * (HALF.y - HALF_BAR), 0}, {HALF.x, HALF_BAR, HALF.z});
        frame.addBox({0, 0, side * (HALF.z - HALF_BAR)}, {HALF.x, HALF.y - 2 * HALF_BAR, HALF_BAR});
    }
    return {.name = "Bat", .meshes{frame}};
}

} // namespace

void writeArena(const std::filesystem::path& folder)
{
    writeModel(folder / "level00.rv", {{{.name = "World", .meshes = hall()}, lights()}});
    writeModel(folder / "ball.rv", {{ball()}});
    writeModel(folder / "bat.rv", {{bat()}});
    writeTexture(folder / "Panel.dds", 256, panel);
    writeTexture(folder / "Stripes.dds", 128, stripes);
}

} // namespace demo
