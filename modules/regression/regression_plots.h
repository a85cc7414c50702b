// The regression module's graph panes that every regression procedure shares: observed versus
// predicted (and its log-odds form), the residual scatter, the normal probability plot and the
// autocorrelations of the residuals, with the helpers of the fits for effect terms. A builder
// takes its inputs from the analysis record through the reader its analysis hands it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "modules/regression/regression_interpret.h"
#include "records/analysis_record.h"


namespace records {
class PaneView;
}

namespace briskel {

// Where the autocorrelation plot leaves its counts for the interpretive text.
inline constexpr int kResultLags = commentary::kLagsShown;
inline constexpr int kResultSignificantLags = commentary::kSignificantLags;

// The tool masks of the panes.
inline constexpr std::uint32_t kObservedToolMask = 4242199;
inline constexpr std::uint32_t kResidualScatterToolMask = 12630807;
inline constexpr std::uint32_t kProbabilityVerticalToolMask = 47381;
inline constexpr std::uint32_t kProbabilityHorizontalToolMask = 47637;
inline constexpr std::uint32_t kAutocorrelationToolMask = 47360;

// What the plots read of a fit, the same for every procedure.
struct PlotRows {
    std::string response;
    char responseType = 'N';
    double responseMin = records::kMissing;
    double responseMax = records::kMissing;
    double fittedMin = records::kMissing;
    double fittedMax = records::kMissing;
    std::vector<double> observed;
    std::vector<double> fitted;
    std::vector<double> leverage;    // empty: none (ridge regression)
    std::vector<double> studentized; // calibration models keep their own
    std::vector<double> rowUse;      // empty: every row used
    std::vector<std::int32_t> excluded;
    int n = 0;
    double df = 0.0;
    double sse = 0.0;
    bool logit = false;
    bool studentizedKind = false; // option word 11
    int logOddsItem = 0;          // the item whose observed versus predicted plot is in log odds; 0: none
    bool logOddsOfFitted = false; // that plot's log-odds axis spans the fitted values alone
};

// An analysis' reader of its fit for the plots: false where the record keeps no fit to plot.
using PlotRowsReader = bool (*)(const records::CProcDoc& record, PlotRows& rows);

// The graph of an analysis' plot of its rows, begun: its number kept by the record, and the
// rows the reader gives. Not ready when there is no graph, or when the pane says only that the
// data cannot be plotted (that pane is finished here); a ready one ends with
// FinishRegressionGraph (regression_graphs.h).
struct PlotFrame {
    records::CProcDoc* record = nullptr;
    PlotRows rows;
    bool ready = false;
};
PlotFrame StartPlotFrame(records::PaneView* view, int slot, int item, PlotRowsReader read);

// Where a fit keeps its rows: the response, the fitted values, the leverages (null: none) and the
// row use (null: every row used).
struct PlotEntries {
    const records::VariableEntry* response = nullptr;
    const records::VariableEntry* fitted = nullptr;
    const records::VariableEntry* leverage = nullptr;
    const records::VariableEntry* rowUse = nullptr;
};
// The rows of those entries, the record's exclusions, the n rows the fit used and the residual
// kind of option word 11; a reader sets its degrees of freedom, sums and wording itself.
void TakePlotRows(const records::CProcDoc& record, const PlotEntries& entries, double n, PlotRows& rows);

// Observed and fitted present, not excluded and used by the fit.
bool EligibleRow(const PlotRows& rows, std::size_t row);
// The studentized wording: the kind asked, df above 1 and a residual sum of squares.
bool StudentizedWording(const PlotRows& rows);
// The plotted value of each row: the residual (or the studentized residual, without weights);
// missing where the row is not eligible or its studentized residual cannot be formed.
std::vector<double> ResidualPlotValues(const PlotRows& rows);

// The normal probability plot's points: the plotted values in ascending order and the normal
// score of each at (k - 0.375) / (m + 0.25), with their 0-based rows.
struct NormalScores {
    std::vector<double> values;
    std::vector<double> scores;
    std::vector<std::int32_t> rows;
};
NormalScores ResidualNormalScores(const std::vector<double>& values);

// The fitted line of the probability plot: centre and slope (slope missing: a line at the centre
// across the probability axis). kind 1 by the quartiles, 2 by least squares.
struct ProbabilityLine {
    double centre = records::kMissing;
    double slope = records::kMissing;
};
ProbabilityLine ResidualProbabilityLine(int kind, const NormalScores& scores, double median, double lowerQuartile,
                                        double upperQuartile);

// Autocorrelations of a sequence at lags 1 to L (L at most m / 2) and their limits at the
// confidence level (percent; 0 or less: no limits).
struct Autocorrelations {
    std::vector<double> values; // lag 1 to L
    std::vector<double> upper;  // lag 0 to L; empty without limits
    int significant = 0;
};
Autocorrelations ResidualAutocorrelations(const std::vector<double>& sequence, int lags, double level);

// 1 when every value present whose row-use value is not 0 equals the first (or there is none).
int AllValuesEqual(const std::vector<double>& values, const std::vector<double>& rowUse);

// The effect terms of F factors up to maxOrder, Q of them quantitative and listed first, as
// letter strings (factor i = 'A' + i); squares of the quantitative factors join the products.
std::vector<std::string> EffectTerms(int factors, int quantitative, int maxOrder);
// The same written into a blank-filled buffer, one term per stride characters; the term count.
int BuildEffectTerms(const records::CProcDoc& record, std::string& terms, int maxOrder, int stride);
// The degrees of freedom of each term from the factors' level counts.
void ComputeEffectDf(int count, int letters, const std::string& terms, std::vector<int>& df,
                     const std::vector<int>& levels, int stride);

// The pane builders the procedures' item entries call, each with its analysis' reader.
int BuildObservedVsPredictedPlot(records::PaneView* view, int slot, int item, PlotRowsReader read);
int BuildResidualScatterPlot(records::PaneView* view, int slot, int item, int mode, PlotRowsReader read);
int BuildResidualProbabilityPlot(records::PaneView* view, int slot, int item, PlotRowsReader read);
int BuildResidualAutocorrelationPlot(records::PaneView* view, int slot, int item, PlotRowsReader read);
// The residual plot its options choose (option words 41 and 42): a scatter against the
// predicted values, the row number or a factor, a normal probability plot or the
// autocorrelations.
int BuildChosenResidualPlot(records::PaneView* view, int slot, int item, PlotRowsReader read);

// The shared plots as an analysis lists them among its builders, with its reader.
template <PlotRowsReader Read> struct SharedPlots {
    static int observedVsPredicted(records::PaneView* view, int slot, int item)
    {
        return BuildObservedVsPredictedPlot(view, slot, item, Read);
    }
    static int chosenResidual(records::PaneView* view, int slot, int item)
    {
        return BuildChosenResidualPlot(view, slot, item, Read);
    }
};

} // namespace briskel
