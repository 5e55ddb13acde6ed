// The contract between the engine host and a component library.
//
// The host calls virtual operations by their position, so their order must not change.
#pragma once

#include <cstdarg>
#include <cstdint>

/// Marks one of a library's entry routines.
#define CCOR_EXPORT extern "C" [[gnu::visibility("default")]]

/// The version text of the component of that name.
#define CCOR_VERSION(name) name " v0/0.0 " __DATE__ " " __TIME__

inline constexpr std::uint32_t METAGAME_INTERFACE_ID = 0;
inline constexpr std::uint32_t ENGINE_INTERFACE_ID = 0x30001;
inline constexpr std::uint32_t INPUT_INTERFACE_ID = 0x60004;
inline constexpr std::uint32_t GUI_INTERFACE_ID = 0x70004;
inline constexpr std::uint32_t MAINWND_INTERFACE_ID = 0x80002;

namespace ccor {
class EntityBase;
}

/// A row of a library's entity class table. A row of two nulls ends the table.
struct EntityClassEntry {
    const char* name;
    ccor::EntityBase* (*create)();
};

namespace ccor {

/// The host's core object.
class ICore {
public:
    /// Null if there is no such entity or interface. What it returns is never released.
    virtual void* getInterface(const char* entityName, std::uint32_t interfaceId) = 0;
    /// Writes one log line.
    virtual void vlog(const char* format, std::va_list args) = 0;
};

/// The root of the interfaces that entities and nodes offer.
class IBase {
public:
    virtual void placeholder() {}
};

/// A library's one component object.
class IComponent {
public:
    virtual const char* getVersion() = 0;
    virtual const EntityClassEntry* getEntityClasses() = 0;
    virtual void reserved() = 0;
};

/// The input library's form of `IComponent`, which has a fourth operation.
class INamedComponent : public IComponent {
public:
    virtual const char* getName() = 0;
};

/// The host calls `init` once, `update` once a frame, and `release` last, even if `init` threw.
class EntityBase {
public:
    virtual void init(std::uint32_t) {}
    /// The frame time is in seconds.
    virtual void update(float /*dt*/) {}
    virtual void reserved(std::uint32_t, std::uint32_t, std::uint32_t) {}
    /// The entity as the interface of that id, or null.
    virtual void* queryInterface(std::uint32_t /*id*/) { return nullptr; }
    virtual void release() = 0;

protected:
    std::int32_t _reservedWords[4] = {-1, -1, 0, 0};
};

/// A fatal error. It leaves the library through the host's call that was under way.
class Exception {
public:
    /// Text that does not fit is cut off.
    [[gnu::format(printf, 2, 3)]] explicit Exception(const char* format, ...);

    char message[512];
};

} // namespace ccor

/// Every library's entry routine: keeps the core and returns the library's component object.
CCOR_EXPORT ccor::IComponent* coreInitComponent(ccor::ICore* core);

/// For `coreInitComponent` alone.
void setCore(ccor::ICore* core);

/// Null until the host has called `coreInitComponent`.
ccor::ICore* getCore();

[[gnu::format(printf, 2, 3)]] void coreLog(ccor::ICore* core, const char* format, ...);

/// Asks the core for an entity's interface `T`. Stores and returns the answer, null included.
template <class T>
T* lookupInterface(const char* entityName, T*& out)
{
    out = static_cast<T*>(getCore()->getInterface(entityName, T::interfaceId));
    return out;
}
