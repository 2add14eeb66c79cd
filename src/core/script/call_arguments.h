#pragma once
// The argument text of DLL.CallFunction: a comma-separated list where a piece
// in double quotes is a text and any other piece an integer, e.g.
// `1, "two, three", -4`. Each piece becomes one 32-bit argument of the call.
#include <cstdint>
#include <string>
#include <vector>

namespace nb {

struct CallArgument {
    bool isText = false;
    std::string text;      // the text between the quotes, when isText
    std::uint32_t value = 0;  // the integer's 32 bits, when not isText
};

// Splits the text: trailing commas and surrounding white space are dropped; a
// comma inside double quotes belongs to its piece; each piece is trimmed; an
// empty piece between two commas is an integer 0. A piece is a text only when
// it has at least two characters and starts and ends with a double quote (a
// lone quote is the integer 0). A quote left open runs to the end of the text
// and still makes a piece. An integer is the leading decimal number of the
// piece (optional sign, then digits; 0 when there are none), read in 64 bits
// and kept to its low 32 bits, so 2147483650 passes the bits of a root key
// such as HKEY_LOCAL_MACHINE.
std::vector<CallArgument> ParseCallArguments(const std::string& text);

}  // namespace nb
