#pragma once
// The two families every screen type belongs to. Both create their footer
// buttons at Reset and keep a standard set of events.
#include <cstdint>

#include "core/screens/screen_base.h"

namespace nb {

// Screens with the footer buttons Next (100), Back (101), Cancel (102) and
// Help (103). Events: "On Preload", "On Back", "On Next", "On Cancel",
// "On Help", "On Ctrl Message". Events read from XML are kept as read.
class CWIZScreenNavigateBtnsBase : public CWIZScreenBase {
public:
    static constexpr const char* kClassName = "CWIZScreenNavigateBtnsBase";

    CWIZScreenNavigateBtnsBase() { Reset(); }

    const char* ClassName() const override { return kClassName; }
    void Reset() override;
    void EnsureStandardEvents() override;

protected:
    explicit CWIZScreenNavigateBtnsBase(DeferredReset) {}
};

// Progress screens: only the Cancel button (102). Their events depend on
// whileInstallingMode: 0 gives "On Preload", "On Start", "On Finish",
// "On Cancel"; otherwise "On Preload", "On Progress", "On Cancel". The
// standard set is also applied after reading the XML form.
class CWIZProgressScreenBase : public CWIZScreenBase {
public:
    static constexpr const char* kClassName = "CWIZProgressScreenBase";

    CWIZProgressScreenBase() { Reset(); }

    const char* ClassName() const override { return kClassName; }
    void Reset() override;
    void EnsureStandardEvents() override;

    // Archive: version (1, ignored when read) and whileInstallingMode, then
    // the base fields. The mode comes first so that the events read with the
    // base fields are checked against the right set.
    void Read(ArchiveReader& reader) override;
    void Write(ArchiveWriter& writer) const override;

    std::int32_t whileInstallingMode = 0;  // XML `IsWhileInstallingMode`

protected:
    explicit CWIZProgressScreenBase(DeferredReset) {}

    void ReadOwnXml(const pugi::xml_node& screenElement) override;
    void WriteOwnXml(pugi::xml_node screenElement) const override;
    bool OwnFieldsEqual(const CWIZScreenBase& other) const override;
    void AfterXmlRead() override { EnsureStandardEvents(); }
};

}  // namespace nb
