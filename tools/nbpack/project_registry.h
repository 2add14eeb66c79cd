#pragma once
// A class registry that knows every class a project file can name.
#include "core/archive/class_registry.h"

namespace nbpack {

const nb::ClassRegistry& ProjectClassRegistry();

}  // namespace nbpack
