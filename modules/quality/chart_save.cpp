/*
 * Turns a computed control chart into columns of the data sheet. SaveChartResults gets the results
 * on offer for the chart kind from SavedItemsOf, shows them in the dialog, and sends the ticked
 * ones through SavedCells, which returns them as cell texts. An item's position in that list is
 * also its index in the dialog's labels, targets, selected and columns arrays, so the list must
 * not change while the dialog is in use. Writing happens between beginWriting and endWriting,
 * after the dialog is accepted; a record in error or a cancelled dialog writes nothing.
 */
#include "modules/quality/chart_save.h"

#include <algorithm>
#include <cmath>

#include "kit/saved_columns.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/framework/module_save_results_dialog.h"
#include "modules/quality/chart_record.h"
#include "platform/message_box.h"
#include "platform/cursor.h"

namespace quental {
namespace {

namespace mf = modframework;

// Label ids (name at id, default column at id + 1).
enum : int {
    kMeans = cc::kSaveLabelFirst,
    kRanges = kMeans + 2,
    kSigmas = kMeans + 4,
    kVariances = kMeans + 6,
    kSizes = kMeans + 8,
    kLabels = kMeans + 10,
    kProcessMean = kMeans + 12,
    kProcessSigma = kMeans + 14,
    kMovingAverages = kMeans + 16,
    kEwmas = kMeans + 18,
    kCusums = kMeans + 20,
    kObservations = kMeans + 22,
    kMovingRanges = kMeans + 24,
    kIncluded = kMeans + 26,
    kProportions = kMeans + 28, // then Mean p, Sigma; the np, u and c charts' six ids apart
};

} // namespace

std::vector<SavedItem> SavedItemsOf(int kind)
{
    using enum SavedKind;
    if (cc::isAttributeKind(kind)) {
        // An attribute kind owns six ids, three pairs of name and default column: statistic,
        // centre, sigma. The kind one place after kP starts at kProportions + 6, with its centre
        // at + 8 and its sigma at + 10, so the attribute kinds must stay numbered consecutively
        // from kP.
        const int first = kProportions + 6 * (kind - cc::kP);
        // The c chart offers no sizes column, unlike the other attribute kinds.
        if (kind == cc::kC)
            return {{first, FirstChart}, {kLabels, Labels}, {first + 2, Centre}, {first + 4, Sigma}};
        return {{first, FirstChart}, {kSizes, Sizes}, {kLabels, Labels}, {first + 2, Centre}, {first + 4, Sigma}};
    }
    if (cc::isIndividualsKind(kind)) {
        int first = kObservations;
        if (cc::isMovingAverageKind(kind))
            first = kMovingAverages;
        else if (cc::isEwmaKind(kind))
            first = kEwmas;
        else if (cc::isCusumKind(kind))
            first = kCusums;
        return {{first, FirstChart},        {kMovingRanges, SecondChart}, {kLabels, Labels},
                {kProcessMean, Centre},     {kProcessSigma, Sigma},       {kIncluded, Included}};
    }
    int first = kMeans;
    if (cc::isMovingAverageKind(kind))
        first = kMovingAverages;
    else if (cc::isEwmaKind(kind))
        first = kEwmas;
    else if (cc::isCusumKind(kind))
        first = kCusums;
    // The moving average, EWMA and cusum kinds of subgroups also land on the ranges here, since
    // they replace the first chart's label and not the second's.
    const int second = kind == cc::kXbarS ? kSigmas : kind == cc::kXbarS2 ? kVariances : kRanges;
    return {{first, FirstChart}, {second, SecondChart}, {kSizes, Sizes},
            {kLabels, Labels},   {kProcessMean, Centre}, {kProcessSigma, Sigma}};
}

std::vector<std::string> SavedCells(const records::CProcDoc& record, SavedKind kind)
{
    const auto& r = const_cast<records::CProcDoc&>(record).results<cc::Results>();
    // The rows stop at the smaller of the set-up rows and the rounded subgroup count: 20 rows and
    // a count of 25 give 20 cells. The floor of 0 comes before the cast, where a negative count
    // would turn into a huge unsigned number.
    const auto rows = static_cast<std::size_t>(
        std::max<long long>(std::min<long long>(record.rowsAtSetup, std::llround(r.subgroupCount)), 0));
    const orvan::NumericProfile& profile = mf::moduleContext().numericProfile();
    // A vector shorter than the rows yields the text of a missing value for the rest, so the
    // column keeps its full length.
    const auto valueOf = [&](const std::vector<double>& values, std::size_t i) {
        return orvan::SavedValueText(i < values.size() ? values[i] : records::kMissing, profile);
    };
    const std::vector<std::int32_t>* excluded = record.exclusionEntry.flags();
    std::vector<std::string> cells;
    for (std::size_t i = 0; i < rows; ++i) {
        switch (kind) {
        case SavedKind::FirstChart:
            cells.push_back(valueOf(VectorOf(record, cc::kVecStat1), i));
            break;
        case SavedKind::SecondChart:
            cells.push_back(valueOf(VectorOf(record, cc::kVecStat2), i));
            break;
        case SavedKind::Sizes:
            cells.push_back(valueOf(VectorOf(record, cc::kVecSizes), i));
            break;
        case SavedKind::Labels:
            cells.push_back(LabelOf(record, i));
            break;
        case SavedKind::Centre:
            // A single value goes into the first cell and the others are blank; with no rows it is
            // not returned at all.
            cells.push_back(i == 0 ? orvan::SavedValueText(r.centre, profile) : std::string());
            break;
        case SavedKind::Sigma:
            cells.push_back(i == 0 ? orvan::SavedValueText(r.sigma, profile) : std::string());
            break;
        case SavedKind::Included: {
            const std::vector<double>& stat = VectorOf(record, cc::kVecStat1);
            // A subgroup is included when it is not flagged as excluded and its first statistic
            // exists. No exclusion vector, or one that ends before this row, counts as not
            // excluded.
            const bool in = !(excluded && i < excluded->size() && (*excluded)[i] != 0) && i < stat.size() &&
                            !records::isMissing(stat[i]);
            cells.push_back(in ? "1" : "0");
            break;
        }
        }
    }
    return cells;
}

void SaveChartResults(records::CProcDoc& record)
{
    if (record.errorMessageId != 0)
        return;
    const std::vector<SavedItem> items = SavedItemsOf(ChartKindOf(record));
    orvan::SheetAccess& sheet = mf::moduleContext().sheet();
    sheet.load();
    mf::CSaveResultsDialog dialog;
    dialog.count = static_cast<int>(items.size());
    dialog.procedure = record.procCode;
    dialog.helpContext = cc::kKinds[static_cast<std::size_t>(ChartKindOf(record))].saveHelp;
    for (std::size_t k = 0; k < items.size(); ++k) {
        dialog.labels[k] = mf::LoadResString(items[k].label);
        dialog.targets[k] = mf::LoadResString(items[k].label + 1);
    }
    if (dialog.doModal() != platform::kIdOk)
        return;
    const platform::WaitCursor wait;
    sheet.beginWriting();
    for (std::size_t k = 0; k < items.size(); ++k) {
        if (!dialog.selected[k])
            continue;
        // Labels are text, so their column is retyped and given the label width before the cells
        // go in; the other results leave the column's type alone.
        if (items[k].kind == SavedKind::Labels)
            sheet.retypeColumn(dialog.columns[k], 'C', cc::kLabelWidth);
        sheet.writeColumn(dialog.columns[k], SavedCells(record, items[k].kind));
    }
    sheet.endWriting();
    sheet.setChangedFlag(1);
}

} // namespace quental
