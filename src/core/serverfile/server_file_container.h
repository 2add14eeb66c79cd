#pragma once
// The ".nb1" container: N bytes of Blowfish cipher text (ECB, little-endian
// halves, N a multiple of 8), then the compressed size C and the content
// size U as 32-bit little-endian numbers. The first C bytes of the plain
// text are one ZIP member in memory-to-memory form (central-directory header,
// then the stored or deflated data) that expands to the U bytes of XML.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace nb {

inline constexpr std::size_t kServerFileTrailerSize = 8;

// The XML text of a container. Returns 0, kServerFileSize (fewer than 9
// bytes, or C beyond the cipher text) or kServerFileRead (an empty key, a
// member that does not expand to exactly U bytes). The member's header and
// data are checked against C before anything is read from them.
std::int32_t DecodeServerFileBytes(const std::uint8_t* bytes, std::size_t size, const std::string& key,
                                   std::string& xml);
inline std::int32_t DecodeServerFileBytes(const std::vector<std::uint8_t>& bytes, const std::string& key,
                                          std::string& xml) {
    return DecodeServerFileBytes(bytes.data(), bytes.size(), key, xml);
}

// The container for an XML text: the text deflated into a member named
// `memberName`, zero-padded to whole blocks, enciphered, and the trailer.
// False for an empty key or a text too large for the 32-bit sizes.
bool EncodeServerFileBytes(const std::string& xml, const std::string& key, std::vector<std::uint8_t>& bytes,
                           const std::string& memberName = "ServerFile.xml");

}  // namespace nb
