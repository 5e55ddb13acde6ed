/*
 * Builds triangle surfaces from grids of vertices. Each shape works out positions and texture
 * coordinates and passes them, directly or through another shape, to addGrid, which appends
 * vertices and triangles and derives the normals. Normals are smoothed only within one addGrid
 * call, so edges between calls stay sharp. The mesh's tint and textureSize are read while a shape
 * is added, so they must be set before it.
 */
#include "demo/generator/mesh.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace demo {
namespace {

/// Tells vertices at one place, as along a seam or at a pole, from others.
std::array<long, 3> placeOf(const Vertex& vertex)
{
    // Rounding to 1/64 of a unit gives vertices with tiny float differences the same key.
    const vec3 fine = vertex.position * 64.0f;
    return {std::lround(fine.x), std::lround(fine.y), std::lround(fine.z)};
}

} // namespace

vec3 around(float turns)
{
    // A whole turn becomes 0 again, so the first and last columns of a closed surface coincide
    // exactly and share their normals.
    const float angle = FULL_TURN * glm::fract(turns);
    return {-std::sin(angle), 0, -std::cos(angle)};
}

void Mesh::addGrid(int columns, int rows, const std::function<Vertex(int, int)>& vertexAt)
{
    const auto first = static_cast<unsigned>(vertices.size());
    for (int row = 0; row <= rows; ++row) {
        for (int column = 0; column <= columns; ++column)
            vertices.emplace_back(vertexAt(column, row)).tint *= tint;
    }

    std::map<std::array<long, 3>, vec3> normals;
    const auto addTriangle = [&](unsigned a, unsigned b, unsigned c) {
        const vec3 corner = vertices[a].position;
        const vec3 normal = cross(vertices[b].position - corner, vertices[c].position - corner);
        // Where a row shrinks to a point, as at a pole, one triangle of each square has no area
        // and is dropped.
        if (length(normal) < 1e-3f)
            return;
        triangles.emplace_back(a, b, c);
        // The cross product is as long as twice the area, so larger triangles weigh more in a
        // shared normal.
        for (const unsigned index : {a, b, c})
            normals[placeOf(vertices[index])] += normal;
    };
    const unsigned stride = columns + 1;
    for (int square = 0; square < columns * rows; ++square) {
        // With 4 columns the stride is 5, so square 6 lies in row 1, column 2, and its corner is
        // first + 7.
        const unsigned corner = first + square / columns * stride + square % columns;
        addTriangle(corner, corner + 1, corner + stride + 1);
        addTriangle(corner, corner + stride + 1, corner + stride);
    }
    // The tiny upward part keeps a vertex that no triangle uses from normalising a zero vector
    // into NaN.
    for (auto vertex = vertices.begin() + first; vertex != vertices.end(); ++vertex)
        vertex->normal = normalize(normals[placeOf(*vertex)] + vec3(0, 1e-6f, 0));
}

void Mesh::addQuad(vec3 a, vec3 b, vec3 c, vec3 d)
{
    const vec3 normal = normalize(cross(c - a, d - b));
    const vec3 right = normalize(b - a + c - d);
    const vec3 down = cross(right, normal);
    // Texture coordinates start from the middle of the bottom edge: with textureSize 100, a face
    // 200 wide and 100 high has u from -0.5 to 1.5 and v from 0 up to -1.
    const vec3 middle = (a + b) / 2.0f;
    const vec3 corners[2][2] = {{a, b}, {d, c}};
    addGrid(1, 1, [&](int column, int row) {
        const vec3 corner = corners[row][column];
        return Vertex{corner,
                      vec2(dot(corner - middle, right), dot(corner - middle, down)) / textureSize +
                          vec2(0.5f, 0)};
    });
}

void Mesh::addBox(vec3 centre, vec3 halfExtents, float angle)
{
    const glm::quat turn = angleAxis(angle, vec3(0, 1, 0));
    const auto addFace = [&](vec3 out, vec3 up) {
        const vec3 right = cross(up, out);
        // The extents apply before the turn, so they are measured along the box's own axes.
        const auto corner = [&](vec3 along) {
            return centre + turn * ((out + along) * halfExtents);
        };
        addQuad(corner(-right - up), corner(right - up), corner(right + up), corner(up - right));
    };
    for (const float side : {-1.0f, 1.0f}) {
        addFace({side, 0, 0}, {0, 1, 0});
        addFace({0, side, 0}, {0, 0, 1});
        addFace({0, 0, side}, {0, 1, 0});
    }
}

void Mesh::addTube(const std::vector<Ring>& rings, int sides)
{
    float widest = 0;
    std::vector<float> distances{0};
    for (const Ring& ring : rings) {
        widest = std::max(widest, ring.radii.x);
        if (&ring != &rings.front()) {
            const Ring& below = *(&ring - 1);
            // Measured along the slope rather than straight up, so a change of radius does not
            // stretch the texture.
            distances.push_back(distances.back() + std::hypot(distance(ring.centre, below.centre),
                                                              ring.radii.x - below.radii.x));
        }
    }
    // Only a whole number of repeats meets itself at the seam: radius 40 with textureSize 100
    // gives 2.51, hence 3.
    const float repeats = std::max(std::round(FULL_TURN * widest / textureSize), 1.0f);

    addGrid(sides, static_cast<int>(rings.size()) - 1, [&](int side, int row) {
        const float turns = static_cast<float>(side) / static_cast<float>(sides);
        const auto& [centre, radii] = rings[row];
        return Vertex{centre + around(turns) * vec3(radii.x, 0, radii.y),
                      {turns * repeats, -distances[row] / textureSize}};
    });
}

void Mesh::addColumn(vec3 foot, const std::vector<vec2>& profile, int sides)
{
    const auto ringAt = [&](vec2 point) { return Ring{foot + vec3(0, point.y, 0), vec2(point.x)}; };
    // A separate tube for each pair of points keeps their normals apart. Fewer than two points add
    // nothing.
    for (std::size_t i = 1; i < profile.size(); ++i)
        addTube({ringAt(profile[i - 1]), ringAt(profile[i])}, sides);
}

void Mesh::addEllipsoid(vec3 centre, vec3 radii, int sides, vec2 latitudes)
{
    const int rows = sides / 2;
    addGrid(sides, rows, [&](int side, int row) {
        const vec2 share = vec2(side, row) / vec2(sides, rows);
        const float latitude = glm::mix(latitudes.x, latitudes.y, share.y);
        const float angle = latitude * FULL_TURN / 2;
        // Latitude 0 points straight down, 0.5 level and 1 straight up.
        const vec3 direction = around(share.x) * std::sin(angle) - vec3(0, std::cos(angle), 0);
        return Vertex{centre + direction * radii, {share.x, 1 - latitude}};
    });
}

} // namespace demo
