#pragma once

#include <filesystem>
#include <memory>

struct aiScene;

namespace host {

/// Reads a file with Assimp, as triangles with normals, at most four bones a vertex and
/// texture coordinates from the top left corner. Throws the reason if it cannot.
///
/// Assimp's parsers crash on some damaged files, so they run in a child process with bounded
/// memory, and only a scene whose indices are all in range comes back from it.
std::shared_ptr<const aiScene> readScene(const std::filesystem::path& file);

} // namespace host
