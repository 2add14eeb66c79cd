// File: single-file actions: existence, attributes, checksums, versions,
// renaming, restart-time operations and the program registered for a type.
// Running programs and opening documents are in file_run_actions.cpp.
#include "core/project/error_codes.h"
#include "script/actions/namespaces.h"

#include <cstdint>
#include <ctime>
#include <string>

#include "script/action_frame.h"
#include "script/actions/library_call.h"
#include "sys/file_association.h"
#include "sys/file_attributes.h"
#include "sys/file_queries.h"
#include "sys/file_rename.h"
#include "sys/file_system.h"
#include "sys/reboot_operations.h"
#include "sys/version_info.h"

namespace nb {

namespace {

// The order of these codes must match the order of the fields in RenameCodes, since they are
// filled by position.
constexpr RenameCodes kRenameCodes{err::kErrInvalidDestinationSpecified, err::kErrSourceFileNonExistant, err::kErrFilenameInvalidCharacters, err::kErrDestinationFileExists,
                                  err::kErrUnknownError};

// The table must already be on top of the stack. After the key and value are pushed, it sits at
// -3, which is where lua_settable expects it.
void SetField(lua_State* L, const char* key, const std::string& value) {
    lua_pushstring(L, key);
    PushText(L, value);
    lua_settable(L, -3);
}

// A string literal passed as the value would pick this overload, because converting a pointer to
// bool ranks above building a std::string. Every caller here passes a std::string or a bool.
void SetField(lua_State* L, const char* key, bool value) {
    lua_pushstring(L, key);
    lua_pushboolean(L, value ? 1 : 0);
    lua_settable(L, -3);
}

// The SYSTEMTIME fields are copied directly because std::tm counts years from 1900 and months from
// 0. For example, wMonth 1 becomes tm_mon 0. tm_wday is copied rather than computed because mktime
// is never called. If the text does not fit in 128 characters, strftime returns 0 and the result
// is an empty string.
std::string FormatTime(const SYSTEMTIME& time, const char* pattern) {
    std::tm parts = {};
    parts.tm_year = time.wYear - 1900;
    parts.tm_mon = time.wMonth - 1;
    parts.tm_mday = time.wDay;
    parts.tm_wday = time.wDayOfWeek;
    parts.tm_hour = time.wHour;
    parts.tm_min = time.wMinute;
    parts.tm_sec = time.wSecond;
    char text[128];
    const size_t length = std::strftime(text, sizeof text, pattern, &parts);
    return std::string(text, length);
}

// The %A and %B names come from the current C locale, not from the project's localized strings.
constexpr char kDatePattern[] = "%A, %B %d, %Y";
constexpr char kIsoPattern[] = "%Y-%m-%dT%H:%M:%S";

// The error code is always 0. A missing path simply gives false.
int file_DoesExist(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 1);
    return FinishWithBoolean(L, 0, PathExists(ExpandedArgument(L, 1)));
}

// Each of the three times is formatted twice, once as a readable date and once in ISO form. The
// attribute flags are the raw Win32 bits tested one by one.
int file_GetAttributes(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 1);
    DirectoryEntryInfo entry;
    if (!ReadDirectoryEntry(ExpandedArgument(L, 1), entry)) return FinishWithNil(L, err::kErrSpecifiedFileNotFound);
    SetLastErrorViaScript(L, 0);
    lua_newtable(L);
    SetField(L, "CreationDate", FormatTime(entry.created, kDatePattern));
    SetField(L, "AccessDate", FormatTime(entry.accessed, kDatePattern));
    SetField(L, "WriteDate", FormatTime(entry.written, kDatePattern));
    SetField(L, "CreationDateISO", FormatTime(entry.created, kIsoPattern));
    SetField(L, "AccessDateISO", FormatTime(entry.accessed, kIsoPattern));
    SetField(L, "WriteDateISO", FormatTime(entry.written, kIsoPattern));
    const DWORD bits = entry.attributes;
    SetField(L, "Directory", (bits & FILE_ATTRIBUTE_DIRECTORY) != 0);
    SetField(L, "Archived", (bits & FILE_ATTRIBUTE_ARCHIVE) != 0);
    SetField(L, "ReadOnly", (bits & FILE_ATTRIBUTE_READONLY) != 0);
    SetField(L, "Compressed", (bits & FILE_ATTRIBUTE_COMPRESSED) != 0);
    SetField(L, "System", (bits & FILE_ATTRIBUTE_SYSTEM) != 0);
    SetField(L, "Hidden", (bits & FILE_ATTRIBUTE_HIDDEN) != 0);
    SetField(L, "Temporary", (bits & FILE_ATTRIBUTE_TEMPORARY) != 0);
    SetField(L, "Normal", (bits & FILE_ATTRIBUTE_NORMAL) != 0);
    return 1;
}

