/*
 * Looks up screen lists across project and server file, and forwards text lookups.
 */
#include "session/loaded_project.h"

namespace nb {

const CScreenListData* LoadedProject::FindScreenList(const std::string& name) const {
    // Project lists are searched first, so they shadow same-named server lists.
    for (const auto* lists : {&clientData.screenLists, &serverFile.screenLists})
        for (const CScreenListData& list : *lists)
            if (list.name == name) return &list;
    return nullptr;
}

std::string LoadedProject::LocalizedText(const std::string& id) const {
    return languageManager.GetLocalizedString(id);
}

}  // namespace nb
