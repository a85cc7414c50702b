/*
 * Turns the stored fit of a regression lines comparison into report texts and graphs. Every
 * builder starts from the analysis record, reloads the fit from it and keeps nothing in this
 * namespace between calls. A text builder checks the record's error first, then appends
 * fixed-width rows to one string, and several leave key figures in the record's pane results under
 * commentary keys. A graph builder runs in a fixed order: begin the pane, set scales and titles,
 * draw axes, add points, lines and legend, finish the pane. The residual plots branch by option
 * into a scatter drawn here or into shared probability and autocorrelation plots.
 */
#include "modules/regression/lines_panes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "kit/distributions/distributions.h"
#include "kit/graph_axes.h"
#include "kit/graph_builder.h"
#include "kit/pane_tables.h"
#include "modules/framework/module_distributions.h"
#include "modules/framework/module_graph_pane.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/framework/number_format.h"
#include "modules/regression/lines_compute.h"
#include "modules/regression/lines_result.h"
#include "modules/regression/regression_interpret.h"
#include "modules/regression/regression_reports.h"
#include "modules/regression/regression_plots.h"
#include "platform/cursor.h"
#include "records/compreg_layout.h"
#include "records/pane_graph_record.h"
#include "records/pane_view.h"
#include "resources/PELNOR/pelnor_ids.h"

namespace ids = resource_ids::pelnor;

