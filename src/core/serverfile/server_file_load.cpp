/*
 * Chains decoding and XML reading: a decode failure code is returned as it is, and an XML text
 * that cannot be read becomes kServerFileRead.
 */
#include "core/serverfile/server_file_load.h"

#include "core/serverfile/server_file_container.h"
#include "core/serverfile/server_file_errors.h"
#include "core/serverfile/server_file_xml.h"

namespace nb {

std::int32_t LoadServerFileBytes(const std::vector<std::uint8_t>& bytes, const std::string& key,
                                 ServerFileData& record) {
    std::string xml;
    const std::int32_t code = DecodeServerFileBytes(bytes, key, xml);
    if (code != kServerFileOk) return code;
    return ReadServerFileXml(xml, record) ? kServerFileOk : kServerFileRead;
}

}  // namespace nb
