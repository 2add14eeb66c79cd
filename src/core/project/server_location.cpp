#include "core/project/server_location.h"

#include "core/project/record_lists.h"

namespace nb {

void CServerFileLocation::Read(CArchiveReader& reader) {
    SkipRecordVersion(reader);
    type = reader.ReadInt32();
    address = reader.ReadString();
    userName = reader.ReadString();
    password = reader.ReadString();
    serverName = reader.ReadString();
    timeout = reader.ReadInt32();
    port = reader.ReadInt32();
    useAuthentication = reader.ReadInt32();
    passiveFtp = reader.ReadInt32();
}

void CServerFileLocation::Write(CArchiveWriter& writer) const {
    WriteRecordVersion(writer);
    writer.WriteInt32(type);
    writer.WriteString(address);
    writer.WriteString(userName);
    writer.WriteString(password);
    writer.WriteString(serverName);
    writer.WriteInt32(timeout);
    writer.WriteInt32(port);
    writer.WriteInt32(useAuthentication);
    writer.WriteInt32(passiveFtp);
}

bool CServerFileLocation::operator==(const CServerFileLocation& other) const {
    return type == other.type && address == other.address && userName == other.userName &&
           password == other.password && serverName == other.serverName && timeout == other.timeout &&
           port == other.port && useAuthentication == other.useAuthentication && passiveFtp == other.passiveFtp;
}

}  // namespace nb
