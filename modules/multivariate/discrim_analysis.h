#pragma once

// Discriminant Analysis on the analysis record: the computation of the record's loaded factor
// and variables filed into its option words and result blocks, the analysis read back from
// them, the texts of its seven text panes, its plots and Save Results.

#include <memory>
#include <string>
#include <vector>

#include "modules/multivariate/discriminant.h"

namespace orvan {
class ListingText;
}
namespace records {
class CProcDoc;
class PaneView;
} // namespace records

namespace polmare {

// Computes the analysis of the record's factor (variable entry 0) and discriminating variables
// (table B) with its options, and files it.
void ComputeDiscrim(records::CProcDoc& record);

// What the computation filed, as the computation returned it.
DiscriminantAnalysis DiscrimOf(const records::CProcDoc& record);
// The expression texts of the model's variables, in the model's order.
std::vector<std::string> DiscrimModelVariableNames(const records::CProcDoc& record);

// The step log of a stepwise selection (its failure text after a failed sweep).
std::string StepLogText(const records::CProcDoc& record, const DiscriminantAnalysis& d);

// The text panes, laid out for the page width; items 1 and 4 leave their counts in the results
// area for the Commentator.
std::string DiscrimSummaryText(records::CProcDoc& record);
std::string DiscrimClassificationFunctionsText(const records::CProcDoc& record, int pageWidth);
std::string DiscrimFunctionsText(const records::CProcDoc& record, int pageWidth);
// Item 4: the classification table and the priors, then a line per row classified, each written
// when shown; null, with the text in `shortText`, when the analysis is in error.
std::shared_ptr<orvan::ListingText> DiscrimClassificationTableLines(records::CProcDoc& record, int pageWidth,
                                                                    std::string& shortText);
std::string DiscrimClassificationTableText(records::CProcDoc& record, int pageWidth);
std::string DiscrimCentroidsText(const records::CProcDoc& record, int pageWidth);
std::string DiscrimGroupStatisticsText(const records::CProcDoc& record, int pageWidth);
std::string DiscrimGroupCorrelationsText(const records::CProcDoc& record, int pageWidth);

// The graph panes: the model variables by group (items 8 and 9) and the discriminant
// functions by group (item 10).
int BuildDiscrimScatterplot(records::PaneView* view, int slot, int item);
int BuildDiscrimFunctionsPlot(records::PaneView* view, int slot, int item);

// The values of Save Results' five results, each a list of columns of one value per row (the
// missing value where a cell stays empty): the scores, the classification functions, the
// standardized and the unstandardized functions, the prior probabilities.
std::vector<std::vector<std::vector<double>>> DiscrimSavedValues(const records::CProcDoc& record);
void SaveDiscrimResults(records::CProcDoc& record);

} // namespace polmare
