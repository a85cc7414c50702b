// Calibration Models in its record: the panes of the cars fit against R
// (tests/data/calib/calib_reference.R), the refusals, a stored model used to predict, and the
// Commentator's paragraphs.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "modules/framework/module_context.h"
#include "modules/framework/number_format.h"
#include "modules/regression/calib_compute.h"
#include "modules/regression/calib_interpret.h"
#include "modules/regression/calib_panes.h"
#include "modules/regression/calib_result.h"
#include "modules/regression/record_values.h"
#include "records/analysis_record.h"
#include "records/calib_layout.h"
#include "tests/support/test_support.h"

namespace briskel {
namespace {

using namespace records::calib;
// The same marker stands for an empty cell in the columns built here and for a model without a
// usable correlation in the comparison tests.
constexpr double kMissing = records::kMissing;

// UpdateAllViews has to be overridden here; with an empty body the tests can change and compute a
// record that has no windows attached.
class Record : public records::CProcDoc {
public:
    void UpdateAllViews(records::PaneView*, std::int32_t, void*) override {}
};

// Matches the piece exactly, column spaces and line ends included, so an expected table row also
// pins the field widths of the pane.
bool has(const std::string& text, const std::string& piece)
{
    return text.find(piece) != std::string::npos;
}

// Fills an entry as a loaded column would be: name, length, range and data together. The values
// are taken by copy, so a caller can go on using its own vector.
void setColumn(records::VariableEntry& entry, const std::string& name, std::vector<double> values)
{
    entry.expression = name;
    entry.count = static_cast<std::int32_t>(values.size());
    // Missing doubles as "nothing seen yet": the first real value replaces it, and a column with
    // only missing values keeps a missing range.
    entry.minimum = entry.maximum = kMissing;
    for (double v : values)
        if (v != kMissing) {
            entry.minimum = entry.minimum == kMissing ? v : std::min(entry.minimum, v);
            entry.maximum = entry.maximum == kMissing ? v : std::max(entry.maximum, v);
        }
    // The move comes last because the count and the range are read from the values first.
    entry.data = std::move(values);
}

// The options as a new analysis has them.
void defaults(Record& record)
{
    record.procCode = kCalibProcCode;
    record.optionBlock1[kOptConstant] = 1;
    record.optionBlock1[kOptFitPlotPredictionLimits] = 1;
    record.optionBlock1[kOptFitPlotCurvePoints] = 50;
    record.optionBlock1[kOptResidualStudentized] = 1;
    record.optionBlock1[kOptResidualAxis] = -2;
    // An empty knee asks the computation to fill in the mean X itself; a number here would be kept
    // as given.
    record.setOptionValue(kValueKnee, kEmptyValue);
    record.setOptionValue(kValueAlpha, 5);
    for (int value : {kValuePredictionLevel, kValueIntervalLevel, kValueFitPlotLevel, kValueResidualPlotLevel})
        record.setOptionValue(value, 95);
    record.setOptionValue(kValueFitPlotAt, kEmptyValue);
    // The slope is tested against 1 unless a test sets another value, so the P-value for the slope
    // is not the usual one against 0.
    record.setOptionValue(kValueNullSlope, 1);
    record.setOptionValue(kValueNullKnee, kEmptyValue);
    // With the first place empty, the Predictions pane picks its own X values, the smallest and
    // the largest of the data.
    record.setOptionValue(kValuePredictAtFirst, kEmptyValue);
    record.setOptionValue(kValuePredictionSize, 1);
    record.setOptionValue(kValueFitPlotSize, 1);
}

// Y from the second column of a shared data set, X from the first.
void setUpShared(Record& record, const std::string& file, const std::string& yName, const std::string& xName)
{
    std::istringstream in(orvan::test::readFile(orvan::test::sharedFile("data/" + file)));
    std::vector<double> x, y;
    std::string line;
    // Drops the header line. The column names are not looked up in it: yName and xName are only
    // labels, so the caller must know which column comes first.
    std::getline(in, line);
    while (std::getline(in, line)) {
        const auto comma = line.find(',');
        x.push_back(std::stod(line.substr(0, comma)));
        y.push_back(std::stod(line.substr(comma + 1)));
    }
    defaults(record);
    // The row count is taken from Y, and the row-use column below gets the same length, so all
    // columns of the record agree.
    record.rowsAtSetup = static_cast<std::int32_t>(y.size());
    setColumn(record.variableTable[kAMeasured], yName, y);
    setColumn(record.columnTable[kBActual], xName, x);
    // A 1 in the row-use column puts a row into the fit; tests write 0 there to leave a row out.
    record.columnTable[kBRowUse].data = std::vector<double>(y.size(), 1.0);
}

void setUpCars(Record& record)
{
    setUpShared(record, "cars.csv", "dist", "speed");
}

// The usual path of a test here: fill a Record with setUpCars or setUpShared, change options, call
// ComputeCalibration, then read the pane texts and the filed results. The panes and the
// Commentator take their input from the record, so the computation has to come before them.
class CalibAnalysis : public ::testing::Test {
protected:
    void SetUp() override { modframework::moduleContext().useResourceModule("PELNOR"); }
    // The module context is shared by the whole program, so the resource module is taken away
    // again and cannot leak into the next test.
    void TearDown() override { modframework::moduleContext().useResourceModule({}); }
    // Handed to CalibrateInterpret as its text argument. Each test gets a new fixture and so
    // starts with an empty one.
    std::string scratch;
};

// Every field of the typed result at the place the layout gives it: the statistics in the order
// of a saved Model Statistics column, what the panes quote after them; filing one part leaves
// the other as it was.
TEST(CalibResult, EachFieldIsFiledAndLoadedAtItsLayoutPlace)
{
    using Field = double CalibrationResult::*;
    // Pairs each member with its place, so one loop can check them all; a new statistic needs a
    // line here as well as in the layout.
    const std::pair<Field, int> statistics[] = {
        {&CalibrationResult::modelType, kStatModelType},
        {&CalibrationResult::constant, kStatConstant},
        {&CalibrationResult::coefficients, kStatCoefficients},
        {&CalibrationResult::rows, kStatRows},
        {&CalibrationResult::kneeEstimated, kStatKneeEstimated},
        {&CalibrationResult::standardError, kStatStandardError},
        {&CalibrationResult::totalSS, kStatTotalSS},
        {&CalibrationResult::modelSS, kStatModelSS},
        {&CalibrationResult::residualSS, kStatResidualSS},
        {&CalibrationResult::meanX, kStatMeanX},
        {&CalibrationResult::meanY, kStatMeanY},
        {&CalibrationResult::pureErrorSS, kStatPureErrorSS},
        {&CalibrationResult::lackOfFitSS, kStatLackOfFitSS},
        {&CalibrationResult::pureErrorDf, kStatPureErrorDf},
        {&CalibrationResult::lackOfFitDf, kStatLackOfFitDf},
        {&CalibrationResult::weightSum, kStatWeightSum},
        {&CalibrationResult::xLow, kStatRangeLow},
        {&CalibrationResult::xHigh, kStatRangeHigh},
        {&CalibrationResult::yLow, kStatYLow},
        {&CalibrationResult::yHigh, kStatYHigh},
        {&CalibrationResult::sxx, kStatSxx},
        {&CalibrationResult::referenceMean, kStatReferenceMean},
    };
    using Quoted = double CalibQuoted::*;
    const std::pair<Quoted, int> quoted[] = {
        {&CalibQuoted::correlation, kResultCorrelation},
        {&CalibQuoted::rSquared, kResultRSquared},
        {&CalibQuoted::modelPValue, kResultModelPValue},
        {&CalibQuoted::lackOfFitPValue, kResultLackOfFitPValue},
        {&CalibQuoted::pureErrorDf, kResultPureErrorDf},
        {&CalibQuoted::lackOfFitDf, kResultLackOfFitDf},
        {&CalibQuoted::slopeComparisonPValue, kResultSlopeComparisonPValue},
        {&CalibQuoted::bestModel, kResultBestModel},
        {&CalibQuoted::bestRSquared, kResultBestRSquared},
        {&CalibQuoted::largeResiduals, kResultLargeResiduals},
        {&CalibQuoted::veryLargeResiduals, kResultVeryLargeResiduals},
        {&CalibQuoted::averageLeverage, kResultAverageLeverage},
        {&CalibQuoted::highLeverages, kResultHighLeverages},
        {&CalibQuoted::veryHighLeverages, kResultVeryHighLeverages},
        {&CalibQuoted::confidenceShown, kResultConfidenceShown},
        {&CalibQuoted::predictionShown, kResultPredictionShown},
        {&CalibQuoted::fitPlotLimitKind, kResultFitPlotLimitKind},
    };
    // Gives every place a value of its own, such as 7.5 for place 7, so two swapped fields show
    // up. Halves are exact in a double, which allows EXPECT_EQ, and none equals the fillers -1 and
    // -2 used below.
    const auto valueAt = [](int place) { return 0.5 + place; };

    // From a statistics vector, and back.
    CalibStatistics s{};
    for (int k = 0; k < kStatisticsCount; ++k)
        s[static_cast<std::size_t>(k)] = valueAt(k);
    const CalibrationResult model = CalibResultOf(s);
    for (const auto& [field, place] : statistics)
        EXPECT_EQ(model.*field, valueAt(place)) << place;
    // The four estimates and their standard errors lie in two runs of consecutive places, so the
    // offset k is checked rather than separate members.
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(model.estimates[k], valueAt(kStatIntercept + static_cast<int>(k))) << k;
        EXPECT_EQ(model.standardErrors[k], valueAt(kStatErrorsFirst + static_cast<int>(k))) << k;
    }
    for (std::size_t k = 0; k < model.matrix.size(); ++k)
        EXPECT_EQ(model.matrix[k], valueAt(kStatMatrixFirst + static_cast<int>(k))) << k;
    // The way back must reproduce the whole vector: a place that no member carries would lose its
    // value and fail here.
    EXPECT_EQ(CalibStatisticsOf(model), s);

