// The Plot of Fitted Model of Calibration Models: the observed and excluded points, the fitted
// curve with its confidence and prediction limits, and the marker of one prediction with its
// labels on both axes.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "kit/graph_axes.h"
#include "kit/graph_builder.h"
#include "modules/framework/module_graph_pane.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/framework/number_format.h"
#include "modules/regression/calib_compute.h"
#include "modules/regression/calib_panes.h"
#include "modules/regression/calib_result.h"
#include "modules/regression/record_values.h"
#include "modules/regression/regression_plots.h"
#include "platform/cursor.h"
#include "records/option_limits.h"
#include "records/calib_layout.h"
#include "records/missing_value.h"
#include "records/pane_graph_record.h"
#include "records/pane_view.h"
#include "resources/PELNOR/pelnor_ids.h"

namespace briskel {
namespace {

namespace ids = resource_ids::pelnor;

namespace mf = modframework;
using namespace records::calib;

using records::kMissing;
// The pane features set when the plot comes from the data's own fit; the mask below replaces it
// when CalibPredicting holds. The choice is made at the end of BuildCalibFittedModelPlot.
constexpr std::uint32_t kFitToolMask = 4242199;
constexpr std::uint32_t kPredictToolMask = 47872;

int plotsWord(const records::CProcDoc& record, int index)
{
    return record.optionBlock1[static_cast<std::size_t>(index)];
}

// An unset type and 'C' both become 'N'; other letters pass through to the axis scale unchanged.
char typeLetter(const records::VariableEntry& entry)
{
    return entry.type != 0 && entry.type != 'C' ? entry.type : 'N';
}

// Tests the lower limit alone, so a caller that wants no limits printed must clear lower to
// missing. An empty result lets the label show the bare number. The list separator of the numeric
// profile stands between the limits, so they stay apart from decimal commas.
std::string bracket(const CalibPrediction& p)
{
    if (p.lower == kMissing)
        return {};
    const char separator = mf::moduleContext().numericProfile().intl.listSeparator;
    return " (" + mf::FormatNumber(p.lower, 16) + std::string(1, separator) + mf::FormatNumber(p.upper, 16) + ")";
}

} // namespace

// Returns 0 when there is no record or no graph could be begun, and 1 otherwise, also when the
// graph holds just an error message. Once BeginGraphPane has given a number, both ways out go
// through FinishGraphPane. Besides drawing, it files which limits were shown and which prediction
// was marked.
int BuildCalibFittedModelPlot(records::PaneView* view, int slot, int item)
{
    const platform::WaitCursor wait;
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record)
        return 0;
    const int number = mf::BeginGraphPane(record->keepScaling, std::max(record->rowsAtSetup, 0));
    // The number is stored before the test for 0, so a failed start replaces the number of an
    // earlier graph. Items count from kFirstGraphItem, the array from 0.
    if (item >= records::kFirstGraphItem && item <= records::kItemCount)
        record->graphNumbers[static_cast<std::size_t>(item - records::kFirstGraphItem)] = number;
    if (number == 0)
        return 0;
    orvan::PaneGraphBuilder& g = mf::graphBuilder();
    if (record->errorMessageId != 0) {
        g.addMessage(mf::LoadResString(ids::kNoOutputDataError));
        mf::FinishGraphPane(view, slot);
        return 1;
    }
    const bool predicting = CalibPredicting(*record);
    // Loaded whole and kept changeable: FileCalibQuoted at the end writes the quoted fields of all
    // the panes, so those of the others must be in here to survive.
    CalibrationResult filed = LoadCalibResult(*record);
    const CalibStatistics s = CalibStatisticsOf(filed);
    const int n = static_cast<int>(std::lround(filed.rows));
    const int p = CalibParameterCount(*record);
    const double t = CalibQuantile(record->optionValue(kValueFitPlotLevel), n - p);
    // At least two points, because the step between them divides by k - 1. With k = 2 the curve
    // has just the two ends of the axis.
    const int k = std::max(records::kFittedCurveIntervalLimits.read(plotsWord(*record, kOptFitPlotCurvePoints)), 2);
    const records::VariableEntry& yEntry = record->variableTable[kAMeasured];
    const records::VariableEntry& xEntry = record->columnTable[kBActual];

