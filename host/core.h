#pragma once

#include "foundation/core.h"
#include "foundation/owned.h"

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace host {

/// Loads component libraries, drives their entities, and hands out interfaces by name and id.
class Core : public ccor::ICore {
public:
    Core(std::filesystem::path libraryFolder, std::FILE* log)
        : _libraryFolder(std::move(libraryFolder)), _log(log)
    {
    }

    /// Releases the entities, last first, and then unloads their libraries.
    ~Core();

    /// Offers one of the host's own services, which must outlive the core.
    template <class Interface>
    void offer(const std::string& entityName, Interface& service)
    {
        _services[{entityName, Interface::interfaceId}] = &service;
    }

    /// Loads a component, and creates and initialises an entity of each of its classes.
    void load(const std::string& component);

    /// One frame of every entity, in the order of loading.
    void update(float dt);

    void* getInterface(const char* entityName, std::uint32_t interfaceId) override;
    void vlog(const char* format, std::va_list args) override;

private:
    struct Unload {
        void operator()(void* library) const;
    };

    struct Entity {
        std::string name;
        Owned<ccor::EntityBase> object;
    };

    const std::filesystem::path _libraryFolder;
    std::FILE* const _log;
    std::map<std::pair<std::string, std::uint32_t>, void*> _services;
    std::vector<std::unique_ptr<void, Unload>> _libraries;
    std::vector<Entity> _entities;
};

} // namespace host
