/*
 * Fills a class registry with a factory for each archive class name of the screen and control
 * records, and builds the one shared registry for project files. Screen types and control kinds
 * come from their type tables; the remaining base and style classes are added one by one.
 */
#include "core/screens/screen_class_registry.h"

#include <memory>

#include "core/project/project_classes.h"
#include "core/screens/control_factory.h"
#include "core/screens/custom_screen_type.h"
#include "core/screens/screen_factory.h"
#include "core/screens/screen_families.h"
#include "core/screens/style_data.h"

namespace nb {

namespace {

template <class Record>
void RegisterRecord(ClassRegistry& registry) {
    // Maps the class's kClassName to a new default-constructed instance, so each record must have
    // both.
    registry.Register(Record::kClassName, [] { return std::make_unique<Record>(); });
}

}  // namespace

void RegisterScreenClasses(ClassRegistry& registry) {
    RegisterTypeRows(registry, ScreenTypes());
    RegisterTypeRows(registry, ControlKinds());

    // The stored classes that are no screen type or control kind.
    RegisterRecord<CWIZScreenBase>(registry);
    RegisterRecord<CWIZScreenNavigateBtnsBase>(registry);
    RegisterRecord<CWIZProgressScreenBase>(registry);
    RegisterRecord<CCustomCtrlInfo>(registry);
    RegisterRecord<CWIZCtrlBase>(registry);
    RegisterRecord<CStyleData>(registry);
    RegisterRecord<CStyleControlAreaOffsets>(registry);
    RegisterRecord<CQBFont>(registry);
}

const ClassRegistry& ProjectFileClassRegistry() {
    static ClassRegistry registry;
    // A function-local static initializer runs once; the comma expression registers project
    // classes first and then screen classes.
    static const bool registered = (RegisterProjectClasses(registry), RegisterScreenClasses(registry), true);
    (void)registered;
    return registry;
}

}  // namespace nb
