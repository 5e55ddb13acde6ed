// A walled garden with a fountain in its middle, at the origin. The ground is at height 0.
#include "demo/generator/assets.h"
#include "demo/generator/texture.h"
#include "demo/generator/xfile.h"

#include <cmath>

namespace demo {
namespace {

constexpr float HALF_WIDTH = 1400;
constexpr float WALL_HEIGHT = 260;
/// The ground is squares of this size, whose corners carry the shadows.
constexpr float GROUND_STEP = 40;

/// How far a shadow falls along x and z for a unit of height, under the host's sun.
constexpr vec2 SHADOW_SLANT{-0.79f, 0.64f};

// ---- Textures ---------------------------------------------------------------

vec3 grass(vec2 place)
{
    const vec3 patch =
        mix(vec3(0.25f, 0.42f, 0.14f), vec3(0.45f, 0.56f, 0.2f), noise(place, {4, 4}));
    return patch * (0.65f + 0.7f * noise(place, {56, 40}));
}

vec3 crate(vec2 place)
{
    // The larger of the two distances gives square rings: a rim from 0.38, parted from the planks
    // by a gap up to 0.395. Inside, six planks share the height, with a gap in the first 6% of
    // each: at (0.5, 0.55), 0.55 * 6 = 3.3 leaves 0.3, which is plank.
    const vec2 fromMiddle = abs(place - 0.5f);
    const float outwards = glm::max(fromMiddle.x, fromMiddle.y);
    const bool onRim = outwards > 0.38f;
    const bool inGap = onRim ? outwards < 0.395f : glm::fract(place.y * 6) < 0.06f;
    const float shade = inGap ? 0.45f : onRim ? 0.82f : 1.0f;
    return vec3(0.66f, 0.46f, 0.25f) * shade * (0.75f + 0.5f * noise(place, {3, 40}));
}

vec3 water(vec2 place)
{
    return mix(vec3(0.13f, 0.38f, 0.52f), vec3(0.5f, 0.76f, 0.82f),
               std::pow(noise(place, {12, 12}), 2.0f));
}

vec3 sky(vec2 place)
{
    // 1 at place.y 0, falling to 0 at 0.5, so the lower half has the colour of the horizon. The
    // square root brings the blue in early: height 0.25 is already half blue.
    const float height = glm::clamp(1 - 2 * place.y, 0.0f, 1.0f);
    const vec3 clear = mix(vec3(0.8f, 0.87f, 0.94f), vec3(0.25f, 0.47f, 0.85f), std::sqrt(height));
    const float cloud = glm::smoothstep(0.55f, 0.8f, noise(place, {14, 26}));
    return mix(clear, vec3(1), cloud * (1 - glm::smoothstep(0.4f, 0.8f, height)));
}

void writeTextures(const std::filesystem::path& folder)
{
    writeTexture(folder / "Paving.dds", 512, [](vec2 place) {
        return masonry(place, {6, 8}, {0.66f, 0.62f, 0.55f});
    });
    writeTexture(folder / "Stone.dds", 256, [](vec2 place) {
        return masonry(place, {3, 6}, {0.8f, 0.73f, 0.62f});
    });
    writeTexture(folder / "Grass.dds", 256, grass);
    writeTexture(folder / "Crate.dds", 128, crate);
    writeTexture(folder / "Water.dds", 128, water);
    writeTexture(folder / "Sky.dds", 512, sky);
}

// ---- The level --------------------------------------------------------------

class Courtyard {
public:
    Courtyard()
    {
        _stone.textureSize = 130;
        addFountain();
        for (const float turns : {0.0f, 0.25f, 0.5f, 0.75f})
            addQuarter(turns);
        addCrate({150, 0, -410}, 0.3f);
        addCrate({158, 46, -405}, 0.7f);
        addCrate({205, 0, -440}, -0.1f);
        addCrate({-170, 0, -350}, 0.9f);
        // The ground comes last because it bakes in the shadows of the casters that the other
        // calls have listed. Whatever is added after it casts none.
        addGround();
    }

    std::vector<Mesh> meshes() const
    {
        return {_stone, _crates, _water, _plain, _leaves, _paving, _lawn};
    }

private:
    /// An upright cylinder that casts a shadow.
    struct Caster {
        vec3 foot;
        float radius;
        float height;
    };

