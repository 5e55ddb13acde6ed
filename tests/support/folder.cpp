/*
 * Gives a test a working directory of its own, and reads and writes whole files as bytes.
 */
#include "tests/support/folder.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

ScratchFolder::ScratchFolder()
{
    std::string name = fs::temp_directory_path() / "metagame-XXXXXX";
    if (!mkdtemp(name.data()))
        throw std::runtime_error("Cannot make " + name);
    _path = name;
    fs::current_path(_path);
}

ScratchFolder::~ScratchFolder()
{
    // Leave the folder before removing it, or the process would be left in a directory that no
    // longer exists.
    fs::current_path(_previous);
    fs::remove_all(_path);
}

void writeFile(const fs::path& path, std::string_view bytes)
{
    fs::create_directories(fs::absolute(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string readFile(const fs::path& path)
{
    std::ostringstream bytes;
    bytes << std::ifstream(path, std::ios::binary).rdbuf();
    return bytes.str();
}

std::string replaced(std::string text, std::string_view from, std::string_view to)
{
    // If find comes back with npos, replace throws std::out_of_range.
    return text.replace(text.find(from), from.size(), to);
}
