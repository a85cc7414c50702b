#include "modules/regression/glm_save.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "kit/saved_columns.h"
#include "kit/least_squares.h"
#include "modules/framework/distributions.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/framework/save_results_dialog.h"
#include "modules/regression/glm_module.h"
#include "modules/regression/glm_result.h"
#include "modules/regression/regression_framework.h"
#include "platform/cursor.h"
#include "platform/message_box.h"
#include "records/analysis_record.h"

namespace briskel {
namespace {

namespace mf = modframework;

constexpr double kMissing = records::kMissing;

const std::vector<double>& numbers(const records::VariableEntry& entry)
{
    static const std::vector<double> none;
    const std::vector<double>* values = entry.numbers();
    return values ? *values : none;
}

double at(const std::vector<double>& values, std::size_t row)
{
    return row < values.size() ? values[row] : kMissing;
}

} // namespace

std::array<std::vector<double>, kSavedItemCount> GlmSavedValues(const records::CProcDoc& record)
{
    const auto rows = static_cast<std::size_t>(std::max(record.rowsAtSetup, 0));
    std::array<std::vector<double>, kSavedItemCount> saved;
    for (auto& column : saved)
        column.assign(rows, kMissing);
    const int shown = record.optionBlock1[kOptResponseShown];
    const GlmResponseResult result = LoadResponseResult(record, shown);
    if (!result.filed)
        return saved;
    const double rss = result.residualSS;
    const double df = std::round(result.residualDf);
    const double n = result.rowsUsed;
    const double s2 = df > 0 ? rss / df : 0.0;
    const double level = record.optionValue(kValuePredictionLevel);
    const double t = df > 0 ? mf::TQuantile((1.0 + level / 100.0) / 2.0, df) : kMissing;
    const std::vector<double>& observed = numbers(record.variableTable[static_cast<std::size_t>(shown)]);
    const std::vector<double>& fitted = numbers(record.variableTable[kAFitted]);
    const std::vector<double>& leverage = numbers(record.variableTable[kALeverage]);
    const std::vector<double>& rowWeight = numbers(record.columnTable[kBRowWeights]);
    const bool weighted = !record.variableTable[kAWeight].expression.empty();
    const std::vector<double>& weights = numbers(record.variableTable[kAWeight]);
    const std::vector<std::int32_t>* status = record.variableTable[kARowStatus].flags();
    const auto estimated = [&](std::size_t row) {
        return status && row < status->size() && (*status)[row] == 0 && at(rowWeight, row) != 0.0;
    };
    double totalWeight = 0.0;
    if (weighted)
        for (std::size_t row = 0; row < rows; ++row)
            if (estimated(row) && at(weights, row) != kMissing)
                totalWeight += at(weights, row);

    for (std::size_t row = 0; row < rows; ++row) {
        const double y = at(fitted, row);
        const double h = at(leverage, row);
        if (y == kMissing || h == kMissing)
            continue;
        saved[0][row] = y;
        // The leverage carries the row's weight; a forecast is of a new observation with it.
        const orvan::PredictionErrors errors =
            orvan::PredictionStandardErrors(h, weighted ? at(weights, row) : 1.0, s2);
        if (errors.mean != kMissing) {
            saved[1][row] = errors.forecast;
            saved[4][row] = errors.mean;
            if (t != kMissing) {
                saved[2][row] = y - t * errors.forecast;
                saved[3][row] = y + t * errors.forecast;
                saved[5][row] = y - t * errors.mean;
                saved[6][row] = y + t * errors.mean;
            }
        }
        if (at(rowWeight, row) != 0.0)
            saved[9][row] = h;
        if (!estimated(row) || at(observed, row) == kMissing)
            continue;
        double e = at(observed, row) - y;
        if (std::fabs(e) < 1e-10)
            e = 0.0;
        saved[7][row] = e;
        const double w = weighted ? at(weights, row) : 1.0;
        if (df >= 2 && rss > 0) {
            const double scaled = e * std::sqrt(std::max(w, 0.0));
            const double rest = h < 1.0 ? rss - scaled * scaled / (1.0 - h) : 0.0;
            if (h < 1.0 && rest > 0) {
                const double studentized = scaled / (std::sqrt(1.0 - h) * std::sqrt(rest / (df - 1.0)));
                saved[8][row] = studentized;
                // As the usual weighted DFFITS: the studentized residual already carries the weight.
                saved[10][row] = studentized * std::sqrt(h / (1.0 - h));
            }
            // Where the pane prints the undefined value, the saved cell stays empty.
        }
        if (h < 1.0) {
            const double a = weighted ? (totalWeight != 0.0 ? w / totalWeight : kMissing) : 1.0 / n;
            if (a != kMissing && n > 1)
                saved[11][row] = n * (h - a) * (n - 2.0) / ((1.0 - h) * (n - 1.0));
        }
    }
    return saved;
}

std::vector<double> GlmSavedCoefficients(const records::CProcDoc& record)
{
    const int shown = record.optionBlock1[kOptResponseShown];
    const GlmResponseResult result = LoadResponseResult(record, shown);
    const int p = record.optionBlock1[kOptColumnCount];
    const std::vector<std::int32_t>* aliased = record.columnTable[kBAliased].flags();
    std::vector<double> coefficients(static_cast<std::size_t>(std::max(p, 0)), kMissing);
    for (int column = 0; column < p; ++column) {
        const auto k = static_cast<std::size_t>(column);
        const bool isAliased = aliased && k < aliased->size() && (*aliased)[k] != 0;
        if (!isAliased)
            coefficients[k] = GlmResponseResult::at(result.coefficients, column);
    }
    return coefficients;
}

void SaveRegressionResults(records::CProcDoc& record, RegressionSaved (*compute)(const records::CProcDoc& record))
{
    constexpr int kCoefficientsResult = kSavedItemCount;
    orvan::SheetAccess& sheet = mf::moduleContext().sheet();
    // The sheet's cells must be loaded before values go into them.
    sheet.load();
    mf::CSaveResultsDialog dialog;
    dialog.count = kSavedItemCount + 1;
    dialog.procedure = record.procCode;
    dialog.helpContext = SaveResultsHelpContext(record.procCode);
    for (int k = 0; k < kSavedItemCount; ++k) {
        dialog.labels[static_cast<std::size_t>(k)] = mf::LoadResString(1517 + 2 * k);
        dialog.targets[static_cast<std::size_t>(k)] = mf::LoadResString(1518 + 2 * k);
    }
    dialog.labels[kCoefficientsResult] = mf::LoadResString(1553);
    dialog.targets[kCoefficientsResult] = mf::LoadResString(1554);
    if (dialog.doModal() != platform::kIdOk)
        return;
    // Every value is computed before the first cell is written.
    const RegressionSaved all = compute(record);
    const auto& saved = all.values;
    const std::vector<double>& coefficients = all.coefficients;
    const orvan::NumericProfile& profile = mf::moduleContext().numericProfile();
    const platform::WaitCursor wait;
    sheet.beginWriting();
    for (int k = 0; k <= kSavedItemCount; ++k) {
        if (!dialog.selected[static_cast<std::size_t>(k)])
            continue;
        const std::vector<double>& values =
            k == kCoefficientsResult ? coefficients : saved[static_cast<std::size_t>(k)];
        std::vector<std::string> cells;
        for (const double v : values)
            cells.push_back(orvan::SavedValueText(v, profile));
        sheet.writeColumn(dialog.columns[static_cast<std::size_t>(k)], cells);
    }
    sheet.endWriting();
    sheet.setChangedFlag(1);
}

void SaveGlmResults(records::CProcDoc& record, int /*slot*/)
{
    SaveRegressionResults(record, [](const records::CProcDoc& r) {
        return RegressionSaved{GlmSavedValues(r), GlmSavedCoefficients(r)};
    });
}

} // namespace briskel
