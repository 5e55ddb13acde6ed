#pragma once

#include <filesystem>
#include <string>
#include <string_view>

/// A new, empty folder that is the working directory while this lives.
class ScratchFolder {
public:
    ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder();

private:
    std::filesystem::path _previous = std::filesystem::current_path();
    std::filesystem::path _path;
};

/// Makes the folders on the way too.
void writeFile(const std::filesystem::path& path, std::string_view bytes);
std::string readFile(const std::filesystem::path& path);

/// The text with the first `from` in it replaced. Throws if there is none.
std::string replaced(std::string text, std::string_view from, std::string_view to);
