#pragma once

namespace host {

/// The engine's enumerations: hands each element to `callback` until that returns null.
void enumerate(auto& elements, auto callback, void* data)
{
    for (auto& element : elements) {
        if (!callback(&element, data))
            break;
    }
}

} // namespace host
