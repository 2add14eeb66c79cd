#include "project_xml_reader.h"

#include <filesystem>
#include <utility>

#include <pugixml.hpp>

#include "core/project/language_xml.h"
#include "core/project/xml_text.h"
#include "project_xml_names.h"
#include "xml_folder_reader.h"

namespace nbpack {
namespace {

namespace fs = std::filesystem;

// Reading state: the result being filled.
class CProjectXmlReader : private CXmlFolderReader {
public:
    CProjectXmlReader(fs::path folder, CProjectFolderRead& result)
        : CXmlFolderReader(std::move(folder), kProjectXmlName, result.errors), result_(result) {}

    void Read() {
        pugi::xml_document document;
        const pugi::xml_node root = Load(document, "NovabridgeProject");
        if (!root) return;
        ReadClient(root.child("Client"));
        ReadSessionVariables(root.child("SessionVariables"));
        ReadLanguages(root.child("Languages"));
        ReadImages(root.child("Images"));
        ReadFonts(root.child("Fonts"));
        ReadIncludeScripts(root.child("IncludeScripts"));
        if (const pugi::xml_node dt = root.child("DTValue")) {
            result_.project.dtValue = nb::ParseXmlInteger(nb::ElementText(dt));
        }
    }

private:
    std::string Text(const pugi::xml_node& node, const char* name, const std::string& fallback = {}) {
        const pugi::xml_attribute attribute = node.attribute(name);
        return attribute ? attribute.value() : fallback;
    }
    bool Required(const pugi::xml_node& node, const char* name, std::string& value) {
        const pugi::xml_attribute attribute = node.attribute(name);
        if (!attribute) {
            Error(node, std::string("<") + node.name() + "> needs the attribute " + name);
            return false;
        }
        value = attribute.value();
        return true;
    }

    // A file named by a `file` attribute, relative to the project folder.
    bool ReadNamedFile(const pugi::xml_node& node, std::string& shownPath, std::vector<std::uint8_t>& bytes) {
        std::string relative;
        return Required(node, "file", relative) && ReadFolderFile(node, relative, shownPath, bytes);
    }
    bool ReadScriptFile(const pugi::xml_node& node, std::string& text) {
        std::string relative;
        std::string shownPath;
        if (!Required(node, "file", relative) || !ReadScriptText(node, relative, shownPath, text)) return false;
        result_.scripts.push_back({shownPath, text});
        return true;
    }
    void ReferenceResource(const std::string& fileName, const std::string& what, const pugi::xml_node& node) {
        if (!fileName.empty()) result_.resourceReferences.push_back({fileName, what, LineOf(node)});
    }

