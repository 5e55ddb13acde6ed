/*
 * Turns picture files into pixel arrays for OpenGL and writes such arrays as PNG. Loading looks
 * for a DDS header first: such a file is checked and its levels are read as they are stored,
 * compressed or not, while any other goes through SDL2_image and becomes a single RGBA level.
 * Failures while loading are thrown with a reason worded to follow a file name.
 */
#include "host/image.h"

#include "host/sdl.h"

#include <SDL_image.h>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <fstream>
#include <system_error>

namespace host {
namespace {

constexpr std::uint32_t MAX_SIDE = 16384;

// The first 128 bytes of a DDS file are read straight into this struct, so the order and width of
// the fields must stay as they are.
struct DdsHeader {
    std::uint32_t magic, size, flags, height, width, pitch, depth, mipmapCount, reserved[11];
    std::uint32_t formatSize, formatFlags, fourCc, bitsPerPixel;
    std::uint32_t redMask, greenMask, blueMask, alphaMask;
    std::uint32_t capabilities[5];
};

constexpr std::uint32_t DDS_MAGIC = SDL_FOURCC('D', 'D', 'S', ' ');
constexpr std::uint32_t DDS_HAS_FOUR_CC = 0x4;

Image::Format formatOf(const DdsHeader& header)
{
    if (header.formatFlags & DDS_HAS_FOUR_CC) {
        switch (header.fourCc) {
        case SDL_FOURCC('D', 'X', 'T', '1'):
            return Image::Format::DXT1;
        case SDL_FOURCC('D', 'X', 'T', '3'):
            return Image::Format::DXT3;
        case SDL_FOURCC('D', 'X', 'T', '5'):
            return Image::Format::DXT5;
        }
    } else if (header.bitsPerPixel == 32 && header.greenMask == 0xFF00) {
        // Both orders keep green in the second byte, so the red mask tells them apart.
        return header.redMask == 0xFF ? Image::Format::RGBA : Image::Format::BGRA;
    }
    throw std::runtime_error("its pixels are neither 32-bit, DXT1, DXT3 nor DXT5");
}

std::size_t levelSize(const Image& image, int level)
{
    const std::size_t width = std::max(image.width >> level, 1);
    const std::size_t height = std::max(image.height >> level, 1);
    if (image.format == Image::Format::RGBA || image.format == Image::Format::BGRA)
        return width * height * 4;
    // Compressed pixels come in blocks of 4 by 4, and part of a block takes a whole one: 5 by 5
    // pixels make 2 by 2 blocks, which is 32 bytes in DXT1.
    const std::size_t blocks = (width + 3) / 4 * ((height + 3) / 4);
    return blocks * (image.format == Image::Format::DXT1 ? 8 : 16);
}

Image readDds(const DdsHeader& header, std::istream& pixels, std::uintmax_t fileSize)
{
    const auto [shorter, longer] = std::minmax(header.width, header.height);
    if (shorter == 0 || longer > MAX_SIDE)
        throw std::runtime_error("its size is out of range");

    Image image{formatOf(header), int(header.width), int(header.height), {}};
    // A count of 0 still means the full size, and no chain is longer than the halvings down to 1:
    // a longer side of 256 allows 9 levels.
    const int levelCount = std::clamp<std::uint32_t>(header.mipmapCount, 1, std::bit_width(longer));
    for (int level = 0; level < levelCount; ++level) {
        // One byte more than the file has is enough to find out that a header lies.
        auto& bytes = image.levels.emplace_back(
            std::min<std::uintmax_t>(levelSize(image, level), fileSize + 1));
        if (!pixels.read(reinterpret_cast<char*>(bytes.data()), std::ssize(bytes)))
            throw std::runtime_error("it is cut short");
    }
    return image;
}

} // namespace

Image Image::load(const std::filesystem::path& file)
{
    DdsHeader header{};
    std::ifstream stream(file, std::ios::binary);
    // A file too short for the header fails the read and goes on to SDL2_image, which opens it
    // afresh.
    if (stream.read(reinterpret_cast<char*>(&header), sizeof header) && header.magic == DDS_MAGIC)
        return readDds(header, stream, std::filesystem::file_size(file));

    const OwnedSurface surface(checkSdl(IMG_Load(file.c_str()), "it is no picture"));
    return fromSurface(*surface);
}

Image Image::fromSurface(SDL_Surface& surface)
{
    const OwnedSurface rgba(checkSdl(SDL_ConvertSurfaceFormat(&surface, SDL_PIXELFORMAT_RGBA32, 0),
                                     "its pixels cannot be converted"));
    const auto* pixels = static_cast<const std::uint8_t*>(rgba->pixels);
    Image image{Format::RGBA, rgba->w, rgba->h, {}};
    // Rows of 32-bit pixels need no padding, so they can be copied as one block.
    image.levels.emplace_back(pixels, pixels + levelSize(image, 0));
    return image;
}

void Image::savePng(const std::filesystem::path& file) const
{
    const std::string complaint = "Cannot write \"" + file.string() + '"';
    // SDL asks for a writable pointer, but saving only reads. The surface borrows the pixels and
    // does not free them.
    void* pixels = const_cast<std::uint8_t*>(levels.front().data());
    const OwnedSurface surface(
        checkSdl(SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, 32, width * 4,
                                                    SDL_PIXELFORMAT_RGBA32),
                 complaint));

    // SDL2_image does not notice a failed write, so the stream is asked.
    const SdlOwned<std::FILE, std::fclose> stream(std::fopen(file.c_str(), "wb"));
    if (stream)
        checkSdl(IMG_SavePNG_RW(surface.get(), SDL_RWFromFP(stream.get(), SDL_FALSE), 1) == 0,
                 complaint);
    // Flushing brings out a failure, such as a full disk, that buffering would hide until the
    // stream is closed.
    if (!stream || std::fflush(stream.get()) != 0 || std::ferror(stream.get()))
        throw std::system_error(errno, std::generic_category(), complaint);
}

} // namespace host
