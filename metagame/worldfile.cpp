#include "metagame/worldfile.h"

#include "foundation/core.h"
#include "foundation/format.h"
#include "metagame/loader.h"

#include <windows.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

constexpr const char* TEMPORARY_FILE = "savegame.xml.tmp";

/// The parser and the tree both take stack for every level.
constexpr int MAX_NESTING = 1000;

/// Counts tags without parsing them, which is exact for what the game itself writes.
bool nestsTooDeeply(std::istream& text)
{
    int depth = 0;
    char previous = 0;
    for (std::istreambuf_iterator<char> next(text), end; next != end; previous = *next++) {
        if (previous == '<' && *next != '/' && *next != '!' && *next != '?')
            ++depth;
        else if ((previous == '<' && *next == '/') || (previous == '/' && *next == '>'))
            depth = std::max(depth - 1, 0);
        if (depth > MAX_NESTING)
            return true;
    }
    return false;
}

/// Returns why it could not, or the empty text.
std::string read(TiXmlDocument* document)
{
    if (std::error_code error; !std::filesystem::is_regular_file(WORLD_FILE, error))
        return error ? error.message() : "it is not a file";
    if (std::ifstream text(WORLD_FILE); nestsTooDeeply(text))
        return formatString("its elements nest deeper than %d", MAX_NESTING);

    if (!document->LoadFile(WORLD_FILE)) {
        const int row = document->ErrorRow();
        return document->ErrorDesc() + (row > 0 ? formatString(" (row %d)", row) : "");
    }
    if (!findRootElement(document))
        return "it does not start with a \"save\" and a \"node\" element";
    return "";
}

/// `SaveFile` by name does not notice a full disk, which only shows when the file is closed.
bool write(const TiXmlDocument& document, const char* path)
{
    std::FILE* file = std::fopen(path, "w");
    if (!file)
        return false;
    const bool written = document.SaveFile(file);
    return std::fclose(file) == 0 && written;
}

} // namespace

bool readWorldFile(TiXmlDocument* document)
{
    const std::string reason = read(document);
    if (!reason.empty())
        coreLog(getCore(), "Cannot load \"%s\": %s", WORLD_FILE, reason.c_str());
    return reason.empty();
}

void writeWorldFile(const TiXmlDocument& document)
{
    if (write(document, TEMPORARY_FILE) &&
        MoveFileExA(TEMPORARY_FILE, WORLD_FILE, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return;
    coreLog(getCore(), "Cannot save \"%s\": %s", WORLD_FILE, std::strerror(errno));
    std::remove(TEMPORARY_FILE);
}
