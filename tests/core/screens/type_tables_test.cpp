// The tables of screen types and control kinds: every row makes a record of
// its own code and class name, the factory and the class registry both read
// the rows, and a type that exists only here (a class and a row below,
// nothing else) is made, found and stored like the product's own.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/archive/archive_reader.h"
#include "core/archive/archive_writer.h"
#include "core/archive/class_registry.h"
#include "core/project/project_classes.h"
#include "core/records/with_own_fields.h"
#include "core/screens/control_factory.h"
#include "core/screens/screen_class_registry.h"
#include "core/screens/screen_factory.h"
#include "core/screens/screen_families.h"
#include "screen_test_support.h"

namespace nb::screen_test {
namespace {

// A control kind of this test only.
class CTestDialCtrl : public WithOwnFields<CTestDialCtrl, CWIZCtrlBase> {
public:
    static constexpr const char* kClassName = "CTestDialCtrl";
    // Code 90 must stay outside the product's control kinds: FactoriesFollowTheRows expects
    // CreateControlOfType(90) to return null when only the product's table is searched.
    static constexpr std::int32_t kTypeCode = 90;
    // The code goes to the base, and a dial made from its row must report type 90, as the factory
    // test checks.
    CTestDialCtrl() : WithOwnFields(kTypeCode) {}
    const char* ClassName() const override { return kClassName; }

    // Names the stored fields. The archive and XML tests read back needle and variable after
    // setting them away from their defaults, so a field left out here shows up there as a
    // mismatch.
    template <class Record, class Visitor>
    static void VisitFields(Record& record, Visitor& visitor) {
        visitor.Int("Needle", record.needle);
        visitor.Text("Variable", record.variable);
    }

    // 7 is what a freshly made dial must hold; the factory test checks it.
    std::int32_t needle = 7;
    std::string variable;
};

// A screen type of this test only, with a dial of its own.
class CTestDialScreen : public WithOwnFields<CTestDialScreen, CWIZScreenNavigateBtnsBase> {
public:
    static constexpr const char* kClassName = "CTestDialScreen";
    // Like the dial's 90, 990 is among the screen codes the product's factory must refuse.
    static constexpr std::int32_t kTypeCode = 990;
    static constexpr std::int32_t kDialId = 2000;
    // Reset runs in this body, where the virtual call reaches this class's override; from inside a
    // base constructor it would reach only the base version.
    CTestDialScreen() : WithOwnFields(kDeferredReset) { Reset(); }
    const char* ClassName() const override { return kClassName; }
    void Reset() override {
        // The base reset comes first, so the family's footer buttons and events, which the factory
        // test looks for, exist before this class sets its own code and adds the dial.
        CWIZScreenNavigateBtnsBase::Reset();
        type = kTypeCode;
        // The dial is added under kDialId, with 0 as the second argument; the tests find it again
        // only by that id.
        AddControl<CTestDialCtrl>(kDialId, 0);
    }

    template <class Record, class Visitor>
    static void VisitFields(Record& record, Visitor& visitor) {
        visitor.Text("Caption", record.caption);
    }

