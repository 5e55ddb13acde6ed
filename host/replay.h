#pragma once

#include <SDL_events.h>

#include <cstdint>
#include <istream>
#include <map>

namespace host {

/// Keys and mouse motion by frame number, one event a line:
///
///     0 down F6
///     10 up Left Shift
///     12 move 10 -20
///
/// A key is the name of an SDL scancode, or Mouse1 (left), Mouse2 (right) and so on to Mouse8.
class Replay {
public:
    /// Throws `std::invalid_argument`, naming the line, for one that it does not understand.
    explicit Replay(std::istream&& text);

    /// Pushes the frame's events to SDL, from where they go the way of real ones.
    void play(std::int64_t frame) const;

private:
    std::multimap<std::int64_t, SDL_Event> _events;
};

} // namespace host
