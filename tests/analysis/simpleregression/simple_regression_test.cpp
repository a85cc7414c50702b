// Simple Regression run as the program runs it: two columns in the data sheet, a record for
// code 1632 set up as its launcher sets it up, its begin, the text items built by the
// framework's dispatcher, and rows taken out of the fit through the Exclude dispatcher.

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>

#include "analysis/builtin/builtin_entries.h"
#include "analysis/builtin/entry_protocol.h"
#include "analysis/framework/analysis_registry.h"
#include "analysis/framework/command_dispatch.h"
#include "analysis/framework/framework_state.h"
#include "analysis/framework/pane_dispatch.h"
#include "analysis/framework/warnings.h"
#include "kit/analysis_descriptor.h"
#include "analysis/simpleregression/simple_regression_analysis.h"
#include "calllayer/grid_control.h"
#include "datasheet/column_exports.h"
#include "datasheet/data_access.h"
#include "datasheet/data_sheet.h"
#include "platform/message_box.h"
#include "records/missing_value.h"
#include "tests/analysis/dispatch_fixture.h"
#include "tests/support/test_support.h"

namespace orvan::test {
namespace {

namespace layout = records::simpleregression;
using records::kMissing;

// Exact substring search, so the expected lines below pin down column widths, padding and the
// trailing CR LF as well as the digits.
bool contains(const std::string& text, const std::string& piece)
{
    return text.find(piece) != std::string::npos;
}

// Fixture for one analysis in slot 0. A test adds its columns first, then calls begin(), which
// opens the record and the window, and only then uses record(), fit() or pane(). The data sheet
// and the registered entries outlive a test, so SetUp and TearDown attach and detach them in
// pairs.
class SimpleRegression : public FrameworkTest {
protected:
    void SetUp() override
    {
        gridell::dataSheet().attachSheetWindow(&grid, nullptr);
        gridell::dataSheet().newUntitledSheet();
        // The returned pointer is whatever was registered before; TearDown needs it to put the
        // registry back.
        previous_ = installBuiltInEntries("SimpleReg", &entries_);
    }
    void TearDown() override
    {
        // entries_ is a member of this fixture, so the registry must stop pointing at it before
        // the fixture is destroyed.
        installBuiltInEntries("SimpleReg", previous_);
        window.reset();
        FrameworkTest::TearDown();
        // The sheet holds the address of the grid member, which ends with the fixture.
        gridell::dataSheet().attachSheetWindow(nullptr, nullptr);
    }

    // Adds a column and fills it from row 1. The cells are text even for a numeric column, and an
    // empty string leaves a missing value. A failed ASSERT here returns from this helper only; the
    // calling test goes on.
    void addColumn(const std::string& name, const std::vector<std::string>& cells, char type = 'N')
    {
        ASSERT_EQ(gridell::AddColumn(name, type, type == 'C' ? 8 : 13, 0), 1);
        // The new column is taken to be the last one, so the column count is its 1-based number.
        const int c = gridell::GetNcols();
        ASSERT_EQ(gridell::SetType(c, type, type == 'C' ? 8 : 13, 0), 1);
        gridell::TieFile(0);
        ASSERT_EQ(gridell::SetLength(c, static_cast<int>(cells.size()), 0), 1);
        for (std::size_t r = 0; r < cells.size(); ++r)
            gridell::MySSSetData(c, static_cast<int>(r) + 1, cells[r]);
        gridell::UntieFile();
    }
    void addColumn(const std::string& name, const std::vector<double>& values)
    {
        std::vector<std::string> cells;
        for (double v : values) {
            std::ostringstream out;
            // Seventeen significant digits bring a double back unchanged from its text, so the fit
            // sees exactly the values the test gave.
            out.precision(17);
            // For a missing value nothing is written, and the cell becomes an empty string.
            if (v != kMissing)
                out << v;
            cells.push_back(out.str());
        }
        addColumn(name, cells);
    }
    // The two columns of the cars data.
    void addCars()
    {
        std::ifstream in(sharedFile("data/cars.csv"));
        std::string line;
        // Skips the header line; std::stod would throw on the column names.
        std::getline(in, line);
        std::vector<double> speed, dist;
        while (std::getline(in, line)) {
            std::stringstream fields(line);
            std::string cell;
            std::getline(fields, cell, ',');
            speed.push_back(std::stod(cell));
            std::getline(fields, cell, ',');
            dist.push_back(std::stod(cell));
        }
        addColumn("speed", speed);
        addColumn("dist", dist);
    }

