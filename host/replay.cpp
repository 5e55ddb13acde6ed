/*
 * Parses a script of input events and hands them to SDL frame by frame. The constructor trims each
 * line, reads the frame number and passes the same stream on to `readEvent`, which chooses
 * `readMotion` or `readKey` by the verb. Each of them continues where the last one stopped, so the
 * order of the reads is the grammar. An empty optional from any of them ends in one exception that
 * quotes the line.
 */
#include "host/replay.h"

#include "host/number.h"

#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>

namespace host {
namespace {

// The names do not follow SDL's numbers: SDL counts the middle button as 2 and the right one as 3,
// but Mouse2 is the right one.
const std::map<std::string, Uint8> BUTTONS = {{"Mouse1", SDL_BUTTON_LEFT},
                                              {"Mouse2", SDL_BUTTON_RIGHT},
                                              {"Mouse3", SDL_BUTTON_MIDDLE},
                                              {"Mouse4", 4},
                                              {"Mouse5", 5},
                                              {"Mouse6", 6},
                                              {"Mouse7", 7},
                                              {"Mouse8", 8}};

/// How much of a bad line is quoted.
constexpr std::size_t QUOTE_LENGTH = 60;

// Gives an empty string when no words are left, which `readNumber` and the comparison of verbs
// then refuse.
std::string nextWord(std::istream& words)
{
    std::string word;
    words >> word;
    return word;
}

std::optional<SDL_Event> readMotion(std::istream& words)
{
    const auto x = readNumber<Sint32>(nextWord(words));
    const auto y = readNumber<Sint32>(nextWord(words));
    // The constructor has cut trailing blanks, so reading the last number reaches the end of the
    // stream. In "12 move 10 -20 5" it does not, and the line is refused.
    if (!x || !y || !words.eof())
        return std::nullopt;

    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.xrel = *x;
    event.motion.yrel = *y;
    return event;
}

std::optional<SDL_Event> readKey(std::istream& words, bool down)
{
    std::string name;
    // Takes the rest of the line, since a key's name may have spaces, as "Left Shift" has.
    std::getline(words >> std::ws, name);

    SDL_Event event{};
    if (const auto button = BUTTONS.find(name); button != BUTTONS.end()) {
        event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        // An unknown name gives `SDL_SCANCODE_UNKNOWN`, which is 0, so the condition below fails
        // and the line is refused.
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
    const std::string verb = nextWord(words);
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
        // On a blank line the search gives `npos`, and adding 1 wraps to 0, so everything is
        // erased. The "\r" is there for files with Windows line ends.
        line.erase(line.find_last_not_of(" \t\r") + 1);
        if (line.empty())
            continue;

        std::istringstream words(line);
        const auto frame = readNumber<std::int64_t>(nextWord(words), 0);
        const std::optional<SDL_Event> event = readEvent(words);
        if (!frame || !event) {
            throw std::invalid_argument(
                "line " + std::to_string(number) + ", \"" + line.substr(0, QUOTE_LENGTH) +
                "\", is none of FRAME down KEY, FRAME up KEY and FRAME move X Y");
        }
        // Lines may come in any order of frames. A multimap keeps equal keys in the order of
        // insertion, so events of one frame are played as the file lists them.
        _events.emplace(*frame, *event);
    }
}

void Replay::play(std::int64_t frame) const
{
    for (auto [entry, end] = _events.equal_range(frame); entry != end; ++entry) {
        // SDL wants a pointer to an event that it may change, and the stored ones are const here.
        SDL_Event event = entry->second;
        SDL_PushEvent(&event);
    }
}

} // namespace host