// On failure the result is 4294967295, the largest 32-bit value. A real checksum can also have
// that value, so only the error code tells the two apart.
int file_GetCRC(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 1);
    std::uint32_t crc = 0;
    if (!ReadFileCrc32(ExpandedArgument(L, 1), crc)) return FinishWithNumber(L, err::kErrSpecifiedFileNotFound, 4294967295.0);
    return FinishWithNumber(L, 0, static_cast<double>(crc));
}

// The argument goes through CheckString, not ExpandedArgument, so it is used exactly as given. Any
// reader outcome not listed here is reported as kErrNonExistantViewerExe.
int file_GetDefaultViewer(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 1);
    std::string viewer;
    switch (FileAssociationReader::GetDefaultViewer(CheckString(L, 1), viewer)) {
    case FileAssociationReader::kFound: return FinishWithText(L, 0, viewer);
    case FileAssociationReader::kNoClass: return FinishWithText(L, err::kErrInvalidViewerClassName, "");
    case FileAssociationReader::kNoOpenCommand: return FinishWithText(L, err::kErrInvalidViewerCommandLine, "");
    case FileAssociationReader::kNoProgram: return FinishWithText(L, err::kErrInvalidAssociatedViewer, "");
    default: return FinishWithText(L, err::kErrNonExistantViewerExe, "");
    }
}

int file_GetShortName(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 1);
    std::string shortPath;
    if (!ReadShortPath(ExpandedArgument(L, 1), shortPath)) return FinishWithText(L, err::kErrSpecifiedFileNotFound, "");
    return FinishWithText(L, 0, shortPath);
}

// The size is returned as a double, which holds whole numbers exactly up to 2^53 bytes. A failed
// read gives -1.
int file_GetSize(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 1);
    std::uint64_t size = 0;
    if (!ReadFileSize(ExpandedArgument(L, 1), size)) return FinishWithNumber(L, err::kErrSpecifiedFileNotFound, -1.0);
    return FinishWithNumber(L, 0, static_cast<double>(size));
}

// A file with no version resource and one whose resource cannot be read give different error
// codes, but both return nil.
int file_GetVersionInfo(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 1);
    FileVersionStrings strings;
    switch (ReadFileVersionStrings(ExpandedArgument(L, 1), strings)) {
    case VersionRead::NoVersion: return FinishWithNil(L, err::kErrVersionInfoSize);
    case VersionRead::Unreadable: return FinishWithNil(L, err::kErrFileVersionInfo);
    case VersionRead::Read: break;
    }
    SetLastErrorViaScript(L, 0);
    lua_newtable(L);
    SetField(L, "FileVersion", strings.fileVersion);
    SetField(L, "ProductVersion", strings.productVersion);
    SetField(L, "CompanyName", strings.companyName);
    SetField(L, "FileDescription", strings.fileDescription);
    SetField(L, "InternalName", strings.internalName);
    SetField(L, "ProductName", strings.productName);
    SetField(L, "LegalCopyright", strings.legalCopyright);
    SetField(L, "LegalTrademarks", strings.legalTrademarks);
    SetField(L, "Comments", strings.comments);
    SetField(L, "OriginalFilename", strings.originalFilename);
    SetField(L, "PrivateBuild", strings.privateBuild);
    SetField(L, "SpecialBuild", strings.specialBuild);
    return 1;
}

// A missing file gives false together with the not-found code. A script therefore needs the error
// code to tell a missing file from a free one.
int file_IsInUse(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 1);
    switch (QueryFileUse(ExpandedArgument(L, 1))) {
    case FileUse::InUse: return FinishWithBoolean(L, 0, true);
    case FileUse::Missing: return FinishWithBoolean(L, err::kErrSpecifiedFileNotFound, false);
    case FileUse::Free: break;
    }
    return FinishWithBoolean(L, 0, false);
}

int file_Rename(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 2);
    const std::string source = ExpandedArgument(L, 1);
    const std::string destination = ExpandedArgument(L, 2);
    return FinishWithoutResult(L, RenameCode(RenamePath(source, destination), kRenameCodes));
}

// The six bits a script may change, by their table keys.
struct AttributeKey {
    const char* key;
    DWORD bit;
};
// Compressed is not in this table, because file_SetAttributes handles it separately through
// SetCompression.
constexpr AttributeKey kAttributeKeys[] = {
    {"ReadOnly", FILE_ATTRIBUTE_READONLY}, {"Hidden", FILE_ATTRIBUTE_HIDDEN},
    {"System", FILE_ATTRIBUTE_SYSTEM},     {"Archived", FILE_ATTRIBUTE_ARCHIVE},
    {"Temporary", FILE_ATTRIBUTE_TEMPORARY}, {"Normal", FILE_ATTRIBUTE_NORMAL},
};

