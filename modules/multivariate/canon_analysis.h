#pragma once

// Canonical Correlations on the analysis record: the computation of the record's loaded
// variables filed into its option words and result blocks, the canonical correlations read
// back from them, the texts of its two text panes, its plot, and Save Results.

#include <string>
#include <vector>

#include "modules/multivariate/canonical_correlations.h"

namespace records {
class CProcDoc;
class PaneView;
} // namespace records

namespace polmare {

// Computes the canonical correlations of the record's two sets (the first A1 variables, then
// A2) and files them.
void ComputeCanon(records::CProcDoc& record);

// What the computation filed, as the computation returned it (the correlation matrix left out).
CanonicalCorrelations CanonOf(const records::CProcDoc& record);

// The analysis summary (it counts the significant pairs into the results area) and the data
// table of canonical variables, laid out for the page width.
std::string CanonSummaryText(records::CProcDoc& record);
std::string CanonDataTableText(const records::CProcDoc& record, int pageWidth);

// The canonical variables plot of the pair the options chose.
int BuildCanonVariablesPlot(records::PaneView* view, int slot, int item);

// The values of Save Results' four results, each q columns of one value per row (the missing
// value where a cell stays empty): the two sets' coefficients and canonical variables.
std::vector<std::vector<std::vector<double>>> CanonSavedValues(const records::CProcDoc& record);
// Save Results: the dialog, then the chosen results written into their columns.
void SaveCanonResults(records::CProcDoc& record);

} // namespace polmare
