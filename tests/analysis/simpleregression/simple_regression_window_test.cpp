// Simple Regression's graphs drawn by the graphics engine, its pane options changed through
// their dialogs by control id, and Save Results writing every kind into the data sheet, checked
// against R (tests/data/simple_regression/saved.csv, written by saved.R beside it).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "analysis/builtin/builtin_entries.h"
#include "analysis/builtin/entry_protocol.h"
#include "analysis/framework/analysis_registry.h"
#include "analysis/framework/command_dispatch.h"
#include "analysis/simpleregression/simple_regression_analysis.h"
#include "analysis/simpleregression/simple_regression_graphs.h"
#include "analysis/simpleregression/simple_regression_save.h"
#include "datasheet/column_exports.h"
#include "datasheet/data_access.h"
#include "platform/message_box.h"
#include "records/casebook_record.h"
#include "records/simple_regression_layout.h"
#include "tests/analysis/dialog_fixture.h"
#include "tests/analysis/onevariable_window.h"
#include "tests/support/csv_table.h"
#include "tests/support/graph_series.h"
#include "tests/support/test_support.h"

namespace orvan::test {
namespace {

namespace layout = records::simpleregression;
using records::kMissing;

// R's values by case, quantity and row (from 0).
class Saved {
public:
    Saved()
    {
        for (const auto& row : readCsv(testDataDir() / "simple_regression" / "saved.csv").rows)
            values_[{row[0], row[1], std::stoi(row[2])}] = csvNumber(row[3]);
    }
    double operator()(const std::string& c, const std::string& q, int i = 0) const
    {
        const auto found = values_.find({c, q, i});
        EXPECT_NE(found, values_.end()) << c << " " << q << " " << i;
        return found == values_.end() ? kMissing : found->second;
    }

private:
    std::map<std::tuple<std::string, std::string, int>, double> values_;
};

const Saved& saved()
{
    static const Saved values;
    return values;
}

void expectRelative(double actual, double expected, const std::string& what)
{
    EXPECT_NEAR(actual, expected, 1e-12 * std::max(std::fabs(expected), 1e-300)) << what;
}

// Point i of the graph as the engine keeps it (fractions of the plot): x and y.
std::pair<double, double> pointOf(const records::GraphRecord& g, int i)
{
    const auto row = static_cast<std::size_t>(i * g.rowWidth);
    return {g.matrix[row], g.matrix[row + 1]};
}

class SimpleRegressionWindow : public OneVariableWindow {
protected:
    void addCars()
    {
        const CsvTable cars = readCsv(sharedFile("data/cars.csv"));
        addColumn("speed", cars.numbers("speed"));
        addColumn("dist", cars.numbers("dist"));
    }

    // A window as the launcher fills it: every text and graph item in a pane of its own.
    int openRegression(const std::string& y, const std::string& x)
    {
        return openWindow(
            layout::kProcCode, layout::kTextItems, layout::kGraphItems,
            [&](AnalysisRecord& r) {
                r.variableCount = 1;
                r.columnCount = 1;
                r.variableTable[0].expression = y;
                r.columnTable[0].expression = x;
            },
            [](AnalysisRecord& r) { setOptionDefaults(simpleRegressionAnalysis(), r); });
    }

    // The data sheet's cells of a column, read back as numbers (empty: missing).
    std::vector<double> numbers(int column)
    {
        std::vector<double> values;
        for (int row = 1; row <= gridell::GetNrows(); ++row) {
            const std::string text = grid.cellText(column, row);
            values.push_back(text.empty() ? kMissing : std::stod(text));
        }
        return values;
    }

