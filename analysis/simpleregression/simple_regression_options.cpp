// The options of Simple Regression's panes: the model (item 1), the predictions (item 3), the
// plot of the fitted model (item 8) and the residual type of each residual plot (items 10 to
// 12). A new model refits at once and every pane is built again; the confidence level is
// shared by the predictions and the fitted-model plot.

#include "analysis/simpleregression/simple_regression_analysis.h"

#include "analysis/dialogs/regression_options_dialogs.h"
#include "analysis/framework/record_slots.h"
#include "analysis/framework/analysis_registry.h"
#include "analysis/framework/framework_state.h"
#include "analysis/framework/pane_dispatch.h"
#include "analysis/framework/program_context.h"
#include "analysis/framework/program_messages.h"
#include "kit/option_binding.h"
#include "platform/cursor.h"
#include "platform/message_box.h"
#include "records/casebook_record.h"
#include "resources/WEXLAR/wexlar_ids.h"

namespace orvan {
namespace {

namespace ids = resource_ids::wexlar;
namespace layout = records::simpleregression;

// Items are numbered from 1. SimpleRegOpts admits these numbers and runOptions switches on them,
// so a pane that gains options must be added in both places.
constexpr int kModelItem = 1;
constexpr int kPredictionsItem = 3;
constexpr int kFittedPlotItem = 8;
constexpr int kFirstResidualPlot = 10;
constexpr int kLastResidualPlot = 12;

// Each case gives RunDialog one callback that fills the dialog from the record and one that copies
// the choices back. The item must be one SimpleRegOpts admits: the default case takes any other
// number for a residual plot and derives a word index from it.
bool runOptions(AnalysisRecord& r, int item)
{
    auto& words = r.optionBlock1;
    switch (item) {
    case kModelItem:
        return RunDialog<CRegressionModelDialog>([&](auto& d) { d.m_nModel = words[layout::kWordModel]; },
                                                 [&](auto& d) { words[layout::kWordModel] = d.m_nModel; });
    case kPredictionsItem:
        return RunDialog<CPredictionOptionsDialog>(
            [&](auto& d) {
                d.m_dLevel = r.optionValue(layout::kValueConfidence);
                // The prediction X values lie in consecutive option values, so the k-th box of the
                // dialog is kValueFirstPrediction + k both here and on the way back.
                for (int k = 0; k < layout::kPredictionCount; ++k)
                    d.m_dX[static_cast<std::size_t>(k)] = r.optionValue(layout::kValueFirstPrediction + k);
            },
            [&](auto& d) {
                r.setOptionValue(layout::kValueConfidence, d.m_dLevel);
                for (int k = 0; k < layout::kPredictionCount; ++k)
                    r.setOptionValue(layout::kValueFirstPrediction + k, d.m_dX[static_cast<std::size_t>(k)]);
            });
    case kFittedPlotItem:
        return RunDialog<CFittedPlotOptionsDialog>(
            [&](auto& d) {
                d.m_bConfidenceLimits = words[layout::kWordConfidenceLimits];
                d.m_bPredictionLimits = words[layout::kWordPredictionLimits];
                d.m_nPoints = words[layout::kWordCurvePoints];
                d.m_dLevel = r.optionValue(layout::kValueConfidence);
            },
            [&](auto& d) {
                words[layout::kWordConfidenceLimits] = d.m_bConfidenceLimits;
                words[layout::kWordPredictionLimits] = d.m_bPredictionLimits;
                words[layout::kWordCurvePoints] = d.m_nPoints;
                r.setOptionValue(layout::kValueConfidence, d.m_dLevel);
            });
    default: {
        // Item 10 gives kWordStudentizedVsX itself, item 11 the word after it and item 12 the
        // second after it, so the three words must stay adjacent and in item order.
        const auto word = static_cast<std::size_t>(layout::kWordStudentizedVsX + item - kFirstResidualPlot);
        return RunDialog<CResidualTypeOptionsDialog>([&](auto& d) { d.m_nType = words[word] != 0 ? 1 : 0; },
                                                     [&](auto& d) { words[word] = d.m_nType; });
    }
    }
}

} // namespace

// Runs the item's dialog, refits if the model was chosen, rebuilds the pane and marks the panes
// that depend on the same settings.
int SimpleRegOpts(records::PaneView* view, int slot, int item)
{
    const bool hasOptions = item == kModelItem || item == kPredictionsItem || item == kFittedPlotItem ||
                            (item >= kFirstResidualPlot && item <= kLastResidualPlot);
    const auto [record, result] =
        RunPaneOptions(slot, hasOptions, [&](AnalysisRecord& r) { return runOptions(r, item); });
    // Without a record there is nothing to refit or rebuild, and the result of RunPaneOptions goes
    // back as it is.
    if (!record)
        return result;
    // The old error is cleared before the refit, since the summary pane tests errorMessageId first
    // and would go on showing the failure of the previous model.
    if (item == kModelItem) {
        // The same model again refits too; the exclusions stay.
        record->errorMessageId = 0;
        platform::WaitCursor wait;
        // Y is variable entry 0 and X is column entry 0; the fit needs both as numbers.
        if (record->variableTable[0].numbers() && record->columnTable[0].numbers())
            SimpleRegFit(slot, 0);
    }
    // This has to follow the refit, because the pane reads the stored fit.
    RebuildItemNow(view, *record, item, BuildAnalysisItem);
    // Items 3 and 8 share the confidence level, so a change in either marks the other. A residual
    // type concerns its own plot alone, so items 10 to 12 mark nothing.
    if (item == kModelItem)
        MarkItemsDirty(*record, 2, records::kItemCount);
    else if (item == kPredictionsItem)
        MarkItemsDirty(*record, kFittedPlotItem, kFittedPlotItem);
    else if (item == kFittedPlotItem)
        MarkItemsDirty(*record, kPredictionsItem, kPredictionsItem);
    return 1;
}

} // namespace orvan
