// Regression model selection's search against R (tests/data/regsel/regsel.R, a fresh lm fit of
// every model): each model's residual sum of squares, MSE, R-squared, adjusted R-squared and Cp on
// longley (plain and weighted), mtcars (1024 models) and a small set where some adjusted
// R-squared values are negative; the order of the models, the size window, exclusions, an exact
// fit and the input the search refuses.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "modules/regression/regsel_fit.h"
#include "tests/support/test_support.h"

namespace briskel {
namespace {

using Columns = std::map<std::string, std::vector<double>>;

// The numeric columns of a comma-separated file by their header names.
Columns readColumns(const std::filesystem::path& file)
{
    std::istringstream in(orvan::test::readFile(file));
    std::vector<std::string> names;
    std::string line;
    std::getline(in, line);
    std::istringstream header(line);
    for (std::string cell; std::getline(header, cell, ',');)
        names.push_back(cell.front() == '"' ? cell.substr(1, cell.size() - 2) : cell);
    Columns columns;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::size_t k = 0;
        for (std::string cell; std::getline(fields, cell, ','); ++k) {
            if (cell.front() == '"')
                cell = cell.substr(1, cell.size() - 2);
            try {
                columns[names[k]].push_back(std::stod(cell));
            } catch (const std::exception&) {
                columns[names[k]].push_back(kRegselMissing);
            }
        }
    }
    return columns;
}

SubsetSearchInput inputOf(const Columns& data, const std::string& y, const std::vector<std::string>& x)
{
    SubsetSearchInput input;
    input.y = data.at(y);
    for (const std::string& name : x)
        input.x.push_back(data.at(name));
    return input;
}

const std::vector<std::string> kLongley = {"GNP.deflator", "GNP", "Unemployed", "Armed.Forces", "Population", "Year"};

TEST(RegselFit, EveryModelMatchesAFreshFitInR)
{
    const auto r = orvan::test::readReferenceValues(orvan::test::testDataDir() / "regsel" / "regsel.txt");
    const Columns longley = readColumns(orvan::test::sharedFile("data/longley.csv"));
    const Columns mtcars = readColumns(orvan::test::sharedFile("data/mtcars.csv"));
    const Columns small = readColumns(orvan::test::dataFile("regsel", "small.csv"));
    SubsetSearchInput weighted = inputOf(longley, "Employed", kLongley);
    for (std::size_t i = 0; i < weighted.y.size(); ++i)
        weighted.weights.push_back(1.0 + static_cast<double>((i + 1) % 3));
    struct Case {
        const char* key;
        SubsetSearchInput input;
    };
    const Case cases[] = {
        {"longley", inputOf(longley, "Employed", kLongley)},
        {"weighted", weighted},
        {"mtcars", inputOf(mtcars, "mpg", {"cyl", "disp", "hp", "drat", "wt", "qsec", "vs", "am", "gear", "carb"})},
        {"small", inputOf(small, "y", {"x3", "x1", "x2"})},
    };
    for (const Case& c : cases) {
        const std::string key = c.key;
        const SubsetSearch search = SearchAllSubsets(c.input);
        ASSERT_EQ(search.error, SubsetError::kNone) << key;
        const std::vector<double>& sse = r.at(key + "_sse");
        ASSERT_EQ(search.sse.size(), sse.size()) << key;
        EXPECT_NEAR(search.totalSS, r.at(key + "_sst")[0], 1e-12 * r.at(key + "_sst")[0]) << key;
        const std::vector<std::uint32_t> models = ListModels(static_cast<int>(c.input.x.size()));
        const double fullMse = r.at(key + "_mse").back();
        EXPECT_NEAR(search.fullMse, fullMse, 1e-10 * fullMse) << key;
        for (std::size_t m = 0; m < sse.size(); ++m) {
            const std::string what = key + " model " + ModelLetters(models[m], static_cast<int>(c.input.x.size()));
            // Ten digits of a fresh fit.
            EXPECT_NEAR(search.sse[m], sse[m], 1e-10 * sse[m]) << what;
            const ModelStatistics s = StatisticsOf(search.sse[m], std::popcount(models[m]), 1, search.cases,
                                                   search.totalSS, search.fullMse);
            EXPECT_NEAR(s.mse, r.at(key + "_mse")[m], 1e-10 * r.at(key + "_mse")[m]) << what;
            EXPECT_NEAR(s.rSquared, r.at(key + "_rsquared")[m], 1e-9) << what;
            EXPECT_NEAR(s.adjustedRSquared, r.at(key + "_adjusted")[m], 1e-9) << what;
            EXPECT_NEAR(s.cp, r.at(key + "_cp")[m], 1e-8) << what;
        }
    }
}

TEST(RegselFit, ModelsAreListedBySizeThenAlphabetically)
{
    const std::vector<std::uint32_t> three = ListModels(3);
    std::vector<std::string> letters;
    for (std::uint32_t mask : three)
        letters.push_back(ModelLetters(mask, 3));
    EXPECT_EQ(letters, (std::vector<std::string>{"   ", "A  ", "B  ", "C  ", "AB ", "AC ", "BC ", "ABC"}));
    const std::vector<std::uint32_t> models = ListModels(12);
    ASSERT_EQ(models.size(), 4096u);
    for (std::size_t m = 1; m < models.size(); ++m) {
        const int before = std::popcount(models[m - 1]), now = std::popcount(models[m]);
        ASSERT_TRUE(before < now || (before == now && ModelLetters(models[m - 1], 12) < ModelLetters(models[m], 12)))
            << m;
    }
}

TEST(RegselFit, TheSizeWindowAndExcludedRowsLeaveTheOtherModelsAsTheyAre)
{
    const Columns longley = readColumns(orvan::test::sharedFile("data/longley.csv"));
    const SubsetSearch all = SearchAllSubsets(inputOf(longley, "Employed", kLongley));
    SubsetSearchInput window = inputOf(longley, "Employed", kLongley);
    window.minSize = 2;
    window.maxSize = 4;
    const SubsetSearch some = SearchAllSubsets(window);
    const std::vector<std::uint32_t> models = ListModels(6);
    for (std::size_t m = 0; m < models.size(); ++m) {
        const int size = std::popcount(models[m]);
        if (size < 2 || size > 4) {
            EXPECT_EQ(some.sse[m], kRegselMissing) << m;
        } else {
            EXPECT_NEAR(some.sse[m], all.sse[m], 1e-12 * all.sse[m]) << m;
        }
    }
    EXPECT_EQ(some.fullMse, all.fullMse) << "Cp still measures against the full model";

    // Rows 3 and 10 excluded fit as the data without them.
    SubsetSearchInput excluded = inputOf(longley, "Employed", kLongley);
    excluded.excluded.assign(16, 0);
    excluded.excluded[2] = excluded.excluded[9] = 1;
    SubsetSearchInput fewer = inputOf(longley, "Employed", kLongley);
    for (std::vector<double>* column : {&fewer.y, &fewer.x[0], &fewer.x[1], &fewer.x[2], &fewer.x[3], &fewer.x[4],
                                        &fewer.x[5]}) {
        column->erase(column->begin() + 9);
        column->erase(column->begin() + 2);
    }
    const SubsetSearch a = SearchAllSubsets(excluded), b = SearchAllSubsets(fewer);
    EXPECT_EQ(a.cases, 14);
    EXPECT_EQ(a.lastRow, 16);
    for (std::size_t m = 0; m < models.size(); ++m)
        EXPECT_NEAR(a.sse[m], b.sse[m], 1e-11 * b.sse[m]) << m;
}

TEST(RegselFit, AnExactFullFitLeavesCpMissing)
{
    const Columns small = readColumns(orvan::test::dataFile("regsel", "small.csv"));
    const SubsetSearch search = SearchAllSubsets(inputOf(small, "exact", {"x1", "x2", "x3"}));
    ASSERT_EQ(search.error, SubsetError::kNone);
    EXPECT_EQ(search.fullSSE, 0.0);
    EXPECT_EQ(search.fullMse, 0.0);
    const ModelStatistics s = StatisticsOf(search.sse[1], 1, 1, search.cases, search.totalSS, search.fullMse);
    EXPECT_EQ(s.cp, kRegselMissing);
    EXPECT_GT(s.mse, 0.0);
}

TEST(RegselFit, InputThatCannotBeFittedIsRefused)
{
    const Columns longley = readColumns(orvan::test::sharedFile("data/longley.csv"));
    const Columns small = readColumns(orvan::test::dataFile("regsel", "small.csv"));
    SubsetSearchInput fewCases = inputOf(longley, "Employed", kLongley);
    fewCases.excluded.assign(16, 1);
    for (int i = 0; i < 7; ++i)
        fewCases.excluded[static_cast<std::size_t>(i)] = 0; // 7 cases for 6 candidates and the constant
    SubsetSearchInput zeroWeight = inputOf(longley, "Employed", kLongley);
    zeroWeight.weights.assign(16, 1.0);
    zeroWeight.weights[4] = 0.0;
    SubsetSearchInput missingWeight = zeroWeight;
    missingWeight.weights[4] = kRegselMissing; // the row is only left out
    SubsetSearchInput tooMany = inputOf(small, "y", {});
    tooMany.x.assign(23, small.at("x1"));
    SubsetSearchInput constantAfterExclusion = inputOf(small, "y", {"x1", "x2"});
    constantAfterExclusion.x[1] = std::vector<double>(12, 2.0);
    constantAfterExclusion.x[1][0] = 3.0;
    constantAfterExclusion.excluded = {1};
    struct Case {
        const char* what;
        SubsetSearchInput input;
        SubsetError error;
        int variable;
    };
    const Case cases[] = {
        {"cases = candidates + 1", fewCases, SubsetError::kTooFewCases, -1},
        {"a weight of 0", zeroWeight, SubsetError::kWeightNotPositive, -1},
        {"a missing weight", missingWeight, SubsetError::kNone, -1},
        {"23 candidates", tooMany, SubsetError::kTooManyCandidates, -1},
        {"constant over the cases", constantAfterExclusion, SubsetError::kConstant, 1},
        {"constant column", inputOf(small, "y", {"x1", "k"}), SubsetError::kConstant, 1},
        {"constant dependent", inputOf(small, "k", {"x1"}), SubsetError::kConstant, -1},
        {"a combination", inputOf(small, "y", {"x1", "x2", "exact", "x3"}), SubsetError::kCollinear, 2},
        {"twins", inputOf(small, "y", {"x1", "x3", "x1"}), SubsetError::kCollinear, 2},
    };
    for (const Case& c : cases) {
        const SubsetSearch search = SearchAllSubsets(c.input);
        EXPECT_EQ(search.error, c.error) << c.what;
        if (c.error != SubsetError::kNone) {
            EXPECT_EQ(search.variable, c.variable) << c.what;
        }
    }
}

} // namespace
} // namespace briskel
