/*
 * Reads and writes the enciphered server-file container. DecodeServerFileBytes splits off the
 * eight-byte trailer, deciphers the rest with Blowfish in ECB and hands the first C bytes to
 * ExpandZipMember. EncodeServerFileBytes builds a ZIP central-directory header followed by
 * raw-deflated data, pads it to whole cipher blocks, enciphers it and appends the trailer. The
 * little-endian helpers fix the byte order of the trailer and header fields, whatever the host's
 * own order.
 */
#include "core/serverfile/server_file_container.h"

#include <zlib.h>

#include <limits>

#include "core/crypto/blowfish.h"
#include "core/datafile/zip_member_expander.h"
#include "core/serverfile/server_file_errors.h"

namespace nb {

namespace {

std::uint32_t ReadU32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

void AppendU16(std::vector<std::uint8_t>& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}
void AppendU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    AppendU16(out, value & 0xFFFF);
    AppendU16(out, value >> 16);
}

// Negative window bits make zlib emit raw deflate data with no zlib header or checksum, which is
// the form a ZIP member stores. deflateBound sizes the output so that a single Z_FINISH call can
// complete the whole stream.
bool RawDeflate(const std::string& text, std::vector<std::uint8_t>& out) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return false;
    out.resize(deflateBound(&stream, static_cast<uLong>(text.size())));
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    const bool done = deflate(&stream, Z_FINISH) == Z_STREAM_END;
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return done;
}

}  // namespace

std::int32_t DecodeServerFileBytes(const std::uint8_t* bytes, std::size_t size, const std::string& key,
                                   std::string& xml) {
    xml.clear();
    if (size <= kServerFileTrailerSize) return kServerFileSize;
    const std::size_t cipherSize = size - kServerFileTrailerSize;
    // The trailer follows the cipher text. For example, 24 input bytes give 16 cipher bytes, with
    // C read from bytes 16 to 19 and U from bytes 20 to 23.
    const std::uint32_t compressedSize = ReadU32(bytes + cipherSize);
    const std::uint32_t contentSize = ReadU32(bytes + cipherSize + 4);
    if (compressedSize > cipherSize) return kServerFileSize;
    // The key schedule cycles through the key bytes and has nothing to cycle
    // through in an empty key.
    const auto cipher = Blowfish::WithKey(key);
    if (!cipher) return kServerFileRead;
    std::vector<std::uint8_t> plain(bytes, bytes + cipherSize);
    cipher->DecryptEcb(plain.data(), plain.size());
    std::vector<std::uint8_t> content;
    if (!ExpandZipMember(plain.data(), compressedSize, contentSize, content)) return kServerFileRead;
    xml.assign(content.begin(), content.end());
    return kServerFileOk;
}

bool EncodeServerFileBytes(const std::string& xml, const std::string& key, std::vector<std::uint8_t>& bytes,
                           const std::string& memberName) {
    bytes.clear();
    const auto cipher = Blowfish::WithKey(key);
    // The text is capped at half the 32-bit range, and the name at what its 16-bit length field
    // can hold. The xml.size() and memberName.size() casts below depend on these caps.
    if (!cipher || xml.size() > std::numeric_limits<std::uint32_t>::max() / 2 || memberName.size() > 0xFFFF)
        return false;
    std::vector<std::uint8_t> deflated;
    if (!RawDeflate(xml, deflated)) return false;
    // The CRC is taken over the uncompressed text, which is what the ZIP header field holds.
    const std::uint32_t crc =
        static_cast<std::uint32_t>(crc32(0L, reinterpret_cast<const Bytef*>(xml.data()), static_cast<uInt>(xml.size())));
    // Central-directory file header: version made by and needed 2.0, no
    // flags, deflated, no time, then CRC and sizes, the name and no extra
    // field, comment, disk, attributes or offset.
    AppendU32(bytes, 0x02014b50);
    AppendU16(bytes, 20);
    AppendU16(bytes, 20);
    AppendU16(bytes, 0);
    AppendU16(bytes, 8);
    AppendU32(bytes, 0);
    AppendU32(bytes, crc);
    AppendU32(bytes, static_cast<std::uint32_t>(deflated.size()));
    AppendU32(bytes, static_cast<std::uint32_t>(xml.size()));
    AppendU16(bytes, static_cast<std::uint32_t>(memberName.size()));
    for (int i = 0; i < 4; ++i) AppendU16(bytes, 0);
    AppendU32(bytes, 0);
    AppendU32(bytes, 0);
    bytes.insert(bytes.end(), memberName.begin(), memberName.end());
    bytes.insert(bytes.end(), deflated.begin(), deflated.end());
    // C counts the header, the name and the deflated data, and is taken before padding so the
    // decoder knows where the member ends inside the zero-padded plain text. For example, 60 bytes
    // pad to 64 while C stays 60.
    const std::uint32_t compressedSize = static_cast<std::uint32_t>(bytes.size());
    bytes.resize((bytes.size() + Blowfish::kBlockSize - 1) / Blowfish::kBlockSize * Blowfish::kBlockSize, 0);
    cipher->EncryptEcb(bytes.data(), bytes.size());
    AppendU32(bytes, compressedSize);
    AppendU32(bytes, static_cast<std::uint32_t>(xml.size()));
    return true;
}

}  // namespace nb
