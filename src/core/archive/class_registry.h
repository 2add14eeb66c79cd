#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "core/archive/serializable.h"

namespace nb {

// Factories by class name, used by ArchiveReader to create the objects an
// archive names. Registration is explicit: each module offers a function
// that registers its list of classes, and each reader is given the registry
// that holds the classes its format may name (static initialisers in a
// static library may be dropped by the linker, so nothing registers itself).
//
//     registry.Register("CQBEvent", [] { return std::make_unique<CQBEvent>(); });
class ClassRegistry {
public:
    using Factory = std::function<std::unique_ptr<Serializable>()>;

    ClassRegistry() = default;
    ClassRegistry(const ClassRegistry&) = delete;
    ClassRegistry& operator=(const ClassRegistry&) = delete;

    // Returns false, keeping the first factory, when the name is already
    // registered (so calling a register-list function twice is harmless).
    bool Register(std::string className, Factory factory);

    bool IsRegistered(std::string_view className) const;
    // Empty when the name is unknown.
    Factory FindFactory(std::string_view className) const;
    // Null when the name is unknown.
    std::unique_ptr<Serializable> Create(std::string_view className) const;

private:
    mutable std::mutex m_mutex;
    std::map<std::string, Factory, std::less<>> m_factories;
};

}  // namespace nb