    std::string caption = "Dial";
};

// The rows: all a new kind or type needs.
constexpr TypeRow<CWIZCtrlBase> kTestControlKinds[] = {TypeRowOf<CTestDialCtrl>()};
// Each row is built from the class alone through TypeRowOf, so a class and a row are all these
// tests add for a new type.
constexpr TypeRow<CWIZScreenBase> kTestScreenTypes[] = {TypeRowOf<CTestDialScreen>()};

// The project's classes and the test's rows, as a reader of such files would hold them.
const ClassRegistry& RegistryWithTestTypes() {
    // Both statics are set up once, on the first call. The comma expression registers the
    // product's project and screen classes and then both test tables, and it yields true only so
    // it can initialise the bool. Later calls return the same filled registry.
    static ClassRegistry registry;
    static const bool registered = (RegisterProjectClasses(registry), RegisterScreenClasses(registry),
                                    RegisterTypeRows(registry, ControlKindTable(kTestControlKinds)),
                                    RegisterTypeRows(registry, ScreenTypeTable(kTestScreenTypes)), true);
    (void)registered;
    return registry;
}

// Writes a single object and hands back the bytes; the round-trip test compares two such outputs
// byte for byte.
std::vector<std::uint8_t> ArchiveBytes(const Serializable& object) {
    ArchiveWriter writer;
    writer.WriteObject(&object);
    return writer.TakeBytes();
}

template <class Base>
void ExpectRowsMakeTheirOwnRecords(TypeTable<Base> table, const char* family) {
    for (const TypeRow<Base>& row : table) {
        // Labels any failure below with the family and the class name of the row.
        SCOPED_TRACE(std::string(family) + " " + row.className);
        const std::unique_ptr<Base> made = row.create();
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->type, row.typeCode);
        EXPECT_STREQ(made->ClassName(), row.className);
        const std::unique_ptr<Serializable> registered = ProjectFileClassRegistry().Create(row.className);
        ASSERT_NE(registered, nullptr);
        // typeid on the dereferenced pointers compares the dynamic classes, not the static
        // Serializable and Base.
        EXPECT_EQ(typeid(*registered), typeid(*made));
    }
}

TEST(TypeTables, EveryRowMakesARecordOfItsCodeAndClassName) {
    ExpectRowsMakeTheirOwnRecords(ScreenTypes(), "screen type");
    ExpectRowsMakeTheirOwnRecords(ControlKinds(), "control kind");
}

TEST(TypeTables, FactoriesFollowTheRows) {
    for (const auto& row : ScreenTypes()) {
        // Each product screen code must come back from the factory as the class its row names.
        const std::shared_ptr<CWIZScreenBase> screen = CreateScreenOfType(row.typeCode);
        ASSERT_NE(screen, nullptr) << row.className;
        EXPECT_STREQ(screen->ClassName(), row.className);
    }
    for (const auto& row : ControlKinds()) {
        const std::shared_ptr<CWIZCtrlBase> control = CreateControlOfType(row.typeCode);
        ASSERT_NE(control, nullptr) << row.className;
        EXPECT_STREQ(control->ClassName(), row.className);
    }
    // Codes with no row, the screen base's "no type" among them.
    for (std::int32_t code : {std::int32_t{kScreenTypeNone}, 0, 99, 101, 145, 171, 990})
        EXPECT_EQ(CreateScreenOfType(code), nullptr) << code;
    // Likewise no product control kind may claim these codes; 90 is the test dial's.
    for (std::int32_t code : {0, 8, 9, 13, 90, -1}) EXPECT_EQ(CreateControlOfType(code), nullptr) << code;
}

TEST(TypeTables, ATypeAddedByAClassAndARowIsMadeByTheFactory) {
    // The second argument is the table to search, so the test rows are used here and the product's
    // are not.
    const std::shared_ptr<CWIZCtrlBase> control = CreateControlOfType(CTestDialCtrl::kTypeCode, kTestControlKinds);
    ASSERT_NE(dynamic_cast<CTestDialCtrl*>(control.get()), nullptr);
    EXPECT_EQ(control->type, 90);
    EXPECT_EQ(static_cast<CTestDialCtrl&>(*control).needle, 7);

    const std::shared_ptr<CWIZScreenBase> screen = CreateScreenOfType(CTestDialScreen::kTypeCode, kTestScreenTypes);
    ASSERT_NE(dynamic_cast<CTestDialScreen*>(screen.get()), nullptr);
    EXPECT_EQ(screen->type, 990);
    // Its own control, the family's footer buttons and events.
    ASSERT_NE(dynamic_cast<CTestDialCtrl*>(screen->FindControl(CTestDialScreen::kDialId)), nullptr);
    EXPECT_NE(screen->FindControl(kFooterNextButtonId), nullptr);
    EXPECT_NE(screen->FindEvent("On Next"), nullptr);

    // The product's tables know neither.
    EXPECT_EQ(CreateControlOfType(CTestDialCtrl::kTypeCode), nullptr);
    // 990 likewise gives null when only the product's table is searched.
    EXPECT_EQ(CreateScreenOfType(CTestDialScreen::kTypeCode), nullptr);
}

TEST(TypeTables, ATypeAddedByAClassAndARowIsFoundByItsClassName) {
    // The test types can be found by name only in this registry.
    const ClassRegistry& registry = RegistryWithTestTypes();
    const std::unique_ptr<Serializable> control = registry.Create("CTestDialCtrl");
    EXPECT_NE(dynamic_cast<CTestDialCtrl*>(control.get()), nullptr);
    const std::unique_ptr<Serializable> screen = registry.Create("CTestDialScreen");
    EXPECT_NE(dynamic_cast<CTestDialScreen*>(screen.get()), nullptr);
    // The product's own classes stay found beside them.
    EXPECT_TRUE(registry.IsRegistered("CWIZScreenCustom"));
    EXPECT_TRUE(registry.IsRegistered("CWIZCtrlGroupBox"));
    // Registering the test rows in a registry of their own leaves the project file registry
    // without them.
    EXPECT_FALSE(ProjectFileClassRegistry().IsRegistered("CTestDialCtrl"));
}

TEST(TypeTables, ATypeAddedByAClassAndARowRoundTripsThroughTheArchive) {
    CTestDialScreen screen;
    screen.name = "Dial";
    screen.caption = "Pressure";
    auto& dial = static_cast<CTestDialCtrl&>(*screen.FindControl(CTestDialScreen::kDialId));
    dial.needle = 42;
    dial.variable = "%Pressure%";

    const std::vector<std::uint8_t> bytes = ArchiveBytes(screen);
    // The reader gets the registry with the test types, so it can rebuild CTestDialScreen from its
    // class name.
    ArchiveReader reader(bytes, RegistryWithTestTypes());
    const std::shared_ptr<CWIZScreenBase> read = reader.ReadObjectAs<CWIZScreenBase>();
    // AtEnd shows that the reader used up every byte the writer wrote for the one object.
    EXPECT_TRUE(reader.AtEnd());
    ASSERT_NE(dynamic_cast<CTestDialScreen*>(read.get()), nullptr);
    EXPECT_EQ(*read, screen);
    // Besides whole-screen equality, the caption and the dial's fields are checked directly
    // against the values set above.
    EXPECT_EQ(static_cast<CTestDialScreen&>(*read).caption, "Pressure");
    const auto* readDial = dynamic_cast<CTestDialCtrl*>(read->FindControl(CTestDialScreen::kDialId));
    ASSERT_NE(readDial, nullptr);
    EXPECT_EQ(readDial->needle, 42);
    EXPECT_EQ(readDial->variable, "%Pressure%");
    // Written again, the same bytes.
    EXPECT_EQ(ArchiveBytes(*read), bytes);
}

TEST(TypeTables, AControlKindAddedByAClassAndARowReadsItsXml) {
    CTestDialCtrl dial;
    dial.id = 2001;
    dial.needle = -3;
    dial.rect = ControlRect{10, 20, 110, 60};
    pugi::xml_document written;
    dial.WriteXml(written, true);
    pugi::xml_document reparsed;
    // The control is read from the reparsed document, so what is read has gone through the XML
    // text rather than the tree just built.
    ReparseDocument(written, reparsed);

    const std::shared_ptr<CWIZCtrlBase> read = ReadControlXml(reparsed.child("Control"), kTestControlKinds);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(*read, dial);
    // Without the test table the same element gives null: the reader finds a kind only in the
    // tables it is given.
    EXPECT_EQ(ReadControlXml(reparsed.child("Control")), nullptr);
}

}  // namespace
}  // namespace nb::screen_test
