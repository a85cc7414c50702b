// The Pearson-curve tables the build writes beside the program, checked against the curves with
// closed forms, and the non-normal capability indices pane, which takes its points from the
// fitted curve where the tables hold one.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "kit/distributions/distributions.h"
#include "modules/framework/module_context.h"
#include "modules/quality/capability_analysis.h"
#include "modules/quality/pearson_curves.h"
#include "records/analysis_record.h"
#include "records/capability_layout.h"
#include "records/missing_value.h"

namespace quental::test {
namespace {

namespace cap = records::capability;
using orvan::kit::Tail;

// The tables as the build wrote them beside the program.
std::filesystem::path tables()
{
    return ORVAN_PEARSON_TABLES;
}

// The three tabled points of a standardized curve given by its quantile function.
struct Points {
    double upper, meanMinusMedian, lower;
};
template <class Quantile> Points pointsOf(Quantile q, double mean, double sd)
{
    return {(q(0.00135, Tail::Upper) - mean) / sd, (mean - q(0.5, Tail::Lower)) / sd,
            (mean - q(0.00135, Tail::Lower)) / sd};
}

int rowOf(double excessKurtosis)
{
    return static_cast<int>(std::lround((excessKurtosis + 1.4) * 5.0));
}

// The table fields hold four decimals below 10 and three above.
void expectCell(int row, int column, const Points& want, const std::string& what)
{
    const double values[] = {want.upper, want.meanMinusMedian, want.lower};
    for (int file = 1; file <= 3; ++file) {
        const double expected = values[file - 1];
        const double tolerance = std::abs(expected) < 9.99 ? 0.51e-4 : 0.51e-3;
        EXPECT_NEAR(ReadPearsonTable(file, row, column), expected, tolerance)
            << what << " file " << file << " row " << row << " column " << column;
    }
}

// Beta(p, q) standardized, with the parameters from the curve's skewness and kurtosis by the
// classical moment equations of the first type.
Points betaPoints(double g, double k)
{
    const double b1 = g * g;
    const double b2 = k + 3.0;
    const double r = 6.0 * (b2 - b1 - 1.0) / (6.0 + 3.0 * b1 - 2.0 * b2);
    const double root = (r + 2.0) * std::sqrt(b1 / (b1 * (r + 2.0) * (r + 2.0) + 16.0 * (r + 1.0)));
    const double p = r / 2.0 * (1.0 - root);
    const double q = r / 2.0 * (1.0 + root);
    const double mean = p / (p + q);
    const double sd = std::sqrt(p * q / ((p + q) * (p + q) * (p + q + 1.0)));
    return pointsOf([&](double prob, Tail tail) { return orvan::kit::inverseIncompleteBeta(prob, p, q, tail); }, mean, sd);
}

TEST(Pearson, PearsonTablesMatchClosedForms)
{
    pearsonTableFolder() = tables();
    ASSERT_TRUE(std::filesystem::exists(tables() / "pearson1.tab"));
    // Normal.
    expectCell(rowOf(0.0), 0, pointsOf(orvan::kit::normalQuantile, 0.0, 1.0), "normal");
    EXPECT_EQ(ReadPearsonTable(1, rowOf(0.0), 0), 3.0);
    // Gamma of shape 1 and 1/4 (skewness 2 and 4, kurtosis 6 and 24).
    for (const double shape : {1.0, 0.25}) {
        const auto q = [&](double p, Tail tail) { return orvan::kit::gammaQuantile(p, shape, tail); };
        expectCell(rowOf(6.0 / shape), static_cast<int>(std::lround(20.0 / std::sqrt(shape))),
                   pointsOf(q, shape, std::sqrt(shape)), "gamma");
    }
    // Student's t for every positive kurtosis, symmetric beta for every negative one.
    for (int row = 0; row < kPearsonRows; ++row) {
        const double k = (2.0 * row - 14.0) / 10.0;
        if (k > 0.1) {
            const double df = 4.0 + 6.0 / k;
            const auto q = [&](double p, Tail tail) { return orvan::kit::tQuantile(p, df, tail); };
            expectCell(row, 0, pointsOf(q, 0.0, std::sqrt(df / (df - 2.0))), "t");
        } else if (k < -0.1) {
            expectCell(row, 0, betaPoints(0.0, k), "symmetric beta");
        }
    }
    // Skewed beta curves, U- and J-shaped ones among them.
    const struct {
        double g, k;
    } betas[] = {{0.7, -1.4}, {0.5, -1.0}, {1.0, 0.0}, {1.5, 1.0}, {2.0, 4.0}, {3.0, 10.0}, {3.0, 8.0}};
    for (const auto& b : betas)
        expectCell(rowOf(b.k), static_cast<int>(std::lround(b.g * 10.0)), betaPoints(b.g, b.k), "beta");
    // No curve below the limit, blank fields there; the record lengths of the three files.
    EXPECT_EQ(ReadPearsonTable(1, rowOf(-1.4), 10), records::kMissing);
    EXPECT_EQ(ReadPearsonTable(2, rowOf(1.6), 40), records::kMissing);
    for (int file = 1; file <= 3; ++file)
        EXPECT_EQ(std::filesystem::file_size(tables() /
                                             ("pearson" + std::to_string(file) + ".tab")),
                  static_cast<std::uintmax_t>(kPearsonRows * PearsonRecordLength(file)));
}

// A curve with no closed form (the fourth type) against R's integrate and uniroot over its
// density.
TEST(Pearson, FourthTypeAgreesWithNumericalIntegration)
{
    const auto points = PearsonStandardPoints(0.5, 5.0);
    ASSERT_TRUE(points);
    EXPECT_NEAR(points->upper, 4.628164369, 1e-8);
    EXPECT_NEAR(points->meanMinusMedian, 0.040968245, 1e-8);
    EXPECT_NEAR(points->lower, 3.667007634, 1e-8);
    EXPECT_FALSE(PearsonStandardPoints(1.0, -1.0)); // kurtosis at the limit: no curve
    EXPECT_EQ(PearsonField(std::nullopt), "      ");
    EXPECT_EQ(PearsonField(12.34567), "12.346");
}

class Record : public records::CProcDoc {
public:
    void UpdateAllViews(records::PaneView*, std::int32_t, void*) override {}
};

class NonNormalIndices : public ::testing::Test {
protected:
    void SetUp() override
    {
        modframework::moduleContext().useResourceModule("SOVRIN");
        pearsonTableFolder() = tables();
        record.variableTable[cap::kEntryData].expression = "Temp";
        record.optionBlock1[cap::kWordHasUpper] = 1;
        record.optionBlock1[cap::kWordHasLower] = 1;
        record.setOptionValue(cap::kValueUpperTarget, 100.0);
        record.setOptionValue(cap::kValueNominal, 80.0);
        record.setOptionValue(cap::kValueLowerTarget, 60.0);
        auto& r = record.results<cap::Results>();
        // airquality Temp: mean, standard deviation, skewness and kurtosis.
        r.sampleMean = 77.88235294117646;
        r.sampleSd = 9.4652697409714559;
        r.sampleSkewness = -0.3778844642768939;
        r.sampleKurtosis = -0.4035053803957483;
    }
    void TearDown() override
    {
        modframework::moduleContext().useResourceModule({});
    }

