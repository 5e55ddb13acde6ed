#pragma once

#include "foundation/core.h"
#include "foundation/mainwnd.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

using Lines = std::vector<std::string>;

/// The core of the code under test for as long as it lives.
class FakeCore : public ccor::ICore {
public:
    FakeCore() { setCore(this); }
    ~FakeCore() { setCore(nullptr); }

    template <class Interface>
    void offer(const char* entityName, Interface* service)
    {
        _services[{entityName, Interface::interfaceId}] = service;
    }

    /// The lines that were logged since the last call.
    Lines takeLog() { return std::exchange(_log, {}); }

    void* getInterface(const char* entityName, std::uint32_t interfaceId) override;
    void vlog(const char* format, std::va_list args) override;

private:
    std::map<std::pair<std::string, std::uint32_t>, void*> _services;
    Lines _log;
};

struct FakeMainWnd : mainwnd::IMainWnd {
    HWND getHandle() override { return reinterpret_cast<HWND>(this); }
};
