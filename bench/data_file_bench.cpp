// Loading a data file: extracting 100 MB of resources with our reader against
// a minimal extraction loop over the same file (minizip's raw reads, the same
// cipher, inflate, write; no checks), measured in the same run. A plain,
// unencrypted archive extracted by minizip alone is printed for scale.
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

const int kFiles = 25;
const size_t kFileSize = 4u * 1024u * 1024u;  // 25 x 4 MiB = 100 MiB

// Text-like content that deflates to about a third, as resources often do.
std::vector<std::uint8_t> Content(int index) {
    std::mt19937 random(static_cast<unsigned>(index));
    std::vector<std::uint8_t> bytes(kFileSize);
    for (auto& b : bytes) b = static_cast<std::uint8_t>('a' + random() % 12);
    return bytes;
}

double Seconds(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void WritePlainArchive(const std::string& path) {
    zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    for (int i = 0; i < kFiles; ++i) {
        const std::vector<std::uint8_t> bytes = Content(i);
        zip_fileinfo info{};
        const std::string name = "file" + std::to_string(i) + ".bin";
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
        for (int read; (read = unzReadCurrentFile(unz, buffer.data(), static_cast<unsigned>(buffer.size()))) > 0;)
            std::fwrite(buffer.data(), 1, static_cast<size_t>(read), out);
        std::fclose(out);
        unzCloseCurrentFile(unz);
    }
    unzClose(unz);
}

// The least a loop can do with the same encrypted file.
void ExtractMinimally(const std::string& path, const fs::path& folder) {
    unzFile unz = unzOpen64(path.c_str());
    std::vector<std::uint8_t> raw(64 * 1024), out(64 * 1024);
    for (int status = unzGoToFirstFile(unz); status == UNZ_OK; status = unzGoToNextFile(unz)) {
        char name[256];
        unzGetCurrentFileInfo64(unz, nullptr, name, sizeof name, nullptr, 0, nullptr, 0);
        int method = 0, level = 0;
        unzOpenCurrentFile2(unz, &method, &level, 1);
        nb::CPkwareCipher cipher(nb::kDataFilePassword);
        z_stream stream{};
        inflateInit2(&stream, -MAX_WBITS);
        std::FILE* file = std::fopen((folder / name).string().c_str(), "wb");
        size_t header = nb::CPkwareCipher::kHeaderSize;
        for (int read; (read = unzReadCurrentFile(unz, raw.data(), static_cast<unsigned>(raw.size()))) > 0;) {
            cipher.Decrypt(raw.data(), static_cast<size_t>(read));
            const size_t skip = std::min(header, static_cast<size_t>(read));
            header -= skip;
            stream.next_in = raw.data() + skip;
            stream.avail_in = static_cast<uInt>(static_cast<size_t>(read) - skip);
            while (stream.avail_in > 0) {
                stream.next_out = out.data();
                stream.avail_out = static_cast<uInt>(out.size());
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
    fs::remove_all(work);
    fs::create_directories(work / "ours");
    fs::create_directories(work / "plain");
    fs::create_directories(work / "minimal");
    const std::string ours = (work / "ours.dat").string(), plain = (work / "plain.zip").string();

    nb::CDataFileWriter writer;
    for (int i = 0; i < kFiles; ++i) writer.Add("file" + std::to_string(i) + ".bin", Content(i), nb::EEntryCompression::kDeflated);
    writer.FinishToFile(ours);
    WritePlainArchive(plain);

    double bestOurs = 1e9, bestPlain = 1e9, bestMinimal = 1e9;
    for (int round = 0; round < 3; ++round) {
        auto start = std::chrono::steady_clock::now();
        ExtractPlainArchive(plain, work / "plain");
        bestPlain = std::min(bestPlain, Seconds(start));

        start = std::chrono::steady_clock::now();
        ExtractMinimally(ours, work / "minimal");
        bestMinimal = std::min(bestMinimal, Seconds(start));

        start = std::chrono::steady_clock::now();
        nb::CDataFileReader reader;
        std::vector<std::string> written;
        if (!reader.OpenFile(ours) || !reader.ExtractAllToFolder((work / "ours").string(), nullptr, written) ||
            written.size() != static_cast<size_t>(kFiles))
            std::printf("extraction failed\n");
        bestOurs = std::min(bestOurs, Seconds(start));
    }
    std::printf("data file: 100 MiB extracted in %.3f s, minimal loop over the same file %.3f s, ratio %.2fx "
                "(goal <= 1.2x); unencrypted archive with minizip alone %.3f s\n",
                bestOurs, bestMinimal, bestOurs / bestMinimal, bestPlain);
    fs::remove_all(work);
    return 0;
}
