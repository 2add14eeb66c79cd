#include <gtest/gtest.h>

#include <string>

#include "core/xml/xml_path.h"

namespace nb {
namespace {

std::size_t ElementCount(pugi::xml_node node) {
    std::size_t count = 0;
    for (pugi::xml_node child : node.children()) {
        if (child.type() == pugi::node_element) count += 1 + ElementCount(child);
    }
    return count;
}

pugi::xml_node Create(pugi::xml_document& document, const std::string& path) {
    const auto steps = ParseXmlPath(path, ':');
    EXPECT_TRUE(steps.has_value()) << path;
    return steps ? ResolveOrCreateXmlPath(document, *steps) : pugi::xml_node();
}

TEST(XmlPathCreation, AddsWhatIsMissingAndSelectsTheLastStep) {
    pugi::xml_document document;
    document.load_string("<a><b/></a>");
    const pugi::xml_node made = Create(document, "a/b:3/c");
    ASSERT_TRUE(made);
    EXPECT_STREQ(made.name(), "c");
    EXPECT_EQ(ElementCount(document), 5u);  // a, three b, c under the third
    EXPECT_EQ(made.parent(), document.child("a").last_child());
    EXPECT_EQ(Create(document, "a/b:3/c"), made);  // a second time finds it
}

// One path adds at most 10000 elements, counted over all its steps; a
// refused path leaves the document as it was.
TEST(XmlPathCreation, OnePathAddsAtMostTenThousandElements) {
    std::string manySteps;
    for (int i = 0; i < 1400; ++i) manySteps += (i ? "/" : "") + std::string("a:10000");
    const struct {
        const char* existing;
        std::string path;
        bool created;
    } cases[] = {
        {"", "a:10000", true},
        {"", "a:10001", false},
        {"", "a:5000/b:5000", true},
        {"", "a:5000/b:5001", false},
        {"<a/><a/><a/>", "a:10003", true},  // only the new ones count
        {"<a/>", "a/b:10000/c", false},
        {"", manySteps, false},
    };
    for (const auto& c : cases) {
        pugi::xml_document document;
        document.load_string(c.existing);
        const std::size_t before = ElementCount(document);
        EXPECT_EQ(static_cast<bool>(Create(document, c.path)), c.created) << c.path.substr(0, 40);
        if (!c.created) {
            EXPECT_EQ(ElementCount(document), before) << c.path.substr(0, 40);
        }
    }
}

}  // namespace
}  // namespace nb
