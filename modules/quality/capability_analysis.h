#pragma once

// The process capability analysis in the analysis record: the computation over the record's
// loaded columns and options, and the text panes built from its results
// (records/capability_layout.h).

#include <filesystem>
#include <string>

#include "modules/quality/capability_compute.h"
#include "records/analysis_record.h"

namespace quental {

// The limits and the settings the record holds.
CapabilityTargets TargetsOf(const records::CProcDoc& record);
CapabilitySettings CapabilitySettingsOf(const records::CProcDoc& record);

// Computes the record's fit, tails and indices and stores them with the error id; the
// limits go to their option doubles and the tolerance sample size to the count.
void ComputeCapability(records::CProcDoc& record);

// Items 1, 2, 5 and 7. The tolerance panes also leave their limits in the results.
std::string CapabilitySummaryText(records::CProcDoc& record);
std::string CapabilityIndicesText(records::CProcDoc& record);
std::string NormalToleranceText(records::CProcDoc& record);
std::string FreeLimitsText(records::CProcDoc& record);
// Items 3 and 4, which leave their P-values in the results.
std::string NormalityTestsText(records::CProcDoc& record);
std::string GoodnessOfFitText(records::CProcDoc& record);

// Item 6: the indices from the Pearson curve of the sample's skewness and kurtosis. Empty
// `failed` when the pane holds the indices; otherwise the pane's whole text, which carries no
// Commentator paragraph.
struct NonNormalPane {
    std::string text;
    bool failed = false;
};
NonNormalPane NonNormalIndicesText(records::CProcDoc& record);

// Field (row, column) of Pearson table file 1, 2 or 3, or the missing value when the field is
// blank or the file cannot be read. The files are read from the program's folder; tests may
// point it elsewhere.
double ReadPearsonTable(int file, int row, int column);
std::filesystem::path& pearsonTableFolder();

// The histogram classes of the goodness-of-fit table and the capability plot: the user's, held
// or kept while the data range stays; laid out afresh (and stored) otherwise.
HistogramLayout CapabilityHistogram(records::CProcDoc& record);

} // namespace quental
