#pragma once

// Where the program finds its parts. The build and the installation share one layout:
//   bin/ (programs), lib/ (shared libraries), lib/orvan/modules/ (plug-ins),
//   share/orvan/resources/<MODULE>/ (resource scripts).
// ORVAN_MODULE_DIR and ORVAN_RESOURCE_DIR override the two data folders.

#include <filesystem>
#include <string_view>

#include "records/export.h"

namespace platform {

ORVAN_EXPORT std::filesystem::path executableDirectory();
ORVAN_EXPORT std::filesystem::path moduleDirectory();
ORVAN_EXPORT std::filesystem::path resourceDirectory();

// The plug-in file of a module named as the program names it ("briskel.dll", "BRISKEL"):
// the lower-case name without extension, + ".so", in the module folder.
ORVAN_EXPORT std::filesystem::path modulePath(std::string_view moduleName);

}  // namespace platform
