#include "core/datafile/side_by_side_extraction.h"

#include <cstdio>
#include <memory>
#include <new>

#include "core/datafile/entry_content_decoder.h"
#include "core/datafile/entry_file_output.h"
#include "core/datafile/zip_handles.h"

namespace nb {

namespace {

constexpr std::size_t kRawChunk = 64 * 1024;

// Names that may open the same file: the file systems the engine writes to
// ignore case, and Windows takes either slash as a separator.
std::string SameFileKey(const std::string& name) {
    std::string key = name;
    for (char& c : key) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        else if (c == '\\')
            c = '/';
    }
    return key;
}

// One entry on its way out: the handle's current entry, its decoder, its
// file, and the raw bytes read in this round that still wait to be decoded.
struct CLane {
    unzFile archive = nullptr;
    std::size_t entry = 0;  // index in the list
    std::unique_ptr<CEntryOutputFile> output;
    std::unique_ptr<CUnzipCurrentEntry> openEntry;
    std::unique_ptr<CEntryContentDecoder> decoder;
    std::vector<std::uint8_t> raw;
    std::uint8_t* pending = nullptr;
    std::size_t pendingSize = 0;

    bool Busy() const { return decoder != nullptr; }
};

class CSideBySideExtraction {
public:
    CSideBySideExtraction(const std::vector<const CDataFileEntry*>& entries, const std::string& folder,
                          const std::string& password)
        : entries_(entries), folder_(folder), password_(password), firstFailure_(entries.size()),
          completed_(entries.size(), false), sameFileAsEarlier_(entries.size(), false) {
        std::vector<std::string> keys;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            keys.push_back(SameFileKey(entries[i]->name));
            for (std::size_t earlier = 0; earlier < i && !sameFileAsEarlier_[i]; ++earlier)
                sameFileAsEarlier_[i] = keys[earlier] == keys[i];
        }
    }

    CDataFileResult Run(const std::vector<unzFile>& handles, std::vector<std::string>& written);

private:
    bool AnyBusy() const;
    bool CanStartNext() const;
    void Start(CLane& lane);
    void Read(CLane& lane);
    void DecryptPending();
    void Decode(CLane& lane);
    void Finish(CLane& lane);
    void Fail(CLane& lane, const CDataFileResult& result);
    static void Stop(CLane& lane);

    const std::vector<const CDataFileEntry*>& entries_;
    const std::string& folder_;
    const std::string& password_;
    std::vector<CLane> lanes_;
    std::size_t next_ = 0;
    std::size_t firstFailure_;
    CDataFileResult failure_ = CDataFileResult::Ok();
    std::vector<bool> completed_;
    // An entry that may write the file of an earlier one starts only when no
    // other entry is on its way, so that it replaces the finished file.
    std::vector<bool> sameFileAsEarlier_;
};

bool CSideBySideExtraction::AnyBusy() const {
    for (const CLane& lane : lanes_)
        if (lane.Busy()) return true;
    return false;
}

bool CSideBySideExtraction::CanStartNext() const {
    if (next_ >= firstFailure_) return false;
    return !(sameFileAsEarlier_[next_] && AnyBusy());
}

// The same steps in the same order as extracting the entry alone.
void CSideBySideExtraction::Start(CLane& lane) {
    lane.entry = next_++;
    const CDataFileEntry& entry = *entries_[lane.entry];
    lane.output = std::make_unique<CEntryOutputFile>();
    CEntryOutputFile* output = lane.output.get();
    lane.decoder = std::make_unique<CEntryContentDecoder>(
        entry, password_, [output](const std::uint8_t* data, std::size_t size) { return output->Write(data, size); });
    CDataFileResult step = output->Create(JoinFolderAndName(folder_, entry.name));
    if (!step) return Fail(lane, step);

    unz64_file_pos position{};
    position.pos_in_zip_directory = entry.directoryOffset;
    position.num_of_file = entry.directoryIndex;
    if (unzGoToFilePos64(lane.archive, &position) != UNZ_OK)
        return Fail(lane, CDataFileResult::Fail(EDataFileError::kDirectoryDamaged, entry.name));
    int method = 0;
    int level = 0;
    if (unzOpenCurrentFile2(lane.archive, &method, &level, 1) != UNZ_OK)
        return Fail(lane, CDataFileResult::Fail(EDataFileError::kEntryDamaged, entry.name + ": bad local header"));
    lane.openEntry = std::make_unique<CUnzipCurrentEntry>(lane.archive);
}

