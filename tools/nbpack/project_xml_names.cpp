#include "project_xml_names.h"

#include <utility>

#include "core/project/image_record.h"
#include "core/project/server_location.h"
#include "core/project/xml_text.h"

namespace nbpack {
namespace {

using CWordTable = std::pair<std::int32_t, const char*>;

const CWordTable kServerTypes[] = {
    {nb::kServerHttp, "http"}, {nb::kServerHttps, "https"}, {nb::kServerFtp, "ftp"}, {nb::kServerFolder, "folder"}};
const CWordTable kImageKinds[] = {{nb::kImageTopBanner, "top-banner"},
                                  {nb::kImageSideBanner, "side-banner"},
                                  {nb::kImageBody, "body"},
                                  {nb::kImageBodyFill, "body-fill"}};

template <std::size_t N>
std::string WordOf(const CWordTable (&table)[N], std::int32_t value) {
    for (const auto& [number, word] : table) {
        if (number == value) return word;
    }
    return std::to_string(value);
}

template <std::size_t N>
std::int32_t ValueOf(const CWordTable (&table)[N], const std::string& word) {
    for (const auto& [number, text] : table) {
        if (word == text) return number;
    }
    return nb::ParseXmlInteger(word);
}

}  // namespace

std::string ServerTypeWord(std::int32_t type) { return WordOf(kServerTypes, type); }
std::int32_t ServerTypeOfWord(const std::string& word) { return ValueOf(kServerTypes, word); }
std::string ImageKindWord(std::int32_t kind) { return WordOf(kImageKinds, kind); }
std::int32_t ImageKindOfWord(const std::string& word) { return ValueOf(kImageKinds, word); }

}  // namespace nbpack
