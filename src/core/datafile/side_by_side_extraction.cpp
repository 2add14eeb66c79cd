#include "core/datafile/side_by_side_extraction.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <new>
#include <unordered_set>

#include "core/datafile/entry_content_decoder.h"
#include "core/datafile/entry_file_output.h"

namespace nb {

namespace {

// Raw bytes read for an entry at a time. Several entries are on their way at
// once, so this is per entry.
constexpr std::size_t kRawChunk = 128 * 1024;

// Names that may open the same file map to the same key: the file systems
// the engine writes to ignore case (in the system code page too, so every
// byte above ASCII stands for any other) and a name's trailing dots and
// blanks. Entry names hold no folder separators (safe_entry_name.h).
std::string SameFileKey(const std::string& name) {
    std::string key = name;
    while (!key.empty() && (key.back() == '.' || key.back() == ' ')) key.pop_back();
    for (char& c : key) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        else if (static_cast<unsigned char>(c) >= 0x80)
            c = static_cast<char>(0x80);
    }
    return key;
}

// A short (8.3) name can stand for a long one that looks nothing like it.
bool MayBeAShortName(const std::string& name) { return name.find('~') != std::string::npos; }

// One entry on its way out: its decoder and file, the stream its data comes
// from, and the raw bytes read in this round that still wait to be decoded.
struct Lane {
    explicit Lane(const ArchiveAccess& archive) : stream(archive) {}

    EntryDataStream stream;
    std::size_t entry = 0;  // index in the list
    std::unique_ptr<EntryOutputFile> output;
    std::unique_ptr<EntryContentDecoder> decoder;
    std::vector<std::uint8_t> raw;
    std::uint8_t* pending = nullptr;
    std::size_t pendingSize = 0;

    bool Busy() const { return decoder != nullptr; }
};

class SideBySideExtraction {
public:
    SideBySideExtraction(const std::vector<const DataFileEntry*>& entries, const std::string& folder,
                         const std::string& password, const ArchiveAccess& archive, std::size_t atOnce)
        : entries_(entries), folder_(folder), password_(password), firstFailure_(entries.size()),
          completed_(entries.size(), false), alone_(entries.size(), false) {
        for (std::size_t i = 0; i < atOnce; ++i) {
            lanes_.push_back(std::make_unique<Lane>(archive));
            lanes_.back()->raw.resize(kRawChunk);
        }
        std::unordered_set<std::string> keys;
        for (std::size_t i = 0; i < entries.size(); ++i)
            alone_[i] = !keys.insert(SameFileKey(entries[i]->name)).second || MayBeAShortName(entries[i]->name);
    }

    DataFileResult Run(std::vector<std::string>& written);

private:
    bool AnyBusy() const;
    bool CanStartNext() const;
    void Start(Lane& lane);
    void Read(Lane& lane);
    void DecryptPending();
    void Decode(Lane& lane);
    void Finish(Lane& lane);
    void Fail(Lane& lane, const DataFileResult& result);
    static void Stop(Lane& lane);

