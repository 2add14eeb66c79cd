#pragma once
#include "core/archive/serializable.h"

namespace nb {

// True when both are null, or both have the same class name and schema and
// write the same bytes. Gives records that do not define equality one that
// round trips can be checked with.
bool SameArchiveForm(const Serializable* a, const Serializable* b);

}  // namespace nb
