#pragma once

// What the tests of whole runs share: orvan-run started as its own process, the text of one
// item of what it printed, and the rows of a comma-separated file it wrote.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <QStringList>

#include "tests/support/csv_table.h"

namespace orvan::test {

// How a run ended: its exit status (-1 when it did not end normally) and what it printed.
struct Finished {
    int status = -1;
    std::string out;
    std::string err;
};

// Where a run looks for its modules (ORVAN_MODULE_DIR; empty: the test module's folder the test
// main sets), the folder it runs in (empty: the test's), the folder of its temporary files
// (TMPDIR; empty: the test's) and the cap on its address space in MB (RLIMIT_AS, set in the
// child before the program starts; 0: none). The font configuration (FONTCONFIG_FILE) is the
// one given, empty for none (the system's); without one, a capped run gets one that writes its
// caches into a folder of the test's and an uncapped one keeps the environment's.
struct RunPlace {
    std::filesystem::path modules{};
    std::filesystem::path folder{};
    std::filesystem::path temporaries{};
    std::size_t addressSpaceMegabytes = 0;
    std::optional<std::string> fontConfiguration{};
};

// The build's orvan-run with the arguments, waited for (a minute at most).
Finished runOrvan(const QStringList& arguments, const RunPlace& place = {});
Finished runOrvan(const std::vector<std::string>& arguments, const RunPlace& place = {});

// The folder of the regression module's build, for runs of its analyses.
std::filesystem::path regressionModuleDir();

// The text of item N of a run's output: the lines after its "=== item N:" heading up to the
// next item's heading; empty when the run printed no such item.
std::string itemText(const std::string& out, int number);

} // namespace orvan::test