// The write starts from the present bits masked by kSettableAttributes, so only keys that appear
// in the table change the outcome. Bits outside that mask are not carried into WriteAttributes.
int file_SetAttributes(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 2);
    const std::string path = ExpandedArgument(L, 1);
    CheckTable(L, 2);
    const DWORD present = ReadAttributes(path);
    if (present == INVALID_FILE_ATTRIBUTES) return FinishWithoutResult(L, err::kErrSpecifiedFileNotFound);
    DWORD bits = present & kSettableAttributes;
    bool compressionGiven = false;
    bool compress = false;
    lua_pushnil(L);
    while (lua_next(L, 2) != 0) {
        // Lua truthiness applies here, so only nil and false clear a bit. The number 0 or an empty
        // string sets it.
        const bool value = lua_toboolean(L, -1) != 0;
        // Keys that are not strings are skipped, and so are string keys that match neither
        // Compressed nor an entry in kAttributeKeys.
        if (lua_type(L, -2) == LUA_TSTRING) {
            const std::string key = lua_tostring(L, -2);
            if (key == "Compressed") {
                compressionGiven = true;
                compress = value;
            }
            for (const AttributeKey& attribute : kAttributeKeys) {
                if (key != attribute.key) continue;
                bits = value ? bits | attribute.bit : bits & ~attribute.bit;
                // Setting Normal to true replaces every bit gathered so far with
                // FILE_ATTRIBUTE_NORMAL alone.
                if (value && attribute.bit == FILE_ATTRIBUTE_NORMAL) bits = FILE_ATTRIBUTE_NORMAL;
            }
        }
        lua_pop(L, 1);
    }
    // No bit at all is the system's "normal".
    if (!WriteAttributes(path, bits != 0 ? bits : FILE_ATTRIBUTE_NORMAL)) return FinishWithoutResult(L, err::kErrSetFileAttributeFail);
    // Compression is changed only after the attributes were written, and only when the table named
    // it. Its failure has its own code, even though the attributes are already changed by then.
    if (compressionGiven && !SetCompression(path, compress)) return FinishWithoutResult(L, err::kErrSetCompressedFail);
    return FinishWithoutResult(L, 0);
}

int file_DeleteOnReboot(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 1);
    return FinishWithoutResult(L, RebootOperations::DeleteOnReboot(ExpandedArgument(L, 1)) ? 0 : err::kErrDeleteOnRebootScheduleFailed);
}

int file_MoveOnReboot(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 2);
    const std::string source = ExpandedArgument(L, 1);
    // Unlike the source, the destination is taken as given, not through ExpandedArgument.
    const std::string destination = CheckString(L, 2);
    return FinishWithoutResult(L, RebootOperations::MoveOnReboot(source, destination) ? 0 : err::kErrMoveOnRebootScheduleFailed);
}

int file_RunOnReboot(lua_State* L) {
    ResetLastErrorViaScript(L);
    CheckArgCount(L, 1);
    const std::string path = ExpandedArgument(L, 1);
    const std::string arguments = OptionalString(L, 2, Nil::IsValue);
    // The same path is passed as RunOnce's first two arguments. Any outcome other than the two
    // named ones is reported as a value failure.
    switch (RebootOperations::RunOnce(path, path, arguments)) {
    case RebootOperations::kRunOnceWritten: return FinishWithoutResult(L, 0);
    case RebootOperations::kRunOnceKeyFailed: return FinishWithoutResult(L, err::kErrKeyRunOnRebootFailed);
    default: return FinishWithoutResult(L, err::kErrValueRunOnRebootFailed);
    }
}

// Scripts call these by name, and registration stops at the {nullptr, nullptr} entry.
const luaL_Reg kFileActions[] = {
    {"DeleteOnReboot", file_DeleteOnReboot},
    {"DoesExist", file_DoesExist},
    {"GetAttributes", file_GetAttributes},
    {"GetCRC", file_GetCRC},
    {"GetDefaultViewer", file_GetDefaultViewer},
    {"GetShortName", file_GetShortName},
    {"GetSize", file_GetSize},
    {"GetVersionInfo", file_GetVersionInfo},
    {"IsInUse", file_IsInUse},
    {"MoveOnReboot", file_MoveOnReboot},
    {"Rename", file_Rename},
    {"RunOnReboot", file_RunOnReboot},
    {"SetAttributes", file_SetAttributes},
    {nullptr, nullptr},
};

}  // namespace

// The run actions are registered as a second step, so the File table holds both groups.
void RegisterFileActions(lua_State* L) {
    RegisterNamespace(L, "File", kFileActions);
    RegisterFileRunActions(L);
}

}  // namespace nb
