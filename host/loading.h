#pragma once

#include <cstdio>
#include <exception>
#include <filesystem>

namespace host {

/// What `load` makes of the file. If that throws, or there is no such file: null, with the reason
/// on standard error.
auto loadOrReport(const std::filesystem::path& file, auto load) -> decltype(load())
{
    try {
        if (std::error_code unused; !std::filesystem::is_regular_file(file, unused))
            throw std::runtime_error("there is no such file");
        return load();
    } catch (const std::exception& error) {
        // Cut short, because Assimp quotes all that is left of a file in some of its reasons.
        std::fprintf(stderr, "Cannot load \"%s\": %.200s\n", file.c_str(), error.what());
        return nullptr;
    }
}

} // namespace host
