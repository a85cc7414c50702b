#pragma once

// The process capability analysis in the analysis record: the computation over the record's
// loaded columns and options, and the text panes built from its results
// (records/capability_layout.h).

#include <string>

#include "modules/quality/capability_compute.h"
#include "records/analysis_record.h"

namespace quental {

// The specifications and the settings the record holds.
CapabilitySpecs SpecsOf(const records::CProcDoc& record);
CapabilitySettings CapabilitySettingsOf(const records::CProcDoc& record);

// Computes the record's fit, tails and indices and stores them with the error id; the
// specifications go to their option doubles and the tolerance sample size to the count.
void ComputeCapability(records::CProcDoc& record);

// Items 1, 2, 5 and 7. The tolerance panes also leave their limits in the results.
std::string CapabilitySummaryText(records::CProcDoc& record);
std::string CapabilityIndicesText(records::CProcDoc& record);
std::string NormalToleranceText(records::CProcDoc& record);
std::string FreeLimitsText(records::CProcDoc& record);
// Items 3 and 4, which leave their P-values in the results.
std::string NormalityTestsText(records::CProcDoc& record);
std::string GoodnessOfFitText(records::CProcDoc& record);

// The histogram classes of the goodness-of-fit table and the capability plot: the user's, held
// or kept while the data range stays; laid out afresh (and stored) otherwise.
HistogramLayout CapabilityHistogram(records::CProcDoc& record);

} // namespace quental
