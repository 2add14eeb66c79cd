#include "core/screens/html_text.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace nb {

namespace {

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The element name of a tag's inside ("/p class=x" gives "p").
std::string TagName(const std::string& inside) {
    std::size_t i = inside.empty() || inside[0] != '/' ? 0 : 1;
    std::size_t end = i;
    while (end < inside.size() && std::isalnum(static_cast<unsigned char>(inside[end]))) ++end;
    return Lower(inside.substr(i, end - i));
}

bool EndsLine(const std::string& name) {
    static const char* const kBlocks[] = {"br", "p", "div", "li", "tr", "h1", "h2", "h3", "h4", "h5", "h6",
                                          "ul", "ol", "table", "pre", "blockquote", "hr", "title", "dt", "dd"};
    for (const char* block : kBlocks)
        if (name == block) return true;
    return false;
}

// Where the closing tag of the element `name` (lower case) starts, at or
// after `from`, the name compared without regard to case; npos when there is
// none. Searched in place: lowering the whole text for every element would
// make a text of many elements quadratic.
std::size_t FindClosingTag(const std::string& html, const std::string& name, std::size_t from) {
    for (std::size_t at = html.find("</", from); at != std::string::npos; at = html.find("</", at + 1)) {
        const std::size_t nameAt = at + 2;
        if (html.size() - nameAt < name.size()) return std::string::npos;
        std::size_t k = 0;
        while (k < name.size() && std::tolower(static_cast<unsigned char>(html[nameAt + k])) ==
                                      static_cast<unsigned char>(name[k]))
            ++k;
        if (k == name.size()) return at;
    }
    return std::string::npos;
}

// How far the ";" of an entity the conversion decodes may stand from its "&".
constexpr std::size_t kLongestEntity = 10;

// Appends the character of an entity starting at html[i] ('&'); answers the
// index after it, or i + 1 with a plain '&' when it is none we know.
std::size_t DecodeEntity(const std::string& html, std::size_t i, std::string& out) {
    // Only the next few characters can end an entity: looking further would
    // scan the rest of the text for every '&'.
    const std::size_t searchEnd = std::min(html.size(), i + kLongestEntity + 1);
    std::size_t end = i + 1;
    while (end < searchEnd && html[end] != ';') ++end;
    if (end == searchEnd) {
        out += '&';
        return i + 1;
    }
    const std::string name = html.substr(i + 1, end - i - 1);
    static const struct {
        const char* name;
        char text;
    } kNamed[] = {{"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}, {"nbsp", ' '}};
    for (const auto& entity : kNamed) {
        if (name == entity.name) {
            out += entity.text;
            return end + 1;
        }
    }
    if (name.size() > 1 && name[0] == '#') {
        const bool hex = name[1] == 'x' || name[1] == 'X';
        const long code = std::strtol(name.c_str() + (hex ? 2 : 1), nullptr, hex ? 16 : 10);
        if (code > 0 && code < 256) {
            out += code == 160 ? ' ' : static_cast<char>(code);
            return end + 1;
        }
        if (code >= 256) {
            out += '?';
            return end + 1;
        }
    }
    out += '&';
    return i + 1;
}

// A block ends the line it is on; a line break tag ends even an empty one.
void EndLine(std::string& out, bool always) {
    while (!out.empty() && out.back() == ' ') out.pop_back();
    if (out.empty()) return;
    if (!always && out.back() == '\n') return;
    out += "\r\n";
}

}  // namespace

std::string WrapHtmlDocument(const std::string& text) {
    if (Lower(text).find("<html") != std::string::npos) return text;
    return "<html>\r\n" + text + "\r\n</html>";
}

std::string HtmlToPlainText(const std::string& html) {
    std::string out;
    std::size_t i = 0;
    while (i < html.size()) {
        const char c = html[i];
        if (c == '<') {
            if (html.compare(i, 4, "<!--") == 0) {
                const std::size_t end = html.find("-->", i + 4);
                i = end == std::string::npos ? html.size() : end + 3;
                continue;
            }
            const std::size_t end = html.find('>', i);
            if (end == std::string::npos) break;
            const std::string inside = html.substr(i + 1, end - i - 1);
            const std::string name = TagName(inside);
            i = end + 1;
            if ((name == "script" || name == "style") && inside[0] != '/') {
                // Their contents are not for reading.
                const std::size_t close = FindClosingTag(html, name, i);
                const std::size_t closeEnd = close == std::string::npos ? std::string::npos : html.find('>', close);
                i = closeEnd == std::string::npos ? html.size() : closeEnd + 1;
                continue;
            }
            if (EndsLine(name)) EndLine(out, name == "br");
            else if (name == "td" || name == "th") {
                if (!out.empty() && out.back() != ' ' && out.back() != '\n') out += ' ';
            }
            continue;
        }
        if (c == '&') {
            i = DecodeEntity(html, i, out);
            continue;
        }
        if (std::isspace(static_cast<unsigned char>(c))) {
            if (!out.empty() && out.back() != ' ' && out.back() != '\n') out += ' ';
            ++i;
            continue;
        }
        out += c;
        ++i;
    }
    while (!out.empty() && (out.back() == ' ' || out.back() == '\r' || out.back() == '\n')) out.pop_back();
    return out;
}

}  // namespace nb
