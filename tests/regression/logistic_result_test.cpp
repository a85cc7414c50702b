// Logistic Regression's typed result: where each field lies in the record (the option words and
// doubles, the results area and the blocks of table A a saved Casebook keeps), that it loads back
// as filed, and what a record without the whole estimates' block loads.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "modules/regression/logistic_result.h"
#include "modules/regression/record_values.h"
#include "records/analysis_record.h"
#include "records/missing_value.h"

namespace briskel {
namespace {

class LogisticRecord : public records::CProcDoc {
public:
    void UpdateAllViews(records::PaneView*, std::int32_t, void*) override {}
};

// A model of one quantitative factor x and the constant.
class LogisticResultPlaces : public ::testing::Test {
protected:
    // The covariance agrees with the standard errors, 0.5 squared being 0.25 and 0.125 squared
    // 0.015625, but nothing here is computed from rows. The values mostly differ from field to
    // field, so two fields filed in each other's place would be noticed.
    void SetUp() override
    {
        record.optionBlock1[7] = 1; // one quantitative factor
        record.columnTable[0].expression = "x";
        fit.coefficients = {-1.5, 0.25};
        fit.standardErrors = {0.5, 0.125};
        fit.covariance = {0.25, -0.01, -0.01, 0.015625};
        fit.parameterLabels = {"CONSTANT", "x"};
        // One entry per coefficient: -1 marks the constant, which belongs to no term, and 0 is the
        // index of the term for x.
        fit.columnTerm = {-1, 0};
        fit.termIn = {1};
        fit.termTests = {12.5};
        fit.rowsUsed = 30;
        // Deliberately not equal to the 30 rows used: the last row is a position in the data and
        // the other a count.
        fit.lastRow = 31;
        fit.modelSS = 4.0;
        fit.residualSS = 6.0;
        fit.totalSS = 10.0;
        fit.modelDf = 1.0;
        fit.residualDf = 28.0;
        fit.totalDf = 29.0;
        fit.durbinWatson = 1.75;
        fit.meanAbsolute = 0.3;
        for (std::size_t k = 0; k < fit.residualTable.size(); ++k)
            fit.residualTable[k] = 50.0 + static_cast<double>(k);
        fit.deviance = 30.5;
        fit.nullDeviance = 41.0;
        fit.saturated = 2.0;
        // The record keeps the opposite sense: a fit that did not converge is filed as 1.
        fit.converged = false;
    }

