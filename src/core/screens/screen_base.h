#pragma once
// What every wizard screen keeps: identity, banner style, style record,
// controls, event scripts and per-language texts. Window layout, painting and
// event dispatch build on these records elsewhere; this file holds the
// records, their defaults and their archive and XML forms.
//
// Class tree: CWIZScreenBase <- CWIZScreenNavigateBtnsBase (Next, Back,
// Cancel, Help) and CWIZProgressScreenBase (Cancel only), see
// screen_families.h; the fourteen screen types derive from those two.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "core/archive/archive_reader.h"
#include "core/archive/archive_writer.h"
#include "core/archive/serializable.h"
#include "core/project/event_record.h"
#include "core/project/language_records.h"
#include "core/project/screen_language_manager.h"
#include "core/screens/control_base.h"
#include "core/screens/style_data.h"

namespace nb {

// Screen type codes of the XML form (`Type`) and of the type field.
enum ScreenTypeCode : std::int32_t {
    kScreenTypeNone = -1,  // a screen base that is no screen type
    kScreenStaticText = 100,
    kScreenScrollingText = 105,
    kScreenInstallFolder = 110,
    kScreenSelectShortcutFolder = 115,
    kScreenEditFields = 120,
    kScreenLicenseAgreement = 125,
    kScreenProgressBars = 130,
    kScreenRadioButtons = 135,
    kScreenComboBoxes = 140,
    kScreenCheckBoxes = 150,
    kScreenScrollingTextProgress = 155,
    kScreenListBox = 160,
    kScreenButtons = 165,
    kScreenCustom = 170,
};

enum ScreenBannerStyle : std::int32_t { kBannerNone = 0, kBannerSide = 1, kBannerTop = 2 };

// Control ids the screen types share.
enum SharedScreenControlId : std::int32_t {
    kFooterNextButtonId = 100,
    kFooterBackButtonId = 101,
    kFooterCancelButtonId = 102,
    kFooterHelpButtonId = 103,
    kTopInstructionsId = 203,
    kBottomInstructionsId = 204,
};

// One event of a screen family's standard set, with what a new event gets.
struct StandardEvent {
    const char* name;
    const char* args;
    const char* script;
};

class CWIZScreenBase : public Serializable {
public:
    // The class the own-field hooks compare against (see WithOwnFields).
    using RecordRoot = CWIZScreenBase;
    static constexpr const char* kClassName = "CWIZScreenBase";

    // The member initializers are the values Reset restores; the base has no
    // standard controls or events.
    CWIZScreenBase() = default;

    const char* ClassName() const override { return kClassName; }

    // Back to the values of a new screen of this class: no name or template,
    // top banner, a new style record, no texts, the class's standard controls
    // and its standard events. Subclasses call the base first and then add
    // their controls.
    virtual void Reset();
    // Adds the missing events of the family's standard set (appended in set
    // order, with their argument description and script) and deletes every
    // event whose name is not in the set. Names compare without regard to case.
    virtual void EnsureStandardEvents() {}

    // Archive: version (1, ignored when read), type, name, bannerStyle,
    // templateName, overrideProjectTheme, the two reserved integers, the
    // object lists of controls, events and language tables, then the style
    // record in place; then the screen type's own part. Reading replaces the
    // three lists and then runs EnsureStandardEvents.
    void Read(ArchiveReader& reader) override;
    void Write(ArchiveWriter& writer) const override;

    // `Screen`: `Type` and `Name` are required (false, and nothing read,
    // without them); `BannerStyle`, `TemplateName`, `OverrideProjTheme`,
    // `StyleData` and the type's own elements are optional. `Events`,
    // `Controls` and (when withLanguages) `Languages` replace their lists
    // when present; an entry that fails to read is left out.
    bool ReadXml(const pugi::xml_node& screenElement, bool withLanguages);
    // Appends `Screen`; controls are written with their rectangles.
    pugi::xml_node WriteXml(pugi::xml_node parent, bool withLanguages) const;

    // Same class and same stored fields, lists compared record by record.
    bool operator==(const CWIZScreenBase& other) const;
    bool operator!=(const CWIZScreenBase& other) const { return !(*this == other); }

    // The first control with that id, or null.
    CWIZCtrlBase* FindControl(std::int32_t controlId) const;
    // The first event of that name (without regard to case), or null.
    const CQBEvent* FindEvent(const std::string& eventName) const;
    CQBEvent* FindEvent(const std::string& eventName);
    void AddEventIfMissing(const std::string& eventName, const std::string& args, const std::string& script);
    // Deletes, from the last to the first, every event whose name is none of these.
    void RemoveEventsExcept(const std::vector<std::string>& eventNames);

    std::int32_t type = kScreenTypeNone;
    std::string templateName;  // design template; carried
    std::string name;          // navigation and event names use it
    std::int32_t bannerStyle = kBannerTop;
    std::int32_t overrideProjectTheme = 0;  // carried
    std::int32_t reserved1 = 0;             // archive only; carried
    std::int32_t reserved2 = 0;
    // Controls are of many classes and are kept through pointers; copies of
    // a screen share them. Events and language tables are plain records.
    std::vector<std::shared_ptr<CWIZCtrlBase>> controls;
    std::vector<CQBEvent> events;
    std::vector<CWIZLanguageFile> messageTables;  // one per language
    CStyleData styleData;

    // The language the screen's texts come from while the engine runs: a
    // selection over messageTables, made by the session's language step.
    // Neither form stores it.
    ScreenLanguageManager& Language();

protected:
    // Lets a subclass construct without running Reset, when its own
    // constructor runs the most derived Reset once.
    struct DeferredReset {};
    static constexpr DeferredReset kDeferredReset{};

    // The screen type's own part of each form; empty here. Subclasses call
    // their base first.
    virtual void ReadOwnArchive(ArchiveReader& reader) {}
    virtual void WriteOwnArchive(ArchiveWriter& writer) const {}
    virtual void ReadOwnXml(const pugi::xml_node& screenElement) {}
    virtual void WriteOwnXml(pugi::xml_node screenElement) const {}
    virtual bool OwnFieldsEqual(const CWIZScreenBase& other) const { return true; }
    // Runs after a successful XML read.
    virtual void AfterXmlRead() {}

    void ApplyStandardEvents(const std::vector<StandardEvent>& standardSet);

    // Appends a new control of the given class and answers it for further settings.
    template <class Control>
    Control& AddControl(std::int32_t controlId, std::int32_t tabOrder) {
        auto control = std::make_shared<Control>();
        control->id = controlId;
        control->tabOrder = tabOrder;
        Control& added = *control;
        controls.push_back(std::move(control));
        return added;
    }

private:
    ScreenLanguageManager language_;
    bool languageLoaded_ = false;
};

}  // namespace nb
