#pragma once
// Navigation screen types that ask for a folder: the install folder and the
// shortcut folder. Each names the session variable that receives the choice.
#include <cstdint>
#include <string>

#include "core/records/with_own_fields.h"
#include "core/screens/screen_families.h"

namespace nb {

// 110: top instructions 203, label 211, folder edit field 801, browse button
// 110, space-required text 208, space-available text 207.
class CWIZScreenInstallFolder : public WithOwnFields<CWIZScreenInstallFolder, CWIZScreenNavigateBtnsBase> {
public:
    static constexpr const char* kClassName = "CWIZScreenInstallFolder";
    static constexpr std::int32_t kTypeCode = kScreenInstallFolder;
    static constexpr std::int32_t kLabelId = 211;
    static constexpr std::int32_t kFolderEditId = 801;
    static constexpr std::int32_t kBrowseButtonId = 110;
    static constexpr std::int32_t kSpaceRequiredId = 208;
    static constexpr std::int32_t kSpaceAvailableId = 207;

    CWIZScreenInstallFolder() : WithOwnFields(kDeferredReset) { Reset(); }
    const char* ClassName() const override { return kClassName; }
    void Reset() override;

    template <class Record, class Visitor>
    static void VisitFields(Record& record, Visitor& visitor) {
        visitor.Text("Variable", record.variable);
    }

    std::string variable = "%AppFolder%";  // receives the folder
};

// 115: top instructions 203, label 211, combo box 501, radio buttons 600
// (current user) and 601 (all users).
class CWIZScreenSelectShortcutFolder
    : public WithOwnFields<CWIZScreenSelectShortcutFolder, CWIZScreenNavigateBtnsBase> {
public:
    static constexpr const char* kClassName = "CWIZScreenSelectShortcutFolder";
    static constexpr std::int32_t kTypeCode = kScreenSelectShortcutFolder;
    static constexpr std::int32_t kLabelId = 211;
    static constexpr std::int32_t kFolderComboId = 501;
    static constexpr std::int32_t kPerUserRadioId = 600;
    static constexpr std::int32_t kAllUsersRadioId = 601;

    CWIZScreenSelectShortcutFolder() : WithOwnFields(kDeferredReset) { Reset(); }
    const char* ClassName() const override { return kClassName; }
    void Reset() override;

    template <class Record, class Visitor>
    static void VisitFields(Record& record, Visitor& visitor) {
        visitor.Text("NameVariable", record.nameVariable);
    }

    std::string nameVariable = "%AppShortcutFolderName%";  // receives the folder name
};

}  // namespace nb
