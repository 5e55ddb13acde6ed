// The few Windows types and calls that the components use, on the C++ library and POSIX.
#pragma once

#include <cstdint>

#define WINAPI

using BOOL = int;
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using LPVOID = void*;
using HINSTANCE = struct OpaqueInstance*;
using HWND = struct OpaqueWindow*;

inline constexpr BOOL FALSE = 0;
inline constexpr BOOL TRUE = 1;

/// Negative for a failure.
using HRESULT = std::int32_t;

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;
inline constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002);
inline constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003);
inline constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005);
inline constexpr HRESULT E_HANDLE = static_cast<HRESULT>(0x80070006);
inline constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000E);
inline constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057);

constexpr bool FAILED(HRESULT result)
{
    return result < 0;
}

// Reasons for a call of `DllMain`.
inline constexpr DWORD DLL_PROCESS_DETACH = 0;
inline constexpr DWORD DLL_PROCESS_ATTACH = 1;

struct SYSTEMTIME {
    WORD wYear;
    WORD wMonth;
    WORD wDay;
    WORD wHour;
    WORD wMinute;
    WORD wSecond;
};

void GetLocalTime(SYSTEMTIME* time);

void Sleep(DWORD milliseconds);

/// The debugger's output is standard error.
void OutputDebugStringA(const char* text);

/// Asks the process's main loop to end. The exit code is not kept.
void PostQuitMessage(int exitCode);

/// The main loop's side of `PostQuitMessage`: whether one was posted since the last call.
bool takeQuitMessage();

inline constexpr DWORD MOVEFILE_REPLACE_EXISTING = 0x1;
/// The file's bytes are on the disk before it takes its new name.
inline constexpr DWORD MOVEFILE_WRITE_THROUGH = 0x8;

/// Renames a file in one step. After a failure both names hold what they held before.
BOOL MoveFileExA(const char* existingName, const char* newName, DWORD flags);
