/*
 * Decides whether the caller is an administrator from its access token. It checks membership of
 * the built-in Administrators group first. From version 6 on, it then reads the token's elevation
 * type, which tells a limited token from a full one.
 */
#include "sys/user_info.h"

#include <windows.h>

#include <vector>

#include "sys/handle.h"

namespace nb {

namespace {

constexpr DWORD kFirstGroupBufferSize = 4096;

unique_handle OpenCallerToken() {
    unique_handle token;
    if (::OpenThreadToken(::GetCurrentThread(), TOKEN_QUERY, TRUE, token.put())) return token;
    // ERROR_NO_TOKEN means the thread is not impersonating, so the process token is used instead;
    // any other error gives an empty handle.
    if (::GetLastError() != ERROR_NO_TOKEN) return unique_handle();
    ::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, token.put());
    return token;
}

bool ReadGroups(HANDLE token, std::vector<BYTE>& buffer) {
    buffer.assign(kFirstGroupBufferSize, 0);
    DWORD needed = 0;
    if (::GetTokenInformation(token, TokenGroups, buffer.data(), static_cast<DWORD>(buffer.size()), &needed))
        return true;
    // One retry with the size the system reported; a reported size no larger than the first buffer
    // counts as failure.
    if (::GetLastError() != ERROR_INSUFFICIENT_BUFFER || needed <= buffer.size()) return false;
    buffer.assign(needed, 0);
    return ::GetTokenInformation(token, TokenGroups, buffer.data(), needed, &needed) != FALSE;
}

bool HasAdministratorsGroup(HANDLE token) {
    std::vector<BYTE> buffer;
    if (!ReadGroups(token, buffer)) return false;
    BYTE administrators[SECURITY_MAX_SID_SIZE] = {};
    DWORD sidSize = sizeof administrators;
    if (!::CreateWellKnownSid(WinBuiltinAdministratorsSid, nullptr, administrators, &sidSize)) return false;
    // Any attribute counts: a group kept for deny-only still says the user is one of them.
    const auto* groups = reinterpret_cast<const TOKEN_GROUPS*>(buffer.data());
    bool member = false;
    for (DWORD i = 0; i < groups->GroupCount && !member; ++i)
        member = ::EqualSid(groups->Groups[i].Sid, administrators) != FALSE;
    return member;
}

}  // namespace

AdminStatus ReadAdminStatus(bool nt, unsigned majorVersion) {
    // Non-NT systems have no tokens, so every user counts as an administrator.
    if (!nt) return {true, true};
    unique_handle token = OpenCallerToken();
    if (!token || !HasAdministratorsGroup(token.get())) return {};
    if (majorVersion < 6) return {true, true};
    TOKEN_ELEVATION_TYPE elevation = TokenElevationTypeDefault;
    DWORD size = 0;
    if (!::GetTokenInformation(token.get(), TokenElevationType, &elevation, sizeof elevation, &size))
        return {true, false};
    const bool limited = elevation == TokenElevationTypeLimited;
    return {!limited, limited};
}

}  // namespace nb
