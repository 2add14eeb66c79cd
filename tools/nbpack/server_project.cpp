#include "server_project.h"

#include <filesystem>
#include <set>
#include <sstream>
#include <utility>

#include <pugixml.hpp>

#include "core/project/xml_text.h"
#include "core/screens/control_factory.h"
#include "core/screens/screen_factory.h"
#include "core/screens/screen_list_xml.h"
#include "core/serverfile/server_file_xml.h"
#include "file_bytes.h"
#include "safe_file_name.h"
#include "script_line_endings.h"
#include "xml_line.h"

namespace nbpack {

namespace fs = std::filesystem;

namespace {

class CServerXmlReader {
public:
    CServerXmlReader(fs::path folder, CServerProjectRead& result)
        : folder_(std::move(folder)), xmlPath_((folder_ / kServerXmlName).string()), result_(result) {}

    void Read() {
        if (!ReadFileText(xmlPath_, xmlText_)) {
            result_.errors.push_back(xmlPath_ + ": cannot read the file");
            return;
        }
        pugi::xml_document document;
        const pugi::xml_parse_result parsed =
            document.load_buffer(xmlText_.data(), xmlText_.size(), pugi::parse_default & ~pugi::parse_eol);
        if (!parsed) {
            result_.errors.push_back(xmlPath_ + ":" + std::to_string(LineOfOffset(xmlText_, parsed.offset)) + ": " +
                                     parsed.description());
            return;
        }
        const pugi::xml_node root = document.child("NovabridgeServerFile");
        if (!root) {
            Error(document.first_child(), "the root element must be <NovabridgeServerFile>");
            return;
        }
        nb::CServerFileData& record = result_.record;
        if (const pugi::xml_node scripts = root.child("ServerScripts")) ReadScripts(scripts);
        ReadScreenLists(root.child("ScreenLists"));
        if (const pugi::xml_node dat = root.child("DatFile")) {
            record.currentDatLocation = dat.attribute("location").as_string(record.currentDatLocation.c_str());
            record.datFailRule = Integer(dat, "failRule", record.datFailRule);
            record.datFileInventory = nb::ReadCrcInventoryXml(dat.child("ZipFileCRCInfo"));
        }
        if (const pugi::xml_node exe = root.child("EXEFile")) {
            record.currentExeVersion = exe.attribute("version").as_string(record.currentExeVersion.c_str());
            record.currentExeLocation = exe.attribute("location").as_string(record.currentExeLocation.c_str());
            record.exeFailRule = Integer(exe, "failRule", record.exeFailRule);
            record.buildSignature = exe.attribute("signature").as_string(record.buildSignature.c_str());
        }
    }

private:
    void Error(const pugi::xml_node& node, const std::string& message) {
        result_.errors.push_back(xmlPath_ + ":" + std::to_string(LineOfNode(xmlText_, node)) + ": " + message);
    }
    static std::int32_t Integer(const pugi::xml_node& node, const char* name, std::int32_t fallback) {
        const pugi::xml_attribute attribute = node.attribute(name);
        return attribute ? nb::ParseXmlInteger(attribute.value()) : fallback;
    }

    void ReadScripts(const pugi::xml_node& scripts) {
        nb::CServerFileData& record = result_.record;
        record.serverScripts.clear();
        for (const pugi::xml_node node : scripts.children("Script")) {
            nb::CQBEvent event;
            event.Name = node.attribute("name").value();
            event.Args = node.attribute("args").value();
            std::string relative = node.attribute("file").value();
            if (!node.attribute("name") || relative.empty()) {
                Error(node, "<Script> needs the attributes name and file");
                continue;
            }
            for (char& c : relative) {
                if (c == '\\') c = '/';
            }
            const fs::path path = folder_ / fs::path(relative).make_preferred();
            std::vector<std::uint8_t> bytes;
            if (!fs::is_regular_file(path) || !ReadFileBytes(path, bytes)) {
                Error(node, "file not found: " + path.string());
                continue;
            }
            event.Script = ToStoredLineEndings(std::string(bytes.begin(), bytes.end()));
            record.serverScripts.push_back(std::move(event));
        }
    }

    // The screen readers leave out what they cannot read; a server file must
    // not lose screens or controls silently, so each one is tried here first.
    void ReadScreenLists(const pugi::xml_node& lists) {
        for (const pugi::xml_node listNode : lists.children("ScreenList")) {
            bool listOk = true;
            for (const pugi::xml_node screen : listNode.child("VQ20Screens").children("Screen")) {
                if (!nb::ReadScreenXml(screen, true)) {
                    Error(screen, "unknown screen type \"" + std::string(screen.child_value("Type")) +
                                      "\" (or the screen has no Name)");
                    listOk = false;
                    continue;
                }
                for (const pugi::xml_node control : screen.child("Controls").children("Control")) {
                    if (!nb::ReadControlXml(control)) {
                        Error(control, "unknown control type \"" + std::string(control.child_value("Type")) + "\"");
                        listOk = false;
                    }
                }
            }
            nb::CScreenListData list;
            if (!nb::ReadScreenListXml(listNode, list)) {
                Error(listNode, "<ScreenList> needs a <Name>");
            } else if (listOk) {
                result_.record.screenLists.push_back(std::move(list));
            }
        }
    }

    fs::path folder_;
    std::string xmlPath_;
    std::string xmlText_;
    CServerProjectRead& result_;
};

std::vector<std::uint8_t> BytesOf(const std::string& text) { return {text.begin(), text.end()}; }

}  // namespace

CServerProjectRead ReadServerProject(const std::string& folder) {
    CServerProjectRead result;
    CServerXmlReader(folder, result).Read();
    return result;
}

std::vector<CFolderFile> WriteServerProject(const nb::CServerFileData& record) {
    std::vector<CFolderFile> files;
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("NovabridgeServerFile");
    root.append_attribute("formatVersion").set_value(1);
    pugi::xml_node scripts = root.append_child("ServerScripts");
    std::set<std::string> taken;
    for (const nb::CQBEvent& event : record.serverScripts) {
        const std::string file = "scripts/" + UniqueSafeFileName(event.Name, ".lua", taken);
        pugi::xml_node node = scripts.append_child("Script");
        node.append_attribute("name").set_value(event.Name.c_str());
        node.append_attribute("file").set_value(file.c_str());
        if (!event.Args.empty()) node.append_attribute("args").set_value(event.Args.c_str());
        files.push_back({file, BytesOf(event.Script)});
    }
    pugi::xml_node lists = root.append_child("ScreenLists");
    for (const nb::CScreenListData& list : record.screenLists) nb::WriteScreenListXml(lists, list);
    pugi::xml_node dat = root.append_child("DatFile");
    dat.append_attribute("location").set_value(record.currentDatLocation.c_str());
    dat.append_attribute("failRule").set_value(record.datFailRule);
    nb::WriteCrcInventoryXml(dat, record.datFileInventory);
    pugi::xml_node exe = root.append_child("EXEFile");
    exe.append_attribute("version").set_value(record.currentExeVersion.c_str());
    exe.append_attribute("location").set_value(record.currentExeLocation.c_str());
    exe.append_attribute("failRule").set_value(record.exeFailRule);
    exe.append_attribute("signature").set_value(record.buildSignature.c_str());

    std::ostringstream xml;
    document.save(xml, "  ", pugi::format_default, pugi::encoding_utf8);
    files.insert(files.begin(), CFolderFile{kServerXmlName, BytesOf(xml.str())});
    return files;
}

}  // namespace nbpack
