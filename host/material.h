#pragma once

#include "foundation/engine.h"
#include "host/canvas.h"

#include <filesystem>
#include <map>
#include <string>

namespace host {

class Texture final : public engine::ITexture {
public:
    Texture(std::string name, std::unique_ptr<Canvas::Resource> pixels)
        : _name(std::move(name)), _pixels(std::move(pixels))
    {
    }

    const char* getName() override { return _name.c_str(); }
    const Canvas::Resource* pixels() const { return _pixels.get(); }

private:
    std::string _name;
    std::unique_ptr<Canvas::Resource> _pixels;
};

/// Loads each texture once and keeps it. A texture's name is its file's stem.
class TextureLibrary {
public:
    explicit TextureLibrary(Canvas& canvas) : _canvas(canvas) {}

    /// Null, with the reason on standard error, if the file cannot be loaded.
    Texture* load(const std::filesystem::path& file);
    Texture* find(const std::string& name);

private:
    Canvas& _canvas;
    std::map<std::filesystem::path, Texture> _byFile;
};

class Shader final : public engine::IShader {
public:
    /// `baseTexture` may be null.
    Shader(const Canvas::Surface& colours, Texture* baseTexture);

    int getTextureCount() override { return _baseTexture ? 1 : 0; }
    engine::ITexture* getTexture(int index) override { return index == 0 ? _baseTexture : nullptr; }
    void setColour(const Vector4f* specularColour) override;
    void setFactor(float specularExponent) override;
    void setNormalMap(engine::ITexture* texture) override;
    /// This host has no shader modes.
    void setMode(int) override {}

    const Canvas::Surface& surface() const { return _surface; }

private:
    Canvas::Surface _surface;
    Texture* _baseTexture;
};

} // namespace host
