/*
 * Reads and writes the server project folder, which is server.xml plus one script file per server
 * script. ServerXmlReader walks the root NovabridgeServerFile element. It fills a ServerFileData
 * record, along with the script texts and screen findings the checks need, and collects errors in
 * the result rather than stopping. WriteServerProject goes the other way: it gives each script a
 * unique file under scripts/ and puts server.xml first in the returned list.
 */
#include "server_project.h"

#include <filesystem>
#include <set>
#include <utility>

#include <pugixml.hpp>

#include "core/project/xml_text.h"
#include "core/screens/screen_list_xml.h"
#include "core/serverfile/server_file_xml.h"
#include "core/xml/xml_string.h"
#include "safe_file_name.h"
#include "xml_folder_reader.h"

namespace nbpack {

namespace fs = std::filesystem;

namespace {

class ServerXmlReader : private XmlFolderReader {
public:
    // The base class reports errors into result.errors, so result must outlive the reader;
    // ReadServerProject keeps both in one scope.
    ServerXmlReader(fs::path folder, ServerProjectRead& result)
        : XmlFolderReader(std::move(folder), kServerXmlName, result.errors), result_(result) {}

    void Read() {
        pugi::xml_document document;
        const pugi::xml_node root = Load(document, "NovabridgeServerFile");
        // With no root node, the record stays as constructed.
        if (!root) return;
        nb::ServerFileData& record = result_.record;
        // A missing ServerScripts keeps the record's scripts; one that is present but empty clears
        // them.
        if (const pugi::xml_node scripts = root.child("ServerScripts")) ReadScripts(scripts);
        ReadScreenLists(root.child("ScreenLists"), record.screenLists, result_.screenFindings);
        if (const pugi::xml_node dat = root.child("DatFile")) {
            // Each attribute falls back to the record's current value, so an absent attribute
            // keeps that value rather than blanking it.
            record.currentDatLocation = dat.attribute("location").as_string(record.currentDatLocation.c_str());
            record.datFailRule = Integer(dat, "failRule", record.datFailRule);
            // The inventory is read from ZipFileCRCInfo whenever DatFile is present, even if that
            // child is missing.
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
    void ReadScripts(const pugi::xml_node& scripts) {
        nb::ServerFileData& record = result_.record;
        record.serverScripts.clear();
        for (const pugi::xml_node node : scripts.children("Script")) {
            nb::CQBEvent event;
            event.Name = node.attribute("name").value();
            event.Args = node.attribute("args").value();
            const std::string relative = node.attribute("file").value();
            // The name may be present but empty; the file must be non-empty. A script lacking
            // either is skipped with an error, and the rest are still read.
            if (!node.attribute("name") || relative.empty()) {
                Error(node, "<Script> needs the attributes name and file");
                continue;
            }
            std::string shownPath;
            // A script whose text cannot be read is left out of both the record and the list of
            // scripts.
            if (!ReadScriptText(node, relative, shownPath, event.Script)) continue;
            // The shown path and the text are kept for the Lua syntax check that the server
            // command runs.
            result_.scripts.push_back({shownPath, event.Script});
            record.serverScripts.push_back(std::move(event));
        }
    }

    ServerProjectRead& result_;
};

std::vector<std::uint8_t> BytesOf(const std::string& text) { return {text.begin(), text.end()}; }

}  // namespace

ServerProjectRead ReadServerProject(const std::string& folder) {
    ServerProjectRead result;
    ServerXmlReader(folder, result).Read();
    return result;
}

std::vector<FolderFile> WriteServerProject(const nb::ServerFileData& record) {
    std::vector<FolderFile> files;
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("NovabridgeServerFile");
    root.append_attribute("formatVersion").set_value(1);
    pugi::xml_node scripts = root.append_child("ServerScripts");
    std::set<std::string> taken;
    for (const nb::CQBEvent& event : record.serverScripts) {
        // Names are made unique across the scripts without regard to case, so two scripts called
        // "Main" become scripts/Main.lua and scripts/Main (2).lua.
        const std::string file = "scripts/" + UniqueSafeFileName(event.Name, ".lua", taken);
        pugi::xml_node node = scripts.append_child("Script");
        node.append_attribute("name").set_value(event.Name.c_str());
        node.append_attribute("file").set_value(file.c_str());
        // args is written only when it is not empty; on reading, a missing attribute gives an
        // empty value back.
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

    const std::string xml = nb::XmlDocumentText(document, "  ", pugi::format_default, pugi::encoding_utf8);
    // server.xml goes in front of the scripts, so it is the first file in the list.
    files.insert(files.begin(), FolderFile{kServerXmlName, BytesOf(xml)});
    return files;
}

}  // namespace nbpack
