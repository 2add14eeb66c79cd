#include "project_registry.h"

#include "core/project/project_classes.h"
#include "core/screens/screen_class_registry.h"

namespace nbpack {

const nb::CClassRegistry& ProjectClassRegistry() {
    static nb::CClassRegistry registry;
    static const bool registered = [] {
        nb::RegisterProjectClasses(registry);
        nb::RegisterScreenClasses(registry);
        return true;
    }();
    (void)registered;
    return registry;
}

}  // namespace nbpack
