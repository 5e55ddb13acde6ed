#pragma once

#include "demo/generator/mesh.h"

#include <filesystem>

namespace demo {

/// Writes the model as a text .x file.
void writeModel(const std::filesystem::path& file, const Model& model);

} // namespace demo
