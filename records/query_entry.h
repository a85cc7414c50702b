#pragma once

// The one entry of the database-query plug-in: the data sheet loads it by name, calls it
// with its grid and builds its columns from what the entry wrote there.

#include <array>
#include <cstdint>
#include <string>

namespace platform {
class Window;
}
namespace tobrin {
class GridControl;
}

namespace records {

class HostApplication;

// counts: [0] columns, [1] rows written; types: one letter 'C' or 'N' per column; tableName:
// the name given to the result, empty when the user cancelled or nothing was read.
using QueryDatabaseEntry = void(std::array<std::int32_t, 2>& counts, std::string& types, std::string& tableName,
                                HostApplication* application, tobrin::GridControl* sheetWindow,
                                platform::Window* parentWindow);

} // namespace records
