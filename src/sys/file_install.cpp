/*
 * Installs one file over a target path. Install checks the source and the target folder. When the
 * target exists, it asks ShouldReplace, which weighs CompareForInstall against the overwrite mode,
 * and it makes a backup if one is requested. CopyOver then runs a FileCopier subclass set up for
 * one replacing copy. Only a successful copy may raise the shared library count in the registry.
 */
#include "sys/file_install.h"

#include "core/strings/file_versions.h"
#include "core/text/strings.h"
#include "sys/file_copy.h"
#include "sys/file_identity.h"
#include "sys/file_protection.h"
#include "sys/file_system.h"
#include "sys/handle.h"
#include "sys/install_versions.h"

namespace nb {

const char kSharedDllsKey[] = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\SharedDLLs";

namespace {

// Backup names tried are "x.bak", then "x.bak1" up to "x.bak1999", 2000 in all.
constexpr int kBackupTries = 2000;

VersionOrder Order(int comparison) {
    return comparison > 0 ? VersionOrder::SourceNewer : comparison < 0 ? VersionOrder::TargetNewer : VersionOrder::Undecided;
}

bool LastWriteTime(const std::string& path, FILETIME& time) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!::GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return false;
    time = data.ftLastWriteTime;  // universal time for both files
    return true;
}

}  // namespace

// Product versions decide only when the source has one, and file versions are consulted only when
// both files have them. Anything left undecided, an equal version included, falls to the
// last-write times. When either time cannot be read, the answer stays Undecided, and equal times
// also give Undecided.
VersionOrder CompareForInstall(const std::string& source, const std::string& target) {
    const InstallVersions from = ReadInstallVersions(source);
    const InstallVersions to = ReadInstallVersions(target);
    if (!from.product.empty()) {
        const VersionOrder order = Order(CompareFileVersions(from.product, to.product));
        if (order != VersionOrder::Undecided) return order;
        if (!from.file.empty() && !to.file.empty()) {
            const VersionOrder byFile = Order(CompareFileVersions(from.file, to.file));
            if (byFile != VersionOrder::Undecided) return byFile;
        }
    }
    FILETIME sourceTime, targetTime;
    if (!LastWriteTime(source, sourceTime) || !LastWriteTime(target, targetTime)) return VersionOrder::Undecided;
    return Order(::CompareFileTime(&sourceTime, &targetTime));
}

// The copy behind an install: one file, replacing, reporting where the installer reports.
class InstallFileCopy : public FileCopier {
public:
    explicit InstallFileCopy(const FileInstaller& owner) {
        source = owner.source;
        destination = owner.destination;
        recurse = false;
        overwrite = true;
        includeHidden = true;
        move = false;
        continueOnError = false;
        // Install has told the two files apart before it asked or backed up.
        checkSameFile = false;
        progress = owner.progress;
    }
};

// The default consent is yes, so mode 6 replaces the target unless a subclass answers 0.
int FileInstaller::OnOverwritePrompt(const std::string&, const std::string&) { return 1; }

bool FileInstaller::AskUser(const std::string& text) {
    return ::MessageBoxA(owner, text.c_str(), promptCaption.c_str(), MB_YESNO | MB_ICONQUESTION) == IDYES;
}

int FileInstaller::Install() {
    stopped = false;
    backupPath.clear();
    // Each check returns on its own, in this order, so a same-file target is found only when the
    // target exists.
    if (source.find('\\') == std::string::npos) return kInstallSourceHasNoFolder;
    if (!FileExists(source)) return kInstallSourceMissing;
    if (!CreateFolderPath(FolderPart(destination))) return kInstallNoTargetFolder;
    if (PathExists(destination)) {
        if (IsSameFile(source, destination)) return kInstallSameFile;
        if (!ShouldReplace()) return kInstallLeftAlone;
        if (makeBackup && !MakeBackup()) return kInstallBackupFailed;
    }
    const int copied = CopyOver();
    if (copied != kInstallSucceeded) return copied;
    if (addSharedDllReference) AddSharedDllReference();
    return kInstallSucceeded;
}

bool FileInstaller::ShouldReplace() {
    // A path too long for the protection check is treated like a protected one.
    if (SystemFileProtection(destination) != FileProtection::NotProtected) return false;
    const VersionOrder order = CompareForInstall(source, destination);
    const std::string question = Format("%s\n\n%s\n\n%s", promptExists.c_str(), promptQuestion.c_str(),
                                        destination.c_str());
    switch (overwriteMode) {
        // An Undecided order replaces the target in mode 0 but not in mode 1.
        case kReplaceUnlessTargetNewer: return order != VersionOrder::TargetNewer;
        case kReplaceIfSourceNewer: return order == VersionOrder::SourceNewer;
        case kAlwaysReplace: return true;
        case kAskUser: return AskUser(question);
        case kAskUserIfTargetNewer:
            // A newer target needs both the user's Yes and the owner's consent;
            // otherwise the file is replaced as in mode 0.
            if (order != VersionOrder::TargetNewer) return true;
            return AskUser(Format("%s\n\n%s\n\n%s", promptNewer.c_str(), promptQuestion.c_str(), destination.c_str())) &&
                   OnOverwritePrompt(destination, source) != 0;
        case kAskOwner: return OnOverwritePrompt(destination, source) != 0;
        // kNeverReplace and any unknown mode keep the target.
        default: return false;
    }
}

bool FileInstaller::MakeBackup() {
    const std::string base = FolderPart(destination) + "\\" + FileNamePart(source) + ".bak";
    std::string candidate = base;
    for (int number = 1; PathExists(candidate); ++number) {
        if (number >= kBackupTries) return false;
        candidate = base + std::to_string(number);
    }
    // The fail-if-exists flag keeps a file that appears under the chosen name after the search
    // from being overwritten. backupPath is set only when the backup succeeds.
    if (!::CopyFileA(destination.c_str(), candidate.c_str(), TRUE)) return false;
    backupPath = candidate;
    return true;
}

int FileInstaller::CopyOver() {
    // The destination is a full file path whose folder Install has already created, so the copier
    // treats it as a single file target whether or not it exists.
    InstallFileCopy copy(*this);
    if (copy.Copy() == kCopySucceeded) return kInstallSucceeded;
    stopped = copy.stopped;
    // A failed Commit means the target could not be replaced. Every other failure, a stop
    // included, is a copy failure, and stopped tells a stop apart.
    return copy.lastFailure == CopyFailure::Replace ? kInstallTargetNotReplaceable : kInstallCopyFailed;
}

void FileInstaller::AddSharedDllReference() {
    unique_hkey key;
    if (::RegOpenKeyExA(HKEY_LOCAL_MACHINE, kSharedDllsKey, 0, KEY_READ | KEY_WRITE, key.put()) != ERROR_SUCCESS)
        return;
    DWORD count = 0, type = 0, size = sizeof count;
    // A missing value, a value that is not a DWORD, or a wrong size starts the count at zero. A
    // first install therefore writes 1, and an existing 3 becomes 4. If the key cannot be opened,
    // the registry is left untouched.
    if (::RegQueryValueExA(key.get(), destination.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&count), &size) !=
            ERROR_SUCCESS ||
        type != REG_DWORD || size != sizeof count)
        count = 0;
    ++count;
    ::RegSetValueExA(key.get(), destination.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&count), sizeof count);
}

}  // namespace nb