    LogisticRecord record;
    LogisticFitResult fit;
    const std::vector<LogisticTerm> terms{LogisticTerm{}};
};

TEST_F(LogisticResultPlaces, EveryFieldLiesAtItsPlaceAndLoadsBack)
{
    // The places below are written as plain numbers and not through named constants, so moving a
    // constant makes the test fail instead of moving along with it.
    FileLogisticResult(record, LogisticResultOf(fit, terms));

    EXPECT_EQ(record.optionBlock1[9], 2) << "parameters";
    EXPECT_EQ(record.optionBlock1[20], 31) << "last row";
    EXPECT_EQ(record.optionBlock1[13], 1) << "not converged";
    EXPECT_EQ(record.optionBlock1[14], 0) << "separated";
    EXPECT_EQ(record.optionValue(2), 2.0) << "saturated";
    EXPECT_EQ(record.optionValue(3), 41.0) << "null deviance";
    // These nine doubles open the results area. The twelve of the residual table follow at 9 to
    // 20, the deviance at 21, and copies of the coefficients and their errors from 22 on.
    const double results[] = {30.0, 4.0, 6.0, 10.0, 1.0, 28.0, 29.0, 1.75, 0.3};
    for (int k = 0; k < 9; ++k)
        EXPECT_EQ(resultDouble(record, k), results[k]) << k;
    for (int k = 0; k < 12; ++k)
        EXPECT_EQ(resultDouble(record, 9 + k), 50.0 + k) << "residual table " << k;
    EXPECT_EQ(resultDouble(record, 21), 30.5);
    const double copies[] = {-1.5, 0.25, 0.5, 0.125};
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(resultDouble(record, 22 + k), copies[k]) << "coefficients and errors " << k;
    // For p parameters the block holds p coefficients, p standard errors and then the p by p
    // covariance: 2 + 2 + 4 = 8 numbers here.
    const std::vector<double> estimates = {-1.5, 0.25, 0.5, 0.125, 0.25, -0.01, -0.01, 0.015625};
    ASSERT_NE(record.variableTable[4].numbers(), nullptr);
    EXPECT_EQ(*record.variableTable[4].numbers(), estimates);
    // Labels are cells of 20 characters, so "CONSTANT" is followed by 12 blanks and "x" by 19. An
    // entry that holds no text is compared as an empty string, which fails the check without
    // reading through a null pointer.
    EXPECT_EQ(record.variableTable[12].characters() ? *record.variableTable[12].characters() : "",
              "CONSTANT            x                   ");
    EXPECT_EQ(record.variableTable[12].width, 20);
    EXPECT_EQ(record.variableTable[11].characters() ? *record.variableTable[11].characters() : "", "A  ");
    // An entry that holds no integers gives an empty vector, so a missing block is reported as a
    // difference instead of crashing the test.
    const auto integers = [&](int entry) {
        const std::vector<std::int32_t>* flags = record.variableTable[static_cast<std::size_t>(entry)].flags();
        return flags ? *flags : std::vector<std::int32_t>{};
    };
    EXPECT_EQ(integers(9), std::vector<std::int32_t>{1}) << "term columns";
    EXPECT_EQ(integers(2), std::vector<std::int32_t>{1}) << "terms in the model";
    EXPECT_EQ(integers(15), (std::vector<std::int32_t>{-1, 0})) << "column terms";
    ASSERT_NE(record.variableTable[16].numbers(), nullptr);
    EXPECT_EQ(*record.variableTable[16].numbers(), std::vector<double>{12.5}) << "term tests";

    const LogisticResult loaded = LoadLogisticResult(record);
    EXPECT_EQ(loaded.estimated(), 2);
    EXPECT_EQ(loaded.coefficients, fit.coefficients);
    EXPECT_EQ(loaded.standardErrors, fit.standardErrors);
    EXPECT_EQ(loaded.covariance, fit.covariance);
    EXPECT_EQ(loaded.parameterLabels, fit.parameterLabels);
    EXPECT_EQ(loaded.columnTerms, fit.columnTerm);
    EXPECT_EQ(loaded.termTests, fit.termTests);
    EXPECT_EQ(loaded.termNames, std::vector<std::string>{"x"});
    EXPECT_EQ(loaded.notConverged, 1);
    EXPECT_EQ(loaded.nullDeviance, 41.0);
    EXPECT_EQ(loaded.residualDf, 28.0);
    EXPECT_EQ(loaded.estimation[0], 50.0);
    // The residual table is split in two halves of six: 50 to 55 are the estimation figures and 56
    // to 61 the validation figures, so the last of them is 61.
    EXPECT_EQ(loaded.validation[5], 61.0);
    EXPECT_EQ(loaded.deviance, 30.5);
}

TEST_F(LogisticResultPlaces, WeightedLeastSquaresKeepsNoNullDeviance)
{
    record.optionBlock1[4] = 1;
    // A value is planted before filing. It must still be there afterwards, which shows that the
    // null deviance of 41 was not written, and loading must report a missing value and not this 7.
    record.setOptionValue(3, 7.0);
    FileLogisticResult(record, LogisticResultOf(fit, terms));
    EXPECT_EQ(record.optionValue(3), 7.0);
    EXPECT_EQ(LoadLogisticResult(record).nullDeviance, records::kMissing);
}

TEST_F(LogisticResultPlaces, AStoppedFitKeepsOnlyItsTermsAndAShortBlockLoadsNoEstimates)
{
    // Filing the terms alone leaves the estimates' block empty and the parameter count at 0.
    FileLogisticTerms(record, terms);
    EXPECT_EQ(record.variableTable[11].characters() ? *record.variableTable[11].characters() : "", "A  ");
    EXPECT_EQ(record.variableTable[4].numbers(), nullptr);
    EXPECT_EQ(record.optionBlock1[9], 0);

    FileLogisticResult(record, LogisticResultOf(fit, terms));
    // Four numbers where two parameters need eight: the covariance is gone. The parameter count
    // still comes from its option word, but no estimates, labels or term names are loaded from the
    // incomplete block.
    record.variableTable[4].data = std::vector<double>{-1.5, 0.25, 0.5, 0.125};
    const LogisticResult loaded = LoadLogisticResult(record);
    EXPECT_EQ(loaded.parameterCount, 2);
    EXPECT_EQ(loaded.estimated(), 0);
    EXPECT_TRUE(loaded.parameterLabels.empty());
    EXPECT_TRUE(loaded.termNames.empty());
    EXPECT_EQ(loaded.rowsUsed, 30.0) << "the results area loads all the same";
}

} // namespace
} // namespace briskel
