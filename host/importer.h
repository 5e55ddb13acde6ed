#pragma once

#include "host/asset.h"

#include <filesystem>
#include <functional>
#include <memory>

namespace host {

/// Makes an asset of whatever Assimp reads, and throws the reason if it cannot.
///
/// In a world, the node named "World" is the BSP, each mesh in or under it a sector, and every
/// other top-level node a clump of that name. A model is one clump of the whole file.
/// `reportProgress` is given numbers from 0 to 1.
std::unique_ptr<Asset> importAsset(int kind, const std::filesystem::path& file, Canvas& canvas,
                                   TextureLibrary& textures,
                                   const std::function<void(float)>& reportProgress);

} // namespace host