    // In the record: the model part alone, then the quoted part alone.
    Record record;
    // Fills the record up to the last quoted place with -1, so a place that a filing call does not
    // touch can be told from one it writes.
    for (int place = 0; place <= kResultFitPlotPredictionFirst + 2; ++place)
        setResultDouble(record, place, -1.0);
    FileCalibModel(record, model);
    // The statistics take the places below kStatisticsCount; from there on the -1 must still
    // stand, since only the model part was filed.
    for (int place = 0; place <= kResultFitPlotPredictionFirst + 2; ++place)
        EXPECT_EQ(resultDouble(record, place), place < kStatisticsCount ? valueAt(place) : -1.0) << place;
    // Starts from the loaded model part and adds the quoted members, so the object passed to
    // FileCalibQuoted holds both parts.
    CalibrationResult both = LoadCalibResult(record);
    for (const auto& [field, place] : quoted)
        both.quoted.*field = valueAt(place);
    for (std::size_t k = 0; k < 4; ++k)
        both.quoted.testPValues[k] = valueAt(kResultTestPValuesFirst + static_cast<int>(k));
    both.quoted.fitPlotPrediction = {valueAt(kResultFitPlotPredictionFirst), valueAt(kResultFitPlotPredictionFirst + 1),
                                     valueAt(kResultFitPlotPredictionFirst + 2)};
    both.rows = -2.0; // not filed with the quoted part
    FileCalibQuoted(record, both);
    // Now every place holds its own value. That includes the place of rows, where -2 would appear
    // if filing the quoted part wrote the model part too.
    for (int place = 0; place <= kResultFitPlotPredictionFirst + 2; ++place)
        EXPECT_EQ(resultDouble(record, place), valueAt(place)) << place;
    const CalibrationResult loaded = LoadCalibResult(record);
    for (const auto& [field, place] : quoted)
        EXPECT_EQ(loaded.quoted.*field, valueAt(place)) << place;
    EXPECT_EQ(CalibStatisticsOf(loaded), s);

