#pragma once

// The certified reference sets of tests/data/shared/reference/strd: a set's data columns and its
// certified values, and the digits by which a computed value agrees with a certified one.

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/test_support.h"

namespace orvan::test {

struct ReferenceFile {
    std::vector<std::vector<double>> columns; // the data block's columns as read
    std::vector<double> coefficients, standardDeviations;
    double residualSd = 0, rSquared = 0;
    double betweenSS = 0, withinSS = 0, betweenMS = 0, withinMS = 0, f = 0;
};

inline ReferenceFile readReference(const std::string& path)
{
    std::ifstream in(orvan::test::sharedFile("reference/strd/" + path));
    EXPECT_TRUE(in) << path;
    ReferenceFile file;
    const std::regex coefficient(R"(^\s*B\d+\s+(\S+)\s+(\S+))");
    const std::regex residualSd(R"(^\s*Standard Deviation\s+(\S+))");
    const std::regex rSquared(R"(R-Squared\s+(\S+))");
    const std::regex between(R"(^Between .*\s\d+\s+(\S+)\s+(\S+)\s+(\S+)\s*$)");
    const std::regex within(R"(^Within .*\s\d+\s+(\S+)\s+(\S+)\s*$)");
    bool data = false;
    const auto number = [](const std::ssub_match& m) { return std::strtod(m.str().c_str(), nullptr); };
    for (std::string line; std::getline(in, line);) {
        std::smatch m;
        if (data) {
            std::istringstream row(line);
            std::vector<double> values;
            for (double v; row >> v;)
                values.push_back(v);
            if (values.empty())
                continue;
            file.columns.resize(values.size());
            for (std::size_t k = 0; k < values.size(); ++k)
                file.columns[k].push_back(values[k]);
        } else if (line.rfind("Data:", 0) == 0) {
            // The data block's header names its columns; the description's lines start with a count.
            const auto first = line.find_first_not_of(' ', 5);
            data = first != std::string::npos && !std::isdigit(static_cast<unsigned char>(line[first]));
        } else if (std::regex_search(line, m, coefficient)) {
            file.coefficients.push_back(number(m[1]));
            file.standardDeviations.push_back(number(m[2]));
        } else if (std::regex_search(line, m, residualSd)) {
            file.residualSd = number(m[1]);
        } else if (std::regex_search(line, m, rSquared)) {
            file.rSquared = number(m[1]);
        } else if (std::regex_search(line, m, between)) {
            file.betweenSS = number(m[1]);
            file.betweenMS = number(m[2]);
            file.f = number(m[3]);
        } else if (std::regex_search(line, m, within)) {
            file.withinSS = number(m[1]);
            file.withinMS = number(m[2]);
        }
    }
    return file;
}

// Digits of agreement: the log relative error, or the absolute one for a certified 0.
inline double agreement(double value, double certified)
{
    const double error = certified == 0.0 ? std::fabs(value) : std::fabs(value - certified) / std::fabs(certified);
    return error == 0.0 ? 16.0 : -std::log10(error);
}

} // namespace orvan::test
