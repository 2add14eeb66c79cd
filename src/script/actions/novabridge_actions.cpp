// Novabridge: the engine's own actions: the update log, the current
// language's texts, and fetching, loading and running the server file.
#include "script/actions/namespaces.h"

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "core/log/log_line.h"
#include "core/serverfile/server_file_errors.h"
#include "core/signing/p256_key_pem.h"
#include "script/action_frame.h"
#include "script/actions/library_call.h"
#include "script/actions/transfer_action_support.h"
#include "script/lua_engine.h"
#include "script/server_file_reports.h"
#include "session/server_file_fetch.h"
#include "session/session.h"
#include "session/update_verification.h"

namespace nb {

namespace {

// Stamped unless the second argument is false; no line end is added.
int nb_WriteToLogFile(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 1);
    const std::string text = CheckString(L, 1);
    const bool stamped = IfBoolean(L, 2).value_or(true);
    UpdateLog& log = SessionOf(L)->log;
    if (stamped)
        log.WriteStamped(text, true);
    else
        log.WriteRaw(text, true);
    SetLastErrorViaScript(L, 0);
    return 0;
}

int nb_GetLocalizedString(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 1);
    const std::string text = SessionOf(L)->languageManager.GetLocalizedString(CheckString(L, 1));
    SetLastErrorViaScript(L, 0);
    PushText(L, text);
    return 1;
}

int nb_SetLocalizedString(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 2);
    const std::string key = CheckString(L, 1);
    const std::string text = CheckString(L, 2);
    SessionOf(L)->languageManager.SetLocalizedString(key, text);
    SetLastErrorViaScript(L, 0);
    return 0;
}

// Server names are compared exactly; an empty name finds no server.
const CServerFileLocation* FindUpdateServer(const std::vector<CServerFileLocation>& servers, const std::string& name) {
    if (name.empty()) return nullptr;
    for (const CServerFileLocation& server : servers) {
        if (server.serverName == name) return &server;
    }
    return nullptr;
}

int nb_GetServerFile(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 1);
    const std::string name = CheckString(L, 1);
    const bool showRestartPrompt = OptionalBoolean(L, 2, Nil::IsValue, true);
    Session* session = SessionOf(L);
    const CServerFileLocation* server = FindUpdateServer(session->clientData.updateServers, name);
    ServerFileReports reports(L, IsLeftOut(L, 3, Nil::IsAbsent) ? 0 : 3);
    // The same switches as the HTTP and FTPWI actions: a script that turned
    // _UseAutoProxy off means every transfer it starts.
    ApplyTransferSwitches(L, reports.transfers.switches);
    bool fetched = false;
    if (!server) {
        session->serverFile.lastError = 0;
    } else {
        // The entry is copied: a script run by the fetch may change the server list.
        const CServerFileLocation entry = *server;
        const ServerFileFetch fetch = FetchServerFile(UpdateContextOf(*session, reports.transfers), entry,
                                                      session->clientData.serverFileName,
                                                      session->clientData.serverFileKey, showRestartPrompt);
        fetched = fetch.Fetched();
    }
    SetLastErrorViaScript(L, reports.presenter.code != 0 ? reports.presenter.code : session->serverFile.lastError);
    lua_pushboolean(L, fetched);
    return 1;
}

// The boolean tells success; the last error says why a load failed.
int nb_LoadServerFile(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 2);
    const std::string path = CheckString(L, 1);
    const std::string key = CheckString(L, 2);
    UpdateDownloader noTransfers;
    const UpdateResult loaded = LoadServerFile(UpdateContextOf(*SessionOf(L), noTransfers), path, key);
    SetLastErrorViaScript(L, loaded.code);
    lua_pushboolean(L, loaded.Ok());
    return 1;
}

int nb_RunScript(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 1);
    const std::string name = CheckString(L, 1);
    Session* session = SessionOf(L);
    const ServerFileData& record = session->serverFile;
    if (!record.loaded) {
        SetLastErrorViaScript(L, kServerFileNotLoaded);
        return 0;
    }
    const CQBEvent* found = nullptr;
    for (const CQBEvent& script : record.serverScripts) {
        if (::lstrcmpiA(script.Name.c_str(), name.c_str()) == 0) {
            found = &script;
            break;
        }
    }
    if (!found) {
        SetLastErrorViaScript(L, kServerFileScriptNotFound);
        return 0;
    }
    // A copy: the script may load another server file while it runs.
    const CQBEvent script = *found;
    const int status = session->RunNamedScript(script.Script, script.Name, script.Args);
    SetLastErrorViaScript(L, status != 0 ? kServerFileErrorInScript : 0);
    return 0;
}

int nb_GetUpdateServerList(lua_State* L) {
    ResetLastErrorViaScript(L);
    const std::vector<CServerFileLocation>& servers = SessionOf(L)->clientData.updateServers;
    SetLastErrorViaScript(L, 0);
    if (servers.empty()) {
        lua_pushnil(L);
        return 1;
    }
    lua_newtable(L);
    int index = 0;
    for (const CServerFileLocation& server : servers) {
        PushText(L, server.serverName);
        lua_rawseti(L, -2, ++index);
    }
    return 1;
}

// The signed size and SHA-256 of a payload of the server file read last, as
// a table {Size = bytes, SHA256 = 64 hex digits}; nil when that file was not
// signed or does not list the name. A Server Script checks a download with
// it (or with VerifySignedPayload) before it runs the file.
int nb_GetSignedPayload(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 1);
    const std::string name = CheckString(L, 1);
    const std::optional<SignatureFile>& signedFile = SessionOf(L)->signedServerFile;
    const SignedPayload* payload = signedFile ? signedFile->FindPayload(name) : nullptr;
    if (!payload) {
        lua_pushnil(L);
        return 1;
    }
    lua_newtable(L);
    lua_pushnumber(L, static_cast<lua_Number>(payload->size));
    lua_setfield(L, -2, "Size");
    PushText(L, HexText(payload->sha256.data(), 32));
    lua_setfield(L, -2, "SHA256");
    return 1;
}

// True when the file has exactly the signed size and SHA-256 of the named
// payload; false (and a log line saying why) otherwise, also when the server
// file was not signed.
int nb_VerifySignedPayload(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 2);
    const std::string name = CheckString(L, 1);
    const std::string path = CheckString(L, 2);
    Session* session = SessionOf(L);
    bool matches = false;
    if (!session->signedServerFile) {
        session->log.Write("Update refused: '" + name + "' cannot be checked: the server file was not signed.",
                         kLogError, 0);
    } else {
        matches = MatchesSignedPayload(session->log, *session->signedServerFile, name, path);
    }
    lua_pushboolean(L, matches);
    return 1;
}

const luaL_Reg kNovabridgeActions[] = {
    {"WriteToLogFile", nb_WriteToLogFile},
    {"GetLocalizedString", nb_GetLocalizedString},
    {"SetLocalizedString", nb_SetLocalizedString},
    {"GetServerFile", nb_GetServerFile},
    {"LoadServerFile", nb_LoadServerFile},
    {"RunScript", nb_RunScript},
    {"GetUpdateServerList", nb_GetUpdateServerList},
    {"GetSignedPayload", nb_GetSignedPayload},
    {"VerifySignedPayload", nb_VerifySignedPayload},
    {nullptr, nullptr},
};

}  // namespace

void RegisterNovabridgeActions(lua_State* L) { RegisterNamespace(L, "Novabridge", kNovabridgeActions); }

}  // namespace nb