    // A saved column shorter than the statistics: missing past its end.
    const CalibrationResult saved = SavedCalibResult({1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0, 9.0, 10.0, 11.0, 12.0});
    // Rows is the twelfth statistic, so it takes the last value given; standardError and
    // referenceMean lie past the end and come back missing.
    EXPECT_EQ(saved.rows, 12.0);
    EXPECT_EQ(saved.standardError, kCalibMissing);
    EXPECT_EQ(saved.referenceMean, kCalibMissing);
}

TEST_F(CalibAnalysis, ThePanesOfCarsPrintRsValues)
{
    Record record;
    setUpCars(record);
    // Success is the return value 1 with no error id in the record. Both are asserted, since the
    // pane texts below mean nothing after a refusal.
    ASSERT_EQ(ComputeCalibration(record, 1), 1);
    ASSERT_EQ(record.errorMessageId, 0);
    const std::string summary = CalibSummaryText(record);
    // The figures hang together: 0.806895 squared is 65.108 percent, and the corrected total has
    // 49 degrees of freedom from 50 rows.
    for (const char* piece : {"Y (measured): dist\r\nX (actual): speed\r\n", "Linear model: Y = a + b*X\r\n",
                              "Correlation Coefficient = 0.806895", "R-Squared = 65.1079 percent",
                              "Standard Error of Est. = 15.3796", "Total (Corr.)           32539.0     49"})
        EXPECT_TRUE(has(summary, piece)) << piece << "\n" << summary;
    const std::string intervals = CalibIntervalsText(record);
    for (const char* piece : {"95.0% confidence intervals", "-31.1678", "-3.99034", "3.09696", "4.76785"})
        EXPECT_TRUE(has(intervals, piece)) << piece << "\n" << intervals;
    const std::string tests = CalibTestsText(record);
    // The second statistic is taken from the null slope 1: the slope 3.9324 less 1, divided by its
    // standard error 0.4155, gives 7.057.
    for (const char* piece : {"Computed t statistic = -2.60106\r\nP-value = 0.0123188",
                              "Null hypothesis: slope = 1", "Computed t statistic = 7.05733\r\nP-value = 6.00646E-9",
                              "Reject the null hypothesis for alpha = 0.05."})
        EXPECT_TRUE(has(tests, piece)) << piece << "\n" << tests;
    // The Predictions pane starts at the smallest and the largest X.
    const std::string predictions = CalibPredictionsText(record);
    EXPECT_TRUE(has(predictions, "         25.0      80.7311      48.4873      112.975      71.5961      89.8662"))
        << predictions;
    EXPECT_TRUE(has(predictions, "          4.0     -1.84946"));
    // The models by r: multiplicative, square root-Y, exponential first; three without a fit last.
    const std::string comparison = CalibComparisonText(record);
    // The position of a name in the text stands for its rank, as the pane prints the models from
    // the strongest correlation down. For the first, 0.8562 squared gives the 73.31 percent beside
    // it.
    const auto at = [&](const char* name) { return comparison.find(name); };
    EXPECT_LT(at("Multiplicative                0.8562          73.31%"), at("Square root-Y                 0.8423"));
    EXPECT_LT(at("Square root-Y"), at("Exponential                   0.8224"));
    for (const char* name : {"Reciprocal-Y                <no fit>", "Logistic                    <no fit>",
                             "Log probit                  <no fit>"})
        EXPECT_TRUE(has(comparison, name)) << name << "\n" << comparison;
    // The best model is filed as its type number in a double, the same number that indexes the
    // vector of correlations.
    EXPECT_EQ(resultDouble(record, kResultBestModel), kMultiplicative);
    EXPECT_TRUE(has(CalibUnusualResidualsText(record), "    49"));
}

// The comparison of the models is kept while its rows stay the same: each change below is made
// in place (as a data change leaves the columns, their sizes unchanged) and must reach it.
TEST_F(CalibAnalysis, TheKeptComparisonFollowsItsRows)
{
    Record record;
    setUpCars(record);
    ASSERT_EQ(ComputeCalibration(record, 1), 1);
    CalibRows rows = CalibRowsOf(record);
    bool constant = true;
    std::vector<double> before;
    // Holds the kept correlations against a direct computation for the same rows, and also against
    // the previous step. The second check matters: without it, a change too weak to move the
    // correlations would pass even with a stale result. Rows and constant are captured by
    // reference, so each call sees the latest change, and the changes add up from step to step.
    const auto expectFresh = [&](const char* what) {
        const std::vector<double> kept = CalibKeptModelCorrelations(rows, constant);
        EXPECT_EQ(kept, CalibModelCorrelations(rows, constant)) << what;
        EXPECT_NE(kept, before) << what << ": the change should move the correlations";
        before = kept;
    };
    expectFresh("first");
    // Asking again with nothing changed must return the same values.
    EXPECT_EQ(CalibKeptModelCorrelations(rows, constant), before) << "again";
    // Only a value changes, not the length of the vector, so comparing sizes would not be enough
    // to notice it.
    rows.y[10] += 7.0;
    expectFresh("a Y value changed");
    rows.x[20] += 2.0;
    expectFresh("an X value changed");
    rows.excluded[30] = 1;
    expectFresh("a row excluded");
    rows.use[40] = 0.0;
    expectFresh("a row left for validation");
    // Weights of 1 throughout give the same fit as no weights, so one row gets weight 4 to make
    // the correlations move.
    rows.weights.assign(rows.y.size(), 1.0);
    rows.weights[5] = 4.0;
    expectFresh("weights given");
    rows.weights[6] = 3.0;
    expectFresh("a weight changed");
    // The constant is an argument beside the rows and has to count as a change too, even though
    // the rows stay the same.
    constant = false;
    expectFresh("no constant");

    // Through the record: a Y value changed in place and the analysis computed again prints the
    // comparison of the new data.
    setUpCars(record);
    // The record is filled anew first, so this part begins with the unchanged cars data.
    ASSERT_EQ(ComputeCalibration(record, 1), 1);
    const std::string first = CalibComparisonText(record);
    EXPECT_EQ(CalibComparisonText(record), first);
    // Written straight into the stored column, index 49 being row 50; nothing but the next
    // computation tells the comparison about it.
    record.variableTable[kAMeasured].numbers()->at(49) = 10.0;
    ASSERT_EQ(ComputeCalibration(record, 0), 1);
    const std::string changed = CalibComparisonText(record);
    EXPECT_NE(changed, first);
    const std::vector<double> fresh = CalibModelCorrelations(CalibRowsOf(record), true);
    // The vector is indexed by model type, so the filed best model leads directly to its own
    // correlation.
    const double best = fresh[static_cast<std::size_t>(resultDouble(record, kResultBestModel))];
    // Compared exactly, bit for bit, so the filed percentage has to come from the same product of
    // the same correlation.
    EXPECT_EQ(resultDouble(record, kResultBestRSquared), 100.0 * best * best);
    // Models are ranked by the size of r, not its sign, since a model with a reciprocal can
    // correlate negatively and still fit best. Missing correlations take no part.
    for (double r : fresh)
        EXPECT_TRUE(r == kMissing || std::fabs(r) <= std::fabs(best)) << r << " beats the best " << best;
}

// A P-value far out in its tail keeps its digits: each side is taken from its own tail, the
// two-sided one as twice the tail beyond |t| (tests/data/calib/calib_reference.R).
TEST_F(CalibAnalysis, FarTailPValuesOfTheTestsKeepTheirDigits)
{
    const auto r = orvan::test::readReferenceValues(orvan::test::testDataDir() / "calib" / "calib_reference.txt");
    struct Case {
        const char* file;
        const char* y;
        const char* x;
        double nullSlope;
        int alternative; // 0 not equal, 1 less than, 2 greater than
        const char* reference; // t, two-sided, greater-than and less-than P-values
        const char* printed;
    };
    // The null slopes put the estimate 3.93 far to one side: above 0, where greater-than is the
    // tiny tail, and below 8, where less-than is. Each two-sided value is twice the one-sided one,
    // as 1.48984E-12 is twice 7.44918E-13.
    const Case cases[] = {
        {"cars.csv", "dist", "speed", 0, 0, "cars_slope_far_0", "P-value = 1.48984E-12"},
        {"cars.csv", "dist", "speed", 0, 2, "cars_slope_far_0", "P-value = 7.44918E-13"},
        {"cars.csv", "dist", "speed", 8, 0, "cars_slope_far_8", "P-value = 5.06189E-13"},
        {"cars.csv", "dist", "speed", 8, 1, "cars_slope_far_8", "P-value = 2.53094E-13"},
        {"women.csv", "weight", "height", 0, 0, "women_slope_far_0", "P-value = 1.09097E-14"},
    };
    // The offset of the slope's P-value among the four filed test P-values.
    constexpr int kSlope = 1;
    for (const Case& c : cases) {
        Record record;
        setUpShared(record, c.file, c.y, c.x);
        record.setOptionValue(kValueNullSlope, c.nullSlope);
        record.optionBlock1[kOptAlternative] = c.alternative;
        ASSERT_EQ(ComputeCalibration(record, 1), 1);
        const std::string text = CalibTestsText(record);
        const std::vector<double>& values = r.at(c.reference);
        // The reference row lists t, two-sided, greater-than, less-than, while the option counts
        // less-than as 1 and greater-than as 2. Alternative 2 therefore reads index 2, and
        // alternative 1 reads index 3.
        const double expected = values[c.alternative == 0 ? 1 : c.alternative == 2 ? 2 : 3];
        // The tolerance is relative. Taking 1 minus a probability close to 1 leaves an error near
        // 1e-16, which for a P-value of 7.4E-13 spoils all but about four digits and would fail
        // here.
        EXPECT_NEAR(resultDouble(record, kResultTestPValuesFirst + kSlope), expected, 1e-10 * expected)
            << c.reference << " alternative " << c.alternative;
        EXPECT_TRUE(has(text, c.printed)) << c.printed << "\n" << text;
    }
}

TEST_F(CalibAnalysis, ModelsAndColumnsThatDoNotGoTogetherAreRefused)
{
    struct Case {
        const char* what;
        int type;
        std::vector<double> statistics;
        int error;
    };
    // The first two cases are refused for the model type with this data; only the third fills the
    // model statistics column, and it has an error id of its own.
    const Case cases[] = {
        {"reciprocal-Y through zero", kReciprocalY, {}, 1134},
        {"logistic of distances", kLogistic, {}, 1134},
        {"a statistics column of 50 values", kLinear, std::vector<double>(50, 1.0), 1138},
    };
    for (const Case& c : cases) {
        Record record;
        setUpCars(record);
        record.optionBlock1[kOptModelType] = c.type;
        if (!c.statistics.empty())
            setColumn(record.columnTable[kBModelStatistics], "ms", c.statistics);
        // A refusal returns 0 and leaves its reason in errorMessageId; the panes then print one
        // fixed sentence instead of figures.
        EXPECT_EQ(ComputeCalibration(record, 1), 0) << c.what;
        EXPECT_EQ(record.errorMessageId, c.error) << c.what;
        EXPECT_EQ(CalibIntervalsText(record), "No output due to data error.\r\n");
    }
    // X all equal.
    Record flat;
    setUpCars(flat);
    // With every X at 3 the sum of squares about the mean is zero, so the slope would be a
    // division by zero.
    setColumn(flat.columnTable[kBActual], "x", std::vector<double>(50, 3.0));
    EXPECT_EQ(ComputeCalibration(flat, 1), 0);
    EXPECT_EQ(flat.errorMessageId, 1042);
}

// A knee not given becomes the mean X of the rows the fit uses whatever the model, and a given
// one stays: speed without rows 3 and 10 (excluded) and 45 to 50 (not used), in R
// mean(cars$speed[-c(3, 10, 45:50)]) = 14.476190476190476.
TEST_F(CalibAnalysis, AKneeNotGivenIsTheMeanXOfTheRowsUsedForEveryModel)
{
    // From 50 rows, 6 are not used and 2 are excluded, which leaves 42 with speeds summing to 608,
    // and 608 / 42 = 14.476.
    constexpr double kMeanOfUsedX = 14.476190476190476;
    // Several of these models transform X, yet one mean serves for all: the knee is the mean of X
    // itself, not of its reciprocal, logarithm or root.
    for (const int type : {kLinear, kExponential, kReciprocalX, kDoubleReciprocal, kLogarithmicX, kMultiplicative,
                           kSquareRootX, kSquareRootY, kSCurve}) {
        Record record;
        setUpCars(record);
        record.optionBlock1[kOptModelType] = type;
        std::vector<double>& use = *record.columnTable[kBRowUse].numbers();
        // Offset 44 is row 45, so rows 45 to 50 are left out of the fit.
        std::fill(use.begin() + 44, use.end(), 0.0);
        ASSERT_EQ(ComputeCalibration(record, 1), 1) << type;
        std::vector<std::int32_t>& excluded = *record.exclusionEntry.flags();
        // The flags count from 0, so these are rows 3 and 10.
        excluded[2] = excluded[9] = 1;
        // The computation above has already filled in a knee, the mean over 44 rows, before the
        // two exclusions. Left in place it would count as given and stay at 626 / 44 = 14.227.
        record.setOptionValue(kValueKnee, kEmptyValue);
        ASSERT_EQ(ComputeCalibration(record, 0), 1) << type;
        ASSERT_EQ(record.errorMessageId, 0) << type;
        EXPECT_NEAR(record.optionValue(kValueKnee), kMeanOfUsedX, 1e-13) << type;
        // The statistics of a straight line carry no knee.
        EXPECT_EQ(LoadCalibResult(record).estimates[kStatKnee], 0.0) << type;
        record.setOptionValue(kValueKnee, 12.5);
        ASSERT_EQ(ComputeCalibration(record, 0), 1) << type;
        EXPECT_EQ(record.optionValue(kValueKnee), 12.5) << type;
    }
}

TEST_F(CalibAnalysis, AStoredModelPredictsXAsTheFitDid)
{
    Record fit;
    setUpCars(fit);
    // Direction 1 predicts X from a measured Y. With the fitted line, Y = 50 leads back to X = (50
    // + 17.579) / 3.9324 = 17.185.
    fit.optionBlock1[kOptPredictionDirection] = 1;
    fit.setOptionValue(kValuePredictAtFirst, 50);
    fit.setOptionValue(kValuePredictAtFirst + 1, kEmptyValue);
    ASSERT_EQ(ComputeCalibration(fit, 1), 1);
    // The first of the saved columns holds the model statistics; it is all that the second record
    // receives of this fit.
    const std::vector<std::vector<double>> saved = CalibSavedValues(fit);
    EXPECT_TRUE(has(CalibPredictionsText(fit), "         50.0      17.1852      9.23431       25.136"))
        << CalibPredictionsText(fit);

    // Three measurements of 50 and the statistics as Save Results wrote them.
    Record predict;
    defaults(predict);
    // This record has no X column and fits nothing: it takes its model from the statistics column,
    // so the panes must work without the original rows.
    predict.optionBlock1[kOptAction] = kActionPredict;
    predict.optionBlock1[kOptPredictionDirection] = 1;
    predict.rowsAtSetup = 55;
    std::vector<double> y(55, kMissing);
    y[0] = 49;
    y[1] = 50;
    y[2] = 51;
    setColumn(predict.variableTable[kAMeasured], "Y", y);
    setColumn(predict.columnTable[kBModelStatistics], "MS", saved[0]);
    // Has to run before the computation. It skips the missing cells and turns 49, 50 and 51 into
    // one prediction at their mean, 50, with size 3, in place of the defaults.
    CalibTakeMeasurements(predict);
    EXPECT_EQ(predict.optionValue(kValuePredictAtFirst), 50);
    EXPECT_EQ(predict.optionValue(kValuePredictionSize), 3);
    ASSERT_EQ(ComputeCalibration(predict, 1), 1);
    // Never set in this record by the test: the two coefficients, intercept and slope, are
    // recognized from the stored statistics.
    EXPECT_EQ(predict.optionBlock1[kOptParameterCount], 2);
    const CalibStatistics s = CalibStatisticsOf(LoadCalibResult(fit));
    // The expected row is computed from the original fit with 50 - 2 = 48 degrees of freedom. The
    // size 3 gives narrower limits than the single measurement above, while the estimate stays the
    // same.
    const CalibPrediction x = CalibInversePredict(s, 50, 3, CalibQuantile(95, 48));
    const std::string text = CalibPredictionsText(predict);
    EXPECT_TRUE(has(text, modframework::FormatNumberRight(50, 13) + modframework::FormatNumberRight(x.estimate, 13) +
                                modframework::FormatNumberRight(x.lower, 13) + modframework::FormatNumberRight(x.upper, 13)))
        << text;
    EXPECT_TRUE(has(CalibSummaryText(predict), "Model statistics: MS")) << CalibSummaryText(predict);
}

TEST_F(CalibAnalysis, TheCommentatorNamesTheModelAndItsLimits)
{
    Record record;
    setUpCars(record);
    record.optionBlock1[kOptModelType] = kExponential;
    ASSERT_EQ(ComputeCalibration(record, 1), 1);
    // The text is dropped; the Summary pane is built first so that the commentary runs on a record
    // in the state that pane leaves.
    CalibSummaryText(record);
    const std::string summary = CalibrateInterpret(record, scratch, 1);
    EXPECT_TRUE(has(summary, "fitting an exponential model to describe the relationship between dist and speed."))
        << summary;
    EXPECT_TRUE(has(summary, "   dist = exp(")) << summary;
    EXPECT_TRUE(has(summary, "after transforming to a logarithmic scale")) << summary;
    EXPECT_TRUE(has(summary, "lack of fit test")) << summary;

    // Only the option changes and nothing is computed again, so these checks cover the model's
    // name and its article, "an S-curve" but "a reciprocal-Y", and not the figures.
    record.optionBlock1[kOptModelType] = kSCurve;
    EXPECT_TRUE(has(CalibrateInterpret(record, scratch, 1), "fitting an S-curve model to"));
    record.optionBlock1[kOptModelType] = kReciprocalY;
    EXPECT_TRUE(has(CalibrateInterpret(record, scratch, 1), "fitting a reciprocal-Y model to"));
    // The broken line has a name of its own, not a hole in the sentence.
    record.optionBlock1[kOptModelType] = kPiecewise;
    EXPECT_TRUE(has(CalibrateInterpret(record, scratch, 1), "fitting a piecewise linear model to"));
    // The last argument selects the pane commented on: 1 for the summary, 4 for the predictions, 8
    // for the fitted plot. The name must be right in both places that quote it.
    EXPECT_TRUE(has(CalibrateInterpret(record, scratch, 8), "fitting a piecewise linear model to"));

    // Mean sizes: a whole number other than 1 is quoted, any other size takes the fixed sentence.
    record.setOptionValue(kValuePredictionSize, 2.5);
    EXPECT_TRUE(has(CalibrateInterpret(record, scratch, 4), "(1) 95.0% prediction intervals for new observations"));
    record.setOptionValue(kValuePredictionSize, 3);
    EXPECT_TRUE(has(CalibrateInterpret(record, scratch, 4), "(1) 95.0% prediction intervals for the mean of 3 new"));

    // The plot with both kinds of limits and a marked prediction.
    record.optionBlock1[kOptModelType] = kLinear;
    // The last computation was for the exponential model, so the linear one is computed before its
    // plot is described.
    ASSERT_EQ(ComputeCalibration(record, 1), 1);
    // No plot is drawn in this test, so the results it would leave are filed by hand, after the
    // computation. The three prediction values are those of the Predictions pane for the cars data
    // at X = 25.
    setResultDouble(record, kResultConfidenceShown, 1);
    setResultDouble(record, kResultPredictionShown, 1);
    setResultDouble(record, kResultFitPlotLimitKind, 2);
    record.setOptionValue(kValueFitPlotAt, 25);
    setResultDouble(record, kResultFitPlotPredictionFirst, 80.7311);
    setResultDouble(record, kResultFitPlotPredictionFirst + 1, 48.4873);
    setResultDouble(record, kResultFitPlotPredictionFirst + 2, 112.975);
    const std::string plot = CalibrateInterpret(record, scratch, 8);
    // Confidence limits are the inner pair because they cover the mean only: at X = 25 they run
    // from 71.5961 to 89.8662, inside the prediction limits 48.4873 to 112.975.
    for (const char* piece : {"The inner bounds show 95.0% confidence limits", "The outer bounds show 95.0% prediction",
                              "best prediction for X=25.0 is Y=80.7311.",
                              "95.0% prediction limits for new measurements at that X cover the interval from 48.4873 to "
                              "112.975."})
        EXPECT_TRUE(has(plot, piece)) << piece << "\n" << plot;
}

} // namespace
} // namespace briskel
