// Adds a PEM certificate to the machine's trusted root store (in a Wine
// prefix, that prefix's registry), so HTTPS servers whose certificates it
// signed are trusted. Usage: nb_trust_ca <file.pem>
#include <windows.h>
#include <wincrypt.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Exit codes: 2 for a wrong argument count, 1 when the file cannot be read or decoded, the store
// cannot be opened or the certificate cannot be added, and 0 once it is in the store.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: nb_trust_ca <certificate.pem>\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    // Reads the whole file; a file that cannot be opened reads as an empty string, which the check
    // below reports as unreadable.
    const std::string pem((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    DWORD size = 0;
    // A first call with a null buffer asks only for the decoded size; CRYPT_STRING_BASE64HEADER
    // expects the PEM "-----BEGIN" and "-----END" lines around the Base64 text.
    if (pem.empty() || !CryptStringToBinaryA(pem.c_str(), static_cast<DWORD>(pem.size()), CRYPT_STRING_BASE64HEADER,
                                             nullptr, &size, nullptr, nullptr)) {
        std::fprintf(stderr, "nb_trust_ca: cannot read %s\n", argv[1]);
        return 1;
    }
    std::vector<BYTE> der(size);
    // The second call fills der, and size is set again to the bytes actually written, which is the
    // length passed to the store below.
    CryptStringToBinaryA(pem.c_str(), static_cast<DWORD>(pem.size()), CRYPT_STRING_BASE64HEADER, der.data(), &size,
                         nullptr, nullptr);
    HCERTSTORE store = CertOpenStore(CERT_STORE_PROV_SYSTEM_A, 0, 0, CERT_SYSTEM_STORE_LOCAL_MACHINE, "ROOT");
    if (!store) {
        std::fprintf(stderr, "nb_trust_ca: cannot open the root store (%lu)\n", GetLastError());
        return 1;
    }
    // REPLACE_EXISTING lets the program run again with the same certificate and still succeed.
    const BOOL added = CertAddEncodedCertificateToStore(store, X509_ASN_ENCODING, der.data(), size,
                                                        CERT_STORE_ADD_REPLACE_EXISTING, nullptr);
    // The error is taken before CertCloseStore, which could change the last-error value.
    const DWORD error = GetLastError();
    CertCloseStore(store, 0);
    if (!added) {
        std::fprintf(stderr, "nb_trust_ca: cannot add the certificate (%lu)\n", error);
        return 1;
    }
    return 0;
}
