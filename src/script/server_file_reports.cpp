/*
 * Ties a server file fetch's transfer settings to one presenter. The constructor points the
 * UpdateDownloader at the presenter. It also gives the presenter a hook that builds the callback's
 * last argument from the update being downloaded when each report is made.
 */
#include "script/server_file_reports.h"

namespace nb {

namespace {

void PushUpdateTable(lua_State* L, const UpdateEngineInfo* update) {
    if (!update) {
        lua_pushnil(L);
        return;
    }
    lua_newtable(L);
    lua_pushstring(L, "UpdateType");
    lua_pushnumber(L, update->updateType);
    lua_settable(L, -3);
    lua_pushstring(L, "UpdateFile");
    lua_pushlstring(L, update->updateFile.data(), update->updateFile.size());
    lua_settable(L, -3);
    lua_pushstring(L, "UpdateVersion");
    lua_pushlstring(L, update->updateVersion.data(), update->updateVersion.size());
    lua_settable(L, -3);
}

}  // namespace

ServerFileReports::ServerFileReports(lua_State* L, int progressIndex)
    : presenter(L, ProgressWork::ServerFile, progressIndex) {
    transfers.progress = &presenter;
    // presenter is declared before transfers and so is built first. The lambda reads
    // transfers.updateInfo at each report, not at construction.
    presenter.pushUpdate = [this](lua_State* state) { PushUpdateTable(state, transfers.updateInfo); };
}

}  // namespace nb