    // While predicting, the ranges come from the filed statistics and the titles are plain
    // letters; otherwise both come from the variables' entries.
    if (predicting) {
        g.SetAxisScale(1, filed.xLow, filed.xHigh, 'N');
        g.SetAxisScale(2, filed.yLow, filed.yHigh, 'N');
        g.SetGraphTitleLine("X", 1);
        g.SetGraphTitleLine("Y", 2);
    } else {
        g.SetAxisScale(1, xEntry.minimum, xEntry.maximum, typeLetter(xEntry));
        g.SetAxisScale(2, yEntry.minimum, yEntry.maximum, typeLetter(yEntry));
        g.SetGraphTitleLine(mf::TrimBlanks(xEntry.expression), 1);
        g.SetGraphTitleLine(mf::TrimBlanks(yEntry.expression), 2);
    }
    g.xAxisTitle = "{1}";
    g.yAxisTitle = "{2}";
    g.graphTitle = mf::LoadResString(ids::kPlotOfFitted);
    orvan::drawBothAxes(g);
    // Read after the axes are drawn. The curve's X values, the corners of the marker and the
    // places of its labels are worked out from these frames.
    const orvan::AxisFrame horizontal = orvan::axisFrame(g, 1), vertical = orvan::axisFrame(g, 2);

    // Limits need at least one residual degree of freedom and some residual variation. With n = 2
    // and p = 2 none are drawn, whatever the options say.
    const bool limits = p < n && filed.residualSS > 0;
    const bool confidence = limits && plotsWord(*record, kOptFitPlotConfidenceLimits) != 0;
    const bool prediction = limits && plotsWord(*record, kOptFitPlotPredictionLimits) != 0;
    CalibQuoted& quoted = filed.quoted;
    quoted.confidenceShown = confidence ? 1 : 0;
    quoted.predictionShown = prediction ? 1 : 0;

    if (!predicting) {
        const CalibRows rows = CalibRowsOf(*record);
        std::vector<double> xs, ys, exs, eys;
        std::vector<std::int32_t> marks, excludedMarks;
        for (std::size_t i = 0; i < rows.x.size(); ++i) {
            // The weight is tested only when the model has weights. Excluded rows must pass this
            // test too before they are sorted into their own lists.
            const bool present = rows.x[i] != kMissing && rows.y[i] != kMissing && rows.use[i] != 0.0 &&
                                 (rows.weights.empty() || rows.weights[i] != kMissing);
            if (!present)
                continue;
            const bool excluded = rows.excluded[i] != 0;
            (excluded ? exs : xs).push_back(rows.x[i]);
            (excluded ? eys : ys).push_back(rows.y[i]);
            (excluded ? excludedMarks : marks).push_back(static_cast<std::int32_t>(i));
        }
        // The marks hold row indexes of the record, not positions in xs, so a point keeps its row
        // even when earlier rows were skipped.
        g.addPoints(xs, ys, marks, 0, 1);
        if (plotsWord(*record, kOptExcludedRows) > 0 && !exs.empty())
            g.addPoints(exs, eys, excludedMarks, 0, 2);
    }

    // The curve and its limits at k evenly spaced X across the axis.
    const double step = horizontal.span / (k - 1);
    // The first letter is c for confidence and p for prediction, the second l for lower and u for
    // upper; cx and cy are the curve itself.
    std::vector<double> cx, cy, cl, cu, pl, pu;
    const double size = record->optionValue(kValueFitPlotSize);
    for (int j = 0; j < k; ++j) {
        const double x = horizontal.origin + step * j;
        // The third argument sets the kind of limits: 0 for the confidence curves, the size option
        // for the prediction curves, and -1 here, where just the estimate is used.
        const CalibPrediction fit = CalibPredictY(s, x, -1.0, t);
        // A point without an estimate is left out of all six vectors, which keeps them equal in
        // length. curveMarks is sized from cx after the loop for the same reason.
        if (fit.estimate == kMissing)
            continue;
        cx.push_back(x);
        cy.push_back(fit.estimate);
        const CalibPrediction mean = CalibPredictY(s, x, 0.0, t);
        const CalibPrediction single = CalibPredictY(s, x, size, t);
        cl.push_back(mean.lower);
        cu.push_back(mean.upper);
        pl.push_back(single.lower);
        pu.push_back(single.upper);
    }
    const std::vector<std::int32_t> curveMarks(cx.size(), orvan::kConstructionRow);
    g.addPoints(cx, cy, curveMarks, 1, 0);
    if (confidence) {
        g.addPoints(cx, cl, curveMarks, 2, 0);
        g.addPoints(cx, cu, curveMarks, 2, 0);
    }
    if (prediction) {
        g.addPoints(cx, pl, curveMarks, 3, 0);
        g.addPoints(cx, pu, curveMarks, 3, 0);
    }

