/*
 * Checks how the writer numbers classes and objects and how the reader rebuilds them. Covered are
 * a byte-exact golden list, shared identity for repeated objects, nesting and null, the switch to
 * 32-bit tags for high numbers, typed lists, self-reference and the class registry. Repeated
 * objects are compared as pointers, because a back-reference must give the very same shared object
 * rather than an equal copy.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "archive_test_support.h"
#include "core/archive/archive_exception.h"
#include "core/archive/archive_reader.h"
#include "core/archive/archive_writer.h"
#include "core/archive/class_registry.h"

namespace nb::archive_test {
namespace {

TEST(ArchiveObjects, WriterNumbersClassesAndObjectsLikeTheHandWrittenGolden) {
    // first appears at indexes 0 and 3, so the fourth entry is written as a back-reference.
    auto first = std::make_shared<CTestPoint>(1, 2);
    const std::vector<std::shared_ptr<Serializable>> objects = {
        first, std::make_shared<CTestPoint>(3, 4), std::make_shared<CTestLabel>("hi"), first,
        std::make_shared<CTestLabel>("yo")};

    ArchiveWriter writer;
    writer.WriteObjectList(objects);

    EXPECT_EQ(writer.Bytes(), GoldenObjectListBytes());
}

TEST(ArchiveObjects, ReaderRebuildsTheGoldenListSharingBackReferences) {
    const std::vector<std::uint8_t> bytes = GoldenObjectListBytes();
    ArchiveReader reader(bytes, TestRegistry());
    const auto objects = reader.ReadObjectList();
    ASSERT_TRUE(reader.AtEnd());
    ASSERT_EQ(objects.size(), 5u);

    const auto point1 = std::dynamic_pointer_cast<CTestPoint>(objects[0]);
    const auto point2 = std::dynamic_pointer_cast<CTestPoint>(objects[1]);
    const auto label1 = std::dynamic_pointer_cast<CTestLabel>(objects[2]);
    const auto label2 = std::dynamic_pointer_cast<CTestLabel>(objects[4]);
    ASSERT_TRUE(point1 && point2 && label1 && label2);
    // The back-reference gives the same shared pointer, not an equal copy.
    EXPECT_EQ(objects[3], objects[0]);
    EXPECT_EQ((std::vector<int>{point1->x, point1->y, point2->x, point2->y}), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(label1->text, "hi");
    EXPECT_EQ(label2->text, "yo");
    // Each object sees the schema stored with its class.
    EXPECT_EQ(point1->schemaSeen, 1);
    EXPECT_EQ(label1->schemaSeen, 0);
    // Outside any object being read, the reader's current schema is 0.
    EXPECT_EQ(reader.ObjectSchema(), 0);
}

TEST(ArchiveObjects, NestedObjectsAndNullRoundTripWithSharedIdentity) {
    auto shared = std::make_shared<CTestPoint>(7, 8);
    auto inner = std::make_shared<CTestGroup>();
    inner->name = "inner";
    inner->owner = shared;
    inner->members = {nullptr, std::make_shared<CTestLabel>("x")};
    auto outer = std::make_shared<CTestGroup>();
    outer->name = "outer";
    outer->members = {shared, inner, shared};
    outer->tags = {"a", "b"};
    outer->blob = {1, 2, 3};
    outer->enabled = true;

    ArchiveWriter writer;
    writer.WriteObject(outer);
    writer.WriteObject(inner);  // already written inside outer: a back-reference only
    // Null is written as a null tag and read back as nullptr.
    writer.WriteObject(nullptr);

    ArchiveReader reader(writer.Bytes(), TestRegistry());
    const auto readOuter = reader.ReadObjectAs<CTestGroup>();
    const auto readInner = reader.ReadObjectAs<CTestGroup>();
    EXPECT_EQ(reader.ReadObject(), nullptr);
    ASSERT_TRUE(reader.AtEnd());

    ASSERT_TRUE(readOuter && readInner);
    EXPECT_EQ(readOuter->name, "outer");
    // outer's owner was never set, so it comes back as null.
    EXPECT_EQ(readOuter->owner, nullptr);
    ASSERT_EQ(readOuter->members.size(), 3u);
    EXPECT_EQ(readOuter->members[1], readInner);
    EXPECT_EQ(readOuter->members[0], readOuter->members[2]);
    // inner's owner and outer's first member were read from one shared point, so they are the same
    // object.
    EXPECT_EQ(readInner->owner, readOuter->members[0]);
    EXPECT_EQ(readOuter->tags, outer->tags);
    EXPECT_EQ(readOuter->blob, outer->blob);
    EXPECT_TRUE(readOuter->enabled);
    ASSERT_EQ(readInner->members.size(), 2u);
    EXPECT_EQ(readInner->members[0], nullptr);
    EXPECT_EQ(std::dynamic_pointer_cast<CTestLabel>(readInner->members[1])->text, "x");
}

// Numbers from 0x7FFF on need the 32-bit tag. 0x8000 points take numbers
// 2..0x8001 (class CTestPoint is 1); then class CTestLabel is 0x8002.
TEST(ArchiveObjects, NumbersFrom7FFFUseTheThirtyTwoBitTag) {
    // 0x8000 points fill numbers 2 to 0x8001, so every number in the tail lies past 0x7FFE.
    constexpr std::uint32_t kPoints = 0x8000;
    std::vector<std::shared_ptr<Serializable>> objects;
    for (std::uint32_t i = 0; i < kPoints; ++i) {
        objects.push_back(std::make_shared<CTestPoint>(static_cast<std::int32_t>(i), 0));
    }
    const auto label1 = std::make_shared<CTestLabel>("a");
    const auto label2 = std::make_shared<CTestLabel>("b");
    const auto latePoint = std::make_shared<CTestPoint>(-1, -1);
    // The tail holds two new labels, references to the last and first points, a repeat of label2,
    // and one new point.
    const std::vector<std::shared_ptr<Serializable>> tail = {label1, label2, objects.back(), objects.front(),
                                                             label2, latePoint};
    objects.insert(objects.end(), tail.begin(), tail.end());

    ArchiveWriter writer;
    writer.WriteObjectList(objects);

    const std::vector<std::uint8_t> expectedTail =
        ByteBuilder()
            .U16(0xFFFF).U16(0).U16(10).Text("CTestLabel").U8(1).Text("a")  // class #0x8002, label #0x8003
            .U16(0x7FFF).U32(0x80008002u).U8(1).Text("b")                     // new object of class #0x8002: #0x8004
            .U16(0x7FFF).U32(0x8001)                                          // last point
            .U16(0x0002)                                                      // first point: short form still
            .U16(0x7FFF).U32(0x8004)                                          // label "b" again
            .U16(0x8001).U32(0xFFFFFFFFu).U32(0xFFFFFFFFu)                    // class #1 keeps its short tag
            .Get();
    const std::vector<std::uint8_t>& bytes = writer.Bytes();
    ASSERT_GT(bytes.size(), expectedTail.size());
    // Only the tail is compared, against the last bytes of the output.
    EXPECT_TRUE(std::equal(expectedTail.begin(), expectedTail.end(), bytes.end() - expectedTail.size()));

    ArchiveReader reader(bytes, TestRegistry());
    const auto read = reader.ReadObjectList();
    ASSERT_TRUE(reader.AtEnd());
    ASSERT_EQ(read.size(), objects.size());
    // Index n is label1, n+1 is label2, n+2 to n+4 are the three back-references, and n+5 is the
    // late point.
    const std::size_t n = kPoints;
    EXPECT_EQ(read[n + 2], read[n - 1]);
    EXPECT_EQ(read[n + 3], read[0]);
    EXPECT_EQ(read[n + 4], read[n + 1]);
    EXPECT_EQ(std::dynamic_pointer_cast<CTestLabel>(read[n + 1])->text, "b");
    EXPECT_EQ(std::dynamic_pointer_cast<CTestPoint>(read[n - 1])->x, static_cast<int>(n - 1));
    EXPECT_EQ(std::dynamic_pointer_cast<CTestPoint>(read[n + 5])->x, -1);
}

TEST(ArchiveObjects, TypedListAcceptsDerivedObjects) {
    ArchiveWriter writer;
    // Empty unique_ptr vectors and raw const pointer vectors are both written as object lists. The
    // same point given twice is written once and then referred back to.
    writer.WriteObjectList(std::vector<std::unique_ptr<CTestPoint>>{});
    CTestPoint point(5, 6);
    writer.WriteObjectList(std::vector<const CTestPoint*>{&point, &point});

    ArchiveReader reader(writer.Bytes(), TestRegistry());
    // A typed list read gives pointers of the requested class.
    EXPECT_TRUE(reader.ReadObjectListOf<CTestPoint>().empty());
    const auto points = reader.ReadObjectListOf<CTestPoint>();
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[0], points[1]);
    EXPECT_EQ(points[0]->y, 6);
}

TEST(ArchiveObjects, ReferenceToAnObjectStillBeingReadIsRefusedUnlessAllowed) {
    auto group = std::make_shared<CTestGroup>();
    // The group owns itself, which makes a shared_ptr cycle.
    group->owner = group;
    ArchiveWriter writer;
    writer.WriteObject(group);
    // Breaking the cycle lets the shared_ptrs free the group; the bytes were already written.
    group->owner.reset();
    // class #1, group #2 whose owner refers back to #2
    const std::vector<std::uint8_t> start = ByteBuilder().U16(0xFFFF).U16(1).U16(10).Text("CTestGroup").U8(0).U16(2).Get();
    // The owner tag 0x0002 names the group itself, which is still being read at that point.
    ASSERT_TRUE(std::equal(start.begin(), start.end(), writer.Bytes().begin()));

    ArchiveReader strict(writer.Bytes(), TestRegistry());
    // By default the reader throws ArchiveException when a tag names an object that is not yet
    // finished.
    EXPECT_THROW(strict.ReadObject(), ArchiveException);

    ArchiveReader lenient(writer.Bytes(), TestRegistry());
    // With the setting, the reader hands back the partly built group, so its owner is the group
    // itself.
    lenient.SetAllowReferencesToUnfinishedObjects(true);
    const auto read = lenient.ReadObjectAs<CTestGroup>();
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->owner, read);
    read->owner.reset();  // the caller breaks the cycle
}

TEST(ArchiveRegistry, KeepsTheFirstFactoryAndCreatesByName) {
    ClassRegistry registry;
    // Register answers true for a new name and false for a name already taken, and keeps the first
    // factory.
    EXPECT_TRUE(registry.Register("CTestLabel", [] { return std::make_unique<CTestLabel>("first"); }));
    EXPECT_FALSE(registry.Register("CTestLabel", [] { return std::make_unique<CTestLabel>("second"); }));

    const auto created = registry.Create("CTestLabel");
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(static_cast<CTestLabel&>(*created).text, "first");
    // Create answers null for a name with no factory.
    EXPECT_EQ(registry.Create("CTestPoint"), nullptr);
    EXPECT_FALSE(registry.IsRegistered("CTestPoint"));
}

TEST(ArchiveRegistry, TestClassesAreRegisteredUnderTheirOwnClassNames) {
    // The writer stores each object's ClassName, and the reader creates objects by that name. So
    // each registered name must equal what the created object reports.
    for (const char* name : {"CTestPoint", "CTestLabel", "CTestGroup"}) {
        const auto object = TestRegistry().Create(name);
        ASSERT_NE(object, nullptr) << name;
        EXPECT_STREQ(object->ClassName(), name);
    }
}

}  // namespace
}  // namespace nb::archive_test