    void addFountain()
    {
        // Pairs of radius and height, from the outside inwards. The rim ends at 132 and 40, where
        // the lower water begins. The upper water reaches 55, just past the bowl's inner face at
        // 54, so no gap shows.
        _stone.addColumn({}, {{150, 0}, {150, 30}, {156, 32}, {156, 40}, {132, 40}}, 32);
        _stone.addColumn(
            {}, {{34, 20}, {20, 50}, {16, 85}, {62, 104}, {62, 112}, {54, 112}, {54, 104}}, 20);
        _stone.addColumn({}, {{12, 104}, {8, 135}, {16, 146}, {0, 172}});
        // Water is solid, and the hero can vault onto it. The least rim above it would hold him in.
        for (const vec2 surface : {vec2(132, 40), vec2(55, 109)})
            _water.addColumn({}, {surface, {0, surface.y}}, 32);
        _casters.push_back({{}, 150, 45});
    }

    /// One wall with its tower, and what stands between it and the fountain.
    void addQuarter(float turns)
    {
        // Two unit vectors at right angles on the ground. Their sum points to a corner, so the
        // four quarters put one tower on each.
        const vec3 out = around(turns);
        const vec3 along = around(turns + 0.25f);
        addWall(out, along, turns * FULL_TURN);
        addTower((out + along) * HALF_WIDTH);
        addTree((out + along) * 420.0f);
        addTree(out * 1000.0f + along * 560.0f);
        addTree(out * 1000.0f - along * 560.0f);
        addPillar(around(turns + 0.085f) * 320.0f);
        addPillar(around(turns - 0.085f) * 320.0f);
        for (const float distance : {700.0f, 950.0f, 1200.0f}) {
            addPillar(out * distance + along * 170.0f);
            addPillar(out * distance - along * 170.0f);
        }
    }

    void addWall(vec3 out, vec3 along, float angle)
    {
        constexpr float THICKNESS = 60;
        const vec3 foot = out * (HALF_WIDTH + THICKNESS / 2);
        _stone.addBox(foot + vec3(0, WALL_HEIGHT / 2, 0),
                      {HALF_WIDTH, WALL_HEIGHT / 2, THICKNESS / 2}, angle);
        // Starts in one corner and stops before the other, at 1260, since the next wall begins
        // there.
        for (float offset = -HALF_WIDTH; offset < HALF_WIDTH; offset += 140) {
            const vec3 place = foot + along * offset;
            _stone.addBox(place + vec3(0, WALL_HEIGHT + 22, 0), {36, 22, THICKNESS / 2}, angle);
            // Overlapping round casters stand in for the wall. A shadow reaches beyond its slant
            // by the radius, so the height is cut: 160 * 1.02 + 110 is about 273, close to the 260
            // * 1.02, about 265, of the full wall.
            _casters.push_back({place, 110, WALL_HEIGHT - 100});
        }
    }

    void addTower(vec3 foot)
    {
        _stone.addColumn(foot, {{170, 0}, {155, 480}, {185, 520}, {185, 580}}, 20);
        // Roofs and trunks share this mesh, so each sets the tint before it adds its shape.
        _plain.tint = {0.62f, 0.25f, 0.17f};
        _plain.addColumn(foot, {{0, 580}, {215, 580}, {0, 860}}, 20);
        _casters.push_back({foot, 170, 600});
    }

    void addPillar(vec3 foot)
    {
        _stone.addBox(foot + vec3(0, 8, 0), {28, 8, 28});
        _stone.addColumn(foot, {{24, 16}, {19, 26}, {16, 150}, {24, 162}}, 12);
        _stone.addBox(foot + vec3(0, 168, 0), {26, 6, 26});
        _casters.push_back({foot, 28, 170});
    }

    void addTree(vec3 foot)
    {
        _plain.tint = {0.36f, 0.25f, 0.16f};
        _plain.addTube({{foot, vec2(24)},
                        {foot + vec3(0, 20, 0), vec2(15)},
                        {foot + vec3(0, 170, 0), vec2(10)}},
                       8);
        _leaves.addEllipsoid(foot + vec3(0, 240, 0), {85, 75, 85}, 12);
        for (const float turns : {0.1f, 0.43f, 0.77f})
            _leaves.addEllipsoid(foot + around(turns) * 60.0f + vec3(0, 185, 0), {70, 55, 70}, 12);
        _casters.push_back({foot, 18, 160});
        // The crown casts from 180 up, which moves the start of its shadow by (-142, 115) away
        // from the trunk.
        _casters.push_back({foot + vec3(0, 180, 0), 110, 60});
    }

