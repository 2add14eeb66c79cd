#pragma once
// `nbpack server --sign`: the signature file written beside the server
// file, "<output>.sig" (core/signing/signature_file.h). Its payload list
// names the data file update "<name>.nb2" (the --dat file), the engine
// update "<name>.nb3" (the --engine file) and every --payload file by its
// own file name, each with its size and SHA-256.
#include <cstdint>
#include <string>
#include <vector>

#include "command_io.h"

namespace nbpack {

struct ServerSigningOptions {
    std::string privateKeyPath;  // --sign
    std::string projectId;       // --project-id, else the --dat file's
    std::string serial;          // --serial, else the time of signing
    std::string validDays;       // --valid-days, else kDefaultValidDays
    std::vector<std::string> payloadPaths;
    std::string dataFilePath;  // --dat
    std::string enginePath;    // --engine
};

inline constexpr int kDefaultValidDays = 30;

// Removes every "--payload <file>" from `args`; false when one lacks a file.
bool TakePayloadOptions(std::vector<std::string>& args, std::vector<std::string>& payloadPaths, CommandIo io);

// Checks the options against the data file before anything is written:
// a data file that holds keys wants server files signed by one of them.
// False (with a message) when signing cannot go ahead.
bool CheckServerSigning(const ServerSigningOptions& options, CommandIo io);

// Writes "<outputPath>.sig" for the server file's bytes.
bool WriteServerSignature(const std::string& outputPath, const std::vector<std::uint8_t>& serverFile,
                          const ServerSigningOptions& options, CommandIo io);

// Prints the signature file beside a server file, if there is one.
void PrintServerSignature(const std::string& serverFilePath, CommandIo io);

}  // namespace nbpack
