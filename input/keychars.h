#pragma once

#include <cstdint>

/// The table behind `input::IInput::keyToChar`.
char characterOfKey(std::uint32_t scanCode, bool shift);