    // The marker: from the vertical axis across to the prediction and down to the horizontal one.
    int kind = -1;
    CalibPrediction marked;
    const double at = record->optionValue(kValueFitPlotAt);
    // With no value entered, kind stays -1, and that is filed as "no prediction marked".
    if (at != kEmptyValue) {
        double x = at, y = kMissing;
        // Direction 0 takes the value as X and predicts Y, with the widest limits the plot shows:
        // prediction before confidence, and none when neither is drawn. The other branch takes the
        // value as Y and solves for X, so its limits lie along X.
        if (plotsWord(*record, kOptFitPlotDirection) == 0) {
            kind = prediction ? 2 : confidence ? 1 : 0;
            marked = CalibPredictY(s, at, prediction ? size : confidence ? 0.0 : -1.0, t);
            // Clearing both limits makes bracket return nothing, so the label and the filed
            // prediction carry the estimate alone.
            if (kind == 0)
                marked.lower = marked.upper = kMissing;
            y = marked.estimate;
        } else {
            kind = 1;
            marked = CalibInversePredict(s, at, size, t);
            x = marked.estimate;
            y = at;
        }
        if (x != kMissing && y != kMissing) {
            // Three corners joined in order: from the vertical axis at y across to (x, y), then
            // down to the horizontal axis at x.
            const std::array<double, 3> mx{horizontal.origin, x, x}, my{y, y, vertical.origin};
            g.addPoints(mx, my, std::vector<std::int32_t>(3, orvan::kConstructionRow), 5, 0);
            const bool inverse = plotsWord(*record, kOptFitPlotDirection) == 1;
            // Movable labels in the look of the tick labels, which the pane keeps readable on
            // its plot colour (a free text kept the default black on a dark plot).
            const records::PaneGraphRecord* pane = g.record();
            // The text constants count from 1, the pane's arrays from 0.
            const std::size_t look = orvan::kXTickLabelText - 1;
            const auto label = [&](const std::string& text, int key, double px, double py) {
                mf::SetGraphLabel(text, key, px, py, 0.0, pane ? pane->TXSize[look] : 0, pane ? pane->TXColor[look] : 0,
                                  pane ? pane->TXFont[look] : 0, 0, 0, 1, 1);
            };
            // The limits go beside the value that was predicted: on the X label for an inverse
            // prediction, on the Y label otherwise. The at functions turn data values into places
            // in the pane; 0.02 keeps each label close to the axis it names.
            label(mf::FormatNumber(x, 16) + (inverse ? bracket(marked) : std::string()), 0, horizontal.at(x), 0.02);
            label(mf::FormatNumber(y, 16) + (inverse ? std::string() : bracket(marked)), 1, 0.02, vertical.at(y));
        }
    }
    // Filed also when no marker was drawn, so that the Commentator does not quote the marker of an
    // earlier build.
    quoted.fitPlotLimitKind = kind;
    quoted.fitPlotPrediction = marked;
    FileCalibQuoted(*record, filed);

    if (records::AnalysisFrame* frame = mf::frameOf(slot))
        frame->setPaneFeatureMask(item, predicting ? kPredictToolMask : kFitToolMask);
    mf::FinishGraphPane(view, slot);
    return 1;
}

// Fills the studentized residuals, the degrees of freedom and the residual sum of squares itself,
// and leaves the response, fitted values and row use to TakePlotRows.
bool CalibPlotRows(const records::CProcDoc& record, PlotRows& rows)
{
    const CalibrationResult filed = LoadCalibResult(record);
    const double n = filed.rows;
    rows.studentized = numbersOf(record.variableTable[kAStudentized]);
    // Both counts are stored as doubles, so the difference is rounded to the nearest whole number:
    // 20 rows and 2 coefficients give 18.
    rows.df = std::floor(n - filed.coefficients + 0.5);
    rows.sse = filed.residualSS;
    TakePlotRows(record,
                 {.response = &record.variableTable[kAMeasured],
                  .fitted = &record.variableTable[kAPredicted],
                  .rowUse = &record.columnTable[kBRowUse]},
                 n, rows);
    return true;
}

} // namespace briskel
