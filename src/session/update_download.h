#pragma once
// Fetching the engine update (".nb3") and the data file update (".nb2") from
// the server the server file came from, each checked before it replaces its
// target.
#include <string>

#include "net/transfer_result.h"
#include "session/self_update.h"
#include "session/update_log.h"

namespace nb {

// What a verified download is called beside its target until it is renamed
// over it; a run that finds one left behind by an interrupted update deletes it.
constexpr char kUpdateDownloadSuffix[] = ".download";
// The data file update is downloaded into "<session folder>\_vq_DATUP_<n>".
constexpr char kDataDownloadFolderStem[] = "_vq_DATUP";

// Brings the file at `address` to `destination` by the server's transport;
// returns the transfer's result (code kTransferOk on success). A folder server's file
// is copied.
TransferResult TransferUpdateFile(const CServerFileLocation& server, const std::string& address,
                                  const std::string& destination, UpdateDownloader& downloader);

// A download's outcome: in place, or not, with the first error it logged
// ("" when it logged none, as when the reports cancelled it).
struct UpdateDownloadResult {
    bool inPlace = false;
    std::string logText;

    bool Ok() const { return inPlace; }
    explicit operator bool() const { return inPlace; }
};

// Downloads the engine update beside `target`, checks it is the release the
// request names, then renames it over `target`. A download that is not that
// release is logged.
UpdateDownloadResult DownloadEngineUpdate(UpdateLog& log, const SelfUpdateRequest& request,
                                          const CServerFileLocation& server, const std::string& target,
                                          UpdateDownloader& downloader);

// Downloads the data file update into a fresh "_vq_DATUP_<n>" folder of the
// session folder, checks it against the request's inventory, then replaces
// `target` through a copy beside it.
UpdateDownloadResult DownloadDataUpdate(UpdateLog& log, const SelfUpdateRequest& request,
                                        const CServerFileLocation& server, const std::string& target,
                                        const std::string& sessionFolder, UpdateDownloader& downloader);

}  // namespace nb
