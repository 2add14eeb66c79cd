#pragma once
// Owned object lists of the screen records: how they are read from the
// archive and compared.
#include <cstddef>
#include <memory>
#include <vector>

#include "core/archive/archive_reader.h"

namespace nb {

// Reads an archive object list of T. A "no object" entry carries nothing a
// screen could use, so it is left out; an object of another class is an
// archive error (thrown by the reader).
template <class T>
std::vector<std::shared_ptr<T>> ReadObjectsOf(ArchiveReader& reader) {
    std::vector<std::shared_ptr<T>> objects = reader.ReadObjectListOf<T>();
    std::vector<std::shared_ptr<T>> present;
    present.reserve(objects.size());
    for (std::shared_ptr<T>& object : objects) {
        if (object) present.push_back(std::move(object));
    }
    return present;
}

// Equal when both lists hold equal records in the same order (compared by
// value, not by address).
template <class T>
bool SameObjects(const std::vector<std::shared_ptr<T>>& a, const std::vector<std::shared_ptr<T>>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!a[i] || !b[i]) {
            if (a[i] != b[i]) return false;
        } else if (!(*a[i] == *b[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace nb
