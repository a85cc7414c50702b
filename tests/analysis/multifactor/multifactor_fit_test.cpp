// The fit of Multifactor ANOVA against R 4 (fits.R beside the data): sequential sums of squares
// from anova(lm()), adjusted ones from drop1() with sum-to-zero contrasts, on balanced and
// unbalanced designs of one to four factors, with and without covariates, a design with an
// empty cell and one with a single row per cell.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/multifactor/multifactor_fit.h"
#include "tests/support/test_support.h"

namespace orvan::test {
namespace {

using namespace orvan::multifactor;

// One design read from the data file: the input handed to the fit, beside the results R gave for
// it. The sums in sequential and adjusted stand in the same order as the fit's own, since the
// tests compare them index by index.
struct Case {
    int order = 1;
    multifactor::FitInput input;
    std::vector<double> sequential, adjusted;
    std::vector<double> lsMeans, lsFactors; // one-factor cells, then two-factor cells
    double rss = 0;
    int dfE = 0;
};

// Reads up to the end of the line or the first word that is not a number, so a line with nothing
// after its key gives an empty vector.
std::vector<double> numbers(std::istringstream& words)
{
    std::vector<double> v;
    double x;
    while (words >> x)
        v.push_back(x);
    return v;
}

std::map<std::string, Case> readCases()
{
    std::map<std::string, Case> cases;
    std::ifstream in(testDataDir() / "multifactor" / "fits.txt");
    // An ASSERT cannot be used here because it returns without a value. A file that fails to open
    // leaves the map empty, and the lookups in the tests then fail as well.
    EXPECT_TRUE(in);
    std::string line, name;
    int covariates = 0;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string key;
        words >> key;
        // A line belongs to the case named last. On a case line this still refers to the previous
        // case, and the new name takes effect from the next line on.
        Case& c = cases[name];
        if (key == "case") {
            words >> name;
        } else if (key == "order") {
            words >> c.order;
        } else if (key == "levels") {
            for (double l : numbers(words))
                c.input.levels.push_back(static_cast<int>(l));
            // One code vector per factor, still empty. The rows below append to them, so the
            // levels line must come before the rows.
            c.input.codes.resize(c.input.levels.size());
            // The terms depend on the order, so an order line must precede the levels line;
            // otherwise the terms are listed for the default order of 1.
            c.input.terms = ListFactorTerms(static_cast<int>(c.input.levels.size()), c.order);
        } else if (key == "covariates") {
            words >> covariates;
            // Like the codes, these vectors must exist before the rows are read, since their
            // number tells how many values of a row are covariates.
            c.input.covariates.resize(static_cast<std::size_t>(covariates));
        } else if (key == "inmodel") {
            for (double f : numbers(words))
                c.input.inModel.push_back(static_cast<int>(f));
        } else if (key == "rows") {
            int rows = 0;
            words >> rows;
            // A row holds the response, then the factor codes, then the covariates. With two
            // factors and one covariate, v[0] is the response, v[1] and v[2] are the codes and
            // v[3] is the covariate.
            for (int i = 0; i < rows; ++i) {
                std::getline(in, line);
                std::istringstream row(line);
                const std::vector<double> v = numbers(row);
                c.input.response.push_back(v[0]);
                for (std::size_t f = 0; f < c.input.codes.size(); ++f)
                    c.input.codes[f].push_back(static_cast<int>(v[1 + f]));
                for (std::size_t k = 0; k < c.input.covariates.size(); ++k)
                    c.input.covariates[k].push_back(v[1 + c.input.codes.size() + k]);
            }
        } else if (key == "sequential") {
            c.sequential = numbers(words);
        } else if (key == "adjusted") {
            c.adjusted = numbers(words);
        } else if (key == "lsmeans") {
            c.lsMeans = numbers(words);
        } else if (key == "lsfactors") {
            c.lsFactors = numbers(words);
        } else if (key == "residual") {
            double df = 0;
            words >> c.rss >> df;
            c.dfE = static_cast<int>(df);
        }
    }
    return cases;
}

void expectClose(double actual, double expected, double scale, const std::string& what)
{
    // Rounding error in a sum of squares grows with the total, so the tolerance does too: a total
    // of 5000 allows 5e-8. Totals below 1 keep the absolute 1e-11.
    EXPECT_NEAR(actual, expected, 1e-11 * std::max(1.0, scale)) << what;
}

TEST(MultifactorFit, MatchesRAcrossDesigns)
{
    const auto cases = readCases();
    for (const char* name : {"warpbreaks", "toothgrowth1", "toothgrowth2", "co2", "co2order2", "npk3", "synthetic4",
                             "synthetic3noABD", "emptycell", "onepercell"}) {
        SCOPED_TRACE(name);
        // Stops the test with the design's name in the trace, before at() would throw for a
        // missing case.
        ASSERT_TRUE(cases.count(name));
        const Case& c = cases.at(name);
        const FitResult fit = FitMultifactor(c.input);
        ASSERT_EQ(fit.errorMessageId, 0);
        EXPECT_EQ(fit.residualDf, c.dfE);
        // The sums below are judged against the design's total, so a small sum next to a large
        // total is not held to more digits than the subtraction can keep.
        const double scale = fit.totalSumOfSquares;
        expectClose(fit.residualSumOfSquares, c.rss, scale, "residual");
        ASSERT_EQ(fit.sequential.size(), c.sequential.size());
        for (std::size_t s = 0; s < c.sequential.size(); ++s) {
            expectClose(fit.sequential[s], c.sequential[s], scale, "sequential " + std::to_string(s));
            expectClose(fit.adjusted[s], c.adjusted[s], scale, "adjusted " + std::to_string(s));
        }
        // Least-squares means and their variance factors (emmeans' definition, computed in R from
        // the model matrix of a full grid), pairs of factors included from the order 2.
        const LeastSquaresMeans ls = ComputeLeastSquaresMeans(c.input, fit, c.order >= 2);
        // One-factor cells come first in the means, one per level of each factor: levels 2 and 3
        // give 5 of them, followed by 6 cells for their pair.
        std::size_t oneFactor = 0;
        for (int L : c.input.levels)
            oneFactor += static_cast<std::size_t>(L);
        ASSERT_EQ(c.lsMeans.size(), c.order >= 2 ? ls.means.size() : oneFactor);
        for (std::size_t k = 0; k < c.lsMeans.size(); ++k) {
            EXPECT_NEAR(ls.means[k], c.lsMeans[k], 1e-11 * std::max(1.0, std::fabs(c.lsMeans[k]))) << "mean " << k;
            EXPECT_NEAR(ls.factors[k], c.lsFactors[k], 1e-11) << "factor " << k;
        }
        // With pairs left out, any places past the one-factor cells must hold the missing value
        // rather than a number.
        for (std::size_t k = c.lsMeans.size(); k < ls.means.size(); ++k)
            EXPECT_EQ(ls.means[k], -32768.0);
        // With residual degrees of freedom the residuals must reproduce R's residual sum. Without
        // them the model passes through the data: the residuals are exactly zero, and a mean
        // square would divide by zero, so it is missing.
        if (c.dfE > 0) {
            double sum = 0;
            for (double r : fit.residuals)
                sum += r * r;
            expectClose(sum, c.rss, scale, "residuals");
        } else {
            EXPECT_EQ(fit.residualMeanSquare, -32768.0);
            for (double r : fit.residuals)
                EXPECT_EQ(r, 0.0);
        }
    }
}

TEST(MultifactorFit, RefusesWhatCannotBeFitted)
{
    const auto cases = readCases();
    // The interaction with an empty cell cannot be fitted; the fit names it.
    FitInput empty = cases.at("emptycell").input;
    // Puts the interaction into the model. Sources count from 0 here, A, B and then AB, so the
    // source reported below is 2.
    empty.inModel = {1, 1, 1};
    FitResult fit = FitMultifactor(empty);
    EXPECT_EQ(fit.errorMessageId, 1053);
    EXPECT_EQ(fit.collinearSource, 2);
    EXPECT_EQ(empty.terms[2], "AB  ");

    // A covariate equal to a factor's effect coding is dependent on it: the factor is named.
    FitInput coded = cases.at("toothgrowth1").input;
    // Level 0 becomes -1 and any other level 1, which for a two-level factor is its effect column
    // up to sign. The covariate is counted before the terms, so source 1 is the first factor.
    std::vector<double> x;
    for (int level : coded.codes[0])
        x.push_back(level == 0 ? -1.0 : 1.0);
    coded.covariates = {x};
    fit = FitMultifactor(coded);
    EXPECT_EQ(fit.errorMessageId, 1053);
    EXPECT_EQ(fit.collinearSource, 1);

    // More parameters than rows.
    FitInput few = cases.at("onepercell").input;
    // Six values, one per row. The design has a single row per cell, so one more slope takes the
    // parameters past the rows.
    few.covariates = {std::vector<double>{1, 2, 4, 8, 16, 32}};
    EXPECT_EQ(FitMultifactor(few).errorMessageId, 1064);
}

// The NIST analysis-of-variance sets, one factor: the between sum of squares is the factor's
// adjusted and sequential sum. SmLs07-09 hold values like 1000000000000.4, whose doubles carry
// about 4 digits of the between sum.
TEST(MultifactorFit, NistSetsReachTheirCertifiedDigits)
{
    struct Nist {
        const char* name;
        double least;
    };
    const Nist sets[] = {{"SiRstv", 10},  {"SmLs01", 10},  {"SmLs02", 10},  {"SmLs03", 10},
                         {"SmLs04", 10},  {"SmLs05", 9.4}, {"SmLs06", 9.4}, {"AtmWtAg", 10},
                         {"SmLs07", 3.5}, {"SmLs08", 3.5}, {"SmLs09", 3.5}};
    // Counts the correct significant digits as minus the log of the relative error: 1.001 against
    // 1 gives about 3. An exact match has no logarithm, so it counts as 15, which is also the cap.
    const auto lre = [](double value, double certified) {
        const double error = std::fabs(value - certified);
        return error == 0.0 ? 15.0 : std::min(15.0, -std::log10(error / std::fabs(certified)));
    };
    for (const Nist& set : sets) {
        SCOPED_TRACE(set.name);
        std::ifstream in(sharedFile("reference/strd/anova/" + std::string(set.name) + ".dat"));
        ASSERT_TRUE(in);
        std::vector<double> treatments;
        FitInput input;
        double between = 0, within = 0, msBetween = 0, msWithin = 0, f = 0;
        std::string line;
        bool data = false;
        // The header is read for the certified table until the data begin. Two words are taken off
        // a line first, so the numbers of the Between and Within lines start at their degrees of
        // freedom.
        while (std::getline(in, line)) {
            std::istringstream words(line);
            if (data) {
                double t, y;
                if (words >> t >> y) {
                    treatments.push_back(t);
                    input.response.push_back(y);
                }
                continue;
            }
            std::string first, second;
            words >> first >> second;
            int df;
            if (first == "Between")
                words >> df >> between >> msBetween >> f;
            else if (first == "Within")
                words >> df >> within >> msWithin;
            else if (first == "Data:" && !second.empty() && std::isalpha(static_cast<unsigned char>(second[0])))
                data = true;
        }
        // The flags of 1 include every row. The levels' codes are 16-bit, so they are copied
        // element by element into the int codes the fit takes.
        const FactorLevels levels = CodeNumericLevels(treatments, std::vector<int>(treatments.size(), 1));
        input.codes = {std::vector<int>(levels.codes.begin(), levels.codes.end())};
        input.levels = {static_cast<int>(levels.labels.size())};
        input.terms = ListFactorTerms(1, 1);
        input.inModel = {1};
        const FitResult fit = FitMultifactor(input);
        ASSERT_EQ(fit.errorMessageId, 0);
        EXPECT_GE(lre(fit.adjusted[0], between), set.least);
        EXPECT_GE(lre(fit.sequential[0], between), set.least);
        // The fit gives sums and degrees of freedom, so the mean square and F are formed here. F
        // divides by the residual mean square and so carries the errors of both.
        EXPECT_GE(lre(fit.adjusted[0] / fit.df[0], msBetween), set.least);
        EXPECT_GE(lre(fit.adjusted[0] / fit.df[0] / fit.residualMeanSquare, f), set.least);
        EXPECT_GE(lre(fit.residualSumOfSquares, within), set.least);
        EXPECT_GE(lre(fit.residualMeanSquare, msWithin), set.least);
    }
}

TEST(MultifactorTerms, ListsTermsAndDegreesOfFreedom)
{
    const std::vector<std::string> four = ListFactorTerms(4, 3);
    // Terms are padded to four characters and go by order, then alphabetically: 4 factors, 6 pairs
    // and 4 triples make 14.
    const std::vector<std::string> expected = {"A   ", "B   ", "C   ", "D   ", "AB  ", "AC  ", "AD  ",
                                               "BC  ", "BD  ", "CD  ", "ABC ", "ABD ", "ACD ", "BCD "};
    EXPECT_EQ(four, expected);
    // An order above the number of factors is held to that number.
    EXPECT_EQ(ListFactorTerms(2, 4), (std::vector<std::string>{"A   ", "B   ", "AB  "}));
    EXPECT_EQ(ListFactorTerms(4, 4).back(), "ABCD");
    // A term's degrees of freedom are the product of its factors' levels less one: with 2, 3 and 4
    // levels, BC has 2 * 3 = 6 and ABC 1 * 2 * 3 = 6.
    EXPECT_EQ(TermDegreesOfFreedom({2, 3, 4}, ListFactorTerms(3, 3)), (std::vector<int>{1, 2, 3, 2, 3, 6, 6}));
}

TEST(MultifactorTerms, CodesLevelsInAscendingOrder)
{
    // The last row is excluded, so its 7 makes no level and its code is -1. Sorting is by value,
    // not by text: 10 comes after 2.5. The large value is written out without an exponent.
    const FactorLevels numeric = CodeNumericLevels({2.5, 1, 10, 2, 1, 3e12, 7}, {1, 1, 1, 1, 1, 1, 0});
    EXPECT_EQ(numeric.labels, (std::vector<std::string>{"1", "2", "2.5", "10", "3000000000000"}));
    EXPECT_EQ(numeric.codes, (std::vector<std::int16_t>{2, 0, 3, 1, 0, 4, -1}));
    // A negative zero is the level 0 and reads as such.
    const FactorLevels zero = CodeNumericLevels({-0.0, 0.0, -1}, {1, 1, 1});
    EXPECT_EQ(zero.labels, (std::vector<std::string>{"-1", "0"}));
    EXPECT_EQ(zero.codes, (std::vector<std::int16_t>{1, 1, 0}));
    // The text is cut into cells of 3 characters and the labels lose their trailing blanks. The
    // excluded c gives no level.
    const FactorLevels text = CodeTextLevels("b  a  b  c  ", 3, {1, 1, 1, 0});
    EXPECT_EQ(text.labels, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(text.codes, (std::vector<std::int16_t>{1, 0, 1, -1}));
}

} // namespace
} // namespace orvan::test
