// Regression model selection's panes: the summary of every model, the two best-models tables and
// the four criterion plots.
#pragma once

#include <memory>
#include <string>

#include "kit/listing_text.h"
#include "records/analysis_record.h"
#include "records/pane_view.h"

namespace briskel {

// Item 1: the variables, the counts and one row per model shown, in model order. The rows are
// written when shown; null, with the pane's whole text, after an error.
std::shared_ptr<orvan::ListingText> RegselSummaryLines(const records::CProcDoc& record, std::string& shortText);
std::string RegselSummaryText(const records::CProcDoc& record);

// Items 2 (largest adjusted R-squared first) and 3 (smallest Cp first); item 2 records the model
// it lists first as the best model.
std::string RegselBestModelsText(records::CProcDoc& record, int item);

// Items 8 to 11: adjusted R-squared, Cp, MSE and R-squared against the number of coefficients.
int BuildRegselPlot(records::PaneView* view, int slot, int item);

} // namespace briskel
