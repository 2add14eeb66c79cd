/*
 * Reads the signing keys from a data file's keys entry and sorts the result into none, present or
 * broken, so the caller knows whether server files need a signature.
 */
#include "core/signing/data_file_keys.h"

#include <vector>

#include "core/datafile/data_file_reader.h"

namespace nb {

EDataFileKeys ReadDataFileSigningKeys(const std::string& dataFilePath, SigningKeys& keys, std::string& error) {
    // Cleared first, so a kNone or kBroken result never leaves keys from an earlier call.
    keys = SigningKeys{};
    DataFileReader reader;
    DataFileResult result = reader.OpenFile(dataFilePath);
    if (!result) {
        error = "the data file cannot be opened";
        return EDataFileKeys::kBroken;
    }
    const DataFileEntry* entry = reader.Find(kSigningKeysEntryName);
    // A missing entry is kNone and leaves `error` untouched.
    if (!entry) return EDataFileKeys::kNone;
    std::vector<std::uint8_t> bytes;
    if (result = reader.ExtractToMemory(*entry, bytes); !result) {
        error = std::string(kSigningKeysEntryName) + " cannot be extracted";
        return EDataFileKeys::kBroken;
    }
    // ParseSigningKeys fills `error` itself when the entry's text is refused.
    if (!ParseSigningKeys(std::string(bytes.begin(), bytes.end()), keys, error)) return EDataFileKeys::kBroken;
    return EDataFileKeys::kPresent;
}

}  // namespace nb
