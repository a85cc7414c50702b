// Save Results of Simple Regression. Every value is computed before the dialog prepares any
// column, so a save is never left half written, and each is written in its shortest
// round-trip form.

#include "analysis/simpleregression/simple_regression_save.h"

#include <cmath>
#include <optional>
#include <string>

#include "analysis/dialogs/save_results.h"
#include "analysis/framework/record_slots.h"
#include "analysis/framework/program_context.h"
#include "analysis/simpleregression/simple_regression_analysis.h"
#include "records/missing_value.h"
#include "resources/WEXLAR/wexlar_ids.h"

namespace orvan {
namespace {

namespace ids = resource_ids::wexlar;
namespace layout = records::simpleregression;
using records::isMissing;
using records::kMissing;

// Indexed by SimpleRegSavedKind, so the order must match the enum: entry 5 is the residuals, as
// kSavedResidual is 5.
constexpr int kLabels[kSimpleRegSavedKinds] = {
    ids::kSavedPredictedValues,       ids::kSavedLowerPredictionLimits,
    ids::kSavedUpperPredictionLimits, ids::kSavedLowerMeanLimits,
    ids::kSavedUpperMeanLimits,       ids::kSavedResiduals,
    ids::kSavedStudentizedResiduals,  ids::kSavedLeverages,
};

// A row past the end of a column reads as missing, so X and Y may be shorter than the number of
// rows saved.
double at(std::span<const double> values, std::size_t row)
{
    return row < values.size() ? values[row] : kMissing;
}

} // namespace

// Starts with every cell missing and fills in what each row allows; a row that is skipped part way
// keeps the marker in the remaining columns.
SimpleRegSavedColumns SimpleRegSavedValues(const SimpleRegData& data, const SimpleRegResults& fit, int model,
                                           double level, int rows)
{
    SimpleRegSavedColumns columns;
    const auto count = static_cast<std::size_t>(std::max(rows, 0));
    for (auto& column : columns)
        column.assign(count, kMissing);
    // The fit holds its count as a double, so it is rounded to the nearest integer before the
    // comparisons.
    const int n = static_cast<int>(fit.n + 0.5);
    // The limits need n - 2 residual degrees of freedom and the studentized residuals n - 3. A fit
    // of three rows with scatter thus gives limits but no leverages or studentized residuals.
    const bool limits = n > 2 && fit.sse > 0.0;
    const bool influence = n > 3 && fit.sse > 0.0;
    // The quantile depends on the fit and the level, not on the row, so it is found once and
    // passed to each prediction.
    const double t = SimpleRegLimitQuantile(fit, level);
    for (std::size_t i = 0; i < count; ++i) {
        const double x = at(data.x, i), y = at(data.y, i);
        const double tx = SimpleRegTransform(x, model, kSideX);
        if (isMissing(x) || isMissing(tx))
            continue;
        const double h = SimpleRegLeverage(fit, tx);
        const bool excluded = i < data.excluded.size() && data.excluded[i] != 0;
        // Leverage comes from X alone, so an excluded row gets it even when its Y is missing; a
        // row that is not excluded needs a Y.
        if (influence && (!isMissing(y) || excluded))
            columns[kSavedLeverage][i] = h;
        if (isMissing(y))
            continue;
        // The line is evaluated on the model's transformed scale and then taken back to the scale
        // of Y, where the residual is formed.
        const double p = fit.a + fit.b * tx;
        const double fitted = SimpleRegBackTransform(p, model);
        columns[kSavedPredicted][i] = fitted;
        // Without this test a missing fitted value would pass for a number: a Y of 10 would give
        // 10 + 32768 = 32778.
        columns[kSavedResidual][i] = isMissing(fitted) ? kMissing : y - fitted;
        // The limits as the panes print them: a decreasing back-transform (the reciprocal-Y
        // models) turns them round, and the smaller is the lower limit.
        if (const std::optional<SimpleRegPrediction> limit =
                limits ? SimpleRegPredictWith(fit, model, x, t) : std::nullopt) {
            columns[kSavedLowerPrediction][i] = limit->lowerPrediction;
            columns[kSavedUpperPrediction][i] = limit->upperPrediction;
            columns[kSavedLowerMean][i] = limit->lowerMean;
            columns[kSavedUpperMean][i] = limit->upperMean;
        }
        if (influence) {
            columns[kSavedStudentized][i] = SimpleRegListedStudentized(SimpleRegDiagnose(fit, model, x, y));
        }
    }
    return columns;
}

// Computes the columns with the model and level now in the record, turns them into text and offers
// them to the dialog.
void SimpleRegVsave(int slot)
{
    AnalysisRecord* record = frameworkRecord(programContext(), slot);
    if (!record || record->errorMessageId != 0)
        return;
    const SimpleRegSavedColumns values = SimpleRegSavedValues(
        simpleRegData(*record), simpleRegResults(*record), record->optionBlock1[layout::kWordModel],
        record->optionValue(layout::kValueConfidence), record->rowsAtSetup);
    std::vector<SavedResult> offered;
    // Kinds are offered in enum order, which keeps each column with its label. The cells are moved
    // out, so each pass starts a new vector.
    for (int kind = 0; kind < kSimpleRegSavedKinds; ++kind) {
        std::vector<std::string> cells;
        cells.reserve(values[static_cast<std::size_t>(kind)].size());
        for (const double v : values[static_cast<std::size_t>(kind)])
            cells.push_back(SavedNumberText(v));
        offered.push_back(SavedResult{kLabels[kind], 0, 0, {std::move(cells)}});
    }
    SaveResults(*record, offered);
}

} // namespace orvan
