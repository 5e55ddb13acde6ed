/*
 * Turns shared libraries into running entities and answers lookups by name and id. Loading opens a
 * library, runs its start routine, then creates and initialises an entity for each entry of its
 * class table; updates and lookups walk the resulting list. Entities run code that lives in the
 * libraries, so they have to go before the libraries are closed.
 */
#include "host/core.h"

#include <windows.h>

#include <stdexcept>

#include <dlfcn.h>

namespace host {
namespace {

using DllMain = BOOL WINAPI(HINSTANCE instance, DWORD reason, LPVOID reserved);

template <class Function>
Function* findExport(void* library, const char* name)
{
    return reinterpret_cast<Function*>(dlsym(library, name));
}

/// True also for a library that has no such routine.
bool callDllMain(void* library, DWORD reason)
{
    DllMain* dllMain = findExport<DllMain>(library, "DllMain");
    return !dllMain || dllMain(static_cast<HINSTANCE>(library), reason, nullptr);
}

} // namespace

Core::~Core()
{
    while (!_entities.empty()) {
        // Off the list first, so that nobody is handed an interface of an entity that is going.
        const Entity last = std::move(_entities.back());
        // The object itself goes when `last` ends with this pass, while the entities loaded before
        // it can still be looked up.
        _entities.pop_back();
    }
}

void Core::load(const std::string& component)
{
    const std::string file = _libraryFolder / (component + LIBRARY_SUFFIX);
    // Local, because all components define the same names.
    void* library = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library)
        throw std::runtime_error(std::string("Cannot load ") + dlerror());
    // Owned from here on, so the library is also closed if a throw below ends the loading.
    _libraries.emplace_back(library);

    auto* init = findExport<decltype(coreInitComponent)>(library, "coreInitComponent");
    if (!init || !callDllMain(library, DLL_PROCESS_ATTACH))
        throw std::runtime_error(file + " does not start as a component");

    // An entry with a null name ends the table.
    for (const EntityClassEntry* entry = init(this)->getEntityClasses(); entry->name; ++entry) {
        // On the list before init runs, so an entity can already be found during its own init;
        // later entries of the table cannot.
        _entities.push_back({entry->name, Owned<ccor::EntityBase>(entry->create())});
        _entities.back().object->init(0);
    }
}

void Core::update(float dt)
{
    for (const Entity& entity : _entities)
        entity.object->update(dt);
}

void* Core::getInterface(const char* entityName, std::uint32_t interfaceId)
{
    // The first entity of that name decides, even if it answers null. Services are asked only when
    // no entity bears the name.
    for (const Entity& entity : _entities) {
        if (entity.name == entityName)
            return entity.object->queryInterface(interfaceId);
    }
    const auto service = _services.find({entityName, interfaceId});
    return service != _services.end() ? service->second : nullptr;
}

void Core::vlog(const char* format, std::va_list args)
{
    std::vfprintf(_log, format, args);
    std::fputc('\n', _log);
    std::fflush(_log);
}

void Core::Unload::operator()(void* library) const
{
    callDllMain(library, DLL_PROCESS_DETACH);
    dlclose(library);
}

} // namespace host
