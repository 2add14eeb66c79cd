#pragma once
// The password every data file of the system is encrypted with. It is a
// setting with a fixed default: readers and writers take the password as a
// parameter defaulting to this value, so a caller (or a test) may pass another.

namespace nb {

inline constexpr const char* kDataFilePassword = "C07E51A4B96D2F38E1D4A07C5B62E19F";

}  // namespace nb
