// The regression module's three report panes that every regression procedure shares: the
// reports of fitted values and limits per row, the unusual residuals and the influential
// points. A builder takes its inputs from the analysis record, chosen by the procedure code.
#pragma once

#include <array>
#include <initializer_list>
#include <cstdint>
#include <string>
#include <vector>

#include "modules/regression/glm_save.h"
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

// The record's inputs by its procedure code; false for a code that keeps no fit for the panes.
bool RegressionRowsOf(const records::CProcDoc& record, RegressionRows& rows);

// The deleted studentized residual of a residual already multiplied by the root of its weight.
double StudentizedResidual(double weightedResidual, double h, double sse, double df);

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

// The pane texts, without the interpretive text.
std::string ReportsText(const RegressionRows& rows);
std::string UnusualResidualsText(const RegressionRows& rows, DiagnosticCounts& counts,
                                 DiagnosticsTitle title = DiagnosticsTitle::ForResponse);
std::string InfluentialPointsText(const RegressionRows& rows, DiagnosticCounts& counts,
                                  DiagnosticsTitle title = DiagnosticsTitle::ForResponse);

// The pane builders the procedures' item entries call; each stores its text and returns 1.
int BuildReportsPane(records::PaneView* view, int slot, int item);
int BuildUnusualResidualsPane(records::PaneView* view, int slot, int item);
int BuildInfluentialPointsPane(records::PaneView* view, int slot, int item);

} // namespace briskel
