// Owners for SDL's objects, and its failures as exceptions.
#pragma once

#include <SDL.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace host {

template <auto destroy>
struct Call {
    void operator()(auto* object) const { destroy(object); }
};

template <class T, auto destroy>
using SdlOwned = std::unique_ptr<T, Call<destroy>>;
using OwnedSurface = SdlOwned<SDL_Surface, SDL_FreeSurface>;

/// Passes on a result that is true or not null, and throws SDL's reason for any other.
template <class T>
T checkSdl(T result, const std::string& complaint)
{
    if (!result)
        throw std::runtime_error(complaint + ": " + SDL_GetError());
    return result;
}

} // namespace host
