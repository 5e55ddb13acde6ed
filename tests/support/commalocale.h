#pragma once

#include <clocale>
#include <cstdlib>

/// A locale with a decimal comma, which the build makes for the tests.
inline constexpr const char* COMMA_LOCALE = "de_DE";

/// Lets `setlocale` find it, and puts the "C" locale back in the end.
struct CommaLocaleAtHand {
    CommaLocaleAtHand() { setenv("LOCPATH", LOCALE_DIR, 1); }
    ~CommaLocaleAtHand() { std::setlocale(LC_ALL, "C"); }
};
