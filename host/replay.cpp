#include "host/replay.h"

#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>

namespace host {
namespace {

const std::map<std::string, Uint8> BUTTONS = {{"Mouse1", SDL_BUTTON_LEFT},
                                              {"Mouse2", SDL_BUTTON_RIGHT},
                                              {"Mouse3", SDL_BUTTON_MIDDLE},
                                              {"Mouse4", 4},
                                              {"Mouse5", 5},
                                              {"Mouse6", 6},
                                              {"Mouse7", 7},
                                              {"Mouse8", 8}};

std::optional<SDL_Event> readMotion(std::istream& words)
{
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    if (!(words >> event.motion.xrel >> event.motion.yrel) || !words.eof())
        return std::nullopt;
    return event;
}

std::optional<SDL_Event> readKey(std::istream& words, bool down)
{
    std::string name;
    std::getline(words >> std::ws, name);

    SDL_Event event{};
    if (const auto button = BUTTONS.find(name); button != BUTTONS.end()) {
        event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.button = button->second;
    } else if (const SDL_Scancode key = SDL_GetScancodeFromName(name.c_str())) {
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.keysym.scancode = key;
    } else {
        return std::nullopt;
    }
    return event;
}

std::optional<SDL_Event> readEvent(std::istream& words)
{
    std::string verb;
    words >> verb;
    if (verb == "move")
        return readMotion(words);
    if (verb == "down" || verb == "up")
        return readKey(words, verb == "down");
    return std::nullopt;
}

} // namespace

Replay::Replay(std::istream&& text)
{
    std::string line;
    for (int number = 1; std::getline(text, line); ++number) {
        line.erase(line.find_last_not_of(" \t\r") + 1);
        if (line.empty())
            continue;

        std::istringstream words(line);
        std::int64_t frame = -1;
        words >> frame;
        const std::optional<SDL_Event> event = readEvent(words);
        if (frame < 0 || !event) {
            throw std::invalid_argument(
                "line " + std::to_string(number) + ", \"" + line +
                "\", is none of FRAME down KEY, FRAME up KEY and FRAME move X Y");
        }
        _events.emplace(frame, *event);
    }
}

void Replay::play(std::int64_t frame) const
{
    for (auto [entry, end] = _events.equal_range(frame); entry != end; ++entry) {
        SDL_Event event = entry->second;
        SDL_PushEvent(&event);
    }
}

} // namespace host
