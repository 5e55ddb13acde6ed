// Each of these writes its models and their textures into a folder.
#pragma once

#include <filesystem>

namespace demo {

void writeHero(const std::filesystem::path& folder);

/// The game's level.
void writeCourtyard(const std::filesystem::path& folder);

/// The sample's level, ball and bat.
void writeArena(const std::filesystem::path& folder);

} // namespace demo
