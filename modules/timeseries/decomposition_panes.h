// Seasonal Decomposition's panes: the Data Table and the Seasonal Indices, the six plots of its
// components and their Commentator paragraphs, and what the panes leave in the record for them.
#pragma once

#include <memory>
#include <span>
#include <string>

#include "kit/listing_text.h"
#include "records/analysis_record.h"
#include "records/pane_view.h"

namespace sevorn {

// The lowest and highest of the indices (season 1 first; a tie keeps the earlier season).
struct IndexExtremes {
    int lowSeason = 1; // 1-based
    int highSeason = 1;
    double low = 0.0;
    double high = 0.0;
};
IndexExtremes SeasonalIndexExtremes(std::span<const double> indices);

// The period (1-based) of the largest deviation of the irregular values from 100
// (multiplicative) or 0 (additive), the earlier period on a tie; 0 without a value.
int LargestIrregular(std::span<const double> irregular, bool multiplicative);

// Item 2: every period with its data, trend-cycle, seasonality, irregular and adjusted value;
// the lines hold the values and are written when shown.
std::shared_ptr<orvan::ListingText> DecompositionTableLines(const records::CProcDoc& record, int item);
std::string DecompositionTableText(const records::CProcDoc& record, int item);
// Item 3: the indices; stores their extremes in the record.
std::string SeasonalIndexTableText(records::CProcDoc& record, int item);

// Items 8 to 13.
int TrendCyclePlotPane(records::PaneView* view, int slot, int item);
int SeasonalIndexPlotPane(records::PaneView* view, int slot, int item);
int IrregularPlotPane(records::PaneView* view, int slot, int item);
int SeasonallyAdjustedPlotPane(records::PaneView* view, int slot, int item);
int SeasonalSubseriesPlotPane(records::PaneView* view, int slot, int item);
int AnnualSubseriesPlotPane(records::PaneView* view, int slot, int item);

// The Commentator's paragraph of the record's item (1 to 3, 8 to 13); empty for any other.
std::string DecompositionInterpretation(const records::CProcDoc& record, int item);

} // namespace sevorn