    void addCrate(vec3 foot, float angle)
    {
        constexpr float SIZE = 46;
        _crates.textureSize = SIZE;
        _crates.addBox(foot + vec3(0, SIZE / 2, 0), vec3(SIZE / 2), angle);
        // The radius is 27.6, between half a side, 23, and half a diagonal, 32.5.
        _casters.push_back({foot, SIZE * 0.6f, SIZE});
    }

    /// A paved cross with a square in its middle, and lawns in the corners.
    void addGround()
    {
        constexpr float EDGES[] = {-HALF_WIDTH, -360, -120, 120, 360, HALF_WIDTH};
        for (int x = 0; x < 5; ++x) {
            for (int z = 0; z < 5; ++z) {
                // The middle row and column make the cross, and the inner three by three fields
                // the square, so (1, 1) is paved and (0, 1) is lawn.
                const bool paved = x == 2 || z == 2 || (x % 4 != 0 && z % 4 != 0);
                addField(paved ? _paving : _lawn, {EDGES[x], EDGES[z]},
                         {EDGES[x + 1], EDGES[z + 1]});
            }
        }
    }

    void addField(Mesh& mesh, vec2 from, vec2 to)
    {
        // The fields' sides must be multiples of GROUND_STEP, or the fraction is cut off and a gap
        // stays. The edges in addGround() give 26 or 6 squares.
        const glm::ivec2 squares((to - from) / GROUND_STEP);
        mesh.addGrid(squares.x, squares.y, [&](int column, int row) {
            const vec2 place = vec2(from.x, to.y) + vec2(column, -row) * GROUND_STEP;
            return Vertex{{place.x, 0, place.y}, place / 200.0f, shadeAt(place)};
        });
    }

    vec3 shadeAt(vec2 place) const
    {
        float shadow = 0;
        for (const auto& [foot, radius, height] : _casters) {
            const vec2 offset = place - (vec2(foot.x, foot.z) + SHADOW_SLANT * foot.y);
            const vec2 fall = SHADOW_SLANT * height;
            // The shadow is a strip with round ends, from the foot's shadow to the top's, and this
            // is the nearest point on its middle line. A caster's height must not be 0, which
            // would divide by zero.
            const vec2 nearest = fall * glm::clamp(dot(offset, fall) / dot(fall, fall), 0.0f, 1.0f);
            const float outside = distance(offset, nearest) - radius;
            // The edge fades from 24 units inside to 36 outside, wide enough for corners 40 apart.
            // The darkest shadow counts, so overlapping ones do not add up.
            shadow = glm::max(shadow, 1 - glm::smoothstep(-0.6f, 0.9f, outside / GROUND_STEP));
        }
        return mix(vec3(1), vec3(0.5f, 0.55f, 0.66f), shadow);
    }

    Mesh _stone{{.texture = "Stone.dds"}};
    Mesh _crates{{.texture = "Crate.dds"}};
    Mesh _water{{.texture = "Water.dds", .gloss = 0.8f}};
    Mesh _leaves{{.texture = "Grass.dds"}};
    Mesh _paving{{.texture = "Paving.dds"}};
    Mesh _lawn{{.texture = "Grass.dds"}};
    /// Coloured by its tint alone.
    Mesh _plain{};
    std::vector<Caster> _casters;
};

/// A clump of its own, or it would be terrain.
Frame skyDome()
{
    Mesh dome{{.texture = "Sky.dds", .glow = 1}};
    // The negative radius along x mirrors the triangles, so they face inwards.
    dome.addEllipsoid({}, vec3(-40'000, 40'000, 40'000), 32); // Inside out.
    return {.name = "Sky", .meshes{dome}};
}

} // namespace

void writeCourtyard(const std::filesystem::path& folder)
{
    writeModel(folder / "courtyard.x",
               {{{.name = "World", .meshes = Courtyard().meshes()}, skyDome()}});
    writeTextures(folder);
}

} // namespace demo
