#pragma once

#include <filesystem>
#include <fstream>

namespace demo {

/// Lets `write` fill the file, making the folders on the way. Throws if anything fails.
void writeFile(const std::filesystem::path& file, auto write)
{
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    write(out);
    out.close();
    if (!out)
        throw std::runtime_error("Cannot write " + file.string());
}

} // namespace demo