    // A new analysis as the launcher sets it up, and its begin.
    int begin(const std::string& y, const std::string& x, int model = layout::kLinear)
    {
        casebook.launchSlot = 0;
        // Read from the sheet as it is now, so the columns must be added before begin() is called.
        casebook.launchRows = gridell::GetNrows();
        casebook.launchLengthChanged = 0;
        AnalysisRecord* record = openAnalysisRecord(casebook);
        record->procCode = layout::kProcCode;
        record->tabularItemCount = layout::kTextItems;
        record->variableCount = 1;
        record->columnCount = 1;
        // The response goes into the variable table and the predictor into the column table;
        // swapping them would regress X on Y.
        record->variableTable[0].expression = y;
        record->columnTable[0].expression = x;
        for (int row = 0; row < layout::kTextItems; ++row)
            record->textPaneItem[static_cast<std::size_t>(row)] = row + 1;
        takeLaunchValues(*record);
        setOptionDefaults(simpleRegressionAnalysis(), *record);
        // Set after the defaults, which could otherwise replace the model the test asked for.
        record->optionBlock1[layout::kWordModel] = model;
        window = std::make_unique<FakeWindow>(0, layout::kTextItems, 0);
        // The result is 1 even when the data can't be fitted; that failure is in errorMessageId. A
        // column of the wrong type gives 0.
        return builtInEntries(layout::kProcCode)->begin(0);
    }

    AnalysisRecord& record() { return *analysisRecord(0); }
    const layout::Results& fit() { return simpleRegResults(record()); }

    // Builds text item `item` (from 1) through the dispatcher and returns its text. The item is
    // marked dirty first so that it is built from the current fit and not left as it was. Building
    // also fills the item's entries in paneResults, which is why some tests call this and ignore
    // the text.
    std::string pane(int item)
    {
        record().itemDirty[static_cast<std::size_t>(item - 1)] = 1;
        FakePane& view = *window->textPanes.at(static_cast<std::size_t>(item - 1));
        DispatchTextItem(view, 0);
        return view.text;
    }

