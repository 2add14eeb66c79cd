#pragma once
// The one translation of a failed shell execution (the shell's result of 32 or
// less) into an error code, shared by every action that opens a document or
// runs a program through the shell.

namespace nb {

// 2 -> 1000, 3 -> 1002, 5 -> 1004, 8 -> 1012, 11 -> 1003, 26 -> 1014,
// 27 -> 1005, 28 -> 1008, 29 -> 1007, 30 -> 1006, 31 -> 1011, 32 -> 1009,
// anything else 9999 (ERR_UNKNOWN).
int ShellResultCode(long long shellResult);

}  // namespace nb