void CSideBySideExtraction::Read(CLane& lane) {
    const int count = unzReadCurrentFile(lane.archive, lane.raw.data(), static_cast<unsigned>(lane.raw.size()));
    if (count < 0)
        return Fail(lane, CDataFileResult::Fail(EDataFileError::kEntryDamaged,
                                                entries_[lane.entry]->name + ": raw data cannot be read"));
    if (count == 0) return Finish(lane);
    lane.pending = lane.raw.data();
    lane.pendingSize = static_cast<std::size_t>(count);
    CDataFileResult header = lane.decoder->TakeHeader(lane.pending, lane.pendingSize);
    if (!header) Fail(lane, header);
}

// Runs the ciphers of all lanes together over the bytes they all have, then
// of those with more, until every lane's bytes are decrypted.
void CSideBySideExtraction::DecryptPending() {
    std::vector<CPkwareCipher*> ciphers;
    std::vector<std::uint8_t*> data;
    for (std::size_t done = 0;;) {
        ciphers.clear();
        data.clear();
        std::size_t step = 0;
        for (CLane& lane : lanes_) {
            if (!lane.Busy() || !lane.decoder->Cipher() || lane.pendingSize <= done) continue;
            const std::size_t left = lane.pendingSize - done;
            if (ciphers.empty() || left < step) step = left;
            ciphers.push_back(lane.decoder->Cipher());
            data.push_back(lane.pending + done);
        }
        if (ciphers.empty()) return;
        CPkwareCipher::DecryptSideBySide(ciphers.data(), data.data(), ciphers.size(), step);
        done += step;
    }
}

void CSideBySideExtraction::Decode(CLane& lane) {
    CDataFileResult fed = lane.decoder->FeedDecrypted(lane.pending, lane.pendingSize);
    lane.pendingSize = 0;
    if (!fed) return Fail(lane, fed);
    if (lane.decoder->StreamEnded()) Finish(lane);
}

void CSideBySideExtraction::Finish(CLane& lane) {
    CDataFileResult result = lane.decoder->Finish();
    if (result) result = lane.output->Close();
    if (!result) return Fail(lane, result);
    completed_[lane.entry] = true;
    Stop(lane);
}

// The entry's partial file goes; so does every entry after the first failure.
void CSideBySideExtraction::Fail(CLane& lane, const CDataFileResult& result) {
    if (lane.entry < firstFailure_) {
        firstFailure_ = lane.entry;
        failure_ = result;
    }
    Stop(lane);
    for (CLane& other : lanes_)
        if (other.Busy() && other.entry > firstFailure_) Stop(other);
}

void CSideBySideExtraction::Stop(CLane& lane) {
    lane.decoder.reset();
    lane.openEntry.reset();
    lane.output.reset();
    lane.pendingSize = 0;
}

CDataFileResult CSideBySideExtraction::Run(const std::vector<unzFile>& handles, std::vector<std::string>& written) {
    lanes_.resize(handles.size());
    for (std::size_t i = 0; i < handles.size(); ++i) {
        lanes_[i].archive = handles[i];
        lanes_[i].raw.resize(kRawChunk);
    }
    for (;;) {
        for (CLane& lane : lanes_)
            if (!lane.Busy() && CanStartNext()) Start(lane);
        if (!AnyBusy()) break;
        for (CLane& lane : lanes_)
            if (lane.Busy()) Read(lane);
        DecryptPending();
        for (CLane& lane : lanes_)
            if (lane.Busy() && lane.pendingSize > 0) Decode(lane);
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

CDataFileResult ExtractEntriesSideBySide(const std::vector<const CDataFileEntry*>& entries,
                                         const std::string& folder, const std::string& password,
                                         const std::vector<unzFile>& handles, std::vector<std::string>& written) {
    written.clear();
    if (entries.empty()) return CDataFileResult::Ok();
    if (handles.empty()) return CDataFileResult::Fail(EDataFileError::kNotOpen, folder);
    CSideBySideExtraction extraction(entries, folder, password);
    try {
        return extraction.Run(handles, written);
    } catch (const std::bad_alloc&) {
        return CDataFileResult::Fail(EDataFileError::kOutOfMemory, entries.front()->name);
    }
}

}  // namespace nb
