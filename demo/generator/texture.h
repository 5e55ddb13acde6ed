// Painting textures by formula. A place on one runs from 0 to 1, from its top left corner.
#pragma once

#include "demo/generator/mesh.h"

#include <filesystem>
#include <functional>

namespace demo {

/// Writes a square 32-bit DDS file with mipmaps. The size is a power of two.
void writeTexture(const std::filesystem::path& file, int size,
                  const std::function<vec3(vec2 place)>& colourAt);

/// `heightAt` is in texels.
void writeNormalMap(const std::filesystem::path& file, int size,
                    const std::function<float(vec2 place)>& heightAt);

/// A number from 0 to 1 that depends on nothing but the cell.
float randomAt(glm::ivec2 cell);

/// Cloudy noise from 0 to 1, whose coarsest layer has that many cells. It tiles.
float noise(vec2 place, glm::ivec2 cells);

/// Stones in courses, every other course shifted by half a stone. It tiles.
vec3 masonry(vec2 place, glm::ivec2 stones, vec3 colour);

} // namespace demo
