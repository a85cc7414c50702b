// The variance components in the record: the data and factors read as the fit's input, the fit
// filed in the results area and the record's vectors, the text panes, Save Results, the graph
// panes and the Commentator's paragraphs.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "records/analysis_record.h"
#include "records/varcomp_layout.h"

namespace records {
class PaneView;
}

namespace duvale {

// Fits the record's design: results and vectors filed, or errorMessageId set.
void VarcompCompute(int slot, int newInput);
void VarcompComputeRecord(records::CProcDoc& record);

// What the fit left in the record, as the panes read it.
struct VarcompStored {
    int factors = 0;             // k
    int sources = 0;             // S
    std::vector<int> levels;     // n_i
    std::vector<int> levelStart; // global number of factor i's first level
    std::span<const std::int32_t> counts;
    std::span<const double> means, stdDevs;
    std::span<const double> sumsOfSquares, meanSquares, components;
    std::span<const std::int32_t> df;
    std::span<const double> residuals;
    const std::string* labels = nullptr;
    std::string label(int globalLevel) const; // 20 characters
};
VarcompStored VarcompStoredOf(const records::CProcDoc& record);
// Row r's level of factor i (from 0), -1 where the row is not used.
int VarcompLevelOf(const records::CProcDoc& record, int factor, std::size_t row);

// The texts of items 1 and 2 (item 1 also in error); item 1 stores the largest share.
std::string VarcompSummaryText(records::CProcDoc& record);
std::string VarcompMeansText(records::CProcDoc& record);

// The values of Save Results' two results: the component of each source, and the residual of
// every row (missing where the row was not used).
std::vector<std::vector<double>> VarcompSavedValues(const records::CProcDoc& record);
void VarcompSaveResults(records::CProcDoc& record);

// Items 8 and 9 to 11.
int BuildVarcompPlot(records::PaneView* view, int slot, int item);
int BuildVarcompResidualPlot(records::PaneView* view, int slot, int item);

// The Commentator's paragraph of item `section` (1, 2, 8 to 11; any other gives nothing).
std::string VarcompInterpret(const records::CProcDoc& record, int section);

} // namespace duvale
