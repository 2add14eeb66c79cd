// XML: one in-memory document per engine that scripts load, query by element
// path, change and save. The document kit is pugixml; the path language is in
// core/xml. Text from outside is parsed with document type declarations left
// out and no entity but the predefined ones expanded, and nothing is fetched.
#include "core/project/error_codes.h"
#include "script/actions/namespaces.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "core/xml/xml_path.h"
#include "core/xml/xml_string.h"
#include "script/action_frame.h"
#include "script/action_state.h"
#include "script/actions/library_call.h"
#include "sys/file_bytes.h"

namespace nb {

namespace {

// No parse_doctype: a DOCTYPE is skipped whole, never stored or expanded.
// pugixml expands only the predefined and numeric character references.
constexpr unsigned kParseFlags =
    pugi::parse_cdata | pugi::parse_escapes | pugi::parse_wconv_attribute | pugi::parse_eol |
    pugi::parse_declaration | pugi::parse_comments | pugi::parse_pi;

// The interpreter's one document: a new interpreter starts with an empty one.
struct XmlSession {
    pugi::xml_document document;
    bool wellFormed = false;  // false until a load or SetXML succeeds
};
// Only its address matters: it keys this interpreter's XmlSession in ActionState, and the stored
// zero is never read.
const char kXmlSessionKey = 0;
XmlSession& XmlState(lua_State* L) { return ActionState<XmlSession>(L, &kXmlSessionKey); }

// load_buffer replaces the whole document, so a failed parse leaves nothing of the earlier one.
// The reset empties the partial tree pugixml keeps after an error, and wellFormed false then
// blocks every path action until a later success.
bool ParseInto(lua_State* L, const std::string& text) {
    XmlSession& session = XmlState(L);
    const pugi::xml_parse_result result = session.document.load_buffer(text.data(), text.size(), kParseFlags);
    session.wellFormed = static_cast<bool>(result);
    if (!session.wellFormed) session.document.reset();
    return session.wellFormed;
}

std::string DocumentText(pugi::xml_node node, unsigned flags) {
    // Tab indentation; with format_raw, as GetElementXML passes, pugixml writes no indentation or
    // line breaks.
    return XmlNodeText(node, "\t", flags);
}

// The first character of XML.Delimiter, ":" when it is not a non-empty string.
char Delimiter(lua_State* L) {
    // Read anew on every call, so a script can change XML.Delimiter between actions; only its
    // first byte counts, so "::" acts as ":".
    char delimiter = ':';
    lua_getglobal(L, "XML");
    if (lua_istable(L, -1)) {
        lua_getfield(L, -1, "Delimiter");
        if (lua_type(L, -1) == LUA_TSTRING) {
            size_t size = 0;
            const char* text = lua_tolstring(L, -1, &size);
            if (size > 0) delimiter = text[0];
        }
        lua_pop(L, 1);
    }
    // Pops the XML value whether or not it was a table, so the stack ends as it began.
    lua_pop(L, 1);
    return delimiter;
}

// The node a path selects, or the failure code. The top of the document
// (an empty path) is accepted only where `allowTop` says so.
struct Resolved {
    pugi::xml_node node;
    // 0 when node is valid; otherwise one of the XML error codes, with a null node.
    int code = 0;
};

Resolved Resolve(lua_State* L, const std::string& path, bool allowTop) {
    XmlSession& session = XmlState(L);
    // A document that was never loaded, or failed to load, is reported before the path is parsed,
    // so every path gives not-well-formed then.
    if (!session.wellFormed) return {pugi::xml_node(), err::kErrXmlNotWellFormed};
    const std::optional<std::vector<XmlPathStep>> steps = ParseXmlPath(path, Delimiter(L));
    if (!steps) return {pugi::xml_node(), err::kErrXmlInvalidPath};
    // An empty step list stands for the document node itself; only Count and GetElementNames ask
    // for it.
    if (steps->empty() && !allowTop) return {pugi::xml_node(), err::kErrXmlInvalidPath};
    const pugi::xml_node node = ResolveXmlPath(session.document, *steps);
    // A well-formed path that matches nothing gets the same code as a malformed one.
    if (!node) return {node, err::kErrXmlInvalidPath};
    return {node, 0};
}

int FinishWithNames(lua_State* L, int emptyCode, const std::vector<std::string>& names) {
    // An empty list is a failure: nil with the caller's code, not an empty table.
    if (names.empty()) {
        SetLastErrorViaScript(L, emptyCode);
        lua_pushnil(L);
        return 1;
    }
    SetLastErrorViaScript(L, 0);
    lua_createtable(L, static_cast<int>(names.size()), 0);
    for (std::size_t i = 0; i < names.size(); ++i) {
        PushText(L, names[i]);
        // Lua arrays are 1-based, so names[0] goes to index 1.
        lua_rawseti(L, -2, static_cast<int>(i + 1));
    }
    return 1;
}

int XmlLoad(lua_State* L) {
    CheckArgCount(L, 1);
    const std::string path = CheckString(L, 1);
    ResetLastErrorViaScript(L);
    std::vector<std::uint8_t> bytes;
    // A read failure also discards the previous document, so later path actions report
    // not-well-formed.
    if (ReadFileBytes(path, bytes) != 0) {
        XmlState(L).document.reset();
        XmlState(L).wellFormed = false;
        return FinishWithoutResult(L, err::kErrXmlLoadFailed);
    }
    // The bytes go to the parser unchanged and pugixml detects the encoding itself; a parse
    // failure reports load-failed here.
    return FinishWithoutResult(L, ParseInto(L, std::string(bytes.begin(), bytes.end())) ? 0 : err::kErrXmlLoadFailed);
}

int XmlSave(lua_State* L) {
    CheckArgCount(L, 1);
    const std::string path = CheckString(L, 1);
    ResetLastErrorViaScript(L);
    // Written even when no document is loaded; the file then gets the empty document's text.
    const std::string text = DocumentText(XmlState(L).document, pugi::format_default);
    const int code = WriteFileBytes(path, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    // Every nonzero result from WriteFileBytes becomes the one save-failed code.
    return FinishWithoutResult(L, code == 0 ? 0 : err::kErrXmlSaveFailed);
}

int XmlGetXML(lua_State* L) {
    ResetLastErrorViaScript(L);
    // Never fails: with no document it returns the empty document's text and code 0.
    return FinishWithText(L, 0, DocumentText(XmlState(L).document, pugi::format_default));
}

int XmlSetXML(lua_State* L) {
    CheckArgCount(L, 1);
    const std::string text = CheckString(L, 1);
    ResetLastErrorViaScript(L);
    // A parse failure reports not-well-formed here, where Load reports load-failed; either way the
    // old document is gone.
    return FinishWithoutResult(L, ParseInto(L, text) ? 0 : err::kErrXmlNotWellFormed);
}

int XmlGetElementXML(lua_State* L) {
    CheckArgCount(L, 1);
    const std::string path = CheckString(L, 1);
    ResetLastErrorViaScript(L);
    Resolved found = Resolve(L, path, false);
    // Failures still return empty text along with the code, so the script gets a string either
    // way.
    if (found.code != 0) return FinishWithText(L, found.code, "");
    return FinishWithText(L, 0, DocumentText(found.node, pugi::format_raw));
}

int XmlInsertXML(lua_State* L) {
    CheckArgCount(L, 3);
    const std::string path = CheckString(L, 1);
    const std::string text = CheckString(L, 2);
    const int mode = GetInteger(L, 3);
    ResetLastErrorViaScript(L);
    Resolved found = Resolve(L, path, false);
    // Path errors are checked before the mode, so a bad path with a bad mode reports the path.
    if (found.code != 0) return FinishWithoutResult(L, found.code);
    if (mode < 0 || mode > 2) return FinishWithoutResult(L, err::kErrXmlInvalidInsertionMode);
    pugi::xml_document fragment;
    // parse_fragment allows several top-level nodes and loose text, such as "<a/>text<b/>"; the
    // fragment lives only for this call and its nodes are copied.
    if (!fragment.load_buffer(text.data(), text.size(), kParseFlags | pugi::parse_fragment)) {
        return FinishWithoutResult(L, err::kErrXmlInsertFailed);
    }
    // At least one element is required; text, comments and processing instructions beside it are
    // copied too.
    bool hasElement = false;
    for (pugi::xml_node child : fragment.children()) {
        if (child.type() == pugi::node_element) hasElement = true;
    }
    if (!hasElement) return FinishWithoutResult(L, err::kErrXmlInsertFailed);
    pugi::xml_node parent = found.node.parent();
    pugi::xml_node anchor = found.node;
    for (pugi::xml_node child : fragment.children()) {
        const pugi::xml_node added =
            mode == 1 ? parent.insert_copy_after(child, anchor) : parent.insert_copy_before(child, found.node);
        if (!added) return FinishWithoutResult(L, err::kErrXmlInsertFailed);
        if (mode == 1) anchor = added;
    }
    // Replace removes the found element only after every copy is in place.
    if (mode == 2 && !parent.remove_child(found.node)) return FinishWithoutResult(L, err::kErrXmlInsertFailed);
    return FinishWithoutResult(L, 0);
}

int XmlGetValue(lua_State* L) {
    CheckArgCount(L, 1);
    const std::string path = CheckString(L, 1);
    ResetLastErrorViaScript(L);
    Resolved found = Resolve(L, path, false);
    if (found.code != 0) return FinishWithText(L, found.code, "");
    // text() reads the first plain-text or CDATA child, so <a>x<b/>y</a> gives "x", and an element
    // with no text gives "" with code 0.
    return FinishWithText(L, 0, found.node.text().get());
}

int XmlSetValue(lua_State* L) {
    CheckArgCount(L, 2);
    const std::string path = CheckString(L, 1);
    const std::string value = CheckString(L, 2);
    // Argument 3 selects a CDATA section instead of plain text; false by default.
    const bool asCData = OptionalBoolean(L, 3, Nil::IsValue, false);
    ResetLastErrorViaScript(L);
    XmlSession& session = XmlState(L);
    if (!session.wellFormed) return FinishWithoutResult(L, err::kErrXmlNotWellFormed);
    const std::optional<std::vector<XmlPathStep>> steps = ParseXmlPath(path, Delimiter(L));
    // A bad or empty path gives the set-value code here, not invalid-path as Resolve would.
    if (!steps || steps->empty()) return FinishWithoutResult(L, err::kErrXmlSetValueFailed);
    pugi::xml_node node = ResolveOrCreateXmlPath(session.document, *steps);
    if (!node) return FinishWithoutResult(L, err::kErrXmlSetValueFailed);
    // The next sibling is taken before removal, because a removed node no longer links to its
    // siblings. Every direct text and CDATA child goes; child elements, comments and attributes
    // stay.
    for (pugi::xml_node child = node.first_child(); child;) {
        const pugi::xml_node next = child.next_sibling();
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) node.remove_child(child);
        child = next;
    }
    // Prepended, so the new text comes before any child element: <a>x<b/>y</a> set to "z" becomes
    // <a>z<b/></a>.
    pugi::xml_node text = node.prepend_child(asCData ? pugi::node_cdata : pugi::node_pcdata);
    if (!text || !text.set_value(value.c_str())) return FinishWithoutResult(L, err::kErrXmlSetValueFailed);
    return FinishWithoutResult(L, 0);
}

int XmlRemoveElement(lua_State* L) {
    CheckArgCount(L, 1);
    const std::string path = CheckString(L, 1);
    ResetLastErrorViaScript(L);
    Resolved found = Resolve(L, path, false);
    if (found.code != 0) return FinishWithoutResult(L, found.code);
    // The element goes with its whole subtree.
    return FinishWithoutResult(L, found.node.parent().remove_child(found.node) ? 0 : err::kErrXmlRemoveElementFailed);
}

int XmlGetAttribute(lua_State* L) {
    CheckArgCount(L, 2);
    const std::string path = CheckString(L, 1);
    const std::string name = CheckString(L, 2);
    ResetLastErrorViaScript(L);
    Resolved found = Resolve(L, path, false);
    if (found.code != 0) return FinishWithText(L, found.code, "");
    // A missing attribute gives "" with code 0, the same as an attribute that is present but
    // empty.
    return FinishWithText(L, 0, found.node.attribute(name.c_str()).value());
}

int XmlSetAttribute(lua_State* L) {
    CheckArgCount(L, 3);
    const std::string path = CheckString(L, 1);
    const std::string name = CheckString(L, 2);
    const std::string value = CheckString(L, 3);
    ResetLastErrorViaScript(L);
    Resolved found = Resolve(L, path, false);
    if (found.code != 0) return FinishWithoutResult(L, found.code);
    // The name is checked only after the path resolves, so a path error takes precedence.
    if (!IsXmlName(name)) return FinishWithoutResult(L, err::kErrXmlInvalidAttributeName);
    pugi::xml_attribute attribute = found.node.attribute(name.c_str());
    // An existing attribute keeps its place and takes the new value; a new one is appended after
    // the others.
    if (!attribute) attribute = found.node.append_attribute(name.c_str());
    return FinishWithoutResult(L, attribute && attribute.set_value(value.c_str()) ? 0 : err::kErrXmlSetAttributeFailed);
}

int XmlRemoveAttribute(lua_State* L) {
    CheckArgCount(L, 2);
    const std::string path = CheckString(L, 1);
    const std::string name = CheckString(L, 2);
    ResetLastErrorViaScript(L);
    Resolved found = Resolve(L, path, false);
    if (found.code != 0) return FinishWithoutResult(L, found.code);
    if (!IsXmlName(name)) return FinishWithoutResult(L, err::kErrXmlInvalidAttributeName);
    // Removing an attribute the element does not have gives the remove-attribute code.
    return FinishWithoutResult(L, found.node.remove_attribute(name.c_str()) ? 0 : err::kErrXmlRemoveAttributeFailed);
}

int XmlCount(lua_State* L) {
    CheckArgCount(L, 2);
    const std::string path = CheckString(L, 1);
    const std::string name = CheckString(L, 2);
    ResetLastErrorViaScript(L);
    // The empty path is allowed: it counts the document's top-level elements of that name.
    Resolved found = Resolve(L, path, true);
    if (found.code != 0) {
        SetLastErrorViaScript(L, found.code);
        // -1 rather than 0, so a failure cannot be mistaken for an empty count.
        lua_pushnumber(L, -1);
        return 1;
    }
    double count = 0;
    for (pugi::xml_node child : found.node.children(name.c_str())) {
        // children(name) yields the nodes of that name, and only elements are counted.
        if (child.type() == pugi::node_element) ++count;
    }
    SetLastErrorViaScript(L, 0);
    lua_pushnumber(L, count);
    return 1;
}

int XmlGetElementNames(lua_State* L) {
    CheckArgCount(L, 1);
    std::string path = CheckString(L, 1);
    const bool fullPaths = IfBoolean(L, 2).value_or(false);
    const bool withIndex = IfBoolean(L, 3).value_or(false);
    ResetLastErrorViaScript(L);
    // Backslashes become slashes before the path is parsed and before it is reused as the prefix
    // below.
    for (char& c : path) {
        if (c == '\\') c = '/';
    }
    Resolved found = Resolve(L, path, true);
    if (found.code != 0) {
        SetLastErrorViaScript(L, found.code);
        lua_pushnil(L);
        return 1;
    }
    const char delimiter = Delimiter(L);
    // Full paths join the requested path and the name with one slash: "a/b" and "a/b/" both give
    // "a/b/c", and the empty path gives "/c".
    const std::string prefix = path.empty() || path.back() != '/' ? path + "/" : path;
    std::vector<std::string> names;
    for (pugi::xml_node child : found.node.children()) {
        if (child.type() != pugi::node_element) continue;
        std::string entry = child.name();
        if (withIndex) {
            unsigned occurrence = 0;
            // Counts this element and each earlier sibling of the same name, so the occurrence is
            // 1-based: the second <item> among its siblings becomes "item:2" with the default
            // delimiter.
            for (pugi::xml_node same = child; same; same = same.previous_sibling(child.name())) {
                if (same.type() == pugi::node_element) ++occurrence;
            }
            entry += delimiter + std::to_string(occurrence);
        }
        names.push_back(fullPaths ? prefix + entry : entry);
    }
    // No child elements gives nil and the no-elements code.
    return FinishWithNames(L, err::kErrXmlNoElements, names);
}

int XmlGetAttributeNames(lua_State* L) {
    CheckArgCount(L, 1);
    const std::string path = CheckString(L, 1);
    ResetLastErrorViaScript(L);
    // The document node is refused here.
    Resolved found = Resolve(L, path, false);
    if (found.code != 0) {
        SetLastErrorViaScript(L, found.code);
        lua_pushnil(L);
        return 1;
    }
    std::vector<std::string> names;
    // Attribute names in document order.
    for (pugi::xml_attribute attribute : found.node.attributes()) names.emplace_back(attribute.name());
    return FinishWithNames(L, err::kErrXmlNoAttributes, names);
}

const luaL_Reg kXmlActions[] = {
    {"Load", XmlLoad},
    {"Save", XmlSave},
    {"GetXML", XmlGetXML},
    {"SetXML", XmlSetXML},
    {"GetElementXML", XmlGetElementXML},
    {"InsertXML", XmlInsertXML},
    {"GetValue", XmlGetValue},
    {"SetValue", XmlSetValue},
    {"RemoveElement", XmlRemoveElement},
    {"GetAttribute", XmlGetAttribute},
    {"SetAttribute", XmlSetAttribute},
    {"RemoveAttribute", XmlRemoveAttribute},
    {"Count", XmlCount},
    {"GetElementNames", XmlGetElementNames},
    {"GetAttributeNames", XmlGetAttributeNames},
    {nullptr, nullptr},
};

struct XmlConstant {
    const char* name;
    int value;
};

// Exposed as numbers on the XML table; INSERT_BEFORE, INSERT_AFTER and REPLACE are the modes
// InsertXML accepts.
const XmlConstant kXmlConstants[] = {
    {"OK", 0},
    {"ERR_LOAD_FAILED", err::kErrXmlLoadFailed},
    {"ERR_SAVE_FAILED", err::kErrXmlSaveFailed},
    {"ERR_NOT_WELL_FORMED", err::kErrXmlNotWellFormed},
    {"ERR_INVALID_PATH", err::kErrXmlInvalidPath},
    {"ERR_SET_VALUE_FAILED", err::kErrXmlSetValueFailed},
    {"ERR_SET_ATTRIBUTE_FAILED", err::kErrXmlSetAttributeFailed},
    {"ERR_INVALID_ATTRIBUTE_NAME", err::kErrXmlInvalidAttributeName},
    {"ERR_REMOVE_ELEMENT_FAILED", err::kErrXmlRemoveElementFailed},
    {"ERR_REMOVE_ATTRIBUTE_FAILED", err::kErrXmlRemoveAttributeFailed},
    {"ERR_NO_ELEMENTS", err::kErrXmlNoElements},
    {"ERR_NO_ATTRIBUTES", err::kErrXmlNoAttributes},
    {"ERR_INSERT_FAILED", err::kErrXmlInsertFailed},
    {"ERR_INVALID_INSERTION_MODE", err::kErrXmlInvalidInsertionMode},
    {"INSERT_BEFORE", 0},
    {"INSERT_AFTER", 1},
    {"REPLACE", 2},
};

}  // namespace

void RegisterXmlActions(lua_State* L) {
    RegisterNamespace(L, "XML", kXmlActions);
    lua_getglobal(L, "XML");
    // Delimiter starts as ":", the same value Delimiter falls back to.
    lua_pushstring(L, ":");
    lua_setfield(L, -2, "Delimiter");
    for (const XmlConstant& constant : kXmlConstants) {
        lua_pushnumber(L, constant.value);
        lua_setfield(L, -2, constant.name);
    }
    // Pops the XML table fetched above.
    lua_pop(L, 1);
}

}  // namespace nb
