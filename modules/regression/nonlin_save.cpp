#include "modules/regression/nonlin_save.h"

#include <algorithm>

#include "modules/regression/nonlin_compute.h"
#include "modules/regression/record_values.h"
#include "modules/regression/regression_reports.h"
#include "records/nonlin_layout.h"

namespace briskel {

namespace nl = records::nonlin;

std::vector<std::string> TextPieces(const std::string& text, std::size_t width)
{
    std::vector<std::string> pieces;
    for (std::size_t from = 0; from < text.size() && width > 0; from += width)
        pieces.push_back(text.substr(from, width));
    return pieces;
}

NonlinSavedResults NonlinSavedValues(const records::CProcDoc& record)
{
    NonlinSavedResults saved;
    RegressionRows rows;
    if (!NonlinHasSavedValues(record) || !RegressionRowsOf(record, rows))
        return saved;
    saved.rows = SavedRowValues(rows);
    const int p = std::clamp(record.optionBlock1[nl::kOptUnknownCount], 0, nl::kMaxUnknownCount);
    for (int k = 0; k < p; ++k)
        saved.coefficients.push_back(resultDouble(record, nl::kResultEstimatesFirst + k));
    saved.function = TextPieces(NonlinFormulaOf(record), kFunctionCellWidth);
    return saved;
}

void SaveNonlinResults(records::CProcDoc& record, int /*slot*/)
{
    if (!NonlinHasSavedValues(record))
        return;
    RunModuleSaveResults(record, kNonlinSavedResults, [&record] {
        const NonlinSavedResults saved = NonlinSavedValues(record);
        std::vector<SavedColumnCells> columns = RegressionSavedColumns({saved.rows, saved.coefficients});
        columns.push_back({saved.function, kFunctionCellWidth});
        return columns;
    });
}

} // namespace briskel