    void ReadClient(const pugi::xml_node& client) {
        nb::CClientData& data = result_.project.clientData;
        if (!client) return;
        if (const pugi::xml_node scripts = client.child("NamedScripts")) {
            data.namedScripts.clear();
            for (const pugi::xml_node node : scripts.children("Script")) {
                nb::CQBEvent event;
                event.Args = Text(node, "args");
                if (Required(node, "name", event.Name) && ReadScriptFile(node, event.Script)) {
                    data.namedScripts.push_back(std::move(event));
                }
            }
        }
        if (const pugi::xml_node lists = client.child("ScreenLists")) ReadScreenLists(lists, data.screenLists);
        if (const pugi::xml_node servers = client.child("UpdateServers")) {
            for (const pugi::xml_node node : servers.children("Server")) {
                nb::CServerFileLocation server;
                server.serverName = Text(node, "name");
                server.type = ServerTypeOfWord(Text(node, "type", "http"));
                server.address = Text(node, "address");
                server.userName = Text(node, "userName");
                server.password = Text(node, "password");
                server.timeout = Integer(node, "timeout", server.timeout);
                server.port = Integer(node, "port", server.port);
                server.useAuthentication = Integer(node, "useAuthentication", server.useAuthentication);
                server.passiveFtp = Integer(node, "passiveFtp", server.passiveFtp);
                data.updateServers.push_back(std::move(server));
            }
        }
        if (const pugi::xml_node node = client.child("UpdateInterval")) {
            nb::CUpdateInterval& interval = data.updateInterval;
            interval.enabled = Integer(node, "enabled", interval.enabled);
            interval.rootKey = Integer(node, "rootKey", interval.rootKey);
            interval.key = Text(node, "key", interval.key);
            interval.days = Integer(node, "days", interval.days);
            interval.hours = Integer(node, "hours", interval.hours);
            interval.minutes = Integer(node, "minutes", interval.minutes);
        }
        if (const pugi::xml_node node = client.child("Window")) {
            nb::CVQWindowSettings& window = data.windowSettings;
            window.title = Text(node, "title", window.title);
            window.trayMode = Integer(node, "trayMode", window.trayMode);
            window.useCustomIcon = Integer(node, "useCustomIcon", window.useCustomIcon);
            window.iconFile = Text(node, "iconFile", window.iconFile);
            const bool bareName = window.iconFile.find_first_of("\\/%:") == std::string::npos;
            if (window.useCustomIcon != 0 && bareName) ReferenceResource(window.iconFile, "window icon", node);
        }
        if (const pugi::xml_node plugins = client.child("Plugins")) {
            for (const pugi::xml_node node : plugins.children("Plugin")) {
                std::string path;
                if (!Required(node, "path", path)) continue;
                data.pluginPaths.push_back(path);
                ReferenceResource(path.substr(path.find_last_of("\\/") + 1), "plug-in", node);
            }
        }
        if (const pugi::xml_node node = client.child("Log")) {
            data.logEnabled = Integer(node, "enabled", data.logEnabled);
            data.logFile = Text(node, "file", data.logFile);
            data.logOverwrite = Integer(node, "overwrite", data.logOverwrite);
            data.scriptErrorLogMode = Integer(node, "scriptErrors", data.scriptErrorLogMode);
        }
        if (const pugi::xml_node node = client.child("ServerFile")) {
            data.serverFileName = Text(node, "name", data.serverFileName);
            data.serverFileKey = Text(node, "key", data.serverFileKey);
        }
    }

    void ReadSessionVariables(const pugi::xml_node& variables) {
        for (const pugi::xml_node node : variables.children("Variable")) {
            nb::CSessionVar variable;
            if (!Required(node, "name", variable.name)) continue;
            variable.value = Text(node, "value");
            variable.category = Integer(node, "category", nb::kRunTimeVariable);
            result_.project.sessionVariables.push_back(std::move(variable));
        }
    }

    void ReadLanguages(const pugi::xml_node& languages) {
        for (const pugi::xml_node node : languages.children("WIZ70Messages")) {
            nb::CWIZLanguageFile table;
            if (nb::ReadLanguageFileXml(node, table)) {
                result_.project.languages.push_back(std::move(table));
            } else {
                Error(node, "<WIZ70Messages> needs <Language> with <Name> and <Primary>, and <Messages>");
            }
        }
    }

    void ReadImages(const pugi::xml_node& images) {
        for (const pugi::xml_node node : images.children("Image")) {
            nb::CImageInfo image;
            if (!Required(node, "name", image.name) || !Required(node, "file", image.storedPath)) continue;
            image.kind = ImageKindOfWord(Text(node, "kind", "body"));
            ReferenceResource(image.FileName(), "image \"" + image.name + "\"", node);
            result_.project.images.push_back(std::move(image));
        }
    }

    void ReadFonts(const pugi::xml_node& fonts) {
        for (const pugi::xml_node node : fonts.children("Font")) {
            nb::CQBTTFInfo font;
            std::string shownPath;
            if (!Required(node, "name", font.fontName) || !ReadNamedFile(node, shownPath, font.fontData)) continue;
            font.flag = static_cast<std::uint8_t>(Integer(node, "flag", 0));
            font.charSet = static_cast<std::uint8_t>(Integer(node, "charset", 0));
            font.reserved = Integer(node, "reserved", 0);
            result_.project.fonts.push_back(std::move(font));
        }
    }

    void ReadIncludeScripts(const pugi::xml_node& includes) {
        for (const pugi::xml_node node : includes.children("IncludeScript")) {
            nb::CGlobalIncludeLuaFile include;
            include.filePath = Text(node, "path");
            include.flag = Integer(node, "flag", 0);
            if (ReadScriptFile(node, include.scriptText)) result_.project.includeScripts.push_back(std::move(include));
        }
    }

    CProjectFolderRead& result_;
};

}  // namespace

CProjectFolderRead ReadProjectFolder(const std::string& folder) {
    CProjectFolderRead result;
    CProjectXmlReader(fs::path(folder), result).Read();
    return result;
}

}  // namespace nbpack
