/*
 * Paints square textures by calling a colour function at each texel, then writes them with all
 * their mipmaps. Normal maps take the same path, with slopes of a height function turned into
 * colours. The patterns rest on randomAt, a hash without state, so the same input gives the same
 * picture on every run; noise blends its values, and masonry uses both.
 */
#include "demo/generator/texture.h"

#include "demo/generator/output.h"

#include <bit>
#include <cstdint>

namespace demo {
namespace {

float smoothNoise(vec2 place, glm::ivec2 cells)
{
    const vec2 scaled = fract(place) * vec2(cells);
    const vec2 share = smoothstep(vec2(0), vec2(1), fract(scaled));
    const auto corner = [&](int x, int y) {
        // The remainder wraps the last cell to the first, which makes the noise tile. Adding cells
        // gives the layers of noise separate numbers: 4 cells use 4 to 7, 8 cells use 8 to 15.
        return randomAt((glm::ivec2(scaled) + glm::ivec2(x, y)) % cells + cells);
    };
    return glm::mix(glm::mix(corner(0, 0), corner(1, 0), share.x),
                    glm::mix(corner(0, 1), corner(1, 1), share.x), share.y);
}

/// The next mipmap, which is `size` texels wide.
std::vector<vec3> halved(const std::vector<vec3>& texels, int size)
{
    std::vector<vec3> half(size * size, vec3(0));
    // Four texels share one target: with size 2, the source is 4 wide, and texel 6 (row 1, column
    // 2) goes to index 1.
    for (int i = 0; i < 4 * size * size; ++i)
        half[i / (4 * size) * size + i % (2 * size) / 2] += texels[i] / 4.0f;
    return half;
}

} // namespace

void writeTexture(const std::filesystem::path& file, int size,
                  const std::function<vec3(vec2)>& colourAt)
{
    const auto side = static_cast<std::uint32_t>(size);
    // For a power of two this counts the levels down to one texel: 256 gives 9.
    const std::uint32_t levels = std::bit_width(side);
    // clang-format off
    const std::uint32_t header[32] = {
        0x20534444, 124, 0x2100F, side, side, side * 4, 0, levels, // "DDS ", flags, size, pitch
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        32, 0x41, 0, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000,       // Blue, green, red, alpha
        0x401008};                                                 // A texture with mipmaps
    // clang-format on

    std::vector<vec3> texels;
    // The half samples texel centres: at size 4 the first is at 0.125.
    for (int i = 0; i < size * size; ++i)
        texels.push_back(colourAt((vec2(i % size, i / size) + 0.5f) / vec2(size)));

    writeFile(file, [&](std::ostream& out) {
        out.write(reinterpret_cast<const char*>(header), sizeof header);
        for (int width = size; width > 0; width /= 2) {
            for (const vec3& texel : texels) {
                // Adding 0.5 rounds to the nearest byte, and clamping first keeps the conversion
                // in range.
                const glm::u8vec3 colour(clamp(texel, 0.0f, 1.0f) * 255.0f + 0.5f);
                out << colour.b << colour.g << colour.r << '\xFF';
            }
            // Halves the unrounded colours, so rounding errors do not build up. After the last
            // level this returns an empty list.
            texels = halved(texels, width / 2);
        }
    });
}

void writeNormalMap(const std::filesystem::path& file, int size,
                    const std::function<float(vec2)>& heightAt)
{
    const float half = 0.5f / static_cast<float>(size);
    writeTexture(file, size, [&](vec2 place) {
        const auto fall = [&](vec2 step) {
            // The two samples are one texel apart, so a height in texels yields a plain slope.
            return heightAt(place - step) - heightAt(place + step);
        };
        // Maps -1 to 1 onto 0 to 1: level ground becomes (0.5, 0.5, 1).
        return normalize(vec3(fall({half, 0}), fall({0, half}), 1)) * 0.5f + 0.5f;
    });
}

float randomAt(glm::ivec2 cell)
{
    // Unsigned arithmetic wraps by definition, so negative cells are valid too.
    std::uint32_t bits = cell.x * 0x9E3779B1u + cell.y * 0x85EBCA77u;
    bits = (bits ^ bits >> 15) * 0x2C1B3C6Du;
    bits = (bits ^ bits >> 12) * 0x297A2D39u;
    return static_cast<float>(bits >> 16) / 0xFFFF;
}

float noise(vec2 place, glm::ivec2 cells)
{
    // The weights 4, 2 and 1 add up to 7, which keeps the result within 0 to 1.
    return (4 * smoothNoise(place, cells) + 2 * smoothNoise(place, cells * 2) +
            smoothNoise(place, cells * 4)) /
           7;
}

vec3 masonry(vec2 place, glm::ivec2 stones, vec3 colour)
{
    vec2 scaled = place * vec2(stones);
    // The number of courses must be even for the shift to alternate across the tile's top and
    // bottom edges.
    scaled.x += static_cast<int>(scaled.y) % 2 ? 0.5f : 0.0f;
    // With 4 stones in a course, a shifted x of 4.1 becomes stone 0, so both halves of a stone cut
    // by the edge get one shade.
    const glm::ivec2 stone = glm::ivec2(scaled) % stones;

    // Dividing by the stones returns to texture units, so joints are equally wide both ways.
    const vec2 toJoint = (0.5f - abs(fract(scaled) - 0.5f)) / vec2(stones);
    const float ragged = 0.008f * noise(place, {24, 24});
    const float face =
        glm::smoothstep(0.0f, 0.007f, glm::min(toJoint.x, toJoint.y) - ragged + 0.002f);

    const vec3 shade =
        glm::mix(vec3(0.84f, 0.86f, 0.9f), vec3(1.08f, 1.04f, 0.98f), randomAt(stone));
    return colour * glm::mix(vec3(0.5f), shade, face) * (0.84f + 0.32f * noise(place, {20, 20}));
}

} // namespace demo
