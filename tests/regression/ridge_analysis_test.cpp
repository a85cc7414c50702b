// Ridge Regression in its record: the fit filed for the panes and Save Results against R
// (tests/data/ridge/longley_ridge.R), the refusals and the exclusions, the trace tables' blocks,
// the Reports rows, the Commentator's paragraphs and the option dialogs' ranges.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "modules/framework/module_context.h"
#include "modules/regression/regression_interpret.h"
#include "modules/regression/ridge_compute.h"
#include "modules/regression/ridge_dialogs.h"
#include "modules/regression/ridge_interpret.h"
#include "modules/regression/ridge_panes.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "records/analysis_record.h"
#include "records/ridge_layout.h"
#include "tests/support/csv_table.h"
#include "tests/support/test_support.h"

namespace briskel {
namespace {

namespace rg = records::ridge;
// Ridge fits on small data sets are run in a bare record, and the stored numbers and generated
// texts are compared with reference values or expected wording. The setup helpers fill variables
// and options, ComputeRidge files the fit in the record, and the summary, trace, report and
// Commentator functions read it from there. After a change to k, the divisions or the rows used,
// ComputeRidge must run again before a text is read. The option dialogs are tested apart from any
// record, through a scripted session.
constexpr double kMissing = records::kMissing;

class Record : public records::CProcDoc {
public:
    // Nothing to refresh: the tests read the record directly.
    void UpdateAllViews(records::PaneView*, std::int32_t, void*) override {}
};

bool has(const std::string& text, const std::string& piece)
{
    return text.find(piece) != std::string::npos;
}

// The rows of a Reports table: lines that open with a row number in six characters.
int listedRows(const std::string& text)
{
    int n = 0;
    std::istringstream lines(text);
    // A table row has a digit in its sixth character and only digits between its first nonblank
    // and there. "     7" followed by cells counts; "Parameter" does not, its sixth character
    // being a letter. The carriage return getline leaves at the end does not matter, as only the
    // first six characters are examined.
    for (std::string line; std::getline(lines, line);)
        if (line.size() >= 6 && line[5] >= '0' && line[5] <= '9' && line.find_first_not_of(' ') < 6 &&
            line.substr(line.find_first_not_of(' '), 6 - line.find_first_not_of(' ')).find_first_not_of("0123456789") ==
                std::string::npos)
            ++n;
    return n;
}

int count(const std::string& text, const std::string& piece)
{
    int n = 0;
    // The search resumes one character after each hit, so overlapping occurrences are counted too.
    for (auto at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1))
        ++n;
    return n;
}

std::map<std::string, std::vector<double>> reference()
{
    return orvan::test::readReferenceValues(orvan::test::testDataDir() / "ridge" / "longley_ridge.txt");
}

void expectClose(const std::vector<double>& got, const std::vector<double>& expected, double relative,
                 const std::string& what)
{
    // Sizes are checked first because the loop indexes both vectors. A failure here leaves only
    // this helper; the calling test goes on.
    ASSERT_EQ(got.size(), expected.size()) << what;
    // The bound is relative, with 1e-12 added so that an expected 0 does not demand exact
    // equality.
    for (std::size_t j = 0; j < got.size(); ++j)
        EXPECT_NEAR(got[j], expected[j], relative * std::fabs(expected[j]) + 1e-12) << what << " " << j;
}

void setColumn(records::VariableEntry& entry, const std::string& name, std::vector<double> values)
{
    entry.expression = name;
    // The count is taken before the move below, which may leave the vector empty.
    entry.count = static_cast<std::int32_t>(values.size());
    entry.data = std::move(values);
}

// A record as the begin leaves it: the variables loaded, the options at their defaults.
void setUp(Record& record, const std::vector<double>& y, const std::vector<std::vector<double>>& x,
           const std::vector<std::string>& names)
{
    record.procCode = rg::kRidgeProcCode;
    record.rowsAtSetup = static_cast<std::int32_t>(y.size());
    record.columnCount = static_cast<std::int32_t>(x.size());
    setColumn(record.variableTable[rg::kADependent], "y", y);
    for (std::size_t j = 0; j < x.size(); ++j)
        setColumn(record.columnTable[j], names[j], x[j]);
    // A 1 lets the row into the fit. Tests put 0 here to make a validation row.
    record.variableTable[rg::kARowUse].data = std::vector<double>(y.size(), 1.0);
    record.optionBlock1[rg::kOptConstant] = 1;
    record.optionBlock1[rg::kOptReportsFitted] = 1;
    // Twenty divisions of the range 0 to 0.1 give steps of 0.005 and 21 values of k, both ends
    // included.
    record.optionBlock1[rg::kOptDivisions] = 20;
    record.optionBlock1[rg::kOptTraceStandardized] = 1;
    // The axis is -2 for predicted values, -1 for row numbers, and otherwise a column index from
    // 0, so 1 stands for the second variable.
    record.optionBlock1[rg::kOptResidualAxis] = -2;
    record.setOptionValue(rg::kValueK, 0.0);
    record.setOptionValue(rg::kValueKMinimum, 0.0);
    record.setOptionValue(rg::kValueKMaximum, 0.1);
}

void setUpLongley(Record& record)
{
    std::vector<double> y;
    std::vector<std::vector<double>> x(6);
    for (const std::vector<std::string>& cells :
         orvan::test::readCsv(orvan::test::dataFile("ridge", "longley.csv")).rows) {
        // Cell 0 of a line is skipped; cells 1 to 6 are the predictors, in the order of the names
        // below, and cell 7 is the response.
        for (std::size_t j = 0; j < 6; ++j)
            x[j].push_back(orvan::test::csvNumber(cells[j + 1]));
        y.push_back(orvan::test::csvNumber(cells[7]));
    }
    setUp(record, y, x, {"GNP.deflator", "GNP", "Unemployed", "Armed.Forces", "Population", "Year"});
}

class RidgeAnalysis : public ::testing::Test {
protected:
    void SetUp() override { modframework::moduleContext().useResourceModule("PELNOR"); }
    void TearDown() override { modframework::moduleContext().useResourceModule({}); }
    std::string scratch;
};

TEST_F(RidgeAnalysis, TheFitInTheRecordPrintsAndSavesWhatRGives)
{
    const auto r = reference();
    Record record;
    setUpLongley(record);
    record.setOptionValue(rg::kValueK, 0.01);
    ASSERT_EQ(ComputeRidge(record, 1), 1);
    ASSERT_EQ(record.errorMessageId, 0);

    const RidgeStored fit = LoadRidgeStored(record);
    // The reference lists the constant ahead of the slopes, while the stored fit keeps it apart,
    // so it is put in front here.
    std::vector<double> coefficients{fit.constant};
    coefficients.insert(coefficients.end(), fit.coefficients.begin(), fit.coefficients.end());
    expectClose(coefficients, r.at("lmridge_coefficients"), 1e-9, "coefficients");
    expectClose(fit.inflation, r.at("k001_vif"), 1e-9, "inflation");
    expectClose(*record.variableTable[rg::kAFitted].numbers(), r.at("lmridge_fitted"), 1e-12, "fitted");
    // Residuals get a looser bound than the fitted values: each is a difference of larger numbers,
    // which magnifies the relative rounding error.
    expectClose(RidgeResiduals(record), r.at("lmridge_residuals"), 1e-8, "residuals");
    // The trace's second row is k = 0.005, its third the current k.
    ASSERT_EQ(fit.traceK.size(), 21u);
    // The trace is stored k by k with six coefficients each, so row 1 occupies elements 6 to 11.
    // The inflation factors below are laid out the same way.
    const std::vector<double> row1(fit.traceCoefficients.begin() + 6, fit.traceCoefficients.begin() + 12);
    expectClose(row1, r.at("k0005_coefficients"), 1e-9, "trace coefficients");
    const std::vector<double> vif1(fit.traceInflation.begin() + 6, fit.traceInflation.begin() + 12);
    expectClose(vif1, r.at("k0005_vif"), 1e-9, "trace inflation");
    EXPECT_NEAR(fit.traceRSquared[1], r.at("k0005_rsquared")[0], 1e-9);
    EXPECT_NEAR(fit.traceRSquared[2], r.at("k001_rsquared")[0], 1e-9);

    // The summary quotes R-squared r'(R + kI)^-1 r and the ridge fit's standard error.
    const std::string text = RidgeSummaryText(record);
    for (const char* piece :
         {"Number of complete cases: 16\r\n\r\n", "Model Results for Ridge Parameter = 0.01\r\n",
          "GNP.deflator              0.0730251         17.164\r\n", "Year                       0.419339        9.99575",
          "R-Squared = 98.2935 percent", "R-Squared (adjusted for d.f.) = 97.1558 percent",
          "Standard Error of Est. = 0.476627", "Mean absolute error = 0.254553", "Durbin-Watson statistic = 1.06648"})
        EXPECT_TRUE(has(text, piece)) << piece << "\n" << text;
    // This is the reference value the trace's third row was held to, so the summary's figure and
    // the trace agree at k = 0.01.
    EXPECT_NEAR(record.paneResultDoubles[commentary::kRSquared], r.at("k001_rsquared")[0], 1e-9);
    EXPECT_NEAR(record.paneResultDoubles[commentary::kAdjustedRSquared], r.at("k001_adjusted")[0], 1e-9);
    EXPECT_FALSE(has(text, "excluded"));
}

TEST_F(RidgeAnalysis, RefusalsNameTheirReasonAndLeaveThePanesEmpty)
{
    const std::vector<double> y = {1, 3, 2, 5, 4, 6, 8, 7};
    const std::vector<double> a = {2, 1, 4, 3, 6, 5, 8, 9};
    const std::vector<double> b = {1, 1, 2, 2, 1, 2, 1, 2};
    struct Case {
        const char* what;
        std::function<void(Record&)> change;
        int error;
    };
    // Every case is fitted on a, b and a second copy of a, which is singular at k = 0; a positive
    // k added to the diagonal makes it solvable. The weight, row count and missing response cases
    // keep k = 0 as well, so their own errors must win over 1008.
    const Case cases[] = {
        {"a copy of a at k = 0", [](Record&) {}, 1008},
        {"a copy of a at k > 0", [](Record& r) { r.setOptionValue(rg::kValueK, 0.05); }, 0},
        {"a weight of 0",
         [](Record& r) { setColumn(r.variableTable[rg::kAWeight], "w", {1, 1, 0, 1, 1, 1, 1, 1}); }, kRidgeWeightError},
        {"a negative weight",
         [](Record& r) { setColumn(r.variableTable[rg::kAWeight], "w", {1, 1, 1, -2, 1, 1, 1, 1}); },
         kRidgeWeightError},
        {"three rows for three variables",
         [](Record& r) { r.variableTable[rg::kARowUse].data = std::vector<double>{1, 1, 1, 0, 0, 0, 0, 0}; }, 4},
        {"no values of y",
         [](Record& r) { setColumn(r.variableTable[rg::kADependent], "y", std::vector<double>(8, kMissing)); }, 3},
    };
    for (const Case& c : cases) {
        Record record;
        setUp(record, y, {a, b, a}, {"a", "b", "copy"});
        // The change comes after the defaults and before the fit, so each case differs from the
        // first in one thing only.
        c.change(record);
        ComputeRidge(record, 1);
        EXPECT_EQ(record.errorMessageId, c.error) << c.what;
        if (c.error == 0) {
            // The trace has no estimates at k = 0, where the columns are dependent.
            const RidgeStored fit = LoadRidgeStored(record);
            EXPECT_EQ(fit.traceRSquared.front(), kMissing);
            EXPECT_NE(fit.traceRSquared.back(), kMissing);
            // Columns are 15 characters wide. The row for k = 0 is "0.0" padded by 12 blanks, then
            // three empty columns of 15, so 57 blanks follow the number.
            EXPECT_TRUE(has(RidgeTraceText(record, 2, 80), "\r\n0.0" + std::string(12 + 3 * 15, ' ') + "\r\n"));
            continue;
        }
        const std::string summary = RidgeSummaryText(record);
        EXPECT_FALSE(has(summary, "Model Results")) << c.what;
        if (c.error == 1008) {
            // The later of the two equal columns is the one named.
            EXPECT_TRUE(has(summary, "ERROR: copy is a linear combination of other variables.")) << summary;
        }
        for (int item : {2, 3, 4})
            EXPECT_EQ(RidgeTraceText(record, item, 80), "No output due to data error.") << c.what;
        EXPECT_EQ(RidgeReportsText(record), "No output due to data error.") << c.what;
    }
}

TEST_F(RidgeAnalysis, ExcludingARowTwiceRestoresTheFitAndExclusionsCanLeaveAColumnConstant)
{
    const std::vector<double> y = {1, 3, 2, 5, 4, 6, 8, 7};
    const std::vector<double> a = {2, 1, 4, 3, 6, 5, 8, 9};
    // b varies only through its last row; the end of the test relies on that.
    const std::vector<double> b = {1, 1, 1, 1, 1, 1, 1, 2};
    Record record;
    setUp(record, y, {a, b}, {"a", "b"});
    ASSERT_EQ(ComputeRidge(record, 1), 1);
    const std::string before = RidgeSummaryText(record);
    // setUp does not fill the exclusion flags, so they are fetched after the first ComputeRidge.
    // The same reference serves the later fits.
    auto& flags = *record.exclusionEntry.flags();
    flags[0] = 1;
    record.optionBlock1[rg::kOptExcludedRows] = 1;
    // The first fit of a record passes 1; refits after a change pass 0.
    ComputeRidge(record, 0);
    const std::string excluded = RidgeSummaryText(record);
    EXPECT_NE(excluded, before);
    EXPECT_TRUE(has(excluded, "Number of complete cases: 7\r\nNumber of excluded rows: 1\r\n"));
    flags[0] = 0;
    record.optionBlock1[rg::kOptExcludedRows] = 0;
    ComputeRidge(record, 0);
    // The whole text must match, so nothing of the fit without row 1 may linger in the record.
    EXPECT_EQ(RidgeSummaryText(record), before);

    // Without its last row b is constant over the rows fitted: refused, not divided by 0.
    flags[7] = 1;
    ComputeRidge(record, 0);
    EXPECT_EQ(record.errorMessageId, 1042);
    EXPECT_TRUE(has(RidgeSummaryText(record), "Cannot perform analysis.  Data values are all equal."));
}

TEST_F(RidgeAnalysis, TraceTablesPrintInBlocksOfThePageWidth)
{
    const std::vector<double> y = {1, 3, 2, 5, 4, 6, 8, 7};
    const std::vector<double> a = {2, 1, 4, 3, 6, 5, 8, 9};
    const std::vector<double> b = {1, 2, 2, 1, 1, 2, 3, 2};
    Record record;
    setUp(record, y, {a, b}, {"a", "b"});
    ASSERT_EQ(ComputeRidge(record, 1), 1);
    struct Case {
        int item, width, blocks;
        const char* heading;
    };
    // Every column takes 15 characters, the parameter's included. Width 70 has room for the 45
    // characters of item 2 and the 60 of item 4, so each prints in one block. Width 20 has no room
    // for a second column, so a, b and R-Squared each get a block, three in all.
    for (const Case c : {Case{2, 70, 1, "Parameter      a              b              \r\n"},
                         Case{4, 70, 1, "Parameter      a              b              R-Squared      \r\n"},
                         // A page too narrow for a column still prints one per block.
                         Case{4, 20, 3, "Parameter      R-Squared      \r\n"}}) {
        const std::string text = RidgeTraceText(record, c.item, c.width);
        EXPECT_EQ(count(text, "Ridge          \r\n"), c.blocks) << c.item << " " << c.width;
        EXPECT_TRUE(has(text, c.heading)) << text;
        // The padding after 0.05 keeps 0.055 from matching, so this counts one row per block.
        EXPECT_EQ(count(text, "\r\n0.05           "), c.blocks) << text;
    }
    record.optionBlock1[rg::kOptDivisions] = 1000;
    ComputeRidge(record, 0);
    // A thousand divisions make 1001 rows of k; the other seven line ends belong to the lines
    // around them.
    EXPECT_EQ(count(RidgeTraceText(record, 3, 80), "\r\n"), 1 + 4 + 1001 + 2);
}

TEST_F(RidgeAnalysis, ReportsListThePredictionsTheColumnsAskFor)
{
    const std::vector<double> y = {1, 3, 2, 5, 4, 6, 8, kMissing};
    const std::vector<double> a = {2, 1, 4, 3, 6, 5, 8, 9};
    const std::vector<double> b = {1, 2, 2, 1, 1, 2, 3, 2};
    Record record;
    setUp(record, y, {a, b}, {"a", "b"});
    // Row 7 has an observation but is kept out of the fit, and row 8 has no observation. That
    // leaves six fitted rows and one validation row.
    record.variableTable[rg::kARowUse].data = std::vector<double>{1, 1, 1, 1, 1, 1, 0, 1};
    ASSERT_EQ(ComputeRidge(record, 1), 1);
    // Fitted alone: the validation row and the row without an observation.
    std::string text = RidgeReportsText(record);
    EXPECT_TRUE(has(text, "\r\n     7")) << text;
    EXPECT_TRUE(has(text, "\r\n     8")) << text;
    EXPECT_EQ(listedRows(text), 2) << text;
    // The validation row appears in the summary's validation column.
    EXPECT_TRUE(has(RidgeSummaryText(record), "n     6                1               "));

    // Every row, with its residual where the fit used it.
    record.optionBlock1[rg::kOptReportsResidual] = 1;
    (*record.exclusionEntry.flags())[0] = 1;
    ComputeRidge(record, 0);
    text = RidgeReportsText(record);
    EXPECT_EQ(listedRows(text), 8) << text;
    const auto rowOne = text.find("\r\n     1");
    ASSERT_NE(rowOne, std::string::npos);
    // Skips the line break, the six characters of the row number and the 16 of the fitted value.
    // The next 16 must be blank and end the line.
    EXPECT_EQ(text.substr(rowOne + 2 + 6 + 16, 18), std::string(16, ' ') + "\r\n") << "excluded: no residual";
}

TEST_F(RidgeAnalysis, CommentatorFollowsTheOptionsAndTheFit)
{
    const std::vector<double> y = {1, 3, 2, 5, 4, 6, 8, 7};
    const std::vector<double> a = {2, 1, 4, 3, 6, 5, 8, 9};
    // b mostly falls while y rises, to give it a negative coefficient. The equation should then
    // read "*a - " with the sign as the operator; the assertion below makes sure the data really
    // cover that.
    const std::vector<double> b = {3, 2, 2, 1, 1, 0, -1, 0};
    Record record;
    setUp(record, y, {a, b}, {"a", "b"});
    record.variableTable[rg::kADependent].expression = "y";
    ASSERT_EQ(ComputeRidge(record, 1), 1);
    // The returned text is not needed; the summary is built before the Commentator is asked, here
    // and again after k changes.
    RidgeSummaryText(record);
    const RidgeStored fit = LoadRidgeStored(record);
    ASSERT_LT(fit.coefficients[1], 0.0);
    std::string text = RidgeregInterpret(record, scratch, 1);
    EXPECT_TRUE(has(text, "\r\n\r\ny = ")) << text;
    EXPECT_TRUE(has(text, "*a - ")) << text;
    EXPECT_TRUE(has(text, "*b\r\n\r\nThe current value of the ridge parameter is")) << text;
    EXPECT_TRUE(has(text, "ridge parameter is 0.0, which is equivalent to ordinary least squares.")) << text;
    record.setOptionValue(rg::kValueK, 0.05);
    ComputeRidge(record, 0);
    RidgeSummaryText(record);
    text = RidgeregInterpret(record, scratch, 1);
    // At 0.05 the sentence ends after the number; the remark on ordinary least squares belongs to
    // k = 0.
    EXPECT_TRUE(has(text, "ridge parameter is 0.05.  ")) << text;
    EXPECT_FALSE(has(text, "prediction limits")) << "ridge regression offers no forecasts";

    struct Case {
        int pane;
        std::function<void(Record&)> set;
        std::vector<std::string> said, unsaid;
    };
    // Makes a setter for one option word. The inner function captures by value because index and
    // value are gone once word returns. Cases with no option of their own write 0 to word 0.
    const auto word = [](int index, int value) {
        return [=](Record& r) { r.optionBlock1[static_cast<std::size_t>(index)] = value; };
    };
    const Case cases[] = {
        {8, word(rg::kOptTraceStandardized, 0), {"This plot shows the estimated", "between 0.0 and 0.1.", "subjective.  "},
         {"standardized form"}},
        {8, word(rg::kOptTraceStandardized, 1), {"This plot shows the standardized", "standardized form"}, {"Graphical"}},
        {3, word(0, 0), {"standardized form", "ridge trace available"}, {}},
        {9, word(0, 0), {"This plot shows the variance inflation", "subjective.  "}, {}},
        {5,
         [](Record& r) {
             // With the fitted values off, the residual is the only item listed, so it is numbered
             // (1) and there is no (2).
             r.optionBlock1[rg::kOptReportsFitted] = 0;
             r.optionBlock1[rg::kOptReportsResidual] = 1;
         },
         {"   (1) the residual"},
         {"(2)"}},
        {11, word(rg::kOptResidualAxis, 1), {"residuals versus values of b."}, {}},
        {11, word(rg::kOptResidualAxis, -1), {"residuals versus row number."}, {}},
        {11, word(rg::kOptResidualAxis, -2), {"residuals versus predicted values of y."}, {}},
        {11, word(rg::kOptResidualPlotType, 2), {"autocorrelation"}, {"versus"}},
    };
    // All cases share one record, so options carry over from case to case. Pane 3 expects
    // "standardized form" because the case before it left that option at 1; reordering the table
    // can break such expectations.
    for (const Case& c : cases) {
        c.set(record);
        text = RidgeregInterpret(record, scratch, c.pane);
        for (const std::string& piece : c.said)
            EXPECT_TRUE(has(text, piece)) << c.pane << ": " << piece << "\n" << text;
        for (const std::string& piece : c.unsaid)
            EXPECT_FALSE(has(text, piece)) << c.pane << ": " << piece;
    }
    // These panes have no paragraphs, and the result is an empty string rather than a placeholder.
    for (int pane : {6, 7, 14, 17})
        EXPECT_EQ(RidgeregInterpret(record, scratch, pane), "") << pane;
    // The descriptor's builder writes the same paragraphs in the module's scratch.
    EXPECT_EQ(RidgeCommentary(record, 4), RidgeregInterpret(record, scratch, 4));
}

// The driver lives only for this one modal call, and the id of the closing button is returned.
int run(platform::Dialog& dialog, std::function<void(platform::DialogSession&)> drive)
{
    platform::DialogDriver driver;
    driver.drive = std::move(drive);
    const platform::ScopedDialogDriver scoped(std::move(driver));
    return dialog.doModal();
}

TEST_F(RidgeAnalysis, OptionDialogsKeepTheirRanges)
{
    struct Case {
        const char *minimum, *maximum, *current, *divisions;
        bool accepted;
    };
    // The accepted rows keep k inside the range, ends included: 0 and 0.1 pass for 0 to 0.1, and
    // 0.3 does not. Divisions run from 10 to 1000, with 9 and 1001 just outside. In the last row k
    // = 0 lies within -1 to 0.1, so only the negative minimum can be the reason for refusal.
    const Case cases[] = {
        {"0.5", "0.2", "0.3", "20", false},  {"0", "0.1", "0.3", "20", false}, {"0", "0.1", "0", "20", true},
        {"0", "0.1", "0.1", "20", true},     {"0", "0.1", "0", "9", false},    {"0", "0.1", "0", "1001", false},
        {"0", "0.1", "0", "10", true},       {"0", "0.1", "0", "1000", true},  {"-1", "0.1", "0", "20", false},
    };
    for (const Case& c : cases) {
        platform::MessageBoxRecorder boxes;
        CRidgeOptionsDlg dialog;
        const int result = run(dialog, [&](platform::DialogSession& session) {
            session.setText(141, c.minimum);
            session.setText(142, c.maximum);
            session.setText(144, c.current);
            session.setText(143, c.divisions);
            // A refused OK leaves the dialog open, so Cancel is needed to end the modal call; the
            // result then differs from kIdOk.
            if (!session.press(platform::kIdOk))
                session.press(platform::kIdCancel);
        });
        EXPECT_EQ(result == platform::kIdOk, c.accepted) << c.minimum << " " << c.maximum << " " << c.current << " "
                                                          << c.divisions;
        // The recorder is new for each case, so a box must appear exactly when that case is
        // refused.
        EXPECT_EQ(boxes.shownIds().empty(), c.accepted);
    }
    CRidgeTraceOptionsDlg trace;
    trace.display = 1;
    run(trace, [](platform::DialogSession& session) {
        // Changes the choice before cancelling, so the check below would notice a value written
        // back without OK.
        session.chooseRadio(176);
        session.press(platform::kIdCancel);
    });
    EXPECT_EQ(trace.display, 1) << "Cancel keeps the caller's value";
}

} // namespace
} // namespace briskel
