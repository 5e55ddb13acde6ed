/*
 * Keeps loaded textures, and the surface settings that shaders hold for drawing. A shader's
 * surface points at pixels that a texture owns, so the library has to outlive the shaders that use
 * its textures.
 */
#include "host/material.h"

#include "host/convert.h"
#include "host/loading.h"

namespace host {
namespace {

// The cast holds only for textures of this host's own class.
const Canvas::Resource* pixelsOf(engine::ITexture* texture)
{
    return texture ? static_cast<Texture*>(texture)->pixels() : nullptr;
}

} // namespace

Texture* TextureLibrary::load(const std::filesystem::path& file)
{
    // Different spellings of a path, such as a/../b.png and b.png, share one entry.
    const std::filesystem::path key = file.lexically_normal();
    if (const auto known = _byFile.find(key); known != _byFile.end())
        return &known->second;

    auto pixels = loadOrReport(file, [&] { return _canvas.createTexture(Image::load(file)); });
    if (!pixels)
        return nullptr;
    // A map never moves its entries, so the pointers given out stay good as more are loaded.
    return &_byFile.try_emplace(key, file.stem(), std::move(pixels)).first->second;
}

Texture* TextureLibrary::find(const std::string& name)
{
    for (auto& [file, texture] : _byFile) {
        if (texture.getName() == name)
            return &texture;
    }
    return nullptr;
}

Shader::Shader(const Canvas::Surface& colours, Texture* baseTexture)
    : _surface(colours), _baseTexture(baseTexture)
{
    // Replaces whatever base texture the colours brought along, with null for none.
    _surface.baseTexture = pixelsOf(baseTexture);
}

void Shader::setColour(const Vector4f* specularColour)
{
    _surface.specularColour = toGlm(specularColour->xyz());
}

void Shader::setFactor(float specularExponent)
{
    _surface.specularExponent = specularExponent;
}

void Shader::setNormalMap(engine::ITexture* texture)
{
    _surface.normalMap = pixelsOf(texture);
}

} // namespace host
