#pragma once
// The text nbpack --help prints.
namespace nbpack {

const char* UsageText();

}  // namespace nbpack
