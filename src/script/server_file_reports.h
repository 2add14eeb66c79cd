#pragma once
// Where a server file fetch and the self-update after it report, as the
// script sees it: the fetch's transfer settings, with every report going to
// the script's progress function when the script gave one, else to the status
// dialog while it is shown; the function's last argument describes the update
// being downloaded.
#include "script/progress_presenter.h"
#include "session/lua.h"
#include "session/update_downloader.h"

namespace nb {

class ServerFileReports {
public:
    // `progressIndex` is the stack index of the script's progress argument,
    // or 0 when the script gave none; the value is kept until destruction.
    // L's session must be attached.
    ServerFileReports(lua_State* L, int progressIndex);
    ServerFileReports(const ServerFileReports&) = delete;
    ServerFileReports& operator=(const ServerFileReports&) = delete;

    // Its `code` says why the reports cancelled the transfer: 1027 the
    // function or the status dialog asked to, 1028 the function raised an
    // error, 1029 the progress argument is not a function; 0 when they did not.
    ProgressPresenter presenter;
    // Reports to `presenter`; the action adds the script's transfer switches.
    UpdateDownloader transfers;
};

}  // namespace nb