    // No item is waiting for a rebuild and every text pane holds a text no build gives, so
    // that a pane marked for rebuilding shows by its new text (the window rebuilds text panes
    // on update) or by its mark (graph panes wait for their painting).
    void clearDirty()
    {
        record().itemDirty.fill(0);
        record().rebuildAll = 0;
        for (auto& pane : window->textPanes)
            pane->text = "stale";
    }
    std::vector<int> marked()
    {
        std::vector<int> items;
        for (int item = 1; item <= layout::kTextItems; ++item)
            if (window->textPanes[static_cast<std::size_t>(item - 1)]->text != "stale")
                items.push_back(item);
        for (int item = records::kFirstGraphItem; item <= records::kItemCount; ++item)
            if (record().itemDirty[static_cast<std::size_t>(item - 1)] != 0)
                items.push_back(item);
        return items;
    }
};

// Every kind ticked on the Save Results dialog: fitted values, both limit pairs, residuals,
// studentized residuals and leverages agree with R's to 1e-12 relative; with row 2 excluded
// its own values come from the fit that left it out.
TEST_F(SimpleRegressionWindow, SaveResultsWritesEveryKindAsRComputesIt)
{
    addCars();
    ASSERT_EQ(openRegression("dist", "speed"), 1);
    const char* quantities[] = {"fitted",           "prediction_lower", "prediction_upper", "confidence_lower",
                                "confidence_upper", "residual",         "rstudent",         "hat"};
    auto saveAll = [&] {
        const auto driver =
            answer({.checks = {{107, 1}, {108, 1}, {109, 1}, {110, 1}, {111, 1}, {112, 1}, {113, 1}, {128, 1}}});
        DispatchSaveResults(0);
    };
    saveAll();
    ASSERT_EQ(templates, std::vector<int>{312});
    ASSERT_EQ(gridell::GetNcols(), 10);
    for (int kind = 0; kind < kSimpleRegSavedKinds; ++kind) {
        const std::vector<double> column = numbers(3 + kind);
        ASSERT_EQ(column.size(), 50u);
        for (int row = 0; row < 50; ++row)
            expectRelative(column[static_cast<std::size_t>(row)], saved()("cars", quantities[kind], row),
                           std::string(quantities[kind]) + " " + std::to_string(row));
    }

    DispatchExclude(0, 2);
    platform::MessageBoxRecorder recorder;
    recorder.queueAnswer(platform::kIdYes);
    saveAll();
    EXPECT_EQ(recorder.shownIds(), std::vector<int>{902});
    ASSERT_EQ(gridell::GetNcols(), 10);
    for (int kind : {0, 1, 2, 3, 4})
        for (int row = 0; row < 50; ++row)
            expectRelative(numbers(3 + kind)[static_cast<std::size_t>(row)],
                           saved()("cars_without_row_2", quantities[kind], row), quantities[kind]);
    expectRelative(numbers(8)[1], saved()("cars_without_row_2", "residual", 1), "excluded residual");
    for (int row = 0; row < 50; ++row) {
        if (row == 1)
            continue;
        expectRelative(numbers(9)[static_cast<std::size_t>(row)], saved()("cars_without_row_2", "rstudent", row),
                       "rstudent");
        expectRelative(numbers(10)[static_cast<std::size_t>(row)], saved()("cars_without_row_2", "hat", row), "hat");
    }
    // The excluded row keeps its leverage against the fit without it.
    EXPECT_GT(numbers(10)[1], 0.0);
}

// The certified Norris fit comes back from the saved columns: the line through the saved
// fitted values and the residual standard deviation of the saved residuals.
TEST_F(SimpleRegressionWindow, NorrisSavedValuesKeepTheCertifiedFit)
{
    std::ifstream in(testDataDir() / "simple_regression" / "norris.csv");
    std::string line;
    std::getline(in, line);
    std::vector<double> x, y;
    while (std::getline(in, line)) {
        std::stringstream fields(line);
        std::string cell;
        std::getline(fields, cell, ',');
        y.push_back(std::stod(cell));
        std::getline(fields, cell, ',');
        x.push_back(std::stod(cell));
    }
    addColumn("y", y);
    addColumn("x", x);
    ASSERT_EQ(openRegression("y", "x"), 1);
    {
        const auto driver = answer({.checks = {{107, 1}, {112, 1}}});
        DispatchSaveResults(0);
    }
    const std::vector<double> fitted = numbers(3), residuals = numbers(4);
    ASSERT_EQ(fitted.size(), x.size());
    const double n = static_cast<double>(x.size());
    double mx = 0, mf = 0, sxf = 0, sxx = 0, sse = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        mx += x[i] / n;
        mf += fitted[i] / n;
    }
    for (std::size_t i = 0; i < x.size(); ++i) {
        sxf += (x[i] - mx) * (fitted[i] - mf);
        sxx += (x[i] - mx) * (x[i] - mx);
        sse += residuals[i] * residuals[i];
    }
    const double slope = sxf / sxx, intercept = mf - slope * mx, sd = std::sqrt(sse / (n - 2));
    auto digits = [](double v, double certified) {
        return -std::log10(std::fabs(v - certified) / std::fabs(certified));
    };
    EXPECT_GE(digits(intercept, -0.262323073774029), 12.0) << intercept;
    EXPECT_GE(digits(slope, 1.00211681802045), 12.0) << slope;
    EXPECT_GE(digits(sd, 0.884796396144373), 12.0) << sd;
}

// Which rows get a value: a perfect fit leaves every kind but the fitted values and residuals
// empty; a row whose X no other row shares has leverage 1 and an unbounded studentized
// residual; a missing Y leaves its row empty.
TEST(SimpleRegressionSaved, RowsWithoutAValueAreEmpty)
{
    auto values = [](std::vector<double> x, std::vector<double> y, std::vector<std::int32_t> excluded, int model) {
        const SimpleRegData data{x, y, excluded};
        const SimpleRegResults fit = SimpleRegLeastSquares(data, model);
        return SimpleRegSavedValues(data, fit, model, 95.0, static_cast<int>(x.size()));
    };
    const SimpleRegSavedColumns perfect = values({1, 2, 3, 4, 5}, {3, 5, 7, 9, 11}, {}, layout::kLinear);
    EXPECT_EQ(perfect[kSavedPredicted][4], 11.0);
    EXPECT_EQ(perfect[kSavedResidual][4], 0.0);
    for (int kind : {1, 2, 3, 4, 6, 7})
        for (double v : perfect[static_cast<std::size_t>(kind)])
            EXPECT_EQ(v, kMissing) << kind;

    const SimpleRegSavedColumns alone = values({1, 1, 1, 2, 3}, {1, 2, 3, 4, kMissing}, {}, layout::kLinear);
    EXPECT_DOUBLE_EQ(alone[kSavedLeverage][3], 1.0);
    EXPECT_EQ(alone[kSavedStudentized][3], layout::kUnbounded);
    EXPECT_TRUE(std::isfinite(alone[kSavedStudentized][0]));
    EXPECT_NE(alone[kSavedStudentized][0], kMissing);
    for (int kind = 0; kind < kSimpleRegSavedKinds; ++kind)
        EXPECT_EQ(alone[static_cast<std::size_t>(kind)][4], kMissing) << kind;
}

// The cars data as (speed, dist), read once.
SimpleRegData carsData()
{
    static const auto columns = [] {
        std::ifstream in(sharedFile("data/cars.csv"));
        std::string line;
        std::getline(in, line);
        std::pair<std::vector<double>, std::vector<double>> read;
        while (std::getline(in, line)) {
            std::stringstream fields(line);
            std::string cell;
            std::getline(fields, cell, ',');
            read.first.push_back(std::stod(cell));
            std::getline(fields, cell, ',');
            read.second.push_back(std::stod(cell));
        }
        return read;
    }();
    return {columns.first, columns.second, {}};
}

// The reciprocal-Y models turn the limits of 1/Y round: the lower limit saved is the smaller, as
// the panes print it (R: the reciprocals of predict's limits for 1/dist, smaller first).
TEST(SimpleRegressionSaved, ReciprocalYLimitsAreSavedLowerFirst)
{
    const SimpleRegData data = carsData();
    const std::pair<int, const char*> models[] = {{layout::kReciprocalY, "cars_reciprocal_y"},
                                                  {layout::kDoubleReciprocal, "cars_double_reciprocal"}};
    const std::pair<int, const char*> kinds[] = {{kSavedLowerPrediction, "prediction_lower"},
                                                 {kSavedUpperPrediction, "prediction_upper"},
                                                 {kSavedLowerMean, "confidence_lower"},
                                                 {kSavedUpperMean, "confidence_upper"}};
    for (const auto& [model, name] : models) {
        const SimpleRegResults fit = SimpleRegLeastSquares(data, model);
        const SimpleRegSavedColumns columns = SimpleRegSavedValues(data, fit, model, 95.0, 50);
        for (const auto& [kind, quantity] : kinds)
            for (int row = 0; row < 50; ++row)
                expectRelative(columns[static_cast<std::size_t>(kind)][static_cast<std::size_t>(row)],
                               saved()(name, quantity, row), std::string(name) + " " + quantity);
    }
}

// The fitted curve and its limits at x = 21 as R's predict gives them, the larger first.
TEST(SimpleRegressionGraphs, CurvesAndResidualPointsAgreeWithR)
{
    const SimpleRegData data = carsData();
    const SimpleRegResults fit = SimpleRegLeastSquares(data, layout::kLinear);
    const std::vector<double> at{21.0};
    const SimpleRegCurves c = SimpleRegFittedCurves(fit, layout::kLinear, at, 95.0);
    expectRelative(c.fitted[0], saved()("cars_at_21", "fitted"), "fitted");
    expectRelative(c.upperPrediction[0], saved()("cars_at_21", "prediction_upper"), "upper prediction");
    expectRelative(c.lowerPrediction[0], saved()("cars_at_21", "prediction_lower"), "lower prediction");
    expectRelative(c.upperMean[0], saved()("cars_at_21", "confidence_upper"), "upper mean");
    expectRelative(c.lowerMean[0], saved()("cars_at_21", "confidence_lower"), "lower mean");
    // Outside the domain of ln X: no point.
    const std::vector<double> negative{-1.0};
    EXPECT_EQ(SimpleRegFittedCurves(fit, layout::kLogarithmicX, negative, 95.0).fitted[0], kMissing);

    const auto points = SimpleRegResidualPoints(data, fit, layout::kLinear, 1, true);
    ASSERT_EQ(points.size(), 50u);
    for (int row = 0; row < 50; ++row) {
        const auto& p = points[static_cast<std::size_t>(row)];
        expectRelative(p.x, saved()("cars", "fitted", row), "predicted");
        expectRelative(p.residual, saved()("cars", "rstudent", row), "rstudent");
        EXPECT_EQ(p.row, row);
    }
    EXPECT_EQ(SimpleRegResidualPoints(data, fit, layout::kLinear, 2, false)[49].x, 50.0);
}

// The five graphs' series, an excluded row moving into its own series, and the limits drawn.
TEST_F(SimpleRegressionWindow, GraphsPlaceTheirSeries)
{
    addCars();
    ASSERT_EQ(openRegression("dist", "speed"), 1);
    graph(8);
    EXPECT_EQ(seriesOf(engineGraph(8)),
              (std::vector<Series>{{50, 0, 1}, {30, 1, 0}, {30, 2, 0}, {30, 2, 0}, {30, 3, 0}, {30, 3, 0}}));
    EXPECT_EQ(record().paneResults[layout::kResultPlotConfidenceLimits], 1);
    EXPECT_EQ(window->featureMasks[8], 0x40BB17u);
    const records::PaneGraphRecord& residuals = graph(10);
    EXPECT_EQ(seriesOf(engineGraph(10)), (std::vector<Series>{{50, 0, 1}, {2, 1, 0}}));
    EXPECT_NEAR(pointOf(engineGraph(10), 48).second, along(residuals, 2, saved()("cars", "rstudent", 48)), 1e-12);
    EXPECT_EQ(window->featureMasks[10], 0xC0BB17u);

    DispatchExclude(0, 2);
    record().optionBlock1[layout::kWordConfidenceLimits] = 0;
    graph(8);
    EXPECT_EQ(seriesOf(engineGraph(8)),
              (std::vector<Series>{{49, 0, 1}, {1, 0, 2}, {30, 1, 0}, {30, 3, 0}, {30, 3, 0}}));
    EXPECT_EQ(record().paneResults[layout::kResultPlotConfidenceLimits], 0);
    EXPECT_EQ(record().paneResults[layout::kResultPlotPredictionLimits], 1);
    graph(9);
    const records::GraphRecord& observed = engineGraph(9);
    EXPECT_EQ(seriesOf(observed), (std::vector<Series>{{49, 0, 1}, {1, 0, 2}, {2, 1, 0}}));
    const auto [lo, lo2] = pointOf(observed, 50);
    EXPECT_EQ(lo, lo2);
    const records::PaneGraphRecord& rows = graph(12);
    EXPECT_EQ(seriesOf(engineGraph(12)), (std::vector<Series>{{49, 0, 1}, {2, 1, 0}}));
    EXPECT_NEAR(pointOf(engineGraph(12), 1).first, along(rows, 1, 3.0), 1e-12); // row 3 follows row 1
}

// The model dialog refits and marks every other pane; the same model again refits too;
// Cancel changes nothing.
TEST_F(SimpleRegressionWindow, TheModelDialogRefitsAndMarksEveryPane)
{
    addCars();
    ASSERT_EQ(openRegression("dist", "speed"), 1);
    record().casebook().SetModifiedFlag(false);
    {
        const auto driver = answer({.cancel = true});
        EXPECT_EQ(options(1), 0);
    }
    EXPECT_EQ(record().optionBlock1[layout::kWordModel], layout::kLinear);
    EXPECT_FALSE(record().casebook().IsModified());

    clearDirty();
    {
        const auto driver = answer({.radios = {182}});
        EXPECT_EQ(options(1), 1);
    }
    EXPECT_EQ(templates.back(), 233);
    EXPECT_EQ(record().optionBlock1[layout::kWordModel], layout::kMultiplicative);
    expectRelative(simpleRegResults(record()).a, saved()("cars_multiplicative", "estimate", 0), "intercept");
    expectRelative(simpleRegResults(record()).b, saved()("cars_multiplicative", "estimate", 1), "slope");
    EXPECT_TRUE(record().casebook().IsModified());
    EXPECT_NE(window->textPanes[0]->text.find("Multiplicative"), std::string::npos);
    const std::vector<int> everyItem{1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14};
    EXPECT_EQ(marked(), everyItem);

    // The same model again refits: a row marked out of the fit behind its back drops out.
    (*record().exclusionEntry.flags())[0] = 1;
    clearDirty();
    {
        const auto driver = answer({.radios = {182}});
        EXPECT_EQ(options(1), 1);
    }
    EXPECT_EQ(simpleRegResults(record()).n, 49.0);
    EXPECT_EQ(marked(), everyItem);
}

// The prediction options refuse a level outside its range and a text that is no number; a
// blank field becomes an empty entry; the fitted-model plot is marked, the lack of fit is not.
// The fitted-plot options refuse a curve-point count outside 20 to 200 and mark item 3.
TEST_F(SimpleRegressionWindow, PredictionAndPlotOptionsRefuseBadInput)
{
    addCars();
    ASSERT_EQ(openRegression("dist", "speed"), 1);
    const struct {
        int field;
        const char* text;
        int refusal;
    } refused[] = {{141, "100", 962}, {141, "0", 962}, {143, "abc", 961}, {253, "2x", 961}};
    for (const auto& r : refused) {
        refusal = 0;
        const auto driver = answer({.texts = {{r.field, r.text}}});
        EXPECT_EQ(options(3), 0) << r.text;
        EXPECT_EQ(refusal, r.refusal) << r.text;
    }
    EXPECT_EQ(record().optionValue(layout::kValueConfidence), 95.0);

    clearDirty();
    {
        const auto driver = answer({.texts = {{141, "90"}, {142, "  "}, {144, "21"}}});
        EXPECT_EQ(options(3), 1);
    }
    EXPECT_EQ(templates.back(), 250);
    EXPECT_EQ(record().optionValue(layout::kValueConfidence), 90.0);
    EXPECT_EQ(record().optionValue(layout::kValueFirstPrediction), kMissing);
    EXPECT_EQ(record().optionValue(layout::kValueFirstPrediction + 1), 25.0);
    EXPECT_EQ(record().optionValue(layout::kValueFirstPrediction + 2), 21.0);
    EXPECT_EQ(marked(), (std::vector<int>{3, 8}));
    EXPECT_NE(window->textPanes[2]->text.find("\r\n         21.0      65.0015"), std::string::npos)
        << window->textPanes[2]->text;

    for (const char* points : {"19", "201", "2.5"}) {
        refusal = 0;
        const auto driver = answer({.texts = {{142, points}}});
        EXPECT_EQ(options(8), 0) << points;
        EXPECT_EQ(refusal, std::string(points) == "2.5" ? 963 : 964) << points;
    }
    clearDirty();
    {
        const auto driver = answer({.texts = {{142, "20"}}, .checks = {{107, 0}}});
        EXPECT_EQ(options(8), 1);
    }
    EXPECT_EQ(templates.back(), 252);
    EXPECT_EQ(record().optionBlock1[layout::kWordCurvePoints], 20);
    EXPECT_EQ(record().optionBlock1[layout::kWordPredictionLimits], 0);
    EXPECT_EQ(marked(), (std::vector<int>{3}));
    EXPECT_EQ(seriesOf(engineGraph(8)), (std::vector<Series>{{50, 0, 1}, {20, 1, 0}, {20, 2, 0}, {20, 2, 0}}));
}

// Each residual plot keeps its own choice; items without options say so.
TEST_F(SimpleRegressionWindow, ResidualTypeIsChosenPerPlot)
{
    addCars();
    ASSERT_EQ(openRegression("dist", "speed"), 1);
    {
        const auto driver = answer({.radios = {176}});
        EXPECT_EQ(options(11), 1);
    }
    EXPECT_EQ(templates.back(), 251);
    EXPECT_EQ(record().optionBlock1[layout::kWordStudentizedVsPredicted], 0);
    EXPECT_EQ(record().optionBlock1[layout::kWordStudentizedVsX], 1);
    EXPECT_NEAR(pointOf(engineGraph(11), 48).second,
                along(*record().paneGraphRecords[3], 2, saved()("cars", "residual", 48)), 1e-12);

    // The titles follow the choice: the plain residual against the predicted Y.
    std::vector<std::string> texts;
    for (const platform::Primitive& p : draw(11))
        if (p.kind == platform::PrimitiveKind::Text)
            texts.push_back(p.text);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "residual"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "predicted dist"), texts.end());

    platform::MessageBoxRecorder recorder;
    EXPECT_EQ(options(9), 1);
    EXPECT_EQ(recorder.shownIds(), std::vector<int>{1100});
}

} // namespace
} // namespace orvan::test
