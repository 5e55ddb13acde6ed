// The host's "Gui" service.
#pragma once

#include "foundation/core.h"
#include "foundation/math.h"

/// In pixels from the top left corner of the screen.
struct Rect {
    int left, top, right, bottom;

    Rect(int left, int top, int right, int bottom)
        : left(left), top(top), right(right), bottom(bottom)
    {
    }
};

namespace gui {

class IGui {
public:
    static constexpr std::uint32_t interfaceId = GUI_INTERFACE_ID;

    /// Between a camera's `begin` and `end`. The four numbers are the host's layout options.
    virtual void drawText(const Rect& rect, const char* style, const Vector4f& colour, int, int,
                          int, const wchar_t* text, int) = 0;
};

} // namespace gui
