#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/crypto/blowfish_constants.h"

namespace nb::crypto_test {
namespace {

// Fixed-point numbers: limb 0 is the integer part, the others are 16-bit
// fraction digits, most significant first. Just enough arithmetic for
// Machin's formula, pi = 16 atan(1/5) - 4 atan(1/239). Limbs of 16 bits keep
// every division within 32 bits, which is quick on the 32-bit build too.
using Fixed = std::vector<std::uint32_t>;
constexpr std::uint32_t kLimbBits = 16;
constexpr std::uint32_t kLimbMask = 0xFFFF;

// Divides in place; the limbs before `from` are known to be zero.
void DivideBy(Fixed& x, std::uint32_t divisor, std::size_t from = 0) {
    std::uint32_t remainder = 0;
    for (std::size_t i = from; i < x.size(); ++i) {
        const std::uint32_t value = remainder << kLimbBits | x[i];
        x[i] = value / divisor;
        remainder = value % divisor;
    }
}

// factor * atan(1/kX) as a series. Each pass over the limbs divides the power
// of 1/kX by the term's odd number and, independently, by kX squared for the
// next term; the terms go into wide accumulators, carried once at the end.
// kX is a constant so that the division by its square compiles to a multiplication.
template <std::uint32_t kX>
std::vector<std::int64_t> ScaledArcTangentOfInverse(std::int64_t factor, std::size_t limbs) {
    Fixed power(limbs, 0);
    power[0] = 1;
    DivideBy(power, kX);
    std::vector<std::int64_t> sum(limbs, 0);
    std::size_t leadingZeros = 0;
    for (std::uint32_t k = 0; leadingZeros < limbs; ++k) {
        const std::int64_t signedFactor = k % 2 == 0 ? factor : -factor;
        const std::uint32_t odd = 2 * k + 1;
        std::uint32_t termRemainder = 0;
        std::uint32_t powerRemainder = 0;
        for (std::size_t i = leadingZeros; i < limbs; ++i) {
            const std::uint32_t termValue = termRemainder << kLimbBits | power[i];
            const std::uint32_t powerValue = powerRemainder << kLimbBits | power[i];
            sum[i] += signedFactor * (termValue / odd);
            termRemainder = termValue % odd;
            power[i] = powerValue / (kX * kX);
            powerRemainder = powerValue % (kX * kX);
        }
        while (leadingZeros < limbs && power[leadingZeros] == 0) ++leadingZeros;
    }
    return sum;
}

Fixed Normalised(const std::vector<std::int64_t>& wide) {
    Fixed x(wide.size());
    std::int64_t carry = 0;
    for (std::size_t i = wide.size() - 1; i > 0; --i) {
        const std::int64_t value = wide[i] + carry;
        x[i] = static_cast<std::uint32_t>(value & kLimbMask);
        carry = (value - (value & kLimbMask)) / (std::int64_t{1} << kLimbBits);
    }
    x[0] = static_cast<std::uint32_t>(wide[0] + carry);
    return x;
}

// The fraction as 32-bit words: limbs 1 and 2 make the first word.
std::uint32_t FractionWord(const Fixed& x, std::size_t index) { return x[1 + 2 * index] << kLimbBits | x[2 + 2 * index]; }

TEST(BlowfishConstants, AreTheHexadecimalDigitsOfPi) {
    const std::size_t words = kBlowfishSubkeyCount + kBlowfishSboxCount * kBlowfishSboxSize;
    const std::size_t guardLimbs = 4;
    const std::size_t limbs = 1 + 2 * words + guardLimbs;

    std::vector<std::int64_t> wide = ScaledArcTangentOfInverse<5>(16, limbs);
    const std::vector<std::int64_t> small = ScaledArcTangentOfInverse<239>(-4, limbs);
    for (std::size_t i = 0; i < limbs; ++i) wide[i] += small[i];
    const Fixed pi = Normalised(wide);

    ASSERT_EQ(pi[0], 3u);
    for (std::size_t i = 0; i < kBlowfishSubkeyCount; ++i) {
        EXPECT_EQ(kBlowfishInitialP[i], FractionWord(pi, i)) << "P word " << i;
    }
    for (std::size_t box = 0; box < kBlowfishSboxCount; ++box) {
        for (std::size_t i = 0; i < kBlowfishSboxSize; ++i) {
            EXPECT_EQ(kBlowfishInitialS[box][i], FractionWord(pi, kBlowfishSubkeyCount + box * kBlowfishSboxSize + i))
                << "S-box " << box << " word " << i;
        }
    }
}

}  // namespace
}  // namespace nb::crypto_test
