/*
 * Parses and writes the keys text a data file carries: one "Project:" line naming the project,
 * then one or more PEM public key blocks. FindById picks a key by the id that signature files
 * name. IsValidProjectId bounds the project identity.
 */
#include "core/signing/signing_keys.h"

namespace nb {

namespace {

const char kProjectPrefix[] = "Project: ";

}  // namespace

// The id is worked out for every key on each call. If two keys share an id, the first one is
// returned.
const P256PublicKey* SigningKeys::FindById(const std::string& keyId) const {
    for (const P256PublicKey& key : keys) {
        if (P256KeyId(key) == keyId) return &key;
    }
    return nullptr;
}

bool IsValidProjectId(const std::string& projectId) {
    // The limit is 200 bytes. Bytes from 0x80 up pass, because the test reads them as unsigned.
    if (projectId.empty() || projectId.size() > 200) return false;
    for (char c : projectId) {
        // The identity names a registry key, so no backslash either.
        if (static_cast<unsigned char>(c) < 0x20 || c == '\\') return false;
    }
    return true;
}

bool ParseSigningKeys(std::string_view text, SigningKeys& keys, std::string& error) {
    keys = SigningKeys{};
    const std::size_t project = text.find(kProjectPrefix);
    // Only the first "Project: " in the text counts. If that one is not at the start of a line,
    // the text is refused even if a later line would fit.
    if (project == std::string_view::npos || (project != 0 && text[project - 1] != '\n')) {
        error = "no \"Project:\" line";
        return false;
    }
    const std::size_t valueStart = project + sizeof kProjectPrefix - 1;
    std::size_t lineEnd = text.find('\n', valueStart);
    if (lineEnd == std::string_view::npos) lineEnd = text.size();
    std::string id(text.substr(valueStart, lineEnd - valueStart));
    // A CRLF line end leaves a CR, which is dropped before the check.
    if (!id.empty() && id.back() == '\r') id.pop_back();
    if (!IsValidProjectId(id)) {
        error = "the project identity is empty, too long or holds a control character or backslash";
        return false;
    }
    keys.projectId = id;
    std::size_t from = 0;
    // Each BEGIN marker found must decode as a P-256 key, and one bad block fails the whole text.
    // `from` moves past each END marker, so the loop ends.
    while (text.find("-----BEGIN PUBLIC KEY-----", from) != std::string_view::npos) {
        P256PublicKey key{};
        std::size_t next = 0;
        if (!DecodePublicKeyPem(text, key, from, &next)) {
            error = "a public key is not an ECDSA P-256 key";
            return false;
        }
        keys.keys.push_back(key);
        from = next;
    }
    if (keys.keys.empty()) {
        error = "no public key";
        return false;
    }
    return true;
}

std::string WriteSigningKeys(const SigningKeys& keys) {
    // The project line comes first, then the blocks, in the form ParseSigningKeys reads back.
    std::string text = std::string(kProjectPrefix) + keys.projectId + "\n";
    for (const P256PublicKey& key : keys.keys) text += EncodePublicKeyPem(key);
    return text;
}

}  // namespace nb