    tobrin::GridControl grid;
    std::unique_ptr<FakeWindow> window;

private:
    const BuiltInEntries* previous_ = nullptr;
    const BuiltInEntries entries_ = entriesOf(simpleRegressionAnalysis());
};

// The lines R's summary(lm(dist ~ speed)) and the lack-of-fit anova agree with, as printed.
TEST_F(SimpleRegression, CarsPanesPrintRsDigits)
{
    addCars();
    ASSERT_EQ(begin("dist", "speed"), 1);
    ASSERT_EQ(record().errorMessageId, 0);
    const std::string summary = pane(1);
    for (const char* line : {
             "Intercept             -17.5791        6.75844       -2.60106         0.0123\r\n",
             "Slope                  3.93241       0.415513        9.46399         0.0000\r\n",
             "Model                   21185.5      1      21185.5      89.57       0.0000\r\n",
             "Residual                11353.5     48      236.532\r\n",
             "Total (Corr.)           32539.0     49\r\n",
             "Correlation Coefficient = 0.806895\r\n",
             "R-squared = 65.1079 percent\r\n",
             "Standard Error of Est. = 15.3796\r\n",
         })
        EXPECT_TRUE(contains(summary, line)) << line << summary;
    // The pane prints this P-value as 0.0000, so the stored number is checked instead. The
    // tolerance of 1e-21 is about 7e-10 of the value.
    EXPECT_NEAR(record().paneResultDoubles[layout::kResultSlopeP], 1.48983649629509e-12, 1e-21);
    const std::string lackOfFit = pane(2);
    EXPECT_TRUE(contains(lackOfFit, "Lack-of-Fit             4588.74     17      269.926       1.24       0.2948\r\n"))
        << lackOfFit;
    EXPECT_TRUE(contains(lackOfFit, "Pure Error              6764.78     31      218.219\r\n"));
    // The 50 rows have 19 distinct speeds: 50 - 19 = 31 degrees of freedom for pure error and 19 -
    // 2 = 17 for lack of fit, together the 48 of the residual line.
    EXPECT_EQ(record().paneResults[layout::kResultPureErrorDf], 31);
    EXPECT_EQ(record().paneResults[layout::kResultLackOfFitDf], 17);
    // The predictions start at the X minimum and maximum.
    EXPECT_TRUE(
        contains(pane(3), "          4.0     -1.84946     -34.4998      30.8009     -12.3295      8.63062\r\n"));
    // Built for the ranking it leaves in paneResults; its text is not checked.
    pane(4);
    EXPECT_EQ(record().paneResults[layout::kResultFirstRankedModel], layout::kMultiplicative);
    EXPECT_TRUE(contains(pane(5), "    49          24.0         120.0       76.7987       43.2013          3.18\r\n"));
    EXPECT_EQ(record().paneResults[layout::kResultResidualsAbove2], 3);
    EXPECT_EQ(record().paneResults[layout::kResultResidualsAbove3], 2);
    pane(6);
    EXPECT_EQ(record().paneResults[layout::kResultLeverageAbove3], 0);
    // Leverages of a straight line add up to 2, its number of coefficients, so the average over 50
    // rows is 2 / 50 = 0.04.
    EXPECT_DOUBLE_EQ(record().paneResultDoubles[layout::kResultAverageLeverage], 0.04);
}

TEST_F(SimpleRegression, ExcludingARowTwiceRestoresTheFitExactly)
{
    addCars();
    ASSERT_EQ(begin("dist", "speed"), 1);
    // A copy, because fit() returns a reference to the record's current results and the exclusions
    // below refit them.
    const layout::Results first = fit();
    DispatchExclude(0, 2);
    EXPECT_EQ(record().optionBlock1[layout::kWordExcludedRows], 1);
    // R: lm(dist ~ speed, cars[-2, ]).
    EXPECT_NEAR(fit().a, -19.56234331706036, 1e-10);
    EXPECT_NEAR(fit().b, 4.04380525135242, 1e-12);
    EXPECT_NEAR(fit().s, 15.4333783636982, 1e-10);
    EXPECT_EQ(fit().n, 49.0);
    const std::string excluded = pane(1);
    EXPECT_TRUE(contains(excluded, "\r\n\r\n" + platform::formatMessage(LoadResString(763), {1}) + "\r\n")) << excluded;

    DispatchExclude(0, 2);
    EXPECT_EQ(record().optionBlock1[layout::kWordExcludedRows], 0);
    // Compared byte by byte, without a tolerance: the refit must start again from the data, since
    // adding the row back to running sums could leave rounding differences.
    EXPECT_EQ(std::memcmp(&fit(), &first, sizeof first), 0);
    // Only the start of the message is searched for, because the pane shows it with the row count
    // filled in and the raw string would not match.
    EXPECT_FALSE(contains(pane(1), LoadResString(763).substr(0, 10)));
    // A row outside the data changes nothing.
    DispatchExclude(0, 51);
    // Row 51 is the first one past the 50 rows of data.
    EXPECT_EQ(record().optionBlock1[layout::kWordExcludedRows], 0);
    EXPECT_EQ(std::memcmp(&fit(), &first, sizeof first), 0);
}

// A refit that succeeds clears the failure of the one before: leaving out the only row at its
// X leaves no spread in X, putting it back fits again.
TEST_F(SimpleRegression, AnExclusionRefitClearsAnEarlierFailure)
{
    addColumn("x", std::vector<double>{1, 1, 1, 2});
    addColumn("y", std::vector<double>{1, 2, 3, 4});
    ASSERT_EQ(begin("y", "x"), 1);
    EXPECT_EQ(record().errorMessageId, 0);
    DispatchExclude(0, 4);
    EXPECT_EQ(record().errorMessageId, 1042);
    EXPECT_TRUE(contains(pane(1), LoadResString(1042)));
    DispatchExclude(0, 4);
    EXPECT_EQ(record().errorMessageId, 0);
    EXPECT_TRUE(contains(pane(1), "Slope"));
}

TEST_F(SimpleRegression, DataErrorsShowInItemOneAndStopTheOtherPanes)
{
    // `error` is the id kept in the record and `message` the text shown in item 1; they differ for
    // the transformation failures, where error 4 shows message 3831. In the "one row" case only
    // the pair (1, 3) is complete. In the last case 1/Y is 0.1, 0.1, 0.1, 5, whose line is -2.35 +
    // 1.47 X; it crosses zero near X = 1.6, between the data's 1 and 4, where the fitted Y would
    // be infinite.
    const struct {
        const char* name;
        std::vector<double> x;
        std::vector<double> y;
        int model;
        int error;
        int message;
    } cases[] = {
        {"constant X", {2, 2, 2, 2}, {1, 2, 3, 4}, layout::kLinear, 1042, 1042},
        {"constant Y", {1, 2, 3, 4}, {5, 5, 5, 5}, layout::kLinear, 1042, 1042},
        {"one row", {1, kMissing, kMissing}, {3, kMissing, 4}, layout::kLinear, 1042, 1042},
        {"a zero under ln Y", {1, 2, 3, 4}, {0, 2, 3, 5}, layout::kExponential, 4, 3831},
        {"a range of X around 0", {-1, 2, 3, 4}, {1, 2, 3, 5}, layout::kReciprocalX, 4, 3831},
        {"the pole inside the X range", {1, 2, 3, 4}, {10, 10, 10, 0.2}, layout::kReciprocalY, 4, 3831},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gridell::dataSheet().newUntitledSheet();
        addColumn("x", c.x);
        addColumn("y", c.y);
        ASSERT_EQ(begin("y", "x", c.model), 1);
        EXPECT_EQ(record().errorMessageId, c.error);
        const std::string summary = pane(1);
        // rfind with position 0 matches only at the start, so this checks that the pane still
        // opens with its heading before the error.
        EXPECT_EQ(summary.rfind(LoadResString(1633), 0), 0u);
        EXPECT_TRUE(contains(summary, "\r\n\r\n" + LoadResString(c.message) + "\r\n")) << summary;
        for (int item = 2; item <= layout::kTextItems; ++item)
            EXPECT_EQ(pane(item), LoadResString(1101)) << item;
        // Frees slot 0, which the next begin() opens again.
        closeAnalysisRecord(0);
    }

    // A text column is refused where it is read.
    gridell::dataSheet().newUntitledSheet();
    addColumn("x", std::vector<double>{1, 2, 3});
    addColumn("name", std::vector<std::string>{"a", "b", "c"}, 'C');
    // Must exist before begin() so that it catches the message box.
    platform::MessageBoxRecorder recorder;
    EXPECT_EQ(begin("name", "x"), 0);
    EXPECT_EQ(recorder.shownIds(), std::vector<int>{1022});
}

// Two rows fit exactly: the tests print blanks; too few rows for the diagnostics.
TEST_F(SimpleRegression, TwoRowsFitWithBlankTests)
{
    // The line through (1, 2) and (3, 6) has slope 4 / 2 = 2 and leaves 2 - 2 = 0 residual degrees
    // of freedom, so there is no error estimate to base tests or limits on.
    addColumn("x", std::vector<double>{1, 3});
    addColumn("y", std::vector<double>{2, 6});
    ASSERT_EQ(begin("y", "x"), 1);
    ASSERT_EQ(record().errorMessageId, 0);
    const std::string summary = pane(1);
    // Blank standard error, t and P.
    EXPECT_TRUE(contains(summary, "Slope                      2.0" + std::string(45, ' ') + "\r\n")) << summary;
    EXPECT_TRUE(contains(summary, "Residual                    0.0      0          0.0\r\n")) << summary;
    // The 52 spaces are the four limits left blank, 13 characters each.
    EXPECT_TRUE(contains(pane(3), "\r\n          1.0          2.0" + std::string(52, ' ') + "\r\n"));
    // These two items give a message of their own although the fit succeeded and errorMessageId is
    // 0.
    EXPECT_EQ(pane(5), LoadResString(1103));
    EXPECT_EQ(pane(6), LoadResString(1104));
}

TEST_F(SimpleRegression, InfluentialPointsAndTheNoteOfTheMultiplicativeModel)
{
    // The mean of X is 7.5 and its sum of squares 622.5, so the row at X = 30 has leverage 0.1 +
    // 22.5² / 622.5 = 0.91. The average is 2 / 10 = 0.2, which puts that row at about 4.6 times
    // the average: counted above 3 but not above 5.
    addColumn("x", std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8, 9, 30});
    addColumn("y", std::vector<double>{2.1, 3.9, 6.2, 8.1, 9.7, 12.2, 14.1, 15.8, 18.3, 59.0});
    ASSERT_EQ(begin("y", "x"), 1);
    const std::string influence = pane(6);
    EXPECT_TRUE(contains(influence, "\r\n    10          30.0          59.0")) << influence;
    EXPECT_EQ(record().paneResults[layout::kResultLeverageAbove3], 1);
    EXPECT_EQ(record().paneResults[layout::kResultLeverageAbove5], 0);
    EXPECT_FALSE(contains(pane(1), LoadResString(3819)));

