#pragma once
// INI files through the system's profile functions. The path is made absolute
// first: the profile functions look for a bare file name in the Windows folder.
#include <string>
#include <vector>

namespace nb {

class IniFile {
public:
    // False when the path cannot be made absolute, or when mustExist is set
    // and the file does not exist.
    bool SetFile(const std::string& path, bool mustExist);
    const std::string& Path() const { return path_; }

    // The text, "" when absent (values longer than 8191 characters are cut).
    std::string GetValue(const std::string& section, const std::string& valueName) const;
    bool SetValue(const std::string& section, const std::string& valueName, const std::string& value) const;
    bool DeleteValue(const std::string& section, const std::string& valueName) const;
    bool DeleteSection(const std::string& section) const;
    // In file order; false when the answer filled the buffer.
    bool GetSectionNames(std::vector<std::string>& names) const;
    // The text before the first "=" of every line of the section.
    bool GetValueNames(const std::string& section, std::vector<std::string>& names) const;

private:
    std::string path_;
};

}  // namespace nb
