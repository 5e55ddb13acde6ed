// The generator's models and the few shapes that they are made of. Right-handed, y up, engine
// units. A face shows from the side on which its corners run counter-clockwise.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace demo {

using glm::vec2;
using glm::vec3;

inline constexpr float FULL_TURN = glm::two_pi<float>();

struct Material {
    /// A file beside the model. It takes the place of the colour.
    std::string texture{};
    vec3 colour{1};
    float glow = 0;
    float gloss = 0;
};

struct Vertex {
    vec3 position{0};
    /// From the texture's top left corner.
    vec2 uv{0};
    vec3 tint{1};
    vec3 normal{0};
    /// Weights by the name of the bone.
    std::map<std::string, float> bones{};
};

/// A level ellipse around the y axis through `centre`.
struct Ring {
    vec3 centre;
    /// Along x and along z.
    vec2 radii;
};

struct Mesh {
    Material material;
    std::vector<Vertex> vertices{};
    std::vector<glm::uvec3> triangles{};

    /// What the shapes that are added from now on are tinted with.
    vec3 tint{1};
    /// The length that one repeat of the texture covers on them.
    float textureSize = 100;

    /// A smooth surface of squares. Seen from the front, columns run right and rows run up.
    void addGrid(int columns, int rows, const std::function<Vertex(int column, int row)>& vertexAt);

    /// A flat face, from its bottom left corner counter-clockwise.
    void addQuad(vec3 a, vec3 b, vec3 c, vec3 d);

    /// Turned about the y axis by `angle` radians.
    void addBox(vec3 centre, vec3 halfExtents, float angle = 0);

    /// A smooth skin over rings, from the lowest to the highest. Its seam is towards -z.
    void addTube(const std::vector<Ring>& rings, int sides = 16);

    /// A column with sharp edges. The profile is pairs of radius and height over `foot`.
    void addColumn(vec3 foot, const std::vector<vec2>& profile, int sides = 16);

    /// The texture wraps it once, with its middle at the front. It may be only the part between two
    /// latitudes, which run from 0 at the bottom to 1 at the top.
    void addEllipsoid(vec3 centre, vec3 radii, int sides = 16, vec2 latitudes = {0, 1});
};

struct RotationKey {
    int hundredths;
    glm::quat rotation;
};

struct Frame {
    std::string name;
    /// In the model's space, not the parent's. No frame is turned at rest.
    vec3 position{0};
    std::vector<Frame> children{};
    /// In the model's space too.
    std::vector<Mesh> meshes{};
};

struct Model {
    std::vector<Frame> frames;
    /// By the name of the frame.
    std::map<std::string, std::vector<RotationKey>> animation{};
};

/// The level unit vector at that part of a turn: -z at 0, then on through -x, +z and +x.
vec3 around(float turns);

} // namespace demo
