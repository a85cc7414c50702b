// The nested analysis of variance and its variance components without any window: CO2,
// InsectSprays and an unbalanced Oxide with values taken out against R (varcomp_cases.R), the
// expected-mean-square coefficients against the traces of projection matrices, the NIST
// analysis-of-variance sets run as one-factor designs, and the design's edge cases.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "modules/basic2/varcomp_compute.h"
#include "modules/basic2/varcomp_fit.h"
#include "modules/framework/module_context.h"
#include "records/varcomp_layout.h"
#include "records/missing_value.h"
#include "tests/basic2/reference_table.h"
#include "tests/support/csv_table.h"
#include "tests/support/test_support.h"

namespace duvale::test {
namespace {

using records::isMissing;
using records::kMissing;

// A CSV data set's columns as texts, quotes dropped, by name.
std::map<std::string, std::vector<std::string>> readColumns(const std::filesystem::path& file)
{
    return orvan::test::readCsv(file).columns();
}

std::vector<double> numbers(const std::vector<std::string>& cells)
{
    std::vector<double> values;
    for (const std::string& cell : cells)
        values.push_back(cell.empty() ? kMissing : std::stod(cell));
    return values;
}

// Fixed-width texts, as a character column holds them.
struct TextColumn {
    std::string packed;
    int width = 0;
    explicit TextColumn(const std::vector<std::string>& cells)
    {
        for (const std::string& cell : cells)
            width = std::max(width, static_cast<int>(cell.size()));
        for (std::string cell : cells) {
            cell.resize(static_cast<std::size_t>(width), ' ');
            packed += cell;
        }
    }
    NestedFactor factor() const { return {.text = packed, .width = width}; }
};

TEST(VarcompFit, ComponentsAreRs)
{
    struct Case {
        int set;
        const char* file;
        bool shared;
        const char* data;
        std::vector<std::pair<const char*, bool>> factors; // name, text
    };
    const Case cases[] = {
        {1, "data/CO2.csv", true, "uptake", {{"Treatment", true}, {"Plant", true}}},
        {2, "data/InsectSprays.csv", true, "count", {{"spray", true}}},
        {3, "varcomp_oxide.csv", false, "Thickness", {{"Source", false}, {"Lot", true}, {"Wafer", false}}},
    };
    const std::vector<ReferenceRow> reference = ReadReferenceTable("varcomp_cases.csv");
    for (const Case& c : cases) {
        const auto columns =
            readColumns(c.shared ? orvan::test::sharedFile(c.file) : orvan::test::testDataDir() / "duvale" / c.file);
        const std::vector<double> y = numbers(columns.at(c.data));
        std::vector<TextColumn> texts;
        std::vector<std::vector<double>> codes;
        texts.reserve(c.factors.size());
        codes.reserve(c.factors.size());
        std::vector<NestedFactor> factors;
        for (const auto& [name, text] : c.factors) {
            if (text) {
                texts.emplace_back(columns.at(name));
                factors.push_back(texts.back().factor());
            } else {
                codes.push_back(numbers(columns.at(name)));
                factors.push_back({.numbers = codes.back()});
            }
        }
        const NestedComponents fit = FitNestedComponents(y, factors);
        ASSERT_EQ(fit.error, 0) << c.file;
        std::size_t s = 0;
        for (const ReferenceRow& row : reference) {
            if (row.at("set") != c.set)
                continue;
            ASSERT_LT(s, fit.components.size()) << c.file;
            EXPECT_EQ(fit.df[s], row.at("df")) << c.file << " source " << s;
            EXPECT_NEAR(fit.sumsOfSquares[s], row.at("ss"), 1e-9 * row.at("ss")) << c.file << " source " << s;
            EXPECT_NEAR(fit.meanSquares[s], row.at("ms"), 1e-9 * row.at("ms")) << c.file << " source " << s;
            EXPECT_NEAR(fit.components[s], row.at("component"), 1e-9 * fit.meanSquares[0]) << c.file << " source " << s;
            ++s;
        }
        EXPECT_EQ(static_cast<std::size_t>(fit.sources), s) << c.file;
    }
}

// E(y'Ay) = sum_j sigma_j^2 tr(A Z_j Z_j') for the used rows, A the difference of the
// projections onto the level indicators of factor s and of factor s - 1 (the grand mean above
// factor 1), the identity less the innermost projection for the residual.
std::vector<double> coefficientsByProjection(const NestedComponents& fit)
{
    std::vector<std::size_t> rows;
    for (std::size_t r = 0; r < fit.used.size(); ++r)
        if (fit.used[r])
            rows.push_back(r);
    const std::size_t n = rows.size();
    const std::size_t k = fit.levelOf.size();
    using Matrix = std::vector<double>;
    // Projection onto factor f's levels (f = 0: the grand mean; f = k + 1: the identity).
    const auto projection = [&](std::size_t f) {
        Matrix p(n * n, 0.0);
        for (std::size_t a = 0; a < n; ++a)
            for (std::size_t b = 0; b < n; ++b) {
                if (f == 0)
                    p[a * n + b] = 1.0 / static_cast<double>(n);
                else if (f == k + 1)
                    p[a * n + b] = a == b ? 1.0 : 0.0;
                else if (fit.levelOf[f - 1][rows[a]] == fit.levelOf[f - 1][rows[b]]) {
                    const auto level = static_cast<std::size_t>(fit.levelStart[f - 1] + fit.levelOf[f - 1][rows[a]]);
                    p[a * n + b] = 1.0 / fit.counts[level];
                }
            }
        return p;
    };
    // Z_j Z_j' has a 1 where two rows share factor j's level.
    const auto sameLevel = [&](std::size_t j) {
        Matrix z(n * n, 0.0);
        for (std::size_t a = 0; a < n; ++a)
            for (std::size_t b = 0; b < n; ++b)
                z[a * n + b] =
                    j == k ? (a == b ? 1.0 : 0.0) : (fit.levelOf[j][rows[a]] == fit.levelOf[j][rows[b]] ? 1.0 : 0.0);
        return z;
    };
    const auto S = static_cast<std::size_t>(fit.sources);
    Matrix c(S * S, 0.0);
    for (std::size_t s = 0; s < S; ++s) {
        const Matrix upper = projection(s + 1);
        const Matrix lower = projection(s);
        for (std::size_t j = 0; j < S; ++j) {
            const Matrix z = sameLevel(j);
            double trace = 0.0;
            for (std::size_t a = 0; a < n; ++a)
                for (std::size_t b = 0; b < n; ++b)
                    trace += (upper[a * n + b] - lower[a * n + b]) * z[b * n + a];
            c[s * S + j] = trace / fit.df[s];
        }
    }
    return c;
}

TEST(VarcompFit, UnbalancedCoefficientsAreTheProjections)
{
    // Three factors, unequal branches, a missing value and a blank factor cell; the batch codes
    // repeat under each plant.
    const std::vector<double> y{10.1, 11.3, 9.8,  12.0, 14.2, 13.1, kMissing, 15.0, 8.7,  9.9,
                                10.4, 16.3, 17.0, 15.8, 11.1, 12.6, 13.3,     9.4,  10.0, 14.8};
    const std::vector<double> plant{1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3};
    const TextColumn batch(
        {"a", "a", "b", "b", "b", "c", "c", "c", "a", "a", "b", "b", "b", "b", "a", " ", "a", "b", "b", "b"});
    const std::vector<double> sample{1, 2, 1, 1, 2, 1, 1, 1, 1, 1, 1, 2, 2, 3, 1, 1, 2, 1, 2, 2};
    const NestedFactor factors[] = {{.numbers = plant}, batch.factor(), {.numbers = sample}};
    const NestedComponents fit = FitNestedComponents(y, factors);
    ASSERT_EQ(fit.error, 0);
    EXPECT_EQ(fit.usedCount, 18);
    ASSERT_EQ(fit.sources, 4);
    EXPECT_EQ(fit.factorLevels, (std::vector<int>{3, 7, 13}));
    const std::vector<double> expected = coefficientsByProjection(fit);
    for (std::size_t e = 0; e < expected.size(); ++e)
        EXPECT_NEAR(fit.ems[e], expected[e], 1e-12) << "entry " << e;
    const std::vector<double> components = SolveComponents(fit.meanSquares, expected);
    EXPECT_EQ(fit.components[0], 0.0); // negative before truncation
    for (std::size_t s = 0; s < components.size(); ++s)
        EXPECT_NEAR(fit.components[s], components[s], 1e-12) << "source " << s;
}

struct NistSet {
    std::vector<double> treatments, responses;
    double ssBetween = 0, ssWithin = 0;
};

NistSet readNist(const std::string& name)
{
    NistSet set;
    std::ifstream in(orvan::test::sharedFile("reference/strd/anova/" + name + ".dat"));
    EXPECT_TRUE(in) << name;
    bool data = false;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        if (data) {
            double treatment, response;
            if (words >> treatment >> response) {
                set.treatments.push_back(treatment);
                set.responses.push_back(response);
            }
            continue;
        }
        std::string first;
        words >> first;
        int df;
        if (first == "Between")
            words >> first >> df >> set.ssBetween;
        else if (first == "Within")
            words >> first >> df >> set.ssWithin;
        else if (first == "Data:" && words >> first && first != "1")
            data = true; // the header's first "Data:" line names the design, the second the columns
    }
    return set;
}

double correctDigits(double value, double certified)
{
    const double error = std::fabs(value - certified);
    return error == 0.0 ? 15.0 : std::min(15.0, -std::log10(error / std::fabs(certified)));
}

TEST(VarcompFit, NistSetsAsOneFactorReachWhatDoublesAllow)
{
    // SmLs05-06 hold values like 1000000.4: as doubles they carry about 9.9 digits of the
    // between sum; SmLs07-09 (1000000000000.4) about 4.
    const std::pair<const char*, double> cases[] = {{"SiRstv", 10},  {"SmLs01", 10},  {"SmLs02", 10},  {"SmLs03", 10},
                                                    {"SmLs04", 10},  {"SmLs05", 9.4}, {"SmLs06", 9.4}, {"AtmWtAg", 10},
                                                    {"SmLs07", 3.5}, {"SmLs08", 3.5}, {"SmLs09", 3.5}};
    for (const auto& [name, digits] : cases) {
        const NistSet set = readNist(name);
        ASSERT_FALSE(set.responses.empty()) << name;
        const NestedFactor factor{.numbers = set.treatments};
        const NestedComponents fit = FitNestedComponents(set.responses, {&factor, 1});
        ASSERT_EQ(fit.sources, 2) << name;
        EXPECT_GE(correctDigits(fit.sumsOfSquares[0], set.ssBetween), digits) << name;
        EXPECT_GE(correctDigits(fit.sumsOfSquares[1], set.ssWithin), std::min(digits, 10.0)) << name;
    }
}

TEST(VarcompFit, DesignEdgeCases)
{
    // Three batches, two samples each (codes 1 and 2 reused), two replicates.
    const std::vector<double> y{10, 12, 14, 15, 20, 21, 25, 27, 30, 31, 36, 38};
    const std::vector<double> batch{1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3};
    const std::vector<double> sample{1, 1, 2, 2, 1, 1, 2, 2, 1, 1, 2, 2};
    const NestedFactor two[] = {{.numbers = batch}, {.numbers = sample}};
    const NestedComponents fit = FitNestedComponents(y, two);
    ASSERT_EQ(fit.error, 0);
    EXPECT_EQ(fit.factorLevels, (std::vector<int>{3, 6}));
    EXPECT_EQ(fit.df, (std::vector<std::int32_t>{2, 3, 6}));
    // Balanced: E(MS_A) = e + r B + b r A, E(MS_B) = e + r B.
    EXPECT_NEAR(fit.ems[0 * 3 + 0], 4.0, 1e-12);
    EXPECT_NEAR(fit.ems[0 * 3 + 1], 2.0, 1e-12);
    EXPECT_NEAR(fit.ems[1 * 3 + 1], 2.0, 1e-12);
    EXPECT_NEAR(fit.components[1], (fit.meanSquares[1] - fit.meanSquares[2]) / 2.0, 1e-12);
    EXPECT_NEAR(fit.components[0], (fit.meanSquares[0] - fit.meanSquares[1]) / 4.0, 1e-12);

    // The rows in another order, a numeric code 1.0 written as 1, and a row whose factor is
    // missing (its value changes nothing) give the same analysis.
    std::vector<double> y2{31, 10, 38, 14, 21, 12, 25, 15, 30, 20, 27, 36, 99};
    std::vector<double> batch2{3, 1, 3, 1, 2, 1, 2, 1.0, 3, 2, 2, 3, kMissing};
    std::vector<double> sample2{1, 1, 2, 2, 1, 1, 2, 2, 1, 1, 2, 2, 1};
    const NestedFactor shuffled[] = {{.numbers = batch2}, {.numbers = sample2}};
    const NestedComponents again = FitNestedComponents(y2, shuffled);
    EXPECT_EQ(again.usedCount, 12);
    EXPECT_EQ(again.grandMean, fit.grandMean);
    for (std::size_t s = 0; s < 3; ++s)
        EXPECT_NEAR(again.components[s], fit.components[s], 1e-12);
    EXPECT_TRUE(isMissing(again.residuals[12]));

    // One observation per sample: no residual source, the samples' component is their mean square.
    const std::vector<double> y3{10, 14, 20, 25, 30, 36};
    const std::vector<double> batch3{1, 1, 2, 2, 3, 3};
    const std::vector<double> sample3{1, 2, 1, 2, 1, 2};
    const NestedFactor single[] = {{.numbers = batch3}, {.numbers = sample3}};
    const NestedComponents bare = FitNestedComponents(y3, single);
    ASSERT_EQ(bare.sources, 2);
    EXPECT_EQ(bare.components[1], bare.meanSquares[1]);
    EXPECT_TRUE(bare.perfectFit);

    // Samples spread more than batches: the batch estimate is negative and reported as 0.
    const std::vector<double> y4{1, 1.2, 9, 9.1, 2, 2.1, 8, 8.3, 1.5, 1.4, 9.5, 9.2};
    const NestedComponents negative = FitNestedComponents(y4, two);
    EXPECT_GT(negative.meanSquares[1], negative.meanSquares[0]);
    EXPECT_EQ(negative.components[0], 0.0);
    EXPECT_NEAR(negative.components[1], (negative.meanSquares[1] - negative.meanSquares[2]) / 2.0, 1e-12);

    // A factor that never splits its parent has no degrees of freedom: no mean square and no
    // component, and the batches take its variation.
    const std::vector<double> lot{1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3};
    const NestedFactor confounded[] = {{.numbers = batch}, {.numbers = lot}, {.numbers = sample}};
    const NestedComponents zero = FitNestedComponents(y, confounded);
    ASSERT_EQ(zero.sources, 4);
    EXPECT_EQ(zero.df[1], 0);
    EXPECT_TRUE(isMissing(zero.meanSquares[1]));
    EXPECT_TRUE(isMissing(zero.components[1]));
    EXPECT_NEAR(zero.components[0], fit.components[0], 1e-12);

    // Constant cells: standard deviation 0, every residual 0.
    const std::vector<double> y5{5, 5, 7, 7, 9, 9};
    const std::vector<double> cells{1, 1, 2, 2, 3, 3};
    const NestedFactor one{.numbers = cells};
    const NestedComponents flat = FitNestedComponents(y5, {&one, 1});
    EXPECT_TRUE(flat.perfectFit);
    EXPECT_EQ(flat.stdDevs, (std::vector<double>{0, 0, 0}));

    // One usable row.
    const std::vector<double> y6{5, kMissing, 7};
    const std::vector<double> codes6{1, 2, kMissing};
    const NestedFactor lone{.numbers = codes6};
    EXPECT_EQ(FitNestedComponents(y6, {&lone, 1}).error, kNestedTooFewRows);
}


class MeansRecord : public records::CProcDoc {
public:
    void UpdateAllViews(records::PaneView*, std::int32_t, void*) override {}
};

// The table of means lists each level under its factor by its own 20-character label, in level
// order (a nested level's label recurs under each level above it), with its count, mean and
// deviation in the columns the heading names; a mean that fills its column keeps a blank before
// the deviation.
TEST(VarcompMeansTable, EachLevelShowsItsOwnLabelInTheHeadingsColumns)
{
    modframework::moduleContext().useResourceModule("KIPLAR");
    MeansRecord record;
    const std::vector<double> y{10, 11, 12, 13, 20, 21, 22, 23, 30, 31, 32, 33};
    const std::vector<double> batch{1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3};
    const std::vector<double> sample{1, 1, 2, 2, 1, 1, 2, 2, 1, 1, 2, 2};
    record.rowsAtSetup = static_cast<std::int32_t>(y.size());
    record.columnCount = 2;
    record.variableTable[records::varcomp::kAData].expression = "Y";
    record.variableTable[records::varcomp::kAData].data = y;
    record.columnTable[records::varcomp::kBFactors].expression = "Batch";
    record.columnTable[records::varcomp::kBFactors].data = batch;
    record.columnTable[records::varcomp::kBFactors + 1].expression = "Sample";
    record.columnTable[records::varcomp::kBFactors + 1].data = sample;
    const auto linesOf = [](const std::string& text) {
        std::vector<std::string> lines;
        std::stringstream stream(text);
        for (std::string line; std::getline(stream, line);)
            lines.push_back(line.substr(0, line.find('\r')));
        return lines;
    };
    const auto levelsAfter = [](const std::vector<std::string>& lines, const std::string& factor) {
        std::vector<std::string> levels;
        auto at = std::find(lines.begin(), lines.end(), factor);
        EXPECT_NE(at, lines.end()) << factor;
        for (++at; at != lines.end() && !at->empty() && at->front() != '-'; ++at)
            levels.push_back(*at);
        return levels;
    };
    VarcompComputeRecord(record);
    ASSERT_EQ(record.errorMessageId, 0);
    std::vector<std::string> lines = linesOf(VarcompMeansText(record));
    const std::string pad(19, ' ');
    const std::vector<std::string> batches = levelsAfter(lines, "Batch");
    ASSERT_EQ(batches.size(), 3u);
    EXPECT_EQ(batches[1], "2" + pad + "  4        21.5         1.29099     ");
    const std::vector<std::string> samples = levelsAfter(lines, "Sample");
    ASSERT_EQ(samples.size(), 6u);
    for (std::size_t l = 0; l < samples.size(); ++l)
        EXPECT_EQ(samples[l].substr(0, 22), (l % 2 == 0 ? "1" : "2") + pad + "  ") << samples[l];
    EXPECT_EQ(samples[2], "1" + pad + "  2        20.5         0.707107    ");
    EXPECT_NE(std::find(lines.begin(), lines.end(), std::string(57, '-')), lines.end());

    // Wide labels leave the columns where they are; a mean as long as its column is written
    // shorter so that it does not run into the deviation.
    const std::vector<double> wide{1111111111, 1111111111, 1111111111, 1111111111, 1222222222, 1222222222,
                                   1222222222, 1222222222, 1333333333, 1333333333, 1333333333, 1333333333};
    const std::vector<double> wideSample{1234567890, 1234567890, 2, 2, 1234567890, 1234567890, 2, 2,
                                         1234567890, 1234567890, 2, 2};
    const std::vector<double> small{-0.0000123456, -0.0000123456, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5};
    record.columnTable[records::varcomp::kBFactors].data = wide;
    record.columnTable[records::varcomp::kBFactors + 1].data = wideSample;
    record.variableTable[records::varcomp::kAData].data = small;
    VarcompComputeRecord(record);
    ASSERT_EQ(record.errorMessageId, 0);
    lines = linesOf(VarcompMeansText(record));
    const std::vector<std::string> cut = levelsAfter(lines, "Sample");
    ASSERT_EQ(cut.size(), 6u);
    EXPECT_EQ(cut[1].substr(0, 22), "1234567890" + std::string(12, ' ')) << cut[1];
    EXPECT_EQ(cut[1].substr(22), "2        -1.23456E-5  0.0         ");
    EXPECT_EQ(lines[2].substr(0, 24), "Level                 Co") << lines[2];
}

} // namespace
} // namespace duvale::test
