// The host's "MainWnd" service.
#pragma once

#include "foundation/core.h"

#include <windows.h>

namespace mainwnd {

class IMainWnd {
public:
    static constexpr std::uint32_t interfaceId = MAINWND_INTERFACE_ID;

    virtual HWND getHandle() = 0;
};

} // namespace mainwnd
