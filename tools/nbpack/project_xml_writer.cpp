#include "project_xml_writer.h"

#include <set>
#include <sstream>
#include <string>

#include <pugixml.hpp>

#include "core/project/language_xml.h"
#include "core/project/xml_text.h"
#include "core/screens/screen_list_xml.h"
#include "project_xml_names.h"
#include "safe_file_name.h"

namespace nbpack {
namespace {

std::vector<std::uint8_t> BytesOf(const std::string& text) { return {text.begin(), text.end()}; }

void SetText(pugi::xml_node node, const char* name, const std::string& value) {
    node.append_attribute(name).set_value(value.c_str());
}
void SetInteger(pugi::xml_node node, const char* name, std::int32_t value) {
    SetText(node, name, std::to_string(value));
}

// The part of a design-time path after its last separator, without extension.
std::string StemOfDesignPath(const std::string& path) {
    std::string name = path.substr(path.find_last_of("\\/") + 1);
    const std::size_t dot = name.find_last_of('.');
    if (dot != std::string::npos && dot > 0) name.erase(dot);
    return name;
}

class CProjectFolderWriter {
public:
    explicit CProjectFolderWriter(const nb::CProjectData& project) : project_(project) {}

    std::vector<CFolderFile> Write() {
        pugi::xml_node root = document_.append_child("NovabridgeProject");
        SetInteger(root, "formatVersion", 1);
        WriteClient(root.append_child("Client"));
        WriteSessionVariables(root.append_child("SessionVariables"));
        WriteLanguages(root.append_child("Languages"));
        WriteImages(root.append_child("Images"));
        WriteFonts(root.append_child("Fonts"));
        WriteIncludeScripts(root.append_child("IncludeScripts"));
        nb::AppendIntegerElement(root, "DTValue", project_.dtValue);

        std::ostringstream xml;
        document_.save(xml, "  ", pugi::format_default, pugi::encoding_utf8);
        files_.insert(files_.begin(), CFolderFile{kProjectXmlName, BytesOf(xml.str())});
        return std::move(files_);
    }

private:
    void WriteClient(pugi::xml_node client) {
        const nb::CClientData& data = project_.clientData;
        pugi::xml_node scripts = client.append_child("NamedScripts");
        for (const nb::CQBEvent& event : data.namedScripts) {
            const std::string file = "scripts/" + UniqueSafeFileName(event.Name, ".lua", scriptNames_);
            pugi::xml_node node = scripts.append_child("Script");
            SetText(node, "name", event.Name);
            SetText(node, "file", file);
            if (!event.Args.empty()) SetText(node, "args", event.Args);
            files_.push_back({file, BytesOf(event.Script)});
        }
        pugi::xml_node lists = client.append_child("ScreenLists");
        for (const nb::CScreenListData& list : data.screenLists) nb::WriteScreenListXml(lists, list);

        pugi::xml_node servers = client.append_child("UpdateServers");
        for (const nb::CServerFileLocation& server : data.updateServers) {
            pugi::xml_node node = servers.append_child("Server");
            SetText(node, "name", server.serverName);
            SetText(node, "type", ServerTypeWord(server.type));
            SetText(node, "address", server.address);
            SetText(node, "userName", server.userName);
            SetText(node, "password", server.password);
            SetInteger(node, "timeout", server.timeout);
            SetInteger(node, "port", server.port);
            SetInteger(node, "useAuthentication", server.useAuthentication);
            SetInteger(node, "passiveFtp", server.passiveFtp);
        }
        const nb::CUpdateInterval& interval = data.updateInterval;
        pugi::xml_node intervalNode = client.append_child("UpdateInterval");
        SetInteger(intervalNode, "enabled", interval.enabled);
        SetInteger(intervalNode, "rootKey", interval.rootKey);
        SetText(intervalNode, "key", interval.key);
        SetInteger(intervalNode, "days", interval.days);
        SetInteger(intervalNode, "hours", interval.hours);
        SetInteger(intervalNode, "minutes", interval.minutes);

        const nb::CVQWindowSettings& window = data.windowSettings;
        pugi::xml_node windowNode = client.append_child("Window");
        SetText(windowNode, "title", window.title);
        SetInteger(windowNode, "trayMode", window.trayMode);
        SetInteger(windowNode, "useCustomIcon", window.useCustomIcon);
        SetText(windowNode, "iconFile", window.iconFile);

        pugi::xml_node plugins = client.append_child("Plugins");
        for (const std::string& path : data.pluginPaths) SetText(plugins.append_child("Plugin"), "path", path);

        pugi::xml_node log = client.append_child("Log");
        SetInteger(log, "enabled", data.logEnabled);
        SetText(log, "file", data.logFile);
        SetInteger(log, "overwrite", data.logOverwrite);
        SetInteger(log, "scriptErrors", data.scriptErrorLogMode);

        pugi::xml_node serverFile = client.append_child("ServerFile");
        SetText(serverFile, "name", data.serverFileName);
        SetText(serverFile, "key", data.serverFileKey);
    }

    void WriteSessionVariables(pugi::xml_node variables) {
        for (const nb::CSessionVar& variable : project_.sessionVariables) {
            pugi::xml_node node = variables.append_child("Variable");
            SetText(node, "name", variable.name);
            SetText(node, "value", variable.value);
            SetInteger(node, "category", variable.category);
        }
    }

    void WriteLanguages(pugi::xml_node languages) {
        for (const nb::CWIZLanguageFile& table : project_.languages) nb::WriteLanguageFileXml(languages, table);
    }

    void WriteImages(pugi::xml_node images) {
        for (const nb::CImageInfo& image : project_.images) {
            pugi::xml_node node = images.append_child("Image");
            SetText(node, "name", image.name);
            SetText(node, "file", image.storedPath);
            SetText(node, "kind", ImageKindWord(image.kind));
        }
    }

    void WriteFonts(pugi::xml_node fonts) {
        std::set<std::string> taken;
        for (const nb::CQBTTFInfo& font : project_.fonts) {
            const std::string file = "fonts/" + UniqueSafeFileName(font.fontName, ".ttf", taken);
            pugi::xml_node node = fonts.append_child("Font");
            SetText(node, "name", font.fontName);
            SetText(node, "file", file);
            SetInteger(node, "flag", font.flag);
            SetInteger(node, "charset", font.charSet);
            SetInteger(node, "reserved", font.reserved);
            files_.push_back({file, font.fontData});
        }
    }

    void WriteIncludeScripts(pugi::xml_node includes) {
        std::set<std::string> taken;
        for (const nb::CGlobalIncludeLuaFile& include : project_.includeScripts) {
            const std::string file =
                "scripts/include/" + UniqueSafeFileName(StemOfDesignPath(include.filePath), ".lua", taken);
            pugi::xml_node node = includes.append_child("IncludeScript");
            SetText(node, "path", include.filePath);
            SetText(node, "file", file);
            SetInteger(node, "flag", include.flag);
            files_.push_back({file, BytesOf(include.scriptText)});
        }
    }

    const nb::CProjectData& project_;
    pugi::xml_document document_;
    std::set<std::string> scriptNames_;
    std::vector<CFolderFile> files_;
};

}  // namespace

std::vector<CFolderFile> WriteProjectFolder(const nb::CProjectData& project) {
    return CProjectFolderWriter(project).Write();
}

}  // namespace nbpack
