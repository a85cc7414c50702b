// The regression module's three report panes that every regression procedure shares: the
// reports of fitted values and limits per row, the unusual residuals and the influential
// points. A builder takes its inputs from the analysis record through the reader its analysis
// hands it.
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <cstdint>
#include <string>
#include <vector>

#include "modules/regression/regression_save.h"
#include "records/analysis_record.h"

namespace records {
class PaneView;
}

namespace briskel {

// What the panes read of a fit, the same for every procedure.
struct RegressionRows {
    std::string response;
    std::vector<double> observed;
    std::vector<double> fitted;
    std::vector<double> leverage;
    std::vector<double> weights; // empty: unweighted
    std::vector<double> rowUse;  // 0: a row only predicted (empty: every row used)
    std::vector<std::int32_t> excluded;
    int n = 0;
    double sse = 0.0;
    int pReports = 0;
    int p = 0;
    double level = 95.0;
    bool logit = false;
    bool columns[7] = {}; // observed, fitted, residual, studentized, forecast error, forecast limits, mean limits
    // A listing stops with "..." once its text holds more characters than this.
    std::size_t textLimit = 59952;
};

// The counts that the panes leave for the interpretive text.
struct DiagnosticCounts {
    int over2 = 0;
    int over3 = 0;
    int leverage3 = 0;
    int leverage5 = 0;
    int largeDfits = 0;
    int largeCook = 0;
    double averageLeverage = 0.0;
};

// The message of a fit that failed: the common causes by number, the sweep's own words (1008,
// kept as characters in the variable messageEntry), the analysis' own messages as they stand
// and any other failure as 1025.
std::string FitErrorText(const records::CProcDoc& record, std::size_t messageEntry,
                         std::initializer_list<int> ownMessages);
// The same for an analysis that keeps its linear dependence's words outside the record (General
// Linear Models; empty: the common message) and refuses a model as invalid or not estimable;
// nothing when the fit succeeded.
std::string FailureText(const records::CProcDoc& record, const std::string& dependence = {});

// An analysis' reader of its fit for the panes: false where the record keeps no fit to report.
using ReportRowsReader = bool (*)(const records::CProcDoc& record, RegressionRows& rows);

// Where a fit keeps its rows: the response, the fitted values, the leverages, the weights and the
// row use.
struct ReportEntries {
    const records::VariableEntry* response = nullptr;
    const records::VariableEntry* fitted = nullptr;
    const records::VariableEntry* leverage = nullptr;
    const records::VariableEntry* weights = nullptr;
    const records::VariableEntry* rowUse = nullptr;
};
// The rows of those entries, the record's exclusions, the n rows the fit used, its p parameters
// and the Reports columns of option words 23 to 29; a reader sets its residual sum of squares,
// the parameters the limits count, the level and the wording itself.
void TakeReportRows(const records::CProcDoc& record, const ReportEntries& entries, double n, int p,
                    RegressionRows& rows);

// The deleted studentized residual of a residual already multiplied by the root of its weight.
double StudentizedResidual(double weightedResidual, double h, double sse, double df);
// DFITS of a row from its studentized residual t, and the Mahalanobis distance of a row whose
// share of the fit is q (1/n, or its weight over the total weight) among n rows: each
// 999999999.99 where the leverage h is 1 (or t is that value).
double DfitsOf(double t, double h);
double MahalanobisDistance(double h, double q, double n);

// Save Results 0 to 11 (predictions, their errors and limits, residuals, studentized residuals,
// leverages, DFITS, Mahalanobis distances), one value per row as the panes show them: missing
// where a pane leaves a blank, 999999999.99 where it prints that for an undefined value. Rows the
// fit did not use keep their predictions and limits but get no residual; a row with X and no Y
// (a prediction) gets its Mahalanobis distance too.
std::array<std::vector<double>, kSavedItemCount> SavedRowValues(const RegressionRows& rows);
// The residuals (saved result 7) or the studentized residuals (8) alone, each row's value as
// SavedRowValues gives it.
std::vector<double> SavedResiduals(const RegressionRows& rows, bool studentized);

// The title over the unusual residuals and influential points: the pane's name and the
// response ("Unusual Residuals for Y"), or the name alone centred over the table.
enum class DiagnosticsTitle { ForResponse, Centred };

// The lines every regression summary shares: R-squared and its adjusted form (percent), the
// standard error of the estimate, the mean absolute error and the Durbin-Watson statistic; and
// the residual analysis of the estimation and validation rows (n, MSE, MAE, MAPE, ME, MPE).
std::string FitStatisticsText(double rSquared, double adjusted, double standardError, double meanAbsoluteError,
                              double durbinWatson);
std::string ResidualAnalysisText(const std::array<double, 6>& estimation, const std::array<double, 6>& validation);

// The pane texts, without the interpretive text.
std::string ReportsText(const RegressionRows& rows);
std::string UnusualResidualsText(const RegressionRows& rows, DiagnosticCounts& counts,
                                 DiagnosticsTitle title = DiagnosticsTitle::ForResponse);
std::string InfluentialPointsText(const RegressionRows& rows, DiagnosticCounts& counts,
                                  DiagnosticsTitle title = DiagnosticsTitle::ForResponse);

// The pane builders the procedures' item entries call with their analysis' reader; each stores
// its text and returns 1.
int BuildReportsPane(records::PaneView* view, int slot, int item, ReportRowsReader read);
int BuildUnusualResidualsPane(records::PaneView* view, int slot, int item, ReportRowsReader read);
int BuildInfluentialPointsPane(records::PaneView* view, int slot, int item, ReportRowsReader read);

// The report panes as an analysis lists them among its builders, with its reader.
template <ReportRowsReader Read> struct SharedReports {
    static int reports(records::PaneView* view, int slot, int item) { return BuildReportsPane(view, slot, item, Read); }
    static int unusualResiduals(records::PaneView* view, int slot, int item)
    {
        return BuildUnusualResidualsPane(view, slot, item, Read);
    }
    static int influentialPoints(records::PaneView* view, int slot, int item)
    {
        return BuildInfluentialPointsPane(view, slot, item, Read);
    }
};

} // namespace briskel
