#include "core/project/shell_result_codes.h"

namespace nb {

int ShellResultCode(long long shellResult) {
    switch (shellResult) {
    case 2: return 1000;   // file not found
    case 3: return 1002;   // path not found
    case 5: return 1004;   // access denied
    case 8: return 1012;   // out of memory
    case 11: return 1003;  // bad executable format
    case 26: return 1014;  // sharing violation
    case 27: return 1005;  // incomplete association
    case 28: return 1008;  // DDE time-out
    case 29: return 1007;  // DDE failure
    case 30: return 1006;  // DDE busy
    case 31: return 1011;  // no association
    case 32: return 1009;  // library not found
    default: return 9999;
    }
}

}  // namespace nb
