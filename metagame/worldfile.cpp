#include "metagame/worldfile.h"

#include "foundation/core.h"
#include "foundation/format.h"
#include "metagame/loader.h"

#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

constexpr const char* TEMPORARY_FILE = "savegame.xml.tmp";

/// The parser and the tree both take stack for every level.
constexpr int MAX_NESTING = 1000;

/// Where the tag, comment or CDATA section that starts at `start` has its closing bracket.
std::size_t endOfMarkup(std::string_view text, std::size_t start)
{
    if (text.substr(start).starts_with("<!--"))
        return text.find('>', text.find("-->", start));
    if (text.substr(start).starts_with("<![CDATA["))
        return text.find('>', text.find("]]>", start));

    char openQuote = 0;
    for (std::size_t at = start; at < text.size(); ++at) {
        if (openQuote)
            openQuote = text[at] == openQuote ? '\0' : openQuote;
        else if (text[at] == '"' || text[at] == '\'')
            openQuote = text[at];
        else if (text[at] == '>')
            return at;
    }
    return text.npos;
}

bool nestsTooDeeply(std::string_view text)
{
    int depth = 0;
    for (std::size_t end = 0; depth <= MAX_NESTING;) {
        const std::size_t start = text.find('<', end);
        if (start == text.npos || (end = endOfMarkup(text, start)) == text.npos)
            return false;
        const char kind = text[start + 1];
        if (kind == '/')
            depth = std::max(depth - 1, 0);
        else if (kind != '!' && kind != '?' && text[end - 1] != '/')
            ++depth;
    }
    return true;
}

/// Returns why it could not, or the empty text.
std::string read(TiXmlDocument* document)
{
    if (std::error_code error; !std::filesystem::is_regular_file(WORLD_FILE, error))
        return error ? error.message() : "it is not a file";

    // A file that cannot be read gives no text here, and its reason below.
    std::ostringstream text;
    text << std::ifstream(WORLD_FILE).rdbuf();
    if (nestsTooDeeply(text.view()))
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
    const char* reason = nullptr;
    if (!write(document, TEMPORARY_FILE))
        reason = std::strerror(errno);
    else if (!MoveFileExA(TEMPORARY_FILE, WORLD_FILE,
                          MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        reason = "it cannot be replaced";

    if (reason) {
        coreLog(getCore(), "Cannot save \"%s\": %s", WORLD_FILE, reason);
        std::remove(TEMPORARY_FILE);
    }
}
