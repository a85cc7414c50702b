/*
 * Gathers what a nonlinear fit offers for saving, namely row values, estimates and function text,
 * and hands them as columns to the shared save routine.
 */
#include "modules/regression/nonlin_save.h"

#include "modules/regression/nonlin_compute.h"
#include "modules/regression/nonlin_panes.h"
#include "modules/regression/nonlin_result.h"
#include "modules/regression/regression_reports.h"

namespace briskel {

std::vector<std::string> TextPieces(const std::string& text, std::size_t width)
{
    std::vector<std::string> pieces;
    // A width of 0 gives no pieces, as the loop would otherwise never advance. Sixty characters at
    // width 25 give pieces of 25, 25 and 10.
    for (std::size_t from = 0; from < text.size() && width > 0; from += width)
        pieces.push_back(text.substr(from, width));
    return pieces;
}

NonlinSavedResults NonlinSavedValues(const records::CProcDoc& record)
{
    NonlinSavedResults saved;
    RegressionRows rows;
    if (!NonlinHasSavedValues(record) || !NonlinReportRows(record, rows))
        return saved;
    saved.rows = SavedRowValues(rows);
    saved.coefficients = LoadNonlinResult(record).estimates;
    saved.function = TextPieces(NonlinFormulaOf(record), kFunctionCellWidth);
    return saved;
}

void SaveNonlinResults(records::CProcDoc& record, int /*slot*/)
{
    if (!NonlinHasSavedValues(record))
        return;
    RunModuleSaveResults(record, kNonlinSavedResults, resource_ids::pelnor::kNonlinSaveResultsHelp, [&record] {
        const NonlinSavedResults saved = NonlinSavedValues(record);
        std::vector<SavedColumnCells> columns = RegressionSavedColumns({saved.rows, saved.coefficients});
        // The function goes last because its id is the last in kNonlinSavedResults.
        columns.push_back({saved.function, kFunctionCellWidth});
        return columns;
    });
}

} // namespace briskel
