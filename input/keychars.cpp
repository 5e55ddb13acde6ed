/*
 * Looks up the character a key types in a table that is built at compile time from runs of
 * neighbouring keys.
 */
#include "input/keychars.h"

#include <array>
#include <string_view>

namespace {

/// Keys with consecutive codes.
struct KeyRun {
    std::uint32_t firstCode;
    std::string_view plain;
    std::string_view shifted;
};

// The grave accent (41), the comma (51) and the period (52) give no character.
constexpr KeyRun KEY_RUNS[] = {
    {2, "1234567890-=", "!@#$%^&*()_+"},
    {16, "qwertyuiop[]", "QWERTYUIOP{}"},
    {30, "asdfghjkl;'", "ASDFGHJKL:\""},
    {43, "\\zxcvbnm", "|ZXCVBNM"},
    {53, "/", "?"},
    {57, " ", " "},
};

struct KeyCharacters {
    char plain;
    char shifted;
};

constexpr auto CHARACTERS = [] {
    // The highest code is 57, hence 58 entries; those in no run stay 0.
    std::array<KeyCharacters, 58> byCode{};
    for (const KeyRun& run : KEY_RUNS) {
        // One index serves both strings, so their lengths must match: in the run from 16, index 2
        // gives code 18 'e' and 'E'.
        for (std::size_t i = 0; i < run.plain.size(); ++i)
            byCode[run.firstCode + i] = {run.plain[i], run.shifted[i]};
    }
    return byCode;
}();

} // namespace

char characterOfKey(std::uint32_t scanCode, bool shift)
{
    if (scanCode >= CHARACTERS.size())
        return 0;
    return shift ? CHARACTERS[scanCode].shifted : CHARACTERS[scanCode].plain;
}
