/*
 * Registers each project-level archive class with a factory, so the archive reader can create an
 * object from the class name stored in the file. The name comes from the class's own ClassName
 * rather than a separate string.
 */
#include "core/project/project_classes.h"

#include <memory>

#include "core/archive/class_registry.h"
#include "core/project/event_record.h"
#include "core/project/font_record.h"
#include "core/project/image_record.h"
#include "core/project/include_script.h"
#include "core/project/language_records.h"
#include "core/project/screen_list.h"
#include "core/project/server_location.h"
#include "core/project/session_var_record.h"

namespace nb {

namespace {

// Registers T under the name it writes, so the two cannot drift apart.
template <class T>
void RegisterClass(ClassRegistry& registry) {
    // A throwaway instance is built only to ask its name, so each class must be
    // default-constructible; the factory makes a new object on every call.
    registry.Register(T().ClassName(), [] { return std::make_unique<T>(); });
}

}  // namespace

void RegisterProjectClasses(ClassRegistry& registry) {
    RegisterClass<CQBEvent>(registry);
    RegisterClass<CScreenListData>(registry);
    RegisterClass<CServerFileLocation>(registry);
    RegisterClass<CQBTTFInfo>(registry);
    RegisterClass<CImageInfo>(registry);
    RegisterClass<CWIZLanguageFile>(registry);
    RegisterClass<CWIZMessageID>(registry);
    RegisterClass<CSessionVar>(registry);
    RegisterClass<CGlobalIncludeLuaFile>(registry);
}

}  // namespace nb
