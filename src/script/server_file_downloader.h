#pragma once
// The downloader of a server file fetch and of the self-update that follows
// it: the session's requests, reporting to the script's progress function
// when the script gave one, else to the status dialog while it is shown.
#include "script/progress_presenter.h"
#include "session/lua.h"
#include "session/update_downloader.h"

namespace nb {

class ServerFileDownloader : public UpdateDownloader {
public:
    // `progressIndex` is the stack index of the script's progress argument,
    // or 0 when the script gave none; the value is kept until destruction.
    // L's session must be attached.
    ServerFileDownloader(lua_State* L, int progressIndex);
    ServerFileDownloader(const ServerFileDownloader&) = delete;
    ServerFileDownloader& operator=(const ServerFileDownloader&) = delete;

    // Its `code` says why the reports cancelled the transfer: 1027 the
    // function or the status dialog asked to, 1028 the function raised an
    // error, 1029 the progress argument is not a function; 0 when they did not.
    ProgressPresenter presenter;
};

}  // namespace nb
