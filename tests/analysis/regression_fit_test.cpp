// The least-squares core and the fit of Multiple Regression against certified results and R.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/kit/least_squares.h"
#include "analysis/multipleregression/regression_fit.h"
#include "records/missing_value.h"
#include "tests/support/test_support.h"

namespace orvan {
namespace {

using records::kMissing;

// One reference file as read: the certified results and the observations they belong to.
// Coefficients and standard deviations are parallel, in the order of the file's B rows, and each
// vector in x has one entry per entry of y.
struct ReferenceSet {
    std::vector<double> y;
    std::vector<std::vector<double>> x; // as read, one vector per predictor column of the file
    std::vector<double> coefficients;
    std::vector<double> standardDeviations;
    double residualSd = 0.0;
    double rSquared = 0.0;
};

// Reads the file in two passes over its lines: the first picks out the certified values and finds
// where the data start, the second parses the observations from there.
ReferenceSet readReferenceSet(const std::string& name)
{
    std::ifstream in(test::sharedFile("reference/strd/linear/" + name + ".dat"));
    EXPECT_TRUE(in) << name;
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    ReferenceSet set;
    // A B and its number, then two fields: the estimate and its standard deviation. The anchor at
    // the line start keeps a B term inside a model formula from matching.
    const std::regex coefficient(R"(^\s*B\d+\s+(\S+)\s+(\S+))");
    const std::regex residualSd(R"(^\s*Standard Deviation\s+(\S+))");
    const std::regex rSquared(R"(^\s*R-Squared\s+(\S+))");
    std::size_t data = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::smatch m;
        if (std::regex_search(lines[i], m, coefficient) && set.y.empty()) {
            set.coefficients.push_back(std::strtod(m[1].str().c_str(), nullptr));
            set.standardDeviations.push_back(std::strtod(m[2].str().c_str(), nullptr));
        } else if (std::regex_search(lines[i], m, residualSd)) {
            set.residualSd = std::strtod(m[1].str().c_str(), nullptr);
        } else if (std::regex_search(lines[i], m, rSquared)) {
            set.rSquared = std::strtod(m[1].str().c_str(), nullptr);
        } else if (lines[i].find("Data:") != std::string::npos) {
            // Each line holding "Data:" overwrites the index, so the last one in the file decides
            // where the observations begin.
            data = i + 1;
        }
    }
    for (std::size_t i = data; i < lines.size(); ++i) {
        std::istringstream row(lines[i]);
        std::vector<double> values;
        for (double v; row >> v;)
            values.push_back(v);
        if (values.empty())
            continue;
        set.y.push_back(values[0]);
        // The row's width sets the number of predictors, the response being the first value: a row
        // "5 1 2" adds 5 to y, 1 to x[0] and 2 to x[1]. Resizing to the same width keeps the
        // values already collected.
        set.x.resize(values.size() - 1);
        for (std::size_t j = 1; j < values.size(); ++j)
            set.x[j - 1].push_back(values[j]);
    }
    return set;
}

// Digits of agreement: the log relative error, or the absolute one for a certified 0.
double agreement(double value, double certified)
{
    const double error = certified == 0.0 ? std::fabs(value) : std::fabs(value - certified) / std::fabs(certified);
    // An exact match counts as 16 digits instead of the infinity the logarithm would give. A value
    // of 1.001 against a certified 1 has error 0.001 and so 3 digits.
    return error == 0.0 ? 16.0 : -std::log10(error);
}

TEST(MultipleRegressionFit, LinearReferenceSetsMeetCertifiedValues)
{
    struct Case {
        const char* name;
        int degree; // the powers of x fitted; 0: the file's columns as they are
        bool constant;
        double digits;
    };
    // The last number is the least digits of agreement accepted. High powers of one x are nearly
    // collinear, which costs accuracy in the polynomial fits.
    const Case cases[] = {
        {"Norris", 1, true, 12},  {"Pontius", 2, true, 12}, {"NoInt1", 1, false, 12}, {"NoInt2", 1, false, 12},
        {"Longley", 0, true, 12}, {"Filip", 10, true, 7},   {"Wampler1", 5, true, 7}, {"Wampler2", 5, true, 7},
        {"Wampler3", 5, true, 7}, {"Wampler4", 5, true, 7}, {"Wampler5", 5, true, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ReferenceSet set = readReferenceSet(c.name);
        std::vector<std::vector<double>> columns = set.x;
        // Powers are built from the first predictor alone: x = 2 with degree 3 appends 2, 4 and 8
        // to the three columns. No column of ones is added, since the constant is requested by its
        // own flag.
        if (c.degree > 0) {
            columns.assign(static_cast<std::size_t>(c.degree), {});
            for (double x : set.x[0])
                for (int d = 1; d <= c.degree; ++d)
                    columns[static_cast<std::size_t>(d - 1)].push_back(std::pow(x, d));
        }
        RegressionData data;
        data.y = set.y;
        for (const auto& column : columns)
            data.x.emplace_back(column);
        data.constant = c.constant;
        const RegressionFit fit = FitMultipleRegression(data, {});
        ASSERT_EQ(fit.error, kRegressionOk);
        // Must hold before the loop, which indexes the fitted and certified lists by the same
        // position.
        ASSERT_EQ(fit.coefficients.size(), set.coefficients.size());
        for (std::size_t j = 0; j < set.coefficients.size(); ++j) {
            EXPECT_GE(agreement(fit.coefficients[j], set.coefficients[j]), c.digits) << "B" << j;
            EXPECT_GE(agreement(fit.standardErrors[j], set.standardDeviations[j]), c.digits) << "sd B" << j;
        }
        const double residualSd = std::sqrt(fit.residualSumOfSquares / fit.residualDf);
        EXPECT_GE(agreement(residualSd, set.residualSd), c.digits);
        EXPECT_GE(agreement(fit.modelSumOfSquares / fit.totalSumOfSquares, set.rSquared), c.digits);
    }
}

} // namespace
} // namespace orvan
