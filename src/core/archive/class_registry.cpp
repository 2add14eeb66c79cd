/*
 * Maps class names to factories under a mutex, so registration and lookup may happen on different
 * threads. Create fetches a copy of the factory and calls it after the lock is released.
 */
#include "core/archive/class_registry.h"

#include <utility>

namespace nb {

bool ClassRegistry::Register(std::string className, Factory factory) {
    std::lock_guard<std::mutex> lock(m_mutex);
    // emplace leaves an existing entry unchanged and reports false for a duplicate name.
    return m_factories.emplace(std::move(className), std::move(factory)).second;
}

bool ClassRegistry::IsRegistered(std::string_view className) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_factories.find(className) != m_factories.end();
}

ClassRegistry::Factory ClassRegistry::FindFactory(std::string_view className) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = m_factories.find(className);
    return found == m_factories.end() ? Factory() : found->second;
}

std::unique_ptr<Serializable> ClassRegistry::Create(std::string_view className) const {
    const Factory factory = FindFactory(className);
    return factory ? factory() : nullptr;
}

}  // namespace nb
