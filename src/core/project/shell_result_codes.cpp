#include "core/project/shell_result_codes.h"

#include "core/project/error_codes.h"

namespace nb {

int ShellResultCode(long long shellResult) {
    switch (shellResult) {
    case 2: return err::kErrSpecifiedFileNotFound;   // file not found
    case 3: return err::kErrSpecifiedPathNotFound;   // path not found
    case 5: return err::kErrOsDeniedFileAccess;   // access denied
    case 8: return err::kErrInsufficientMemory;   // out of memory
    case 11: return err::kErrSpecifiedExeFileInvalid;  // bad executable format
    case 26: return err::kErrSharingViolation;  // sharing violation
    case 27: return err::kErrFileNameAssociationInvalid;  // incomplete association
    case 28: return err::kErrDdeTransactionTimeout;  // DDE time-out
    case 29: return err::kErrDdeTransactionFailed;  // DDE failure
    case 30: return err::kErrMultipleDdeTransactionNotAllowed;  // DDE busy
    case 31: return err::kErrNonExistantFileAssociation;  // no association
    case 32: return err::kErrDllNotFound;  // library not found
    default: return err::kErrUnknown;
    }
}

}  // namespace nb
