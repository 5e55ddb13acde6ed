/*
 * Looks up the first texture of each shader of a clump part in a constant table, and on a match
 * gives that shader a normal map and, where the entry has one, a gloss. Textures come from
 * `Metagame::_iEngine`, which must be set before the callback runs.
 */
#include "metagame/normalmaps.h"

#include "metagame/metagame.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace {

struct Gloss {
    Vector4f colour;
    float factor;
};

struct Material {
    std::string_view baseTexture;
    const char* normalMap;
    const char* normalMapFile;
    // Empty leaves the shader's own colour and factor alone, as for "Tervin_Face02".
    std::optional<Gloss> gloss;
};

constexpr Material MATERIALS[] = {
    {"Cloth01a", "Cloth01a_nmap", "./res/x/textures/Cloth01a_nmap.dds",
     Gloss{{0.5f, 0.5f, 0.5f, 1}, 40}},
    {"Tervin_Face02", "TervinFace01_NormalMap", "./res/x/textures/TervinFace01_NormalMap.dds",
     std::nullopt},
    {"Hair02", "Hair01_NormalMap", "./res/x/textures/Hair01_NormalMap.dds",
     Gloss{{1, 1, 1, 1}, 30}},
};

const Material* findMaterial(engine::IShader* shader)
{
    // The count is checked first, so that texture 0 is not asked of a shader without textures.
    if (!shader || shader->getTextureCount() == 0)
        return nullptr;
    engine::ITexture* texture = shader->getTexture(0);
    if (!texture)
        return nullptr;
    // The whole name must match, upper and lower case included.
    const Material* found =
        std::ranges::find(MATERIALS, texture->getName(), &Material::baseTexture);
    return found != std::end(MATERIALS) ? found : nullptr;
}

/// False if the shader is left as it was.
bool applyMaterial(engine::IShader& shader, const Material& material)
{
    // A map the engine already knows under its name is reused, and only otherwise is the file
    // read.
    engine::ITexture* normalMap = Metagame::_iEngine->findTexture(material.normalMap);
    if (!normalMap)
        normalMap = Metagame::_iEngine->loadTexture(material.normalMapFile);
    if (!normalMap) {
        coreLog(getCore(), "Cannot load the normal map \"%s\"", material.normalMapFile);
        return false;
    }

    shader.setNormalMap(normalMap);
    shader.setMode(0);
    if (material.gloss) {
        shader.setColour(&material.gloss->colour);
        shader.setFactor(material.gloss->factor);
    }
    return true;
}

} // namespace

engine::IClumpPart* setupNormalMaps(engine::IClumpPart* part, void*)
{
    engine::IGeometry* geometry = part->getGeometry();
    bool changed = false;
    for (int i = 0; i < geometry->getShaderCount(); ++i) {
        engine::IShader* shader = geometry->getShader(i);
        // `|=` does not short-circuit, so later shaders are still handled after the first change.
        if (const Material* material = findMaterial(shader))
            changed |= applyMaterial(*shader, *material);
    }
    if (changed)
        geometry->refresh();
    return part;
}
