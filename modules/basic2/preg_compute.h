// The polynomial regression in the record: its inputs read as the fit's data, the fit filed in
// the results area and the record's vectors, and the text panes of items 1 to 3.
#pragma once

#include <string>
#include <vector>

#include "modules/basic2/preg_fit.h"
#include "records/analysis_record.h"
#include "records/preg_layout.h"

namespace orvan {
class AnalysisContext;
}
namespace records {
class PaneView;
}

namespace duvale {

// The record's Y, X, weight and exclusion marks (spans into the record) and its order.
PolynomialData PregDataOf(const records::CProcDoc& record);

// After the columns loaded: the forecasts' X values start at the range of X, and a new input or
// a changed row count starts the exclusion marks afresh.
bool PregLoaded(orvan::AnalysisContext& context, records::CProcDoc& record, int newInput);

// Fits the record's model: results and vectors filed, or errorMessageId set.
void PregCompute(int slot, int newInput);
void PregComputeRecord(records::CProcDoc& record);

// Takes data row `row` (from 1) out of the fit or back in; a row outside the marks changes
// nothing. Then refits.
void PregExcludeRow(records::CProcDoc& record, int row);

// The texts of items 1 to 3 (item 1 also in error); they store what their paragraphs quote.
std::string PregSummaryText(records::CProcDoc& record);
std::string PregSequentialText(records::CProcDoc& record);
std::string PregLackOfFitText(records::CProcDoc& record);

// FitPolynomial(data, false) of the record's data: what the leverage of a new X needs (the fit's
// triangle, which the record does not keep). The last such fit is kept with a copy of its data,
// the computation's among them, and given again while the data is the same. The reference holds
// until the next call.
const PolynomialFit& PregFitWithoutRows(const PolynomialData& data);

// The fit as the record keeps it (coefficients, their errors and inverse, the sums, the fitted
// values and leverages of the rows).
PolynomialFit PregFitOf(const records::CProcDoc& record);

// The texts of items 4 to 7; items 6 and 7 store their counts for the paragraphs.
std::string PregIntervalsText(records::CProcDoc& record);
std::string PregForecastsText(records::CProcDoc& record);
std::string PregUnusualText(records::CProcDoc& record);
std::string PregInfluentialText(records::CProcDoc& record);

// The values of Save Results' twelve results for every row (result i at i); an undefined or
// missing value is missing.
std::vector<std::vector<double>> PregSavedValues(const records::CProcDoc& record);
// The Save Results entry: nothing for an analysis in error.
void PregSaveResults(records::CProcDoc& record);

// The graph panes: item 8, item 9, and items 10 to 12 (residuals against X, the predicted value
// and the row number).
int BuildPregFittedModelPlot(records::PaneView* view, int slot, int item);
int BuildPregObservedPlot(records::PaneView* view, int slot, int item);
int BuildPregResidualPlot(records::PaneView* view, int slot, int item);

// The fitted equation ("Y = b0 + b1*X-b2*X^2"), and the Commentator's paragraph of item
// `section` (1 to 12; any other gives nothing).
std::string PregEquation(const records::CProcDoc& record);
std::string PregInterpret(const records::CProcDoc& record, int section);

// The label of power j of X in the tables: the name, then "^j" from the square on.
std::string PregTermLabel(const std::string& xName, int power);

} // namespace duvale