    const std::vector<const DataFileEntry*>& entries_;
    const std::string& folder_;
    const std::string& password_;
    std::vector<std::unique_ptr<Lane>> lanes_;
    std::size_t next_ = 0;
    std::size_t firstFailure_;
    DataFileResult failure_ = DataFileResult::Ok();
    std::vector<bool> completed_;
    // Entries that may write the file of another: one that has the name of an
    // earlier entry, or may be a short name. Such an entry starts only when no
    // other is on its way, and none starts while it is: an entry's file
    // replaces an earlier one's whole, as one after the other would.
    std::vector<bool> alone_;
};

bool SideBySideExtraction::AnyBusy() const {
    for (const auto& lane : lanes_)
        if (lane->Busy()) return true;
    return false;
}

bool SideBySideExtraction::CanStartNext() const {
    if (next_ >= firstFailure_) return false;
    if (alone_[next_]) return !AnyBusy();
    for (const auto& lane : lanes_)
        if (lane->Busy() && alone_[lane->entry]) return false;
    return true;
}

// The same steps in the same order as extracting the entry alone.
void SideBySideExtraction::Start(Lane& lane) {
    lane.entry = next_++;
    const DataFileEntry& entry = *entries_[lane.entry];
    lane.output = std::make_unique<EntryOutputFile>();
    EntryOutputFile* output = lane.output.get();
    lane.decoder = std::make_unique<EntryContentDecoder>(
        entry, password_, [output](const std::uint8_t* data, std::size_t size) { return output->Write(data, size); });
    DataFileResult step = output->Create(JoinFolderAndName(folder_, entry.name));
    if (!step) return Fail(lane, step);

    step = lane.stream.Start(entry);
    if (!step) Fail(lane, step);
}

void SideBySideExtraction::Read(Lane& lane) {
    std::size_t count = 0;
    DataFileResult read = lane.stream.Read(lane.raw.data(), lane.raw.size(), count);
    if (!read) return Fail(lane, read);
    if (count == 0) return Finish(lane);
    lane.pending = lane.raw.data();
    lane.pendingSize = count;
    DataFileResult header = lane.decoder->TakeHeader(lane.pending, lane.pendingSize);
    if (!header) Fail(lane, header);
}

// Runs the ciphers of all lanes together over the bytes they all have, then
// of those with more, until every lane's bytes are decrypted.
void SideBySideExtraction::DecryptPending() {
    std::vector<PkwareCipher*> ciphers;
    std::vector<std::uint8_t*> data;
    for (std::size_t done = 0;;) {
        ciphers.clear();
        data.clear();
        std::size_t step = 0;
        for (const auto& lane : lanes_) {
            if (!lane->Busy() || !lane->decoder->Cipher() || lane->pendingSize <= done) continue;
            const std::size_t left = lane->pendingSize - done;
            if (ciphers.empty() || left < step) step = left;
            ciphers.push_back(lane->decoder->Cipher());
            data.push_back(lane->pending + done);
        }
        if (ciphers.empty()) return;
        PkwareCipher::DecryptSideBySide(ciphers.data(), data.data(), ciphers.size(), step);
        done += step;
    }
}

void SideBySideExtraction::Decode(Lane& lane) {
    DataFileResult fed = lane.decoder->FeedDecrypted(lane.pending, lane.pendingSize);
    lane.pendingSize = 0;
    if (!fed) return Fail(lane, fed);
    if (lane.decoder->StreamEnded()) Finish(lane);
}

void SideBySideExtraction::Finish(Lane& lane) {
    DataFileResult result = lane.decoder->Finish();
    if (result) result = lane.output->Close();
    if (!result) return Fail(lane, result);
    completed_[lane.entry] = true;
    Stop(lane);
}

// The entry's partial file goes; so does every entry after the first failure.
void SideBySideExtraction::Fail(Lane& lane, const DataFileResult& result) {
    if (lane.entry < firstFailure_) {
        firstFailure_ = lane.entry;
        failure_ = result;
    }
    Stop(lane);
    for (const auto& other : lanes_)
        if (other->Busy() && other->entry > firstFailure_) Stop(*other);
}

void SideBySideExtraction::Stop(Lane& lane) {
    lane.decoder.reset();
    lane.output.reset();
    lane.pendingSize = 0;
}

DataFileResult SideBySideExtraction::Run(std::vector<std::string>& written) {
    for (;;) {
        for (const auto& lane : lanes_)
            if (!lane->Busy() && CanStartNext()) Start(*lane);
        if (!AnyBusy()) break;
        for (const auto& lane : lanes_)
            if (lane->Busy()) Read(*lane);
        DecryptPending();
        for (const auto& lane : lanes_)
            if (lane->Busy() && lane->pendingSize > 0) Decode(*lane);
    }
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (!completed_[i]) continue;
        if (i < firstFailure_)
            written.push_back(entries_[i]->name);
        else
            std::remove(JoinFolderAndName(folder_, entries_[i]->name).c_str());
    }
    return failure_;
}

}  // namespace

DataFileResult ExtractEntriesSideBySide(const std::vector<const DataFileEntry*>& entries,
                                        const std::string& folder, const std::string& password,
                                        const ArchiveAccess& archive, std::size_t atOnce,
                                        std::vector<std::string>& written) {
    written.clear();
    if (entries.empty()) return DataFileResult::Ok();
    try {
        const std::size_t lanes = std::max<std::size_t>(1, std::min(atOnce, entries.size()));
        SideBySideExtraction extraction(entries, folder, password, archive, lanes);
        return extraction.Run(written);
    } catch (const std::bad_alloc&) {
        return DataFileResult::Fail(EDataFileError::kOutOfMemory, entries.front()->name);
    }
}

}  // namespace nb
