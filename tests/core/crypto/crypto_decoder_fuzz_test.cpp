/*
 * Feeds random and damaged inputs to the Base64 decoder and to the Blowfish decoders and checks
 * the shape of every answer. FuzzInput draws lengths, bytes and Base64-like text. The Base64 test
 * alternates raw bytes with text drawn from the Base64 alphabet. The Blowfish test cycles through
 * noise, a padded ciphertext with one byte changed or cut short, and a hand-built older-format
 * block. A failed result must carry no bytes, and a successful one must be no longer than its
 * input allows.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "core/crypto/base64.h"
#include "core/crypto/blowfish_base64_text.h"
#include "core/crypto/blowfish_decrypt_any_format.h"
#include "core/crypto/blowfish_older_format.h"
#include "core/crypto/blowfish_padded_format.h"
#include "crypto_test_support.h"

namespace nb::crypto_test {
namespace {

// Random and damaged inputs for every decoder, from a fixed seed so a failure
// repeats. The decoders must answer each with a result, and what they accept
// must be consistent with the encoders.

constexpr int kRounds = 3000;

class FuzzInput {
public:
    // Returns 0 to bound - 1 by taking the engine's output modulo bound; bound must not be 0.
    std::uint32_t Next(std::uint32_t bound) { return static_cast<std::uint32_t>(engine_() % bound); }

    Bytes RandomBytes(std::size_t maxLength) {
        // The length is drawn from 0 to maxLength inclusive, so empty inputs occur too.
        Bytes bytes(Next(static_cast<std::uint32_t>(maxLength + 1)));
        for (std::uint8_t& b : bytes) b = static_cast<std::uint8_t>(Next(256));
        return bytes;
    }

    std::string RandomBase64Like(std::size_t maxLength) {
        static const char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/= \r\n\t";
        std::string text(Next(static_cast<std::uint32_t>(maxLength + 1)), 'A');
        // sizeof(kChars) - 1 leaves out the terminating NUL, so only the listed characters are
        // drawn, including the padding character and whitespace.
        for (char& c : text) c = kChars[Next(sizeof(kChars) - 1)];
        return text;
    }

private:
    // Each test builds its own FuzzInput, so each one starts from the same sequence no matter
    // which order the tests run in.
    std::mt19937 engine_{20240611u};
};

TEST(CryptoFormatFuzz, Base64DecoderAnswersEveryInput) {
    FuzzInput input;
    for (int round = 0; round < kRounds; ++round) {
        const Bytes raw = input.RandomBytes(40);
        // Odd rounds pass raw bytes as text; even rounds pass text drawn from the Base64 alphabet.
        const std::string text = round % 2 ? ToText(raw) : input.RandomBase64Like(40);
        const CryptoResult decoded = Base64Decode(text);
        if (!decoded) {
            EXPECT_TRUE(decoded.bytes.empty());
            continue;
        }
        // Four characters carry at most three bytes, so 40 characters decode to at most 30 bytes.
        EXPECT_LE(decoded.bytes.size(), text.size() * 3 / 4) << text;
        // Re-encoding with a random second argument from 0 to 4 must still decode to the same
        // bytes.
        EXPECT_EQ(Base64Decode(Base64Encode(decoded.bytes, input.Next(5))).bytes, decoded.bytes) << text;
    }
}

TEST(CryptoFormatFuzz, BlowfishDecodersAnswerEveryInput) {
    FuzzInput input;
    // 300 rounds, a tenth of kRounds, split evenly across the three kinds of input.
    for (int round = 0; round < kRounds / 10; ++round) {
        Bytes data;
        switch (round % 3) {
        case 0: data = input.RandomBytes(48); break;
        case 1: {  // a valid ciphertext with one byte changed or cut short
            data = BlowfishEncryptPadded(input.RandomBytes(40), "fuzz").bytes;
            if (data.empty()) break;
            const std::size_t at = input.Next(static_cast<std::uint32_t>(data.size()));
            if (input.Next(2)) {
                // 1 + Next(255) lies between 1 and 255, so the XOR always changes the byte.
                data[at] ^= static_cast<std::uint8_t>(1 + input.Next(255));
            } else {
                // at is below the size, so the cut always removes at least one byte.
                data.resize(at);
            }
            break;
        }
        default:  // the older form with a random length field and ciphertext
            // The declared length of 0 to 39 has no relation to the 0 to 24 plaintext bytes, and
            // the filler adds 0 to 9 more bytes before encryption.
            data = MakeOlderFormat(input.RandomBytes(24), "fuzz", input.Next(10), input.Next(40));
            // Half the time the data is cut to the header plus 0 to 29 bytes, so the body may be
            // missing entirely or end in a partial block.
            if (input.Next(2)) data.resize(kOlderBlowfishHeaderSize + input.Next(30));
            break;
        }
        const CryptoResult result = BlowfishDecryptAnyFormat(data, "fuzz");
        if (result) {
            // A decoded result can never be longer than the data it came from.
            EXPECT_LE(result.bytes.size(), data.size());
        } else {
            EXPECT_TRUE(result.bytes.empty());
        }
        const CryptoTextResult text = BlowfishDecryptTextFromBase64(ToText(data), "fuzz");
        // The same bytes go to the text decoder as a string, and most are not valid Base64; a
        // failed result must carry no text.
        EXPECT_TRUE(text || text.text.empty());
    }
}

}  // namespace
}  // namespace nb::crypto_test
