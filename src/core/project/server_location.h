#pragma once
// One update server of the project: where the server file and the update
// files lie and how to reach them. Scripts choose a server by its name.
#include <cstdint>
#include <string>

#include "core/archive/serializable.h"
#include "core/records/field_keys.h"

namespace nb {

enum ServerLocationType : std::int32_t {
    kServerHttp = 0,
    kServerHttps = 1,
    kServerFtp = 2,
    kServerFolder = 3,  // a local or network folder
};

extern const FieldWords kServerTypeWords;  // "http", "https", "ftp", "folder"

class CServerFileLocation : public Serializable {
public:
    std::int32_t type = kServerHttp;
    std::string address;  // base URL or folder holding the update files
    std::string userName;
    std::string password;
    std::string serverName;  // what scripts choose the server by ("Server ID" in messages)
    std::int32_t timeout = 30;  // seconds
    std::int32_t port = 0;      // 0: the scheme's default
    std::int32_t useAuthentication = 0;  // HTTP(S) sends the credentials only when set; FTP always does
    std::int32_t passiveFtp = 1;

    template <class Record, class Visitor>
    static void VisitFields(Record& record, Visitor& visitor) {
        visitor.Version();
        visitor.Choice("type", record.type, kServerTypeWords);
        visitor.Text("address", record.address);
        visitor.Text("userName", record.userName);
        visitor.Text("password", record.password);
        visitor.Text("name", record.serverName);
        visitor.Int("timeout", record.timeout);
        visitor.Int("port", record.port);
        visitor.Int("useAuthentication", record.useAuthentication);
        visitor.Int("passiveFtp", record.passiveFtp);
    }

    const char* ClassName() const override { return "CServerFileLocation"; }
    void Read(ArchiveReader& reader) override;
    void Write(ArchiveWriter& writer) const override;

    bool operator==(const CServerFileLocation& other) const;
    bool operator!=(const CServerFileLocation& other) const { return !(*this == other); }
};

}  // namespace nb
