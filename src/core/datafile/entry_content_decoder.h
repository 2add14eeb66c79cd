#pragma once
// Turns the raw bytes of one ZIP entry (as stored: encryption header,
// encrypted and possibly deflated data) into its content, fed in chunks.
// Never trusts the directory: output beyond the declared size is an error as
// soon as it appears, and at the end the size and CRC-32 must both match.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/datafile/data_file_entry.h"
#include "core/datafile/data_file_result.h"
#include "core/datafile/pkware_cipher.h"

namespace nb {

// Receives content as it is decoded; a failed result stops the decoding.
using ContentSink = std::function<DataFileResult(const std::uint8_t* data, std::size_t size)>;

class EntryContentDecoder {
public:
    static constexpr std::uint16_t kMethodStored = 0;
    static constexpr std::uint16_t kMethodDeflated = 8;

    // Entries that cannot be decoded at all (method, strong encryption) are
    // reported by CheckSupported() before any byte is fed.
    EntryContentDecoder(const DataFileEntry& entry, const std::string& password, ContentSink sink);
    ~EntryContentDecoder();
    EntryContentDecoder(const EntryContentDecoder&) = delete;
    EntryContentDecoder& operator=(const EntryContentDecoder&) = delete;

    static DataFileResult CheckSupported(const DataFileEntry& entry);

    // Decrypts `raw` in place and decodes it.
    DataFileResult Feed(std::uint8_t* raw, std::size_t size);

    // Feed in three steps, for a caller that decrypts several entries side by
    // side: TakeHeader consumes the encryption header's bytes from the front
    // of `raw` (checking the password once it is whole) and advances `raw`
    // and `size` past them; the rest goes through Cipher() (null for an
    // entry stored without encryption) and then FeedDecrypted.
    DataFileResult TakeHeader(std::uint8_t*& raw, std::size_t& size);
    PkwareCipher* Cipher() { return cipher_ ? &*cipher_ : nullptr; }
    DataFileResult FeedDecrypted(std::uint8_t* data, std::size_t size);

    // True once the compressed stream has ended; later raw bytes are ignored,
    // so the caller may stop reading.
    bool StreamEnded() const { return streamEnded_; }
    // Checks that the content is complete: size and CRC-32 as declared.
    DataFileResult Finish();

private:
    struct Inflater;

    DataFileResult Emit(const std::uint8_t* data, std::size_t size);
    DataFileResult Inflate(std::uint8_t* raw, std::size_t size);
    DataFileResult Fail(EDataFileError error, const std::string& what) const;

    const DataFileEntry& entry_;
    ContentSink sink_;
    std::optional<PkwareCipher> cipher_;
    PkwareCipher::Header header_{};
    std::size_t headerFill_ = 0;
    bool headerChecked_ = false;
    std::unique_ptr<Inflater> inflater_;
    bool streamEnded_ = false;
    std::uint64_t produced_ = 0;
    std::uint32_t crc_ = 0;
};

}  // namespace nb
