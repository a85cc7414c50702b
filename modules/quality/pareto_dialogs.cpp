/*
 * Lets the user change the options stored in a Pareto record and brings the record up to date.
 * RunParetoOptions copies the options into a dialog and writes them back after OK, so cancelling
 * leaves the record as it was. Options that change the classes lead to a new computation, while
 * those of the charts merely mark panes for redrawing. The dialogs' public members carry the
 * values, and doDataExchange moves them to and from the controls.
 */
#include "modules/quality/pareto_dialogs.h"

#include <cmath>
#include <string>

#include "modules/framework/dialog_exchange.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/framework/number_format.h"
#include "modules/quality/pareto_analysis.h"
#include "platform/cursor.h"
#include "records/casebook_record.h"
#include "records/pareto_layout.h"
#include "resources/SOVRIN/sovrin_ids.h"

namespace quental {
namespace {

namespace ids = resource_ids::sovrin;

namespace pa = records::pareto;
namespace mf = modframework;
using platform::Notification;

// A radio's position in this array is the value of combine, 0 to 3, so the order must match
// ParetoCombine.
constexpr int kModeRadios[] = {ids::kRadio1, ids::kRadio2, ids::kRadio3, ids::kRadio4};

void markCasebookModified()
{
    if (records::COrvanDoc* casebook = mf::moduleContext().currentCasebook())
        casebook->SetModifiedFlag(true);
}

} // namespace

CParetoOptionsDlg::CParetoOptionsDlg() : ChartDialog(pa::kOptionsDialog, pa::kOptionsHelp) {}

bool CParetoOptionsDlg::onInitDialog()
{
    ChartDialog::onInitDialog();
    // applyMode reads combine, which RunParetoOptions sets before doModal, so the enabled field
    // agrees with the stored choice from the start.
    applyMode();
    return true;
}

// The chosen way of combining enables its own field only.
void CParetoOptionsDlg::applyMode()
{
    enableControls({ids::kCountField}, combine == 1);
    enableControls({ids::kPercentField}, combine == 2);
    enableControls({ids::kSmallestField}, combine == 3);
}

void CParetoOptionsDlg::onCommand(int id, Notification code)
{
    if (code != Notification::Clicked)
        return;
    for (int k = 0; k < 4; ++k)
        if (id == kModeRadios[k]) {
            // Updated on the click itself, since applyMode looks at the member and not at the
            // radio buttons.
            combine = k;
            applyMode();
        }
}

void CParetoOptionsDlg::doDataExchange(platform::DataExchange& dx)
{
    dx.radio(kModeRadios[0], combine);
    if (!dx.saving()) {
        // The field takes whole numbers, so the stored threshold is rounded for display.
        int count = static_cast<int>(std::lround(countThreshold));
        dx.integer(ids::kCountField, count);
        std::string percent = mf::FormatNumber(percentThreshold, 16);
        dx.text(ids::kPercentField, percent);
        dx.integer(ids::kSmallestField, smallestClasses);
        return;
    }
    if (combine == 1) {
        int count = 0;
        dx.integer(ids::kCountField, count);
        if (count < 2 || count > 100000)
            dx.fail(ids::kBadCount);
        countThreshold = count;
    } else if (combine == 2) {
        double percent = 0.0;
        dx.number(ids::kPercentField, percent);
        // Written as a negated range so that a NaN, for which both comparisons are false, is
        // refused too.
        if (!(percent >= 0.01 && percent <= 99.99))
            dx.fail(ids::kBadPercent);
        percentThreshold = percent;
    } else if (combine == 3) {
        int smallest = 0;
        dx.integer(ids::kSmallestField, smallest);
        // The upper limit itself is accepted and folds all classes into one. With fewer than two
        // distinct classes no number passes.
        if (smallest < 2 || smallest > distinctClasses)
            dx.fail(ids::kBadClasses, {std::to_string(distinctClasses)});
        smallestClasses = smallest;
    }
}

CParetoChartDlg::CParetoChartDlg() : ChartDialog(pa::kChartDialog, pa::kChartHelp) {}

void CParetoChartDlg::doDataExchange(platform::DataExchange& dx)
{
    dx.radio(ids::kDisplayRadio, display);
    dx.check(ids::kParetoChartRotateBox, rotate);
}

int RunParetoOptions(int slot, int item)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record)
        return 0;
    // A reference into the record, so the assignments after OK change the stored options directly.
    auto& words = record->optionBlock1;
    if (item == pa::kSummaryItem || item == pa::kFrequencyItem) {
        CParetoOptionsDlg dialog;
        dialog.combine = words[pa::kWordCombine];
        dialog.countThreshold = record->optionValue(pa::kValueCountThreshold);
        dialog.percentThreshold = record->optionValue(pa::kValuePercentThreshold);
        dialog.smallestClasses = words[pa::kWordSmallest];
        dialog.distinctClasses =
            static_cast<int>(std::llround(record->results<pa::Results>().distinctClassCount));
        if (dialog.doModal() != platform::kIdOk)
            return 0;
        words[pa::kWordCombine] = dialog.combine;
        record->setOptionValue(pa::kValueCountThreshold, dialog.countThreshold);
        record->setOptionValue(pa::kValuePercentThreshold, dialog.percentThreshold);
        words[pa::kWordSmallest] = dialog.smallestClasses;
        markCasebookModified();
        const platform::WaitCursor wait;
        // Must follow the assignments above, because the computation takes its options from the
        // record.
        ComputeParetoRecord(*record);
        for (int k = 2; k <= records::kItemCount; ++k)
            record->itemDirty[static_cast<std::size_t>(k - 1)] = 1;
        return 1;
    }
    if (item == pa::kChartItem || item == pa::kCumulativeChartItem) {
        // After a data error there is no chart to adjust; the analysis options above have no such
        // check and can still be changed.
        if (record->errorMessageId != 0)
            return 0;
        CParetoChartDlg dialog;
        dialog.display = words[pa::kWordDisplay];
        dialog.rotate = words[pa::kWordRotate];
        if (dialog.doModal() != platform::kIdOk)
            return 0;
        words[pa::kWordDisplay] = dialog.display;
        words[pa::kWordRotate] = dialog.rotate;
        markCasebookModified();
        // Both charts share these two words, which affect the drawing alone, so both are redrawn
        // without a new computation.
        record->itemDirty[pa::kChartItem - 1] = 1;
        record->itemDirty[pa::kCumulativeChartItem - 1] = 1;
        return 1;
    }
    mf::ShowInfoById(ids::kNoPaneOptions);
    return 1;
}

} // namespace quental
