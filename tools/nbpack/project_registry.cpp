/*
 * Gives nbpack the core library's registry of project-file classes.
 */
#include "project_registry.h"

#include "core/screens/screen_class_registry.h"

namespace nbpack {

const nb::ClassRegistry& ProjectClassRegistry() { return nb::ProjectFileClassRegistry(); }

}  // namespace nbpack
