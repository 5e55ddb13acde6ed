#pragma once

#include "host/replay.h"

#include <glm/glm.hpp>

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <variant>

namespace host {

inline constexpr int EXIT_BAD_ARGUMENT = 2;

struct Options {
    std::string component = "metagame";
    bool headless = false;
    /// Without a number, frames follow the clock until somebody quits.
    std::optional<std::int64_t> frames;
    /// The game has no world until F6 is pressed.
    Replay replay{std::istringstream("0 down F6\n1 up F6")};
    std::optional<std::filesystem::path> screenshot;
    glm::ivec2 size{1280, 720};
};

/// The options, or the exit status after the help or a complaint has been printed.
std::variant<Options, int> parseCommandLine(int argc, char** argv);

} // namespace host
