/*
 * Carries out the Windows calls on POSIX and the C++ library: the local time, sleeping, debugger
 * text, the quit request and renaming. The quit request is one flag, set by one call and cleared
 * by the call that reads it. A write-through rename flushes the file, renames it and then flushes
 * the folder of the new name, in that order.
 */
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <unistd.h>

namespace {

bool _quitPosted = false;

bool flushToDisk(const std::filesystem::path& fileOrFolder)
{
    const int descriptor = open(fileOrFolder.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    const bool flushed = fsync(descriptor) == 0;
    // `close` stands first in the condition, so the descriptor is given back even when the flush
    // failed.
    return close(descriptor) == 0 && flushed;
}

} // namespace

void GetLocalTime(SYSTEMTIME* time)
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    *time = {.wYear = static_cast<WORD>(local.tm_year + 1900),
             .wMonth = static_cast<WORD>(local.tm_mon + 1),
             .wDay = static_cast<WORD>(local.tm_mday),
             .wHour = static_cast<WORD>(local.tm_hour),
             .wMinute = static_cast<WORD>(local.tm_min),
             .wSecond = static_cast<WORD>(local.tm_sec)};
}

void Sleep(DWORD milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void OutputDebugStringA(const char* text)
{
    std::fputs(text, stderr);
}

void PostQuitMessage(int)
{
    _quitPosted = true;
}

bool takeQuitMessage()
{
    return std::exchange(_quitPosted, false);
}

// The folder flushed after a move to "a/b" is "a/."; for a bare "b" it is ".", the working folder.
BOOL MoveFileExA(const char* existingName, const char* newName, DWORD flags)
{
    const bool writeThrough = flags & MOVEFILE_WRITE_THROUGH;
    if (writeThrough && !flushToDisk(existingName))
        return FALSE;

    // Without the replace flag the kernel itself refuses a name that is taken, which leaves no gap
    // between a check and the rename.
    const unsigned mode = flags & MOVEFILE_REPLACE_EXISTING ? 0 : RENAME_NOREPLACE;
    if (renameat2(AT_FDCWD, existingName, AT_FDCWD, newName, mode) != 0)
        return FALSE;

    // The file has moved, even on a file system that cannot flush a folder.
    if (writeThrough)
        flushToDisk(std::filesystem::path(newName).parent_path() / ".");
    return TRUE;
}
