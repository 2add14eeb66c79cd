/*
 * Maps installer result values to the project's error codes, decides which results count as
 * success and unpacks a 16-bit packed date. MsiResultCode scans kMsiResults from the top and
 * returns the code of the first entry whose value matches; any value not listed gives
 * err::kErrMsiFail. MsiSucceeded does not use the table: it accepts 0, 1641 and 3010, the last two
 * being the values whose table codes carry "Success" in their names.
 */
#include "core/system/msi_results.h"

#include "core/project/error_codes.h"

namespace nb {

namespace {

// Codes the installer actions report that have no message of their own.
constexpr int kMsiCode4260 = 4260, kMsiCode4261 = 4261, kMsiOutOfMemory = 4262;

// `value` is the installer's result as received; `code` is the error code handed back for it.
struct MsiResult {
    std::uint32_t value;
    int code;
};

// Value 0 maps to code 0 rather than an error code. 1617 and 1639 share kErrMsiInvalidCommandLine,
// and 14, 4260 and 4261 use the local codes above. An entry placed after another with the same
// value would never be reached.
const MsiResult kMsiResults[] = {
    {0, 0},
    {2, err::kErrSpecifiedFileNotFound},
    {5, err::kErrOsDeniedFileAccess},
    {6, err::kErrMsiInvalidHandle},
    {13, err::kErrMsiInvalidData},
    {14, kMsiOutOfMemory},
    {87, err::kErrMsiInvalidParameter},
    {112, err::kErrSysRestoreDiskFull},
    {234, err::kErrMsiMoreData},
    {1006, err::kErrMsiFileInvalid},
    {1601, err::kErrMsiInstallServiceFailure},
    {1602, err::kErrMsiInstallUserexit},
    {1603, err::kErrMsiInstallFailure},
    {1604, err::kErrMsiInstallSuspend},
    {1605, err::kErrMsiUnknownProduct},
    {1606, err::kErrMsiUnknownFeature},
    {1607, err::kErrMsiUnknownComponent},
    {1608, err::kErrMsiUnknownProperty},
    {1609, err::kErrMsiInvalidHandleState},
    {1610, err::kErrMsiBadConfiguration},
    {1611, err::kErrMsiIndexAbsent},
    {1612, err::kErrMsiInstallSourceAbsent},
    {1613, err::kErrMsiInstallPackageVersion},
    {1614, err::kErrMsiProductUninstalled},
    {1615, err::kErrMsiBadQuerySyntax},
    {1616, err::kErrMsiInvalidField},
    {1617, err::kErrMsiInvalidCommandLine},
    {1618, err::kErrMsiInstallAlreadyRunning},
    {1619, err::kErrMsiInstallPackageOpenFailed},
    {1620, err::kErrMsiInstallPackageInvalid},
    {1621, err::kErrMsiInstallUiFailure},
    {1622, err::kErrMsiInstallLogFailure},
    {1623, err::kErrMsiInstallLanguageUnsupported},
    {1624, err::kErrMsiInstallTransformFailure},
    {1625, err::kErrMsiInstallPackageRejected},
    {1626, err::kErrMsiFunctionNotCalled},
    {1627, err::kErrMsiFunctionFailed},
    {1628, err::kErrMsiInvalidTable},
    {1629, err::kErrMsiDatatypeMismatch},
    {1630, err::kErrMsiUnsupportedType},
    {1631, err::kErrMsiCreateFailed},
    {1632, err::kErrMsiInstallTempUnwritable},
    {1633, err::kErrMsiInstallPlatformUnsupported},
    {1634, err::kErrMsiInstallNotused},
    {1635, err::kErrMsiPatchPackageOpenFailed},
    {1636, err::kErrMsiPatchPackageInvalid},
    {1637, err::kErrMsiPatchPackageUnsupported},
    {1638, err::kErrMsiProductVersion},
    {1639, err::kErrMsiInvalidCommandLine},
    {1640, err::kErrMsiInstallRemoteDisallowed},
    {1641, err::kErrMsiSuccessRebootInitiated},
    {1642, err::kErrMsiPatchTargetNotFound},
    {1643, err::kErrMsiPatchPackageRejected},
    {1644, err::kErrMsiInstallTransformRejected},
    {1645, err::kErrMsiInstallRemoteProhibited},
    {1646, err::kErrMsiPatchRemovalUnsupported},
    {1647, err::kErrMsiUnknownPatch},
    {1648, err::kErrMsiPatchNoSequence},
    {1649, err::kErrMsiPatchRemovalDisallowed},
    {1650, err::kErrMsiInvalidPatchXml},
    {1651, err::kErrMsiPatchManagedAdvertisedProduct},
    {3010, err::kErrMsiSuccessRebootRequired},
    {4260, kMsiCode4260},
    {4261, kMsiCode4261},
    {0x80004005u, err::kErrMsiFail},
};

}  // namespace

int MsiResultCode(std::uint32_t installerValue) {
    for (const MsiResult& result : kMsiResults)
        if (result.value == installerValue) return result.code;
    // Any unlisted value, including one the table has no entry for at all, falls back to the
    // generic failure code.
    return err::kErrMsiFail;
}

bool MsiSucceeded(std::uint32_t installerValue) {
    return installerValue == 0 || installerValue == 1641 || installerValue == 3010;
}

MsiUsageDate UnpackMsiUsageDate(std::uint16_t packed) {
    // The 16-bit value is promoted to int before the shifts, so every field is non-negative: the
    // low five bits (0 to 31), the next four (0 to 15), and the top seven added to 1980 (1980 to
    // 2107), in member order. Neither small field is range-checked, so a 0 or a month field of 13
    // to 15 comes through as read.
    return MsiUsageDate{packed & 0x1F, (packed >> 5) & 0x0F, 1980 + (packed >> 9)};
}

}  // namespace nb
