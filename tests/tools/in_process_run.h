#pragma once

// orvan-run's own run in the test's process: what it printed, or nothing (and a failure of the
// test) when its arguments are refused or it does not end well.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tools/headless_run.h"
#include "tools/run_options.h"

namespace orvan::test {

inline std::string runInThisProcess(const std::vector<std::string>& arguments)
{
    const auto parsed = run::parseRunArguments(arguments);
    EXPECT_TRUE(parsed.options) << parsed.error;
    if (!parsed.options)
        return {};
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(run::runHeadless(*parsed.options, out, err), run::kRunDone) << err.str();
    return out.str();
}

} // namespace orvan::test
