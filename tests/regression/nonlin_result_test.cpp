// Nonlinear Regression's typed result: where it lies in the record's results area (the places a
// saved Casebook keeps), that it loads back as filed, and the fit statistics the summary prints.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>
#include <cstdint>

#include "modules/regression/nonlin_fit.h"
#include "modules/regression/nonlin_result.h"
#include "modules/regression/record_values.h"
#include "records/analysis_record.h"
#include "records/missing_value.h"

namespace briskel {
namespace {

class NonlinRecord : public records::CProcDoc {
public:
    void UpdateAllViews(records::PaneView*, std::int32_t, void*) override {}
};

NonlinFit twoUnknowns(double rows, double residualSS)
{
    NonlinFit fit;
    fit.rowsUsed = rows;
    fit.modelSS = 60.0;
    fit.residualSS = residualSS;
    fit.totalCorrected = 40.0;
    fit.totalUncorrected = 68.0;
    fit.durbinWatson = 1.5;
    fit.meanAbsoluteError = 0.75;
    for (std::size_t k = 0; k < fit.residualTable.size(); ++k)
        fit.residualTable[k] = 100.0 + static_cast<double>(k);
    fit.estimates = {3.0, -0.5};
    fit.standardErrors = {0.25, records::kMissing};
    fit.correlations = {1.0, -0.75, -0.75, 1.0};
    return fit;
}

TEST(NonlinResult, LiesAtItsPlacesAndLoadsBackAsFiled)
{
    NonlinRecord record;
    record.optionBlock1[9] = 2; // the unknowns
    // An earlier fit's values in every place.
    for (int k = 0; k < 46; ++k)
        setResultDouble(record, k, 999.0);
    const NonlinResult result = NonlinResultOf(twoUnknowns(10.0, 8.0), 2);
    FileNonlinResult(record, result);

    const double want[] = {10.0, 60.0, 8.0, 40.0, 68.0, 1.5, 0.75};
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ(resultDouble(record, k), want[k]) << k;
    for (int k = 0; k < 12; ++k)
        EXPECT_EQ(resultDouble(record, 7 + k), 100.0 + k) << "residual table " << k;
    EXPECT_EQ(resultDouble(record, 19), 3.0);
    EXPECT_EQ(resultDouble(record, 20), -0.5);
    EXPECT_EQ(resultDouble(record, 21), 0.25);
    EXPECT_EQ(resultDouble(record, 22), records::kMissing);
    for (int k = 23; k < 43; ++k)
        EXPECT_EQ(resultDouble(record, k), records::kMissing) << "the places of unknowns past the fit's " << k;
    // n = 10, p = 2: s = sqrt(8 / 8), R-squared 1 - 8 / 40, adjusted 1 - 0.2 * 9 / 8.
    EXPECT_DOUBLE_EQ(resultDouble(record, 43), 80.0);
    EXPECT_DOUBLE_EQ(resultDouble(record, 44), 77.5);
    EXPECT_DOUBLE_EQ(resultDouble(record, 45), 1.0);

    // The correlations in the first places of their block of twelve by twelve.
    ASSERT_NE(record.variableTable[4].numbers(), nullptr);
    std::vector<double> block(144, records::kMissing);
    std::copy_n(result.correlations.begin(), 4, block.begin());
    EXPECT_EQ(*record.variableTable[4].numbers(), block);

    const NonlinResult loaded = LoadNonlinResult(record);
    EXPECT_EQ(loaded.rowsUsed, result.rowsUsed);
    EXPECT_EQ(loaded.totalUncorrected, result.totalUncorrected);
    EXPECT_EQ(loaded.estimation, result.estimation);
    EXPECT_EQ(loaded.validation, result.validation);
    EXPECT_EQ(loaded.estimates, result.estimates);
    EXPECT_EQ(loaded.standardErrors, result.standardErrors);
    EXPECT_EQ(loaded.adjustedRSquared, result.adjustedRSquared);
    EXPECT_EQ(loaded.correlations, result.correlations);

    // A failed fit leaves no estimates and keeps the statistics of the fit before.
    FileFailedNonlinFit(record, std::vector<double>(4, records::kMissing));
    EXPECT_EQ(resultDouble(record, 2), 8.0);
    EXPECT_EQ(resultDouble(record, 19), records::kMissing);
    EXPECT_EQ(*record.variableTable[4].numbers(), std::vector<double>(144, records::kMissing));
}

TEST(NonlinResult, WithoutResidualsTheFitIsTakenAsPerfect)
{
    for (const auto& [rows, residualSS] : {std::pair{2.0, 8.0}, std::pair{10.0, 0.0}}) {
        const NonlinResult result = NonlinResultOf(twoUnknowns(rows, residualSS), 2);
        EXPECT_EQ(result.rSquared, 100.0) << rows;
        EXPECT_EQ(result.adjustedRSquared, 0.0) << rows;
        EXPECT_EQ(result.standardError, 0.0) << rows;
    }
}

} // namespace
} // namespace briskel
