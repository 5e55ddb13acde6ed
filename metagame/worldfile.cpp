#include "metagame/worldfile.h"

#include "foundation/core.h"
#include "foundation/format.h"
#include "metagame/loader.h"

#include <windows.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

/// Returns why it could not, or the empty text.
std::string read(ShallowDocument* document)
{
    if (std::error_code error; !fs::is_regular_file(WORLD_FILE, error))
        return error ? error.message() : "it is not a file";

    if (!document->LoadFile(WORLD_FILE)) {
        const int row = document->ErrorRow();
        return document->ErrorDesc() + (row > 0 ? formatString(" (row %d)", row) : "");
    }
    if (document->wasTooDeep())
        return formatString("its nodes nest deeper than %d", ShallowDocument::MAX_NESTING);
    if (!findRootElement(document))
        return "it does not start with a \"save\" and a \"node\" element";
    return "";
}

/// A rename does not ask this. A file that nobody may write is protected from the superuser too.
bool isWriteProtected(fs::perms permissions)
{
    using enum fs::perms;
    if ((permissions & (owner_write | group_write | others_write)) == none)
        return true;
    std::FILE* file = std::fopen(WORLD_FILE, "r+");
    return !file || std::fclose(file) != 0;
}

/// Opens a new file under the first name that is free: another game may be saving in this folder,
/// or have been killed while it did.
std::FILE* createTemporary(std::string& path)
{
    for (int number = 0;; ++number) {
        path = formatString("%s.%d.tmp", WORLD_FILE, number);
        std::FILE* file = std::fopen(path.c_str(), "wx");
        if (file || errno != EEXIST)
            return file;
    }
}

/// `SaveFile` does not notice a full disk, which only shows when the file is closed.
bool writeAndClose(const TiXmlDocument& document, std::FILE* file)
{
    const bool written = document.SaveFile(file);
    return std::fclose(file) == 0 && written;
}

/// Returns why it could not, or the empty text.
std::string write(const TiXmlDocument& document)
{
    std::error_code ignored;
    const fs::file_status old = fs::status(WORLD_FILE, ignored);
    if (fs::is_regular_file(old) && isWriteProtected(old.permissions()))
        return "it is write-protected";

    std::string temporary;
    std::FILE* file = createTemporary(temporary);
    if (!file)
        return std::strerror(errno);
    if (fs::is_regular_file(old))
        fs::permissions(temporary, old.permissions(), ignored); // Some file systems have none.

    std::string reason;
    if (!writeAndClose(document, file))
        reason = std::strerror(errno);
    else if (!MoveFileExA(temporary.c_str(), WORLD_FILE,
                          MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        reason = "it cannot be replaced";

    if (!reason.empty())
        std::remove(temporary.c_str());
    return reason;
}

} // namespace

bool readWorldFile(ShallowDocument* document)
{
    const std::string reason = read(document);
    if (!reason.empty())
        coreLog(getCore(), "Cannot load \"%s\": %s", WORLD_FILE, reason.c_str());
    return reason.empty();
}

void writeWorldFile(const TiXmlDocument& document)
{
    const std::string reason = write(document);
    if (!reason.empty())
        coreLog(getCore(), "Cannot save \"%s\": %s", WORLD_FILE, reason.c_str());
}
