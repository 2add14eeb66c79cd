#pragma once
// The Windows Installer library, loaded at run time from the installer's own
// folder, behind an interface so that a function the platform only stubs can
// be stood in for.
#include <memory>
#include <string>

namespace nb {

class InstallerLibrary {
public:
    virtual ~InstallerLibrary() = default;
    // The exported function of that name, null when the library lacks it.
    virtual void* Function(const char* name) = 0;
};

// The folder of the Windows Installer: the registered "InstallerLocation"
// when it holds msi.dll, else the folder msi.dll loads from by name, else the
// system folder; without a trailing backslash.
std::string InstallerFolder();

// msi.dll from InstallerFolder(); null when it cannot be loaded.
std::unique_ptr<InstallerLibrary> LoadWindowsInstaller();

}  // namespace nb
