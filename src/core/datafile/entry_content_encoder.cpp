/*
 * Builds the stored bytes of one entry. It takes the CRC-32 of the plain content, then deflates or
 * copies the content into encoded.raw behind room left for the encryption header. Finally it
 * writes the encrypted header in front and encrypts the data in place with the same cipher.
 */
#include "core/datafile/entry_content_encoder.h"

#include <zlib.h>

#include <algorithm>
#include <new>

namespace nb {

namespace {

// Output starts at offset, so the bytes in front stay free for the header.
DataFileResult Deflate(const std::uint8_t* content, std::size_t size, std::vector<std::uint8_t>& out,
                       std::size_t offset) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return DataFileResult::Fail(EDataFileError::kOutOfMemory, "deflate could not start");
    DataFileResult result = DataFileResult::Ok();
    try {
        // deflateBound makes the buffer large enough for a single Z_FINISH call to complete.
        out.resize(offset + deflateBound(&stream, static_cast<uLong>(size)));
        stream.next_in = const_cast<Bytef*>(content);
        stream.avail_in = static_cast<uInt>(size);
        stream.next_out = out.data() + offset;
        stream.avail_out = static_cast<uInt>(out.size() - offset);
        // Any status other than Z_STREAM_END means the data did not fit in one pass.
        if (deflate(&stream, Z_FINISH) != Z_STREAM_END)
            result = DataFileResult::Fail(EDataFileError::kOutOfMemory, "deflate did not finish");
        else
            out.resize(offset + stream.total_out);
    } catch (const std::bad_alloc&) {
        result = DataFileResult::Fail(EDataFileError::kOutOfMemory, "deflate buffer");
    }
    // Reached on every path once init has succeeded, including bad_alloc, so zlib's state is
    // always released.
    deflateEnd(&stream);
    return result;
}

}  // namespace

DataFileResult EncodeEntryContent(const std::uint8_t* content, std::size_t size, bool deflate,
                                  const std::string& password, const HeaderRandomBytes& randomBytes,
                                  EncodedEntry& encoded) {
    // Reset, so fields from a previous use of encoded are not kept.
    encoded = EncodedEntry{};
    encoded.uncompressedSize = size;
    encoded.crc = static_cast<std::uint32_t>(crc32(0L, content, static_cast<uInt>(size)));
    encoded.method = deflate ? 8 : 0;
    constexpr std::size_t kHeader = PkwareCipher::kHeaderSize;
    if (deflate) {
        DataFileResult deflated = Deflate(content, size, encoded.raw, kHeader);
        if (!deflated) return deflated;
    } else {
        try {
            encoded.raw.resize(kHeader + size);
        } catch (const std::bad_alloc&) {
            return DataFileResult::Fail(EDataFileError::kOutOfMemory, "entry buffer");
        }
        std::copy(content, content + size, encoded.raw.begin() + kHeader);
    }
    PkwareCipher cipher(password);
    const PkwareCipher::Header header =
        cipher.EncryptHeader(randomBytes, PkwareCheckByte(0, encoded.crc, 0));
    std::copy(header.begin(), header.end(), encoded.raw.begin());
    // The header goes through the cipher first, so the data is encrypted with keys already
    // advanced past it, as the decoder requires.
    cipher.Encrypt(encoded.raw.data() + kHeader, encoded.raw.size() - kHeader);
    return DataFileResult::Ok();
}

}  // namespace nb
