// The options of Multiple Regression's panes: the fit (item 1), the confidence level of the
// coefficient intervals (item 3), the columns of the reports table (item 5), the column of the
// component plot (item 8), the column and residual type of the residual plots (items 10 to 12)
// and the axis, intervals and level of the plot of the fitted model (item 13). A changed fit
// refits at once and every other pane is built again.

#include "analysis/multipleregression/multiple_regression_analysis.h"

#include "analysis/dialogs/regression_options_dialogs.h"
#include "analysis/dialogs/statistics_options_dialogs.h"
#include "kit/option_binding.h"
#include "analysis/multipleregression/multiple_regression_strings.h"
#include "analysis/framework/record_slots.h"
#include "analysis/framework/analysis_registry.h"
#include "analysis/framework/framework_state.h"
#include "analysis/framework/pane_dispatch.h"
#include "analysis/framework/program_context.h"
#include "analysis/framework/program_messages.h"
#include "platform/cursor.h"
#include "platform/message_box.h"
#include "records/casebook_record.h"
#include "resources/WEXLAR/wexlar_ids.h"

namespace orvan {
namespace {

namespace ids = resource_ids::wexlar;
using namespace records::multipleregression;

// Runs the options dialog of one pane and brings the panes that depend on the answer up to date.
// MultiRegOpts turns away other items after a failed fit, has RunPaneOptions work through
// runOptions, and then refits if needed, rebuilds the item and marks dependent ones. runOptions
// gives RunDialog two callbacks, one that fills the dialog from the record's option words and
// values and one that writes them back. The confidence level is a single stored value behind items
// 3 and 13, so a change in either must reach the other.
constexpr int kFitItem = 1;
constexpr int kIntervalsItem = 3;
constexpr int kReportsItem = 5;
constexpr int kComponentPlotItem = 8;
constexpr int kResidualPlotItem = 10;
constexpr int kFittedModelItem = 13;
// The axis list of the fitted-model plot starts with the predicted values and the row number.
constexpr int kFixedAxes = 2;

// The names keep the order of the column table, because the dialogs' list index is stored directly
// as the column number. The loop stops at the shorter of the column count and the table.
std::vector<std::string> columnNames(const AnalysisRecord& r)
{
    std::vector<std::string> names;
    for (int k = 0; k < r.columnCount && static_cast<std::size_t>(k) < r.columnTable.size(); ++k)
        names.push_back(r.columnTable[static_cast<std::size_t>(k)].expression);
    return names;
}

bool runOptions(AnalysisRecord& r, int item)
{
    auto& words = r.optionBlock1;
    switch (item) {
    case kFitItem:
        return RunDialog<CMultiRegOptionsDialog>(
            [&](auto& d) {
                d.m_nMethod = words[kWordMethod];
                d.m_nStepReport = words[kWordStepReport];
                d.m_bConstant = words[kWordConstant];
                d.m_nMaxSteps = words[kWordMaxSteps];
                d.m_dFToEnter = r.optionValue(kValueFToEnter);
                d.m_dFToRemove = r.optionValue(kValueFToRemove);
            },
            [&](auto& d) {
                words[kWordMethod] = d.m_nMethod;
                words[kWordConstant] = d.m_bConstant;
                // The stepwise settings are greyed out, and left alone, when every variable is fitted.
                if (d.m_nMethod != 0) {
                    words[kWordStepReport] = d.m_nStepReport;
                    words[kWordMaxSteps] = d.m_nMaxSteps;
                    r.setOptionValue(kValueFToEnter, d.m_dFToEnter);
                    r.setOptionValue(kValueFToRemove, d.m_dFToRemove);
                }
            });
    case kIntervalsItem:
        return RunDialog<CConfidenceIntervalsOptionsDialog>(
            [&](auto& d) { d.m_dLevel = r.optionValue(kValueConfidence); },
            [&](auto& d) { r.setOptionValue(kValueConfidence, d.m_dLevel); });
    case kReportsItem:
        return RunDialog<CReportsOptionsDialog>(
            [&](auto& d) {
                // The words of the report columns follow one another, so box 2 belongs to
                // kWordFirstReportColumn + 2. A word other than 0 shows as ticked.
                for (std::size_t k = 0; k < d.m_bColumns.size(); ++k)
                    d.m_bColumns[k] = words[kWordFirstReportColumn + k] != 0 ? 1 : 0;
            },
            [&](auto& d) {
                for (std::size_t k = 0; k < d.m_bColumns.size(); ++k)
                    words[kWordFirstReportColumn + k] = d.m_bColumns[k];
            });
    case kComponentPlotItem:
        return RunDialog<CComponentPlotOptionsDialog>(
            [&](auto& d) {
                d.m_names = columnNames(r);
                d.m_nIndex = words[kWordComponentColumn];
            },
            [&](auto& d) { words[kWordComponentColumn] = d.m_nIndex; });
    case kResidualPlotItem:
        return RunDialog<CResidualPlotOptionsDialog>(
            [&](auto& d) {
                d.m_names = columnNames(r);
                d.m_nIndex = words[kWordResidualColumn];
                d.m_nType = words[kWordResidualType10] != 0 ? 1 : 0;
            },
            [&](auto& d) {
                words[kWordResidualColumn] = d.m_nIndex;
                words[kWordResidualType10] = d.m_nType;
            });
    case kFittedModelItem:
        return RunDialog<CRegressionPlotOptionsDialog>(
            [&](auto& d) {
                d.m_dLevel = r.optionValue(kValueConfidence);
                d.m_nIntervals = words[kWordFittedPlotLimits];
                d.m_axes = {LoadResString(multireg_strings::kPredictedValuesEntry),
                            LoadResString(multireg_strings::kRowNumberEntry)};
                for (std::string& name : columnNames(r))
                    d.m_axes.push_back(std::move(name));
                // The stored axis is 0 for a column, 1 for the predicted values and 2 for the row
                // number, while the list puts the two fixed entries first. Axis 2 therefore
                // selects entry 1, and axis 0 with column 3 selects entry 5.
                const int axis = words[kWordFittedPlotAxis];
                d.m_nAxis = axis != 0 ? axis - 1 : words[kWordFittedPlotColumn] + kFixedAxes;
            },
            [&](auto& d) {
                r.setOptionValue(kValueConfidence, d.m_dLevel);
                words[kWordFittedPlotLimits] = d.m_nIntervals;
                // Reverses the mapping above: entry 1 is stored as axis 2, entry 5 as axis 0 with
                // column 3. A fixed axis leaves the column word alone, so the earlier column is
                // still there when a column axis is wanted again.
                if (d.m_nAxis < kFixedAxes) {
                    words[kWordFittedPlotAxis] = d.m_nAxis + 1;
                } else {
                    words[kWordFittedPlotAxis] = 0;
                    words[kWordFittedPlotColumn] = d.m_nAxis - kFixedAxes;
                }
            });
    default: {
        // Of the items with options, 11 and 12 come here, and they have only a residual type to
        // choose. Item 11 uses the word one past kWordResidualType10 and item 12 the word two past
        // it, the same places the residual plot reads for its variants 1 and 2.
        const auto word = static_cast<std::size_t>(kWordResidualType10 + item - 10);
        return RunDialog<CResidualTypeOptionsDialog>([&](auto& d) { d.m_nType = words[word] != 0 ? 1 : 0; },
                                                     [&](auto& d) { words[word] = d.m_nType; });
    }
    }
}

} // namespace

int MultiRegOpts(records::PaneView* view, int slot, int item)
{
    // After a failed fit only the fit's own options open.
    if (const AnalysisRecord* failed = frameworkRecord(programContext(), slot);
        failed && item != kFitItem && failed->errorMessageId != 0)
        return 0;
    const bool offered = !(item == 2 || item == 4 || item == 6 || item == 7 || item == 9 || item > kFittedModelItem);
    const auto [record, result] = RunPaneOptions(slot, offered, [&](AnalysisRecord& r) { return runOptions(r, item); });
    if (!record)
        return result;
    if (item == kFitItem) {
        // The error of the previous fit is cleared first, so it does not linger when the dependent
        // column has no numbers and the fit is skipped. The 0 passed to MultiRegFit keeps the rows
        // the user left out.
        record->errorMessageId = 0;
        platform::WaitCursor wait;
        if (record->variableTable[kEntryDependent].numbers())
            MultiRegFit(slot, 0);
    }
    RebuildItemNow(view, *record, item, BuildAnalysisItem);
    // The item itself was just rebuilt, so only the others are marked. A new fit changes what they
    // all show, hence the range from 2 to the last item; the confidence level concerns just the
    // one other item that shares it.
    if (item == kFitItem)
        MarkItemsDirty(*record, 2, records::kItemCount);
    else if (item == kIntervalsItem)
        MarkItemsDirty(*record, kFittedModelItem, kFittedModelItem);
    else if (item == kFittedModelItem)
        MarkItemsDirty(*record, kIntervalsItem, kIntervalsItem);
    return 1;
}

} // namespace orvan
