/*
 * Turns the per-group statistics of a record into columns of text cells, offers them in a dialog
 * and writes the selected ones into the data sheet. One function builds the list from the record
 * alone and leaves the sheet untouched. The other fills the dialog by position in that list, so
 * one index ties together a label, a target column and its cells. The sheet is loaded before the
 * dialog opens, but it is retyped, written and flagged as changed only after OK.
 */
#include "modules/basic3/subset_save.h"

#include <algorithm>

#include "kit/saved_columns.h"
#include "modules/basic3/subset_analysis.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/framework/number_format.h"
#include "modules/framework/module_save_results_dialog.h"
#include "platform/cursor.h"
#include "platform/message_box.h"
#include "records/analysis_record.h"
#include "records/subset_layout.h"
#include "resources/MARLOCK/marlock_ids.h"

namespace tervale {
namespace {

namespace ids = resource_ids::marlock;

namespace mf = modframework;
using namespace records::subset;

// The cap covers the whole list, labels and counts included. SaveSubsetResults copies the list
// into the dialog's arrays with no bound of its own, so this is the limit that those indexes rely
// on.
constexpr std::size_t kMostOffered = 12;
// The names of statistics 0 to 19 in Save Results.
constexpr int kStatisticLabels[] = {ids::kSavedCountsLabel,
                                    ids::kSavedMeansLabel,
                                    ids::kSavedMediansLabel,
                                    ids::kSavedModesLabel,
                                    ids::kSavedGeometricMeansLabel,
                                    ids::kSavedVariancesLabel,
                                    ids::kSavedStandardDeviationsLabel,
                                    ids::kSavedStandardErrorsLabel,
                                    ids::kSavedMinimumsLabel,
                                    ids::kSavedMaximumsLabel,
                                    ids::kSavedRangesLabel,
                                    ids::kSavedLowerQuartilesLabel,
                                    ids::kSavedUpperQuartilesLabel,
                                    ids::kSavedInterquartileRangesLabel,
                                    ids::kSavedSkewnessLabel,
                                    ids::kSavedStandardizedSkewnessLabel,
                                    ids::kSavedKurtosisLabel,
                                    ids::kSavedStandardizedKurtosisLabel,
                                    ids::kSavedCoefficientsOfVariationLabel,
                                    ids::kSavedSumsLabel};

// The number s picks both the label and the value within a group's statistics, so the order of
// kStatisticLabels must stay that of GroupStatistics.
SubsetSaved StatisticColumn(const records::CProcDoc& record, int s)
{
    SubsetSaved saved{kStatisticLabels[s], {}};
    for (int g = 0; g < GroupCount(record); ++g)
        saved.cells.push_back(mf::FormatSavedValue(GroupStatistics(record, g)[static_cast<std::size_t>(s)]));
    return saved;
}

} // namespace

std::vector<SubsetSaved> SubsetSavedResults(const records::CProcDoc& record)
{
    std::vector<SubsetSaved> results;
    // In a row-wise record the list therefore starts with the counts instead of a text column.
    if (!IsRowwise(record)) {
        SubsetSaved labels{ids::kLabelsLabel, {}, 'C', kLabelWidth};
        for (int g = 0; g < GroupCount(record); ++g)
            labels.cells.push_back(GroupLabel(record, g));
        results.push_back(std::move(labels));
    }
    results.push_back(StatisticColumn(record, orvan::kStatCount));
    // Statistic s is governed by option word kOptShowFirst + s - 1, so statistic 1 reads the first
    // word. Once twelve results are listed, later statistics are left out without a message: after
    // labels and counts there is room for ten, and for eleven in a row-wise record.
    for (int s = 1; s < orvan::kSummaryStatisticCount && results.size() < kMostOffered; ++s)
        if (record.optionBlock1[static_cast<std::size_t>(kOptShowFirst + s - 1)] != 0)
            results.push_back(StatisticColumn(record, s));
    return results;
}

void SaveSubsetResults(records::CProcDoc& record)
{
    // With an error or no groups there is nothing to offer, and the sheet is not even loaded.
    if (record.errorMessageId != 0 || GroupCount(record) == 0)
        return;
    const std::vector<SubsetSaved> results = SubsetSavedResults(record);
    orvan::SheetAccess& sheet = mf::moduleContext().sheet();
    sheet.load();
    mf::CSaveResultsDialog dialog;
    dialog.count = static_cast<int>(results.size());
    dialog.procedure = record.procCode;
    dialog.helpContext = IsRowwise(record) ? kRowwiseSaveHelp : kSubsetSaveHelp;
    for (std::size_t i = 0; i < results.size(); ++i) {
        dialog.labels[i] = mf::LoadResString(results[i].label);
        dialog.targets[i] = mf::LoadResString(results[i].label + 1);
    }
    if (dialog.doModal() != platform::kIdOk)
        return;
    const platform::WaitCursor wait;
    // A text column takes its type before its cells are written.
    for (std::size_t i = 0; i < results.size(); ++i)
        if (dialog.selected[i] && results[i].type != 'N')
            sheet.retypeColumn(dialog.columns[i], results[i].type, results[i].width);
    sheet.beginWriting();
    for (std::size_t i = 0; i < results.size(); ++i)
        if (dialog.selected[i])
            sheet.writeColumn(dialog.columns[i], results[i].cells);
    sheet.endWriting();
    sheet.setChangedFlag(1);
}

} // namespace tervale
