#pragma once

// orvan-run's own run in the test's process.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tools/headless_run.h"
#include "tools/run_options.h"

namespace orvan::test {

// Its status, what it printed and what it said; a status of -1 (and a failure of the test) when
// its arguments are refused.
struct InProcessRun {
    int status = -1;
    std::string out;
    std::string err;
};

inline InProcessRun runInProcess(const std::vector<std::string>& arguments)
{
    const auto parsed = run::parseRunArguments(arguments);
    EXPECT_TRUE(parsed.options) << parsed.error;
    if (!parsed.options)
        return {};
    std::ostringstream out;
    std::ostringstream err;
    const int status = run::runHeadless(*parsed.options, out, err);
    return {status, out.str(), err.str()};
}

// What it printed, or nothing (and a failure of the test) when it does not end well.
inline std::string runInThisProcess(const std::vector<std::string>& arguments)
{
    const InProcessRun ran = runInProcess(arguments);
    EXPECT_EQ(ran.status, run::kRunDone) << ran.err;
    return ran.status == run::kRunDone ? ran.out : std::string();
}

} // namespace orvan::test
