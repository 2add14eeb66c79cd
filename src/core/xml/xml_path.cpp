#include "core/xml/xml_path.h"

#include <cstdint>

namespace nb {

namespace {

// Creation adds at most this many elements for one path. A limit per step
// would not do: a path of many steps, each with a large index, would fill
// memory step by step.
constexpr std::uint64_t kMostCreatedElements = 10000;

// The index after the delimiter: decimal digits only, at least 1.
std::optional<unsigned> ParseIndex(std::string_view digits) {
    if (digits.empty() || digits.size() > 9) return std::nullopt;
    unsigned value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    if (value == 0) return std::nullopt;
    return value;
}

pugi::xml_node NthChild(pugi::xml_node parent, const XmlPathStep& step) {
    unsigned seen = 0;
    for (pugi::xml_node child = parent.child(step.name.c_str()); child;
         child = child.next_sibling(step.name.c_str())) {
        if (child.type() == pugi::node_element && ++seen == step.index) return child;
    }
    return pugi::xml_node();
}

bool IsNameStart(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' || c >= 0x80;
}

bool IsNameCharacter(unsigned char c) {
    return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

}  // namespace

std::optional<std::vector<XmlPathStep>> ParseXmlPath(std::string_view path, char delimiter) {
    std::vector<XmlPathStep> steps;
    std::size_t start = 0;
    if (!path.empty() && path.front() == '/') start = 1;
    while (start < path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        const std::string_view text = path.substr(start, end - start);
        if (text.empty()) {
            // A trailing "/" ends the path; an empty step inside it does not exist.
            if (end == path.size() || end + 1 == path.size()) break;
            return std::nullopt;
        }
        XmlPathStep step;
        const std::size_t mark = text.find(delimiter);
        if (mark == std::string_view::npos) {
            step.name = std::string(text);
        } else {
            const std::optional<unsigned> index = ParseIndex(text.substr(mark + 1));
            if (!index) return std::nullopt;
            step.name = std::string(text.substr(0, mark));
            step.index = *index;
        }
        if (step.name.empty()) return std::nullopt;
        steps.push_back(std::move(step));
        start = end + 1;
    }
    return steps;
}

pugi::xml_node ResolveXmlPath(pugi::xml_node top, const std::vector<XmlPathStep>& steps) {
    pugi::xml_node node = top;
    for (const XmlPathStep& step : steps) {
        node = NthChild(node, step);
        if (!node) return node;
    }
    return node;
}

pugi::xml_node ResolveOrCreateXmlPath(pugi::xml_node top, const std::vector<XmlPathStep>& steps) {
    for (const XmlPathStep& step : steps) {
        if (!IsXmlName(step.name)) return pugi::xml_node();
    }
    pugi::xml_node node = top;
    std::size_t first = 0;
    for (; first < steps.size(); ++first) {
        const pugi::xml_node next = NthChild(node, steps[first]);
        if (!next) break;
        node = next;
    }
    if (first == steps.size()) return node;

    // What creating would add is counted before anything is added, so a
    // refused path leaves the document as it was. Below the first missing
    // step every element is new, so each later step adds its whole index.
    unsigned seen = 0;
    const std::string& name = steps[first].name;
    for (pugi::xml_node child = node.child(name.c_str()); child; child = child.next_sibling(name.c_str())) {
        if (child.type() == pugi::node_element) ++seen;
    }
    std::uint64_t toCreate = steps[first].index - seen;
    for (std::size_t i = first + 1; i < steps.size(); ++i) toCreate += steps[i].index;
    if (toCreate > kMostCreatedElements) return pugi::xml_node();

    for (std::size_t i = first; i < steps.size(); ++i) {
        const XmlPathStep& step = steps[i];
        pugi::xml_node next;
        for (unsigned count = i == first ? seen : 0; count < step.index; ++count) {
            next = node.append_child(step.name.c_str());
            if (!next) return next;
        }
        node = next;
    }
    return node;
}

bool IsXmlName(std::string_view name) {
    if (name.empty() || !IsNameStart(static_cast<unsigned char>(name.front()))) return false;
    for (char c : name) {
        if (!IsNameCharacter(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

}  // namespace nb
