#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

struct SDL_Surface;

namespace host {

/// Pixels as OpenGL takes them, the top row first.
struct Image {
    enum class Format { RGBA, BGRA, DXT1, DXT3, DXT5 };

    Format format;
    int width;
    int height;
    /// The full size, then any mipmaps that came with it.
    std::vector<std::vector<std::uint8_t>> levels;

    /// Reads DDS (32-bit, DXT1, DXT3, DXT5) and whatever SDL2_image knows. Throws its reason.
    static Image load(const std::filesystem::path& file);
    static Image fromSurface(SDL_Surface& surface);

    /// For an RGBA image.
    void savePng(const std::filesystem::path& file) const;
};

} // namespace host