    Record record;
};

// The curve of Temp is of the first type: the percentiles and indices are the moment-matched
// beta's (qbeta, tests/data/quality/capability_tests.R), not an interpolation between the table's
// cells, which would move Cp to 0.85707.
TEST_F(NonNormalIndices, PercentilesAndIndicesOfTheFittedCurve)
{
    const NonNormalPane pane = NonNormalIndicesText(record);
    ASSERT_FALSE(pane.failed) << pane.text;
    EXPECT_NE(pane.text.find("Nonnormal Capability Indices for Temp\r\n\r\nCp = "), std::string::npos) << pane.text;
    const auto valueAfter = [&](const std::string& label) {
        const std::size_t at = pane.text.find("\r\n" + label);
        EXPECT_NE(at, std::string::npos) << label;
        return std::stod(pane.text.substr(at + 2 + label.size()));
    };
    EXPECT_NEAR(valueAfter("99.865 percentile = "), 96.57403547686576, 1e-4);
    EXPECT_NEAR(valueAfter("50 percentile = "), 78.684829758657699, 1e-4);
    EXPECT_NEAR(valueAfter("0.135 percentile = "), 49.862654457367022, 1e-4);
    EXPECT_NEAR(valueAfter("Cp = "), 0.856322359283336, 1e-6);
    EXPECT_NEAR(valueAfter("Cpk = "), 0.64827965146062305, 1e-6);
}

TEST_F(NonNormalIndices, OneLimitLeavesTheOtherIndicesEmpty)
{
    record.optionBlock1[cap::kWordHasUpper] = 0;
    record.setOptionValue(cap::kValueUpperTarget, records::kMissing);
    const std::string text = NonNormalIndicesText(record).text;
    EXPECT_NE(text.find("\r\nCp = \r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\r\nCr = \r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\r\nK = \r\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("99.865"), std::string::npos) << text;
    EXPECT_EQ(text.find("USL"), std::string::npos) << text;
    EXPECT_NE(text.find("0.135 percentile = "), std::string::npos) << text;
}

// Mirrored curves: a skewness of -g reads the cells of +g with the ends exchanged.
TEST_F(NonNormalIndices, NegativeSkewnessMirrorsTheCurve)
{
    auto& r = record.results<cap::Results>();
    r.sampleMean = 0.0;
    r.sampleSd = 1.0;
    r.sampleKurtosis = 1.0;
    const auto points = [&](double g) {
        r.sampleSkewness = g;
        const std::string text = NonNormalIndicesText(record).text;
        const auto after = [&](const std::string& label) {
            return std::stod(text.substr(text.find(label) + label.size()));
        };
        return Points{after("99.865 percentile = "), after("50 percentile = "), after("0.135 percentile = ")};
    };
    const Points plus = points(0.25);
    const Points minus = points(-0.25);
    EXPECT_DOUBLE_EQ(plus.upper, -minus.lower);
    EXPECT_DOUBLE_EQ(plus.meanMinusMedian, -minus.meanMinusMedian);
    EXPECT_DOUBLE_EQ(plus.lower, -minus.upper);
}

TEST_F(NonNormalIndices, RefusalsCarryNoIndices)
{
    auto& r = record.results<cap::Results>();
    const struct {
        double skewness, kurtosis;
        bool tablesThere;
        const char* text;
    } cases[] = {
        {4.01, 20.0, true, "Error: skewness or kurtosis beyond range of Pearson tables.\r\n"},
        {0.0, 36.7, true, "Error: skewness or kurtosis beyond range of Pearson tables.\r\n"},
        {3.0, 2.0, true, "Data out of range for this procedure.\r\n"}, // no curve there
        {0.0, 0.0, false, "Data out of range for this procedure.\r\n"},
    };
    for (const auto& c : cases) {
        r.sampleSkewness = c.skewness;
        r.sampleKurtosis = c.kurtosis;
        pearsonTableFolder() = c.tablesThere ? tables() : std::filesystem::path("/nonexistent");
        const NonNormalPane pane = NonNormalIndicesText(record);
        EXPECT_TRUE(pane.failed);
        EXPECT_EQ(pane.text, c.text) << c.skewness << " " << c.kurtosis;
    }
    // The last row and column are inside the tables.
    pearsonTableFolder() = tables();
    r.sampleSkewness = 4.0;
    r.sampleKurtosis = 36.6;
    EXPECT_FALSE(NonNormalIndicesText(record).failed);
}

} // namespace
} // namespace quental::test
