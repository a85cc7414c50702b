/*
 * Runs the dialogs of the multivariate chart and moves their values to and from the record. Each
 * dialog exchanges its fields in doDataExchange and closes with OK only when that exchange
 * succeeds. RunMvchartOptions picks the dialog for an item, fills it from the record's option
 * words, and writes the values back only after OK; for the summary it also computes the chart
 * again.
 */
#include "modules/quality/mvchart_dialogs.h"

#include "modules/framework/dialog_exchange.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/quality/mvchart_analysis.h"
#include "platform/cursor.h"
#include "platform/message_box.h"
#include "records/casebook_record.h"
#include "records/mvchart_layout.h"
#include "resources/SOVRIN/sovrin_ids.h"

namespace quental {
namespace {

namespace ids = resource_ids::sovrin;

namespace mv = records::mvchart;
namespace mf = modframework;

// The order matches kMvchartFields in the entries, because the texts pass between dialog and
// set-up by position. Only the data field is a list and must be filled.
constexpr mf::InputField kInputFields[] = {
    {.edit = mv::kDataField, .arrow = mv::kDataArrow, .blankAllowed = false, .textAllowed = false, .list = true,
     .maxLines = mv::kMostVariables},
    {.edit = mv::kMeansField, .arrow = mv::kMeansArrow, .blankAllowed = true, .textAllowed = false},
    {.edit = mv::kCovariancesField, .arrow = mv::kCovariancesArrow, .blankAllowed = true, .textAllowed = false},
    {.edit = mv::kSelectionField, .arrow = mv::kSelectionArrow, .blankAllowed = true, .textAllowed = false},
};

void markCasebookModified()
{
    if (records::COrvanDoc* casebook = mf::moduleContext().currentCasebook())
        casebook->SetModifiedFlag(true);
}

} // namespace

CMvchartInputDialog::CMvchartInputDialog() : ColumnInputDialog(mv::kInputDialog, mv::kInputHelp, kInputFields) {}

CMvchartOptionsDialog::CMvchartOptionsDialog() : ChartDialog(mv::kOptionsDialog, mv::kOptionsHelp) {}

void CMvchartOptionsDialog::doDataExchange(platform::DataExchange& dx)
{
    // The range check follows the exchange because it tests the value just read.
    mf::ExchangeDoubleField(dx, mv::kAlphaField, alpha);
    mf::ValidateDoubleRange(dx, alpha, mv::kLowestAlpha, mv::kHighestAlpha);
}

void CMvchartOptionsDialog::onCommand(int id, platform::Notification code)
{
    if (id != mv::kExcludeButton || code != platform::Notification::Clicked)
        return;
    // The nested dialog works on a copy of the request, so cancelling it keeps the earlier choice,
    // and opening it again shows what was last accepted.
    CExcludeIncludeDialog exclude;
    exclude.request = exclusion;
    if (exclude.doModal() == platform::kIdOk)
        exclusion = exclude.request;
    // Puts this dialog's own help context back after the nested dialog has closed, on OK and on
    // cancel alike.
    setHelpContext(mv::kOptionsHelp);
}

void CMvchartOptionsDialog::onOK()
{
    // A failed exchange leaves the dialog open for the entry to be corrected.
    if (updateData(true))
        accept();
}

CChartReportOptionsDialog::CChartReportOptionsDialog() : ChartDialog(mv::kReportDialog, mv::kReportHelp) {}

void CChartReportOptionsDialog::doDataExchange(platform::DataExchange& dx)
{
    dx.check(mv::kDisplayDataBox, displayData);
}

void CChartReportOptionsDialog::onOK()
{
    if (updateData(true))
        accept();
}

CMvchartPlotDialog::CMvchartPlotDialog() : ChartDialog(mv::kPlotDialog, mv::kPlotHelp) {}

void CMvchartPlotDialog::doDataExchange(platform::DataExchange& dx)
{
    dx.radio(mv::kPointsRadio, plot);
}

void CMvchartPlotDialog::onOK()
{
    if (updateData(true))
        accept();
}

int RunMvchartOptions(int slot, int item)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record)
        return 0;
    // A reference into the record, so writing to words changes the record directly; each branch
    // does so only after OK.
    auto& words = record->optionBlock1;
    if (item == mv::kSummaryItem) {
        CMvchartOptionsDialog dialog;
        dialog.alpha = record->optionValue(mv::kValueAlphaPercent);
        dialog.exclusion.subgroupCount = record->rowsAtSetup;
        if (dialog.doModal() != platform::kIdOk)
            return 0;
        record->setOptionValue(mv::kValueAlphaPercent, dialog.alpha);
        words[mv::kWordExcludeRow] = dialog.exclusion.exclude;
        words[mv::kWordIncludeRow] = dialog.exclusion.include;
        {
            const platform::WaitCursor wait;
            // Runs whether or not the exclusion dialog was opened, since a new alpha reaches the
            // limit only through the computation. The row words must be set before it, and the
            // method's number must agree with the values of MvExclusion.
            ApplyMvChartExclusions(*record, static_cast<MvExclusion>(dialog.exclusion.method));
        }
        // The later items rest on the recomputed chart and are marked stale. Items count from 1
        // and the flags from 0; the caller marks and rebuilds the summary itself.
        for (int other = mv::kReportItem; other <= records::kItemCount; ++other)
            record->itemDirty[static_cast<std::size_t>(other - 1)] = 1;
    } else if (item == mv::kReportItem) {
        CChartReportOptionsDialog dialog;
        dialog.displayData = words[mv::kWordReportShowsData] != 0 ? 1 : 0;
        if (dialog.doModal() != platform::kIdOk)
            return 0;
        words[mv::kWordReportShowsData] = dialog.displayData;
    } else if (item == mv::kChartItem) {
        CMvchartPlotDialog dialog;
        dialog.plot = words[mv::kWordChartGlyphs] != 0 ? 1 : 0;
        if (dialog.doModal() != platform::kIdOk)
            return 0;
        words[mv::kWordChartGlyphs] = dialog.plot;
    } else {
        // Nothing has changed here, so this returns before the casebook is marked as modified.
        mf::ShowInfoById(ids::kNoPaneOptions);
        return 1;
    }
    markCasebookModified();
    return 1;
}

} // namespace quental
