#pragma once
// Blowfish's published initial state: the P-array and the four S-boxes, filled
// with the hexadecimal digits of pi. Every key schedule starts from these.
#include <array>
#include <cstddef>
#include <cstdint>

namespace nb {

constexpr std::size_t kBlowfishRounds = 16;
constexpr std::size_t kBlowfishSubkeyCount = kBlowfishRounds + 2;  // 18 P words
constexpr std::size_t kBlowfishSboxCount = 4;
constexpr std::size_t kBlowfishSboxSize = 256;

extern const std::array<std::uint32_t, kBlowfishSubkeyCount> kBlowfishInitialP;
extern const std::array<std::array<std::uint32_t, kBlowfishSboxSize>, kBlowfishSboxCount> kBlowfishInitialS;

}  // namespace nb