namespace briskel {
namespace {

namespace mf = modframework;
namespace cf = commentary;
using namespace records::compreg;
using orvan::kit::Tail;

using records::kMissing;
constexpr const char* kEol = "\r\n";
constexpr int kFirstLegendLine = 10;

// The index is not range checked, so callers must pass one of the option block's own indices.
int panesWord(const records::CProcDoc& record, int index)
{
    return record.optionBlock1[static_cast<std::size_t>(index)];
}

int whole(double value)
{
    return static_cast<int>(std::lround(value));
}

const orvan::NumericProfile& profile()
{
    return mf::moduleContext().numericProfile();
}

// Both pads and cuts: a text longer than the width loses its tail, which keeps the columns to its
// right aligned.
std::string panesPadded(std::string text, std::size_t width)
{
    text.resize(width, ' ');
    return text;
}

// Right-aligns by adding blanks in front, so "T" at width 15 becomes 14 blanks and the letter. A
// text that is too long keeps its first characters.
std::string right(const std::string& text, std::size_t width)
{
    return text.size() >= width ? text.substr(0, width) : std::string(width - text.size(), ' ') + text;
}

// The form must hold exactly one int conversion, as it may come from a resource string. The result
// is cut at 95 characters, the buffer less its terminator.
std::string formatted(const char* form, int value)
{
    char line[96];
    std::snprintf(line, sizeof line, form, value);
    return line;
}

std::string errorText(const records::CProcDoc& record)
{
    return FitErrorText(record, kAMessage, {kTooManyLevels});
}

std::string noOutput()
{
    return mf::LoadResString(ids::kNoOutputDataError) + kEol;
}

// A missing F passes through as missing, so the sentinel never enters the distribution function as
// if it were a ratio.
double upperF(double f, double df1, double df2)
{
    return f == kMissing ? kMissing : orvan::kit::fDistribution(f, df1, df2, Tail::Upper);
}

// Turns a two-sided level in percent into a t quantile by splitting the remainder over both tails:
// 95 gives c = 0.95 and the quantile at 0.975. Without positive degrees of freedom the result is
// missing, which callers must test before multiplying.
double tMultiplier(double level, double df)
{
    const double c = level / 100.0;
    return df > 0 ? mf::TQuantile(c + (1.0 - c) / 2.0, df) : kMissing;
}

} // namespace

// Writes the heading for every record, then stops at the error text if the fit failed. On that
// path the pane results at the end are not touched.
std::string LinesSummaryText(records::CProcDoc& record)
{
    const LinesStored s = LoadLinesStored(record);
    std::string text = std::string("Comparison of Regression Lines") + kEol + kEol +
                       mf::LoadResString(ids::kLabelDependentVariable) + record.variableTable[kAY].expression + kEol +
                       mf::LoadResString(ids::kLabelIndependentVariable) + record.columnTable[kBX].expression + kEol +
                       "Level codes: " + record.columnTable[kBCodes].expression + kEol + kEol;
    if (!mf::TrimBlanks(record.selectionEntry.expression).empty())
        text += mf::LoadResString(ids::kLabelSelectionVariable) + record.selectionEntry.expression + kEol;
    if (record.errorMessageId != 0)
        return text + errorText(record) + kEol;

    const LinesFit& f = s.fit;
    const int n = whole(f.n);
    const int p = f.parameters;
    text += formatted("Number of complete cases: %d", n) + kEol;
    text += formatted("Number of regression lines: %d", s.levels) + kEol;
    const int excluded = panesWord(record, kOptExcludedRows);
    if (excluded > 0)
        text += formatted(mf::LoadResString(ids::kNumberOfExcluded).c_str(), excluded) + kEol;
    text += kEol;

    // The model sum of squares is obtained by difference, so it needs the corrected total and the
    // residual sum from the same fit.
    const double modelSS = f.sst - f.sse;
    const double modelDf = f.modelDf;
    const double errorDf = f.errorDf;
    const double modelMS = modelDf > 0 ? modelSS / modelDf : kMissing;
    // These starting values stand when no residual variation can be measured, that is with n not
    // above p or a zero residual sum. F then stays missing, which avoids dividing by a zero mean
    // square.
    double mse = 0.0, se = 0.0, r2 = 100.0, adjusted = 0.0, fRatio = kMissing;
    if (n > p && f.sse > 0) {
        mse = f.sse / errorDf;
        se = std::sqrt(mse);
        r2 = f.sst > 0 ? 100.0 * modelSS / f.sst : 0.0;
        // Adjusts for the number of parameters and clamps at zero. With n = 12, p = 4 and
        // R-squared 75 this is 100 * (1 - 0.25 * 11 / 8) = 65.625; with R-squared 10 the formula
        // goes negative and 0 is shown.
        adjusted = std::max(0.0, 100.0 * (1.0 - (1.0 - r2 / 100.0) * (n - 1.0) / (n - p)));
        fRatio = modelMS != kMissing ? modelMS / mse : kMissing;
    }
    const double pF = fRatio != kMissing ? upperF(fRatio, modelDf, errorDf) : kMissing;

    // The rule is as long as the columns below it: 20 for the name plus four of 15 makes 80.
    // Change the widths here, in the headings and in the table shape together.
    const std::string coefficientRule(80, '-');
    text += std::string("Multiple Regression Analysis") + kEol + coefficientRule + kEol;
    // Upper heading line: the 35 blanks cover the name and estimate columns, so "Standard" lands
    // above "Error" and "T" above "Statistic".
    text += std::string(35, ' ') + right("Standard", 15) + right("T", 15) + kEol;
    text += panesPadded("Parameter", 20) + right("Estimate", 15) + right("Error", 15) + right("Statistic", 15) +
            right("P-Value", 15) + kEol + coefficientRule + kEol;
    const orvan::tables::CoefficientTable coefficients(orvan::tables::CoefficientTestsShape(20, 15), &profile());
    for (int j = 0; j < p; ++j) {
        const double b = f.coefficients[static_cast<std::size_t>(j)];
        const std::string name = panesPadded(LinesParameterName(s, j), 20);
        // With no error degrees of freedom there is nothing to test against, so the row carries
        // the estimate alone.
        if (errorDf <= 0) {
            text += coefficients.row(name, {b}) + kEol;
            continue;
        }
        const double error = f.standardErrors[static_cast<std::size_t>(j)];
        // A missing or zero standard error would make the t ratio meaningless, so t and P are
        // shown as missing. The negated comparison also catches a NaN.
        if (error == kMissing || !(error > 0)) {
            text += coefficients.row(name, {b, error, kMissing, kMissing}) + kEol;
            continue;
        }
        // The P-value is two-sided: the upper tail beyond the absolute t is doubled, so the sign
        // of the estimate does not matter.
        const double t = b / error;
        text +=
            coefficients.row(name, {b, error, t, 2.0 * orvan::kit::tDistribution(std::fabs(t), errorDf, Tail::Upper)}) +
            kEol;
    }
    text += coefficientRule + kEol + kEol;

    const std::string anovaRule(77, '-');
    // The source width of 17 must agree with the heading resource and with the names padded to 17
    // in the conditional table.
    const orvan::tables::AnovaTable anova(orvan::tables::AnovaShape{.source = 17}, &profile());
    text += std::string("Analysis of Variance") + kEol + anovaRule + kEol + mf::LoadResString(ids::kSourceSumOf) +
            kEol + anovaRule + kEol;
    text += anova.tested(mf::LoadResString(ids::kModel), modelSS, whole(modelDf), modelMS, fRatio, pF) + kEol;
    text += anova.untested(mf::LoadResString(ids::kResidual2), f.sse, whole(errorDf), mse) + kEol + anovaRule + kEol;
    text += anova.total(mf::LoadResString(ids::kTotalCorr), f.sst, whole(f.totalDf)) + kEol + kEol;
    text += FitStatisticsText(r2, adjusted, se, f.meanAbsolute, f.durbinWatson) + kEol + kEol;
    text += ResidualAnalysisText(s.result.estimation, s.result.validation);

    // Stores the same values that were printed, so text built from these results agrees with the
    // tables. P may be missing here.
    record.paneResultDoubles[cf::kRSquared] = r2;
    record.paneResultDoubles[cf::kAdjustedRSquared] = adjusted;
    record.paneResultDoubles[cf::kModelP] = pF;
    record.paneResultDoubles[cf::kStandardError] = se;
    return text;
}

// Tests the sources in fitting order: X first, then the intercepts, then the slopes. The sums come
// from LinesConditionalSums; this method decides which of them are shown.
std::string LinesConditionalText(records::CProcDoc& record)
{
    if (record.errorMessageId != 0)
        return noOutput();
    const LinesStored s = LoadLinesStored(record);
    const LinesConditionalTests tests = LinesConditionalSums(s.fit, s.levels, s.equalIntercepts, s.equalSlopes);
    const std::string rule(77, '-');
    std::string text = std::string("Further ANOVA for Variables in the Order Fitted") + kEol + rule + kEol +
                       mf::LoadResString(ids::kSourceSumOfSquares) + kEol + rule + kEol;
    const orvan::tables::AnovaTable anova(orvan::tables::AnovaShape{.source = 17}, &profile());
    const auto row = [&](const std::string& name, const LinesSource& source) {
        text += anova.tested(panesPadded(name, 17), source.ss, whole(source.df), source.ms, source.f, source.p) + kEol;
    };
    row(s.x, tests.x);
    // Cleared before the rows are written, so a source left out below reports a missing P instead
    // of one from an earlier run with other options.
    record.paneResultDoubles[cf::kInterceptsP] = kMissing;
    record.paneResultDoubles[cf::kSlopesP] = kMissing;
    // Intercepts appear only when the model lets them differ and there are at least two levels;
    // with a single line there is nothing to compare. The slopes follow the same rule.
    if (!s.equalIntercepts && s.levels >= 2) {
        row("Intercepts", tests.intercepts);
        record.paneResultDoubles[cf::kInterceptsP] = tests.intercepts.p;
    }
    if (!s.equalSlopes && s.levels >= 2) {
        row("Slopes", tests.slopes);
        record.paneResultDoubles[cf::kSlopesP] = tests.slopes.p;
    }
    // The closing line gives the sum of squares and degrees of freedom of the whole model, through
    // the total layout, so it carries no F or P.
    text += rule + kEol + anova.total(mf::LoadResString(ids::kModel), s.fit.sst - s.fit.sse, whole(s.fit.modelDf)) +
            kEol + kEol;
    return text;
}

std::string LinesIntervalsText(records::CProcDoc& record)
{
    if (record.errorMessageId != 0)
        return noOutput();
    const LinesStored s = LoadLinesStored(record);
    // Stops before the table, since without error degrees of freedom there is no t multiplier for
    // any row.
    if (s.fit.errorDf <= 0)
        return mf::LoadResString(ids::kNotEnoughDataToCompute) + kEol;
    const double level = record.optionValue(kValueIntervalLevel);
    const double t = tMultiplier(level, s.fit.errorDf);
    const std::string rule = mf::LoadResString(ids::kRule80);
    std::string text = mf::FormatNumber(level, 16) + mf::LoadResString(ids::kConfidenceIntervalsForCoefficient) + kEol +
                       rule + kEol + mf::LoadResString(ids::kStandard) + kEol +
                       mf::LoadResString(ids::kParameterEstimateError) + kEol + rule + kEol;
    const orvan::tables::CoefficientTable table(orvan::tables::CoefficientLimitsShape(20, 15), &profile());
    for (int j = 0; j < s.fit.parameters; ++j) {
        const double b = s.fit.coefficients[static_cast<std::size_t>(j)];
        const double error = s.fit.standardErrors[static_cast<std::size_t>(j)];
        // Both factors must be present; otherwise arithmetic on the missing sentinel would print
        // as an ordinary looking limit.
        const bool limits = error != kMissing && t != kMissing;
        text += table.row(panesPadded(j == 0 ? mf::LoadResString(ids::kConstant) : LinesParameterName(s, j), 20),
                          {b, error, limits ? b - t * error : kMissing, limits ? b + t * error : kMissing}) +
                kEol;
    }
    return text + rule + kEol + kEol;
}

// Writes a block for each requested X: the value on its own line, then one row per level with the
// fitted value, prediction limits and confidence limits.
std::string LinesForecastsText(records::CProcDoc& record)
{
    if (record.errorMessageId != 0)
        return noOutput();
    const LinesStored s = LoadLinesStored(record);
    const double level = record.optionValue(kValueForecastLevel);
    const std::string rule(91, '-');
    // Set after blanks of the heading.
    const std::string percent = mf::FormatFixed(level, 5, 2, mf::OpenSide::Blank) + "%";
    std::string text = mf::LoadResString(ids::kForecastsHeading) + kEol + rule + kEol;
    text += std::string(52, ' ') + percent + std::string(20, ' ') + percent + kEol;
    text += panesPadded(s.x.substr(0, std::min<std::size_t>(s.x.size(), 20)), 20) + right("Predicted", 19) +
            right("Prediction Limits", 24) + std::string(2, ' ') + right("Confidence Limits", 24) + kEol;
    // The widths 3 + 19 + 17 + 4 * 13 add up to 91, the length of the rule. The variable names are
    // cut to 17 so that they cannot push the limits out of line.
    text += "   " + panesPadded(s.codes.substr(0, std::min<std::size_t>(s.codes.size(), 17)), 19) +
            right(s.y.substr(0, std::min<std::size_t>(s.y.size(), 17)), 17) + right("Lower", 13) + right("Upper", 13) +
            right("Lower", 13) + right("Upper", 13) + kEol + rule + kEol;
    // The requested values sit in consecutive options. An unset one is skipped rather than ending
    // the loop, so gaps between the entries are allowed.
    for (int k = 0; k < kForecastAtCount; ++k) {
        const double x = record.optionValue(kValueForecastAt + k);
        if (x == kUnset)
            continue;
        text += mf::FormatNumber(x, 16) + kEol;
        for (int L = 0; L < s.levels; ++L) {
            const LinesForecast fc = ForecastLine(s.fit, x, L, s.levels, s.equalIntercepts, s.equalSlopes, level);
            text += "   " + panesPadded(s.labels[static_cast<std::size_t>(L)], kLevelCodeWidth) + "   " +
                    mf::FormatNumberRight(fc.fitted, 13) + mf::FormatNumberRight(fc.predictionLower, 13) +
                    mf::FormatNumberRight(fc.predictionUpper, 13) + mf::FormatNumberRight(fc.confidenceLower, 13) +
                    mf::FormatNumberRight(fc.confidenceUpper, 13) + kEol;
        }
    }
    return text + rule + kEol + kEol;
}

// Repacks the stored fit into the form that the shared unusual residuals and influential points
// reports take.
RegressionRows LinesRegressionRows(const records::CProcDoc& record)
{
    const LinesStored s = LoadLinesStored(record);
    RegressionRows rows;
    rows.response = s.y;
    rows.observed = s.observed;
    rows.fitted = s.fitted;
    rows.leverage = s.leverage;
    rows.rowUse = s.rowUse;
    rows.excluded.assign(s.excluded.begin(), s.excluded.end());
    rows.n = whole(s.fit.n);
    rows.sse = s.fit.sse;
    rows.p = rows.pReports = s.fit.parameters;
    // These reports work at the forecast level, not at the level of the coefficient intervals.
    rows.level = record.optionValue(kValueForecastLevel);
    // The unusual residuals and influential points stop listing at a shorter text.
    rows.textLimit = 30000;
    return rows;
}

std::string LinesUnusualText(records::CProcDoc& record)
{
    if (record.errorMessageId != 0)
        return noOutput();
    DiagnosticCounts counts;
    // The report fills the counts through the reference, so it must run before they are copied to
    // the record.
    std::string text = UnusualResidualsText(LinesRegressionRows(record), counts, DiagnosticsTitle::Centred);
    record.paneResults[cf::kLinesOver2] = counts.over2;
    record.paneResults[cf::kLinesOver3] = counts.over3;
    // Adds the line end only where the shared text lacks one, so no extra blank line appears.
    return text.ends_with(kEol) ? text : text + kEol;
}

// Works like the unusual residuals pane: the shared report builds the text and fills the counts,
// which are then stored. On an error the earlier counts remain in the record.
std::string LinesInfluentialText(records::CProcDoc& record)
{
    if (record.errorMessageId != 0)
        return noOutput();
    DiagnosticCounts counts;
    std::string text = InfluentialPointsText(LinesRegressionRows(record), counts, DiagnosticsTitle::Centred);
    record.paneResultDoubles[cf::kAverageLeverage] = counts.averageLeverage;
    record.paneResults[cf::kLinesLeverage3] = counts.leverage3;
    record.paneResults[cf::kLinesLeverage5] = counts.leverage5;
    record.paneResults[cf::kLargeDfits] = counts.largeDfits;
    record.paneResults[cf::kLargeCook] = counts.largeCook;
    return text.ends_with(kEol) ? text : text + kEol;
}

// ---- Graphs --------------------------------------------------------------------------------

namespace {

// Marker style kept for excluded rows; levelStyle steps over it so that no level can be mistaken
// for them.
constexpr int kExcludedStyle = 2;

// Levels 0, 1, 2 get styles 1, 3, 4, leaving out 2, the style of excluded rows.
int levelStyle(int level)
{
    return level == 0 ? 1 : level + 2;
}

using Series = orvan::PointSeries;

// The graph begun, its number kept by the record; false when there is no graph or when the
// record's error is all it shows (then it is finished here).
bool beginLinesGraph(records::PaneView* view, int slot, int item, records::CProcDoc*& record)
{
    // The record is handed back through the reference and may be null. Callers use it only after a
    // true result.
    record = mf::recordOf(slot);
    if (!record)
        return false;
    // A negative row count is raised to 0 before it reaches the graph.
    const int number = mf::BeginGraphPane(record->keepScaling, std::max(record->rowsAtSetup, 0));
    // The range check guards the array index. A number of 0 is stored too, so the record does not
    // keep the number of an older graph.
    if (item >= records::kFirstGraphItem && item <= records::kItemCount)
        record->graphNumbers[static_cast<std::size_t>(item - records::kFirstGraphItem)] = number;
    if (number == 0)
        return false;
    // The pane is finished here with just the message, so a caller that gets false must return
    // without finishing it again.
    if (record->errorMessageId != 0) {
        mf::graphBuilder().addMessage(mf::LoadResString(ids::kNoOutputDataError));
        mf::FinishGraphPane(view, slot);
        return false;
    }
    return true;
}

// Last step of a successful build. The tool mask is set only if the slot has a window, but the
// pane is finished either way.
void finishLinesGraph(records::PaneView* view, int slot, int item, unsigned tools)
{
    if (records::AnalysisFrame* window = mf::frameOf(slot))
        window->setPaneFeatureMask(item, tools);
    mf::FinishGraphPane(view, slot);
}

// The legend at the pane's legend place: its heading (title line `headingLine`) at the origin,
// then one row per level below it: the level's marker and, with lines, a short sample of its line,
// with the code's title line beside them.
void addLevelLegend(orvan::PaneGraphBuilder& g, const LinesStored& s, int headingLine, bool lines)
{
    records::PaneGraphRecord* pane = g.record();
    if (!pane)
        return;
    pane->legendFlag = 1;
    // Position, marker-to-text offset and row spacing are read as fractions of the axes, so the
    // legend keeps its place whatever the data range.
    const auto [originX, originY, offset, spacing] = pane->Legpos;
    g.SetGraphTitleLine(s.codes, headingLine);
    g.AddGraphText("{" + std::to_string(headingLine) + "}", orvan::kLegendText, originX, originY, 0.0);
    const orvan::AxisFrame x = orvan::axisFrame(g, 1);
    const orvan::AxisFrame y = orvan::axisFrame(g, 2);
    // Texts are placed by fraction but points by data value, so markers need this conversion. On
    // an axis from 10 with span 40, fraction 0.5 is 30.
    const auto xAt = [&](double fraction) { return x.origin + fraction * x.span; };
    for (int L = 0; L < s.levels; ++L) {
        // The first level sits one spacing below the heading: with origin 0.9 and spacing 0.05 the
        // rows fall at 0.85, 0.80 and so on.
        const double row = originY - (L + 1.0) * spacing;
        g.SetGraphTitleLine(s.labels[static_cast<std::size_t>(L)], kFirstLegendLine + L);
        g.AddGraphText(std::string("{") + static_cast<char>('A' + L) + "}", orvan::kLegendText, originX + offset, row,
                       0.0);
        const double my = y.origin + row * y.span;
        if (lines) {
            // The sample line reaches 0.03 of the axis to either side of the marker. Its line
            // style L + 1 is the one the fitted lines plot uses for that level.
            const double lx[] = {xAt(originX - 0.03), xAt(originX + 0.03)};
            const double ly[] = {my, my};
            const std::int32_t sampleRows[] = {orvan::kLegendSymbolRow, orvan::kLegendSymbolRow};
            g.addPoints(lx, ly, sampleRows, L + 1, 0);
        }
        const double px[] = {xAt(originX)};
        const double py[] = {my};
        // Legend marks carry a special row value instead of a data row, as they stand for no
        // observation.
        const std::int32_t marks[] = {orvan::kLegendSymbolRow};
        g.addPoints(px, py, marks, 0, levelStyle(L));
    }
}

// A row counts only if it has both an observed and a fitted value, is not excluded and is marked
// for use.
bool inFit(const LinesStored& s, std::size_t row)
{
    return s.observed[row] != kMissing && s.fitted[row] != kMissing && s.excluded[row] == 0 && s.rowUse[row] != 0.0;
}

// The rows of the fit per level, and (when rows are excluded) the excluded rows that would be in
// it, as points of x(row) and y(row).
template <class X, class Y>
void addLevelPoints(orvan::PaneGraphBuilder& g, const LinesStored& s, X xOf, Y yOf, bool withExcluded)
{
    // Points are gathered per level first, so one pass over the rows yields one series per marker
    // style. Row indices travel with the points.
    std::vector<Series> levels(static_cast<std::size_t>(s.levels));
    Series excluded;
    for (std::size_t row = 0; row < s.observed.size(); ++row) {
        // A negative level means the row belongs to no line, and it must be skipped before being
        // used as an index.
        const int L = s.level[row];
        if (L < 0)
            continue;
        const double x = xOf(row);
        const double y = yOf(row);
        if (x == kMissing || y == kMissing)
            continue;
        if (inFit(s, row))
            levels[static_cast<std::size_t>(L)].add(x, y, static_cast<std::int32_t>(row));
        else if (s.excluded[row] != 0 && s.rowUse[row] != 0.0 && s.observed[row] != kMissing)
            excluded.add(x, y, static_cast<std::int32_t>(row));
    }
    for (int L = 0; L < s.levels; ++L) {
        const Series& series = levels[static_cast<std::size_t>(L)];
        g.addPoints(series.x, series.y, series.rows, 0, levelStyle(L));
    }
    // Excluded points are drawn last, in one style for all levels.
    if (withExcluded && !excluded.x.empty())
        g.addPoints(excluded.x, excluded.y, excluded.rows, 0, kExcludedStyle);
}

} // namespace

// Plots the observed values against X with one fitted line per level.
int BuildFittedLinesPlot(records::PaneView* view, int slot, int item)
{
    const platform::WaitCursor wait;
    records::CProcDoc* record = nullptr;
    if (!beginLinesGraph(view, slot, item, record))
        return 1;
    const LinesStored s = LoadLinesStored(*record);
    orvan::PaneGraphBuilder& g = mf::graphBuilder();
    const records::VariableEntry& xEntry = record->columnTable[kBX];
    const records::VariableEntry& yEntry = record->variableTable[kAY];
    g.SetAxisScale(1, xEntry.minimum, xEntry.maximum, xEntry.type != 0 ? xEntry.type : 'N');
    g.SetAxisScale(2, yEntry.minimum, yEntry.maximum, yEntry.type != 0 ? yEntry.type : 'N');
    g.SetGraphTitleLine(s.x, 1);
    g.xAxisTitle = "{1}";
    g.SetGraphTitleLine(s.y, 2);
    g.yAxisTitle = "{2}";
    g.graphTitle = mf::LoadResString(ids::kPlotOfFitted);
    orvan::drawBothAxes(g);
    addLevelPoints(
        g, s, [&](std::size_t row) { return s.xValues[row]; }, [&](std::size_t row) { return s.observed[row]; },
        panesWord(*record, kOptExcludedRows) > 0);
    const orvan::AxisFrame x = orvan::axisFrame(g, 1);
    // Two points define each straight line, so the model is evaluated only at the two ends of the
    // X axis. The frame is read after the axes are drawn, which makes the lines cross the whole
    // plot.
    for (int L = 0; L < s.levels; ++L) {
        double ys[2];
        const double xs[] = {x.origin, x.end()};
        for (int e = 0; e < 2; ++e) {
            double v = 0.0;
            // The prediction is the sum of design value times coefficient. The two equality flags
            // must be those of the fit, or the design columns would not match the coefficients.
            for (int j = 0; j < s.fit.parameters; ++j)
                v += LinesDesignValue(j, xs[e], L, s.levels, s.equalIntercepts, s.equalSlopes) *
                     s.fit.coefficients[static_cast<std::size_t>(j)];
            ys[e] = v;
        }
        g.addLine(xs, ys, L + 1);
    }
    addLevelLegend(g, s, 3, true);
    finishLinesGraph(view, slot, item, kLinesToolMask);
    return 1;
}

int BuildLinesObservedPredictedPlot(records::PaneView* view, int slot, int item)
{
    const platform::WaitCursor wait;
    records::CProcDoc* record = nullptr;
    if (!beginLinesGraph(view, slot, item, record))
        return 1;
    const LinesStored s = LoadLinesStored(*record);
    orvan::PaneGraphBuilder& g = mf::graphBuilder();
    const records::VariableEntry& yEntry = record->variableTable[kAY];
    const records::VariableEntry& fitted = record->variableTable[kAFitted];
    // A missing bound gives way to the other one; the result is missing only if both are.
    const auto lowest = [](double a, double b) { return a == kMissing ? b : b == kMissing ? a : std::min(a, b); };
    const auto highest = [](double a, double b) { return a == kMissing ? b : b == kMissing ? a : std::max(a, b); };
    const double low = lowest(yEntry.minimum, fitted.minimum);
    const double high = highest(yEntry.maximum, fitted.maximum);
    const char type = yEntry.type != 0 ? yEntry.type : 'N';
    // Both axes get the same range and type, so that points on the diagonal are those where
    // prediction equals observation.
    g.SetAxisScale(1, low, high, type);
    g.SetAxisScale(2, low, high, type);
    g.SetGraphTitleLine(s.y, 1);
    g.xAxisTitle = mf::LoadResString(ids::kPredicted);
    g.yAxisTitle = mf::LoadResString(ids::kObserved);
    g.graphTitle = mf::LoadResString(ids::kPlotOf1);
    orvan::drawBothAxes(g);
    addLevelPoints(
        g, s, [&](std::size_t row) { return s.fitted[row]; }, [&](std::size_t row) { return s.observed[row]; },
        panesWord(*record, kOptExcludedRows) > 0);
    const orvan::AxisFrame x = orvan::axisFrame(g, 1);
    const orvan::AxisFrame y = orvan::axisFrame(g, 2);
    // The diagonal is limited to the stretch both axes cover: with X from 0 to 50 and Y from 10 to
    // 60 it runs from 10 to 50. Passing the same array twice draws y = x.
    const double a = std::max(x.origin, y.origin);
    const double b = std::min(x.end(), y.end());
    const double xs[] = {a, b};
    g.addLine(xs, xs, 1);
    addLevelLegend(g, s, 3, false);
    finishLinesGraph(view, slot, item, kLinesToolMask);
    return 1;
}

namespace {

// The residual scatter against X (axis 0), the predicted values (-2), the row number (-1) or the
// level codes (1).
int linesResidualScatter(records::PaneView* view, int slot, int item, int axis)
{
    const platform::WaitCursor wait;
    records::CProcDoc* record = nullptr;
    if (!beginLinesGraph(view, slot, item, record))
        return 1;
    const LinesStored s = LoadLinesStored(*record);
    PlotRows rows;
    if (!LinesPlotRows(*record, rows)) {
        mf::graphBuilder().addMessage(mf::LoadResString(ids::kNoOutputDataError));
        mf::FinishGraphPane(view, slot);
        return 1;
    }
    const std::vector<double> r = ResidualPlotValues(rows);
    orvan::PaneGraphBuilder& g = mf::graphBuilder();
    g.SetGraphTitleLine(mf::LoadResString(ids::kResidualPlot), 3);
    g.graphTitle = "{3}";
    g.SetGraphTitleLine(mf::LoadResString(StudentizedWording(rows) ? ids::kStudentizedResidual : ids::kResidual3), 1);
    g.yAxisTitle = "{1}";
    // Finds the largest absolute residual among rows with a level; the scale then runs from minus
    // to plus that value, which puts zero in the middle. The last such row, counted from 1, ends
    // the row number axis.
    double largest = 0.0;
    std::size_t lastRow = 0;
    for (std::size_t row = 0; row < r.size(); ++row)
        if (r[row] != kMissing && row < s.level.size() && s.level[row] >= 0) {
            largest = std::max(largest, std::fabs(r[row]));
            lastRow = row + 1;
        }
    // The residuals may be fewer than the stored rows that addLevelPoints visits, so a row past
    // their end reads as missing.
    const auto residual = [&](std::size_t row) { return row < r.size() ? r[row] : kMissing; };

    if (axis == 1) {
        g.SetGraphTitleLine(s.codes, 2);
        g.xAxisTitle = "{2}";
        // Levels stand at 1, 2, 3 and so on, with an empty position at both ends: three levels
        // give an axis from 0 to 4.
        g.SetAxisTicks(1, 0.0, s.levels + 1.0, 1.0, 0, 0);
        g.SetAxisScale(2, -largest, largest, 'N');
        g.SetAxisTickCounts(1, 1, 0, 0);
        orvan::tickAxis(g, 2);
        g.SetGridLineCounts();
        g.AddGraphTitles();
        g.AddGraphAxis(1, 1, 0);
        g.AddGraphAxis(2, 1, 1);
        // Labels replace the numeric ticks and are placed by fraction, matching the positions
        // above: with three levels they stand at 0.25, 0.5 and 0.75, just below the axis.
        for (int L = 0; L < s.levels; ++L)
            g.AddGraphText(s.labels[static_cast<std::size_t>(L)].substr(0, 20), orvan::kXTickLabelText,
                           (L + 1.0) / (s.levels + 1.0), -0.05, 0.0);
        Series points;
        for (std::size_t row = 0; row < r.size(); ++row)
            if (residual(row) != kMissing && s.level[row] >= 0)
                points.add(s.level[row] + 1.0, r[row], static_cast<std::int32_t>(row));
        // One marker style serves all levels here, since the position along the axis already tells
        // them apart, and no legend is drawn.
        g.addPoints(points.x, points.y, points.rows, 0, 1);
    } else {
        const records::VariableEntry& xEntry = record->columnTable[kBX];
        if (axis == 0) {
            g.SetGraphTitleLine(s.x, 2);
            g.SetAxisScale(1, xEntry.minimum, xEntry.maximum, xEntry.type != 0 ? xEntry.type : 'N');
        } else if (axis == -2) {
            g.SetGraphTitleLine(mf::LoadResString(ids::kPredicted2) + " " + s.y, 2);
            // Over the predictions, which may lie beyond the observed values' range.
            const records::VariableEntry& yEntry = record->variableTable[kAY];
            const records::VariableEntry& fitted = record->variableTable[kAFitted];
            g.SetAxisScale(1, fitted.minimum, fitted.maximum, yEntry.type != 0 ? yEntry.type : 'N');
        } else {
            g.SetGraphTitleLine(mf::LoadResString(ids::kRowNumber), 2);
            g.SetAxisScale(1, 0.0, static_cast<double>(lastRow), 'N');
        }
        g.xAxisTitle = "{2}";
        g.SetAxisScale(2, -largest, largest, 'N');
        orvan::drawBothAxes(g);
        addLevelPoints(
            g, s,
            [&](std::size_t row) {
                // Row numbers are shown from 1, while the stored index starts at 0.
                return axis == 0 ? s.xValues[row] : axis == -2 ? s.fitted[row] : static_cast<double>(row + 1);
            },
            residual, false);
        addLevelLegend(g, s, 4, false);
    }
    const orvan::AxisFrame x = orvan::axisFrame(g, 1);
    const double xs[] = {x.origin, x.end()};
    const double zero[] = {0.0, 0.0};
    // Reference line at zero residual over the full width, drawn for all four kinds of axis.
    g.addLine(xs, zero, 1);
    finishLinesGraph(view, slot, item, axis == 1 ? kLevelsToolMask : kLinesToolMask);
    return 1;
}

} // namespace

// Chooses the plot by the type option: 1 is the probability plot, any other nonzero value the
// autocorrelation plot, and 0 the scatter. Returns 0 only when the slot has no record.
int BuildLinesResidualPlots(records::PaneView* view, int slot, int item)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record)
        return 0;
    const int type = panesWord(*record, kOptResidualPlotType);
    if (type == 1)
        return BuildResidualProbabilityPlot(view, slot, item, LinesPlotRows);
    if (type != 0)
        return BuildResidualAutocorrelationPlot(view, slot, item, LinesPlotRows);
    const int axis = panesWord(*record, kOptResidualAxis);
    // An axis option outside -2 to 1 falls back to -2, the predicted values.
    return linesResidualScatter(view, slot, item, axis >= -2 && axis <= 1 ? axis : -2);
}

// Also passed as a callback to the shared probability and autocorrelation plots, so its signature
// must fit what they expect. Degrees of freedom are rounded to a whole number, 7.9999 becoming 8,
// and the columns are taken from the record's own entries.
bool LinesPlotRows(const records::CProcDoc& record, PlotRows& rows)
{
    const LinesResult result = LoadLinesResult(record);
    rows.df = std::floor(result.errorDf + 0.5);
    rows.sse = result.errorSS;
    TakePlotRows(record,
                 {.response = &record.variableTable[kAY],
                  .fitted = &record.variableTable[kAFitted],
                  .leverage = &record.variableTable[kALeverages],
                  .rowUse = &record.columnTable[kBRowUse]},
                 result.rows, rows);
    return true;
}

} // namespace briskel
