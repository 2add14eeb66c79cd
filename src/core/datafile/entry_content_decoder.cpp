/*
 * Turns one entry's stored bytes into its content, one chunk at a time. Feed lets TakeHeader
 * collect and check the encryption header, decrypts the rest in place, and passes it to
 * FeedDecrypted, which inflates it or hands it straight to Emit. Emit counts and checksums every
 * output byte and refuses any output past the declared size. Finish, called after the last chunk,
 * checks the header, the stream's end, the size and the CRC-32. The cipher's keys carry over from
 * chunk to chunk, so chunks must be fed in archive order.
 */
#include "core/datafile/entry_content_decoder.h"

#include <zlib.h>

#include <utility>

namespace nb {

namespace {
// The output window of each inflate call. It lives inside the heap-allocated Inflater, not on the
// stack.
constexpr std::size_t kInflateChunk = 64 * 1024;
}

// zlib's raw inflate (no zlib or gzip wrapper: ZIP stores bare deflate data).
struct EntryContentDecoder::Inflater {
    z_stream stream{};
    bool ready = false;
    unsigned char output[kInflateChunk];

    // A negative window size selects raw deflate. A failed init only leaves ready false; Inflate
    // then reports kOutOfMemory on the first data, so the constructor itself never fails.
    Inflater() { ready = inflateInit2(&stream, -MAX_WBITS) == Z_OK; }
    ~Inflater() {
        if (ready) inflateEnd(&stream);
    }
};

// entry_ is kept by reference, so the entry must outlive the decoder. The cipher's keys are set up
// from the password only when the entry's encrypted flag is set.
EntryContentDecoder::EntryContentDecoder(const DataFileEntry& entry, const std::string& password,
                                         ContentSink sink)
    : entry_(entry), sink_(std::move(sink)) {
    if (entry.flags & kZipFlagEncrypted) cipher_.emplace(password);
    if (entry.method == kMethodDeflated) inflater_ = std::make_unique<Inflater>();
}

EntryContentDecoder::~EntryContentDecoder() = default;

DataFileResult EntryContentDecoder::CheckSupported(const DataFileEntry& entry) {
    if (entry.method != kMethodStored && entry.method != kMethodDeflated)
        return DataFileResult::Fail(EDataFileError::kUnsupportedEntry,
                                    entry.name + ": compression method " + std::to_string(entry.method));
    if (entry.flags & kZipFlagStrongEncryption)
        return DataFileResult::Fail(EDataFileError::kUnsupportedEntry, entry.name + ": strong encryption");
    return DataFileResult::Ok();
}

DataFileResult EntryContentDecoder::Fail(EDataFileError error, const std::string& what) const {
    return DataFileResult::Fail(error, entry_.name + ": " + what);
}

DataFileResult EntryContentDecoder::Feed(std::uint8_t* raw, std::size_t size) {
    // Bytes after the end of the deflate stream are neither decrypted nor decoded.
    if (streamEnded_) return DataFileResult::Ok();
    DataFileResult header = TakeHeader(raw, size);
    if (!header) return header;
    // DecryptHeader has already advanced the keys over the header, so decryption continues at the
    // first data byte.
    if (cipher_) cipher_->Decrypt(raw, size);
    return FeedDecrypted(raw, size);
}

DataFileResult EntryContentDecoder::FeedDecrypted(std::uint8_t* data, std::size_t size) {
    if (streamEnded_ || size == 0) return DataFileResult::Ok();
    if (inflater_) return Inflate(data, size);
    return Emit(data, size);
}

DataFileResult EntryContentDecoder::TakeHeader(std::uint8_t*& raw, std::size_t& size) {
    if (!cipher_ || headerChecked_) return DataFileResult::Ok();
    // The header may be split across chunks. For example, a 5-byte first chunk is taken whole and
    // leaves size 0; the next chunk supplies the remaining header bytes.
    while (headerFill_ < header_.size() && size > 0) {
        header_[headerFill_++] = *raw++;
        --size;
    }
    if (headerFill_ < header_.size()) return DataFileResult::Ok();
    headerChecked_ = true;
    // This is the CRC's high byte, or the time's high byte when the data-descriptor flag is set;
    // the encoder uses the CRC form.
    const std::uint8_t check = PkwareCheckByte(entry_.flags, entry_.crc, entry_.dosDateTime);
    if (!cipher_->DecryptHeader(header_, check))
        return Fail(EDataFileError::kWrongPassword, "encryption header check failed");
    return DataFileResult::Ok();
}

DataFileResult EntryContentDecoder::Emit(const std::uint8_t* data, std::size_t size) {
    // The test is written as a subtraction so it cannot overflow. For example, with 10 declared
    // and 8 produced, a 3-byte chunk fails because 3 > 2.
    if (size > entry_.uncompressedSize - produced_)
        return Fail(EDataFileError::kSizeMismatch, "content longer than the directory says");
    produced_ += size;
    crc_ = static_cast<std::uint32_t>(crc32(crc_, data, static_cast<uInt>(size)));
    return sink_(data, size);
}

DataFileResult EntryContentDecoder::Inflate(std::uint8_t* raw, std::size_t size) {
    if (!inflater_->ready) return Fail(EDataFileError::kOutOfMemory, "inflate could not start");
    z_stream& stream = inflater_->stream;
    stream.next_in = raw;
    stream.avail_in = static_cast<uInt>(size);
    while (!streamEnded_) {
        const uInt inputBefore = stream.avail_in;
        stream.next_out = inflater_->output;
        stream.avail_out = static_cast<uInt>(sizeof inflater_->output);
        // Z_BUF_ERROR only means no progress was possible in this call. The progress test below
        // decides whether that is damage.
        const int status = inflate(&stream, Z_NO_FLUSH);
        if (status == Z_STREAM_END) {
            streamEnded_ = true;
        } else if (status != Z_OK && status != Z_BUF_ERROR) {
            return Fail(EDataFileError::kEntryDamaged, "bad compressed data");
        }
        const std::size_t produced = sizeof inflater_->output - stream.avail_out;
        if (produced > 0) {
            DataFileResult emitted = Emit(inflater_->output, produced);
            if (!emitted) return emitted;
        }
        // Go on while the output window was filled (more may be pending) or
        // input remains; input that inflate cannot use is damage.
        if (stream.avail_in == 0 && stream.avail_out != 0) break;
        // Input left untouched, with no output and no end of stream, would loop forever.
        if (!streamEnded_ && produced == 0 && stream.avail_in == inputBefore)
            return Fail(EDataFileError::kEntryDamaged, "compressed data makes no progress");
    }
    return DataFileResult::Ok();
}

DataFileResult EntryContentDecoder::Finish() {
    // The checks run in stream order, so a truncated entry reports its earliest missing part.
    if (cipher_ && !headerChecked_)
        return Fail(EDataFileError::kEntryDamaged, "shorter than the encryption header");
    if (inflater_ && !streamEnded_) return Fail(EDataFileError::kEntryDamaged, "compressed data ends early");
    if (produced_ != entry_.uncompressedSize)
        return Fail(EDataFileError::kSizeMismatch, "content shorter than the directory says");
    if (crc_ != entry_.crc) return Fail(EDataFileError::kCrcMismatch, "content does not match its CRC-32");
    return DataFileResult::Ok();
}

}  // namespace nb
