#pragma once

#include <cstdint>

// Marker values of the persistent-object archive. The reader and the writer
// both take them from here so that what one produces the other accepts.
namespace nb::archive_format {

// Object references start with a 16-bit tag.
constexpr std::uint16_t kNullObjectTag = 0x0000;
// A class description (schema, name) follows, then the first object of it.
constexpr std::uint16_t kNewClassTag = 0xFFFF;
// Set on a 16-bit tag that names a known class: a new object of that class.
constexpr std::uint16_t kClassTagBit = 0x8000;
// Numbers from this value up do not fit in the 16-bit tag, so a 32-bit tag follows.
constexpr std::uint16_t kBigTagFollows = 0x7FFF;
// Set on a 32-bit tag that names a known class.
constexpr std::uint32_t kBigClassTagBit = 0x80000000u;
// Classes and objects share one counter; the class bit caps it.
constexpr std::uint32_t kFirstNumber = 1;
constexpr std::uint32_t kLargestNumber = 0x7FFFFFFEu;

// String length prefixes: one byte below this value...
constexpr std::uint8_t kLongLengthMarker = 0xFF;
// ...then a 16-bit length below this value, or the UTF-16 marker...
constexpr std::uint16_t kUtf16StringMarker = 0xFFFE;
// ...or this marker and a 32-bit length.
constexpr std::uint16_t kThirtyTwoBitLengthMarker = 0xFFFF;

// Counts: 16-bit below this value, else the value itself and a 32-bit count.
constexpr std::uint16_t kThirtyTwoBitCountMarker = 0xFFFF;

}  // namespace nb::archive_format
