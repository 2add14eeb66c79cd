#pragma once
// Fetching the server file from an update server into the session's
// record, and reading a local ".nb1" file.
#include <cstdint>
#include <string>

#include "core/project/server_location.h"
#include "core/serverfile/server_file_data.h"
#include "script/server_file_downloader.h"

namespace nb {

class Session;

// Reads a local server file into the session's record: 0, 3604 (missing),
// 3607 (cannot be opened), 3606 (too short) or 3603 (cannot be decoded or
// parsed, or refused by the signature checks; its ".sig" lies beside it).
std::int32_t ReadLocalServerFile(Session& session, const std::string& path, const std::string& key);

// Fetches "<name>.nb1" from the server into the session's record and
// logs a failure. On success the server becomes the working server, the
// current language is applied again and the self-update check runs; its
// false answer makes the fetch false.
bool FetchServerFile(Session& session, const CServerFileLocation& server, const std::string& name,
                     const std::string& key, bool showRestartPrompt, ServerFileDownloader& downloader);

// The address of "<name>.nb1" on a server: HTTP(S) and FTP addresses lose
// their trailing '/' and FTP gains "ftp://" when it has no scheme; folders
// lose their trailing '\'.
std::string ServerFileAddress(std::int32_t type, const std::string& address, const std::string& name);

// The language step again, so that screens read from a server file get the
// current language's texts.
void ApplyCurrentLanguageAgain(Session& session);

}  // namespace nb
