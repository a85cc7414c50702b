#pragma once

// The certified reference sets of tests/data/shared/reference/strd: a set's data columns and its
// certified values, and the digits by which a computed value agrees with a certified one.

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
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

// An analysis-of-variance set (anova/NAME.dat) as comma-separated text that orvan-run reads,
// columns treatment and response, written into the folder; with its certified sums of squares
// between and within the groups and its F-ratio.
struct AnovaSetCsv {
    std::filesystem::path csv;
    double between = 0, within = 0, f = 0;
};

inline AnovaSetCsv anovaSetAsCsv(const std::string& name, const std::filesystem::path& folder)
{
    std::ifstream in(sharedFile("reference/strd/anova/" + name + ".dat"));
    AnovaSetCsv set;
    set.csv = folder / (name + ".csv");
    std::ofstream out(set.csv);
    out << "treatment,response\n";
    std::string line;
    bool data = false;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string first, second;
        words >> first >> second;
        if (data) {
            if (!second.empty())
                out << first << ',' << second << '\n';
            continue;
        }
        double df, ms;
        if (first == "Between")
            words >> df >> set.between >> ms >> set.f;
        else if (first == "Within")
            words >> df >> set.within;
        data = first == "Data:" && !second.empty() && std::isalpha(static_cast<unsigned char>(second[0]));
    }
    return set;
}

// A problem of the nonlinear sets (nonlinear/NAME.dat): the words of its data lines (the response
// first, then the predictors) and the same as columns of numbers, each parameter's two starting
// values and certified value and standard deviation, and the certified residual sum of squares
// and residual standard deviation.
struct NonlinearSet {
    std::vector<std::vector<std::string>> rows;
    std::vector<std::vector<double>> columns;
    std::vector<double> start1, start2, parameters, deviations;
    double residualSumOfSquares = 0, residualSD = 0;

    // The words of one column of the data.
    std::vector<std::string> texts(std::size_t column) const
    {
        std::vector<std::string> out;
        for (const std::vector<std::string>& row : rows)
            out.push_back(column < row.size() ? row[column] : std::string());
        return out;
    }
};

inline NonlinearSet readNonlinearSet(const std::string& name)
{
    std::ifstream in(sharedFile("reference/strd/nonlinear/" + name + ".dat"));
    EXPECT_TRUE(in) << name;
    NonlinearSet set;
    int dataLines = 0;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string first, second;
        words >> first >> second;
        if (dataLines < 2 && first.size() >= 2 && first[0] == 'b' && second == "=") {
            double start1 = 0, start2 = 0, value = 0, deviation = 0;
            words >> start1 >> start2 >> value >> deviation;
            set.start1.push_back(start1);
            set.start2.push_back(start2);
            set.parameters.push_back(value);
            set.deviations.push_back(deviation);
        } else if (first == "Residual" && line.find("Squares:") != std::string::npos) {
            set.residualSumOfSquares = std::stod(line.substr(line.find(':') + 1));
        } else if (first == "Residual" && line.find("Deviation:") != std::string::npos) {
            set.residualSD = std::stod(line.substr(line.find(':') + 1));
        } else if (first == "Data:") {
            ++dataLines;
        } else if (dataLines == 2 && !first.empty()) {
            std::istringstream all(line);
            std::vector<std::string> row;
            for (std::string word; all >> word;)
                row.push_back(word);
            set.rows.push_back(row);
            std::istringstream values(line);
            std::vector<double> numbers;
            for (double v; values >> v;)
                numbers.push_back(v);
            set.columns.resize(numbers.size());
            for (std::size_t k = 0; k < numbers.size(); ++k)
                set.columns[k].push_back(numbers[k]);
        }
    }
    return set;
}

// Digits of agreement: the log relative error, or the absolute one for a certified 0.
inline double agreement(double value, double certified)
{
    const double error = certified == 0.0 ? std::fabs(value) : std::fabs(value - certified) / std::fabs(certified);
    return error == 0.0 ? 16.0 : -std::log10(error);
}

} // namespace orvan::test