    record().optionBlock1[layout::kWordModel] = layout::kMultiplicative;
    record().errorMessageId = 0;
    // Writing the model word alone does not change the results; the refit must run before the pane
    // is built.
    ASSERT_EQ(SimpleRegFit(0, 0), 1);
    EXPECT_TRUE(contains(pane(1), "\r\n\r\n" + LoadResString(3819) + "\r\n"));
}

// The prediction X values are the X minimum and maximum of a new analysis; a later begin (a
// data change, a Casebook load) keeps what the user typed.
TEST_F(SimpleRegression, PredictionValuesAreSetOnlyForANewAnalysis)
{
    addColumn("x", std::vector<double>{1, 2, 3, 4, 6});
    addColumn("y", std::vector<double>{1, 3, 2, 5, 4});
    ASSERT_EQ(begin("y", "x"), 1);
    EXPECT_EQ(record().optionValue(layout::kValueFirstPrediction), 1.0);
    EXPECT_EQ(record().optionValue(layout::kValueFirstPrediction + 1), 6.0);
    // Only the first two prediction entries are filled from the data; the next one starts out
    // missing.
    EXPECT_EQ(record().optionValue(layout::kValueFirstPrediction + 2), kMissing);
    // Stands in for the user's edits: one value added and the X maximum blanked. If the later
    // begin set the defaults again, both would be lost.
    record().setOptionValue(layout::kValueFirstPrediction + 2, 10.0);
    record().setOptionValue(layout::kValueFirstPrediction + 1, kMissing);
    DispatchExclude(0, 3);
    ASSERT_EQ(BeginAgainOf(0), 1);
    EXPECT_EQ(record().optionValue(layout::kValueFirstPrediction + 2), 10.0);
    EXPECT_EQ(record().optionValue(layout::kValueFirstPrediction + 1), kMissing);
    // The row count is unchanged: the exclusion stays.
    EXPECT_EQ(record().optionBlock1[layout::kWordExcludedRows], 1);
    // Five rows less the excluded row 3.
    EXPECT_EQ(fit().n, 4.0);
    const std::string predictions = pane(3);
    EXPECT_TRUE(contains(predictions, "\r\n         10.0")) << predictions;
    // A blank entry gives no line in the table.
    EXPECT_FALSE(contains(predictions, "\r\n          6.0")) << predictions;
}

} // namespace
} // namespace orvan::test
