// Loading a data file: extracting 100 MiB of resources with our reader against
// minizip extracting the same content from a plain, unencrypted archive,
// measured in the same run (goal: at most 1.3 times as long). Also printed:
// a plain loop over our encrypted file that decrypts one entry after the
// other (minizip's raw reads, the cipher, inflate, write; no checks), and the
// cipher alone over as many bytes as the entries store, one stream and four
// side by side, which is where the time beyond the unencrypted archive goes.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "core/datafile/data_file_reader.h"
#include "core/datafile/data_file_writer.h"
#include "core/datafile/minizip_api.h"
#include "core/datafile/pkware_cipher.h"
#include "core/datafile/data_file_password.h"

namespace fs = std::filesystem;

namespace {

// Twenty-five entries of kFileSize each make the 100 MiB named in the printed header. The writer
// loop in main and WritePlainArchive use the same count, so every extraction produces the same set
// of files.
const int kFiles = 25;
// Five rounds make the median the third sorted value, and the extremes are printed beside it.
const int kRounds = 5;  // the machine is shared: medians and ranges
const size_t kFileSize = 4u * 1024u * 1024u;  // 25 x 4 MiB = 100 MiB

// Text-like content that deflates to about a third, as resources often do.
std::vector<std::uint8_t> Content(int index) {
    // Seeding with the index makes the content depend on the index alone, so the writer in main
    // and WritePlainArchive store byte-for-byte the same entries.
    std::mt19937 random(static_cast<unsigned>(index));
    std::vector<std::uint8_t> bytes(kFileSize);
    // Each byte is one of 12 letters starting at 'a', a small alphabet that deflate compresses
    // well.
    for (auto& b : bytes) b = static_cast<std::uint8_t>('a' + random() % 12);
    return bytes;
}

double Seconds(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::string MedianAndRange(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    char text[64];
    // With five sorted values, index 5 / 2 = 2 is the middle one; {0.9, 1.0, 1.1, 1.2, 1.4} prints
    // "1.100 [0.900-1.400]".
    std::snprintf(text, sizeof text, "%.3f [%.3f-%.3f]", values[values.size() / 2], values.front(), values.back());
    return text;
}

void WritePlainArchive(const std::string& path) {
    zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    for (int i = 0; i < kFiles; ++i) {
        const std::vector<std::uint8_t> bytes = Content(i);
        zip_fileinfo info{};
        const std::string name = "file" + std::to_string(i) + ".bin";
        // Deflate at level 6 with no password gives the baseline archive the same entries as ours,
        // without the encryption. The final 0 leaves zip64 extensions off, which 4 MiB entries do
        // not need.
        zipOpenNewFileInZip64(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 6, 0);
        zipWriteInFileInZip(zip, bytes.data(), static_cast<unsigned>(bytes.size()));
        zipCloseFileInZip(zip);
    }
    zipClose(zip, nullptr);
}

void ExtractPlainArchive(const std::string& path, const fs::path& folder) {
    unzFile unz = unzOpen64(path.c_str());
    std::vector<char> buffer(64 * 1024);
    for (int status = unzGoToFirstFile(unz); status == UNZ_OK; status = unzGoToNextFile(unz)) {
        char name[256];
        unzGetCurrentFileInfo64(unz, nullptr, name, sizeof name, nullptr, 0, nullptr, 0);
        unzOpenCurrentFile(unz);
        std::FILE* out = std::fopen((folder / name).string().c_str(), "wb");
        // unzReadCurrentFile returns the number of bytes inflated, 0 at the end of the entry and a
        // negative code on error, so the loop stops in both of the last two cases.
        for (int read; (read = unzReadCurrentFile(unz, buffer.data(), static_cast<unsigned>(buffer.size()))) > 0;)
            std::fwrite(buffer.data(), 1, static_cast<size_t>(read), out);
        std::fclose(out);
        unzCloseCurrentFile(unz);
    }
    unzClose(unz);
}

// One entry after the other, decrypted in one chain each, no checks.
void ExtractMinimally(const std::string& path, const fs::path& folder) {
    unzFile unz = unzOpen64(path.c_str());
    std::vector<std::uint8_t> raw(64 * 1024), out(64 * 1024);
    for (int status = unzGoToFirstFile(unz); status == UNZ_OK; status = unzGoToNextFile(unz)) {
        char name[256];
        unzGetCurrentFileInfo64(unz, nullptr, name, sizeof name, nullptr, 0, nullptr, 0);
        int method = 0, level = 0;
        // The last argument 1 asks minizip for raw reads: the stored bytes, still encrypted and
        // deflated, which the cipher and inflate below then handle.
        unzOpenCurrentFile2(unz, &method, &level, 1);
        // A new cipher for each entry, so every entry's chain starts again from the password.
        nb::PkwareCipher cipher(nb::kDataFilePassword);
        z_stream stream{};
        // Negative window bits select raw deflate with no zlib header, the form in which zip
        // entries store their data.
        inflateInit2(&stream, -MAX_WBITS);
        std::FILE* file = std::fopen((folder / name).string().c_str(), "wb");
        // The decrypted bytes begin with kHeaderSize bytes that are not part of the deflate
        // stream; this counter tracks how many of them are still to be skipped.
        size_t header = nb::PkwareCipher::kHeaderSize;
        for (int read; (read = unzReadCurrentFile(unz, raw.data(), static_cast<unsigned>(raw.size()))) > 0;) {
            cipher.Decrypt(raw.data(), static_cast<size_t>(read));
            // The whole read is decrypted first, header included, and only then is the header cut
            // off. With H header bytes and a first read of 65536, skip is H and 65536 - H bytes go
            // to inflate; a read shorter than H would leave the rest to skip in the next read.
            const size_t skip = std::min(header, static_cast<size_t>(read));
            header -= skip;
            stream.next_in = raw.data() + skip;
            stream.avail_in = static_cast<uInt>(static_cast<size_t>(read) - skip);
            // Inflate runs until this read's input is consumed, emptying the 64 KiB output buffer
            // on each pass, because one input chunk can expand past the size of that buffer.
            while (stream.avail_in > 0) {
                stream.next_out = out.data();
                stream.avail_out = static_cast<uInt>(out.size());
                // A negative return is a zlib error; the inner loop then stops for this read.
                if (inflate(&stream, Z_NO_FLUSH) < 0) break;
                std::fwrite(out.data(), 1, out.size() - stream.avail_out, file);
            }
        }
        std::fclose(file);
        inflateEnd(&stream);
        unzCloseCurrentFile(unz);
    }
    unzClose(unz);
}

}  // namespace

int main() {
    const fs::path work = fs::temp_directory_path() / "nb_data_file_bench";
    // Removing the folder first means no files from an earlier run remain in the output folders.
    fs::remove_all(work);
    fs::create_directories(work / "ours");
    fs::create_directories(work / "plain");
    fs::create_directories(work / "minimal");
    // ours is the encrypted data file and plain the unencrypted zip of the same content.
    const std::string ours = (work / "ours.dat").string(), plain = (work / "plain.zip").string();

    nb::DataFileWriter writer;
    // Both files are written before any timing starts, so the cost of writing them is never
    // measured.
    for (int i = 0; i < kFiles; ++i) writer.Add("file" + std::to_string(i) + ".bin", Content(i), nb::EEntryCompression::kDeflated);
    writer.FinishToFile(ours);
    WritePlainArchive(plain);

    struct Figures {
        std::vector<double> plain, minimal, ours, oursToPlain, oursToMinimal;
    } runs;
    // Each round runs the three extractions in turn, so a busy moment on the machine slows all of
    // them alike.
    for (int round = 0; round < kRounds; ++round) {
        auto start = std::chrono::steady_clock::now();
        ExtractPlainArchive(plain, work / "plain");
        runs.plain.push_back(Seconds(start));

        start = std::chrono::steady_clock::now();
        ExtractMinimally(ours, work / "minimal");
        runs.minimal.push_back(Seconds(start));

        start = std::chrono::steady_clock::now();
        // The reader is created and opened inside the timed span, so opening the data file counts
        // towards our time, just as unzOpen64 counts in the other two.
        nb::DataFileReader reader;
        std::vector<std::string> written;
        // A failure is only printed; that round's time is still recorded.
        if (!reader.OpenFile(ours) || !reader.ExtractAllToFolder((work / "ours").string(), nullptr, written) ||
            written.size() != static_cast<size_t>(kFiles))
            std::printf("extraction failed\n");
        runs.ours.push_back(Seconds(start));
        // Ratios are taken per round, from timings made moments apart, and their median is printed
        // rather than a ratio of medians.
        runs.oursToPlain.push_back(runs.ours.back() / runs.plain.back());
        runs.oursToMinimal.push_back(runs.ours.back() / runs.minimal.back());
    }

    // stored is the sum of all compressed entry sizes, which is the number of bytes the cipher
    // processes during an extraction.
    std::uint64_t stored = 0;
    {
        nb::DataFileReader reader;
        if (reader.OpenFile(ours))
            for (const nb::DataFileEntry& entry : reader.List()) stored += entry.compressedSize;
    }
    std::vector<double> oneChain, sideBySide;
    {
        // The buffer is cut into four equal quarters, so one chain and four streams cover the same
        // bytes. A remainder of up to three bytes is dropped: stored = 35,000,003 gives quarter
        // 8,750,000 and a 35,000,000-byte buffer.
        const size_t quarter = static_cast<size_t>(stored / 4);
        std::vector<std::uint8_t> bytes(quarter * 4, 0x5A);
        for (int round = 0; round < kRounds; ++round) {
            // A fresh cipher each round starts every chain from the password, as each entry would.
            nb::PkwareCipher cipher(nb::kDataFilePassword);
            auto start = std::chrono::steady_clock::now();
            cipher.Decrypt(bytes.data(), bytes.size());
            oneChain.push_back(Seconds(start));

            // All four copies start from the same password state, and each decrypts its own
            // contiguous quarter.
            std::vector<nb::PkwareCipher> ciphers(4, nb::PkwareCipher(nb::kDataFilePassword));
            nb::PkwareCipher* each[4];
            std::uint8_t* data[4];
            for (size_t i = 0; i < 4; ++i) {
                each[i] = &ciphers[i];
                data[i] = bytes.data() + i * quarter;
            }
            start = std::chrono::steady_clock::now();
            nb::PkwareCipher::DecryptSideBySide(each, data, 4, quarter);
            sideBySide.push_back(Seconds(start));
        }
    }

    std::printf("data file: 100 MiB in %d entries (%.1f MiB stored), %d rounds, median [range]\n", kFiles,
                static_cast<double>(stored) / (1024.0 * 1024.0), kRounds);
    std::printf("  %-38s %s s\n", "our reader", MedianAndRange(runs.ours).c_str());
    std::printf("  %-38s %s s\n", "unencrypted archive, minizip alone", MedianAndRange(runs.plain).c_str());
    std::printf("  %-38s %s s\n", "one entry after the other, no checks", MedianAndRange(runs.minimal).c_str());
    std::printf("  %-38s %s s\n", "cipher alone, one chain", MedianAndRange(oneChain).c_str());
    std::printf("  %-38s %s s\n", "cipher alone, four side by side", MedianAndRange(sideBySide).c_str());
    std::printf("ratio to the unencrypted archive %sx (goal <= 1.3x); to one entry after the other %sx\n",
                MedianAndRange(runs.oursToPlain).c_str(), MedianAndRange(runs.oursToMinimal).c_str());
    fs::remove_all(work);
    return 0;
}
