/*
 * Offers barcharts of already tabulated counts to the framework, borrowing the Crosstabulation's
 * builders and item entry to draw them. takeInput works out how many error columns can be paired
 * with count columns, compute refuses lists of unequal length or fills the table through
 * ReadTabulatedTable, and offerErrorBars turns the pair count into a yes or no for the options
 * dialog. These steps share the record's option words, so takeInput has to run before
 * offerErrorBars, which reads the word it writes.
 */
#include "analysis/contingency/tabulated_barchart.h"

#include <algorithm>
#include <span>

#include "analysis/charts/chart_ids.h"
#include "analysis/contingency/contingency_tables.h"
#include "analysis/crosstab/crosstab_analysis.h"
#include "analysis/dialogs/chart_options_dialogs.h"
#include "analysis/framework/record_slots.h"
#include "analysis/framework/framework_state.h"
#include "analysis/framework/pane_dispatch.h"
#include "analysis/framework/program_context.h"
#include "commentary/crosstab_text.h"
#include "kit/option_binding.h"
#include "platform/message_box.h"
#include "records/casebook_record.h"
#include "records/crosstab_layout.h"
#include "resources/WEXLAR/wexlar_ids.h"

namespace orvan {
namespace {

namespace ids = resource_ids::wexlar;
namespace chart_ids = resource_ids::charts;
using namespace records::crosstab;

// Must match the barchart's place in the borrowed builder list, where the eighth entry is
// CrosstabBarchartPane.
constexpr int kBarchartItem = 8;

constexpr OptionWordDefault kWordDefaults[] = {
    {kWordBarLayout, 0},     {kWordBarScale, 0},         {kWordBarDirection, 0},
    {kWordErrorBarStyle, 0}, {kWordErrorBarsOffered, 0},
};
constexpr OptionValueDefault kValueDefaults[] = {{kValueBarReference, 0.0}};
constexpr int kItemsWithOptions[] = {kBarchartItem};

// The count columns, then the error columns, in the column table (their counts in words 10 and
// 11), the label column (any, or none) into variable entry 7, the selection.
constexpr AnalysisField kFields[] = {
    {InputTable::Columns, 0, true, InputValues::NumbersInPanes, false, kWordCountColumns, 1},
    {InputTable::Columns, 0, true, InputValues::NumbersInPanes, true, kWordErrorListColumns},
    {InputTable::Variables, kContingencyRowLabelEntry, false, InputValues::Text, true},
    {InputTable::Selection}};

// Each count column has its error column while the error list lasts.
void takeInput(records::CProcDoc& record, InputStep)
{
    // With 3 count columns and no error list this gives 0, and offerErrorBars then withholds the
    // error bars; with 3 and 3 it gives 3.
    auto& w = record.optionBlock1;
    w[kWordUsedErrorColumns] = std::min(w[kWordCountColumns], w[kWordErrorListColumns]);
}

bool offerErrorBars(AnalysisContext&, records::CProcDoc& record, int)
{
    auto& w = record.optionBlock1;
    w[kWordErrorBarsOffered] = w[kWordUsedErrorColumns] >= 1 ? 1 : 0;
    return true;
}

// One error column per count column, or none.
void compute(int slot, int)
{
    AnalysisRecord* record = analysisRecord(slot);
    if (!record)
        return;
    const auto& w = record->optionBlock1;
    // An empty error list is accepted, since error bars are optional. Otherwise the lengths must
    // agree: 3 count columns with 2 error columns stop here, before any table is read, and the
    // nonzero error id makes CrosstabItem show a message in place of the chart.
    if (w[kWordErrorListColumns] > 0 && w[kWordErrorListColumns] != w[kWordCountColumns]) {
        record->errorMessageId = chart_ids::kErrorListLength;
        return;
    }
    ReadTabulatedTable(slot);
}

AnalysisDescriptor makeDescriptor()
{
    AnalysisDescriptor d;
    d.name = "TabBarchart";
    d.procCode = kTabulatedBarchartCode;
    d.menuCommand = kTabulatedBarchartCommand;
    d.textItems = 1;
    d.graphItems = 1;
    d.builders = crosstabAnalysis().builders;
    d.itemsWithOptions = kItemsWithOptions;
    d.lastOptionWord = -1;
    d.wordDefaults = kWordDefaults;
    d.valueDefaults = kValueDefaults;
    d.firstGraphPanes = 1;
    // The variable table needs one place more than the row-label entry's index, so entry 7 calls
    // for 8 entries.
    d.input = {.dialog = ids::kTableInputDialog,
               .fields = kFields,
               .variableCount = kContingencyRowLabelEntry + 1,
               .takeInput = takeInput};
    d.steps = {.compute = compute, .loaded = offerErrorBars};
    d.opts = TabBarchartOpts;
    d.item = CrosstabItem;
    d.help = {.tabularOptions = 42641, .graphicalOptions = 42642};
    d.commentary = {notarin::BuildCrosstabText, 0, 28};
    return d;
}

const AnalysisDescriptor& descriptor()
{
    // Built on the first call and kept for the life of the program, so the reference handed out
    // stays valid.
    static const AnalysisDescriptor d = makeDescriptor();
    return d;
}

using Dialog = CTableBarchartOptionsDialog;
// One list serves both directions, filling the dialog and storing its answers, so a setting added
// here is loaded and saved alike. The error bar style travels in the dialog's m_nAxisFactor.
constexpr OptionBinding<Dialog> kBindings[] = {
    OptionBinding<Dialog>::Word{&Dialog::m_nLayout, kWordBarLayout},
    OptionBinding<Dialog>::Word{&Dialog::m_nScale, kWordBarScale},
    OptionBinding<Dialog>::Word{&Dialog::m_nDirection, kWordBarDirection},
    OptionBinding<Dialog>::Word{&Dialog::m_nAxisFactor, kWordErrorBarStyle},
    OptionBinding<Dialog>::Value{&Dialog::m_dBaseline, kValueBarReference},
};

} // namespace

int TabBarchartOpts(records::PaneView* view, int slot, int item)
{
    // Other items go to the Crosstabulation's options entry unchanged.
    if (item != kBarchartItem)
        return CrosstabOpts(view, slot, item);
    AnalysisRecord* record = frameworkRecord(programContext(), slot);
    if (!record)
        return 0;
    framework().currentRecord = record;
    Dialog dialog;
    dialog.m_nMode = kTabulatedBarchartMode;
    // In this mode the dialog's second-classification flag carries whether error bars are on
    // offer.
    dialog.m_bSecondClassification = record->optionBlock1[kWordErrorBarsOffered] != 0 ? 1 : 0;
    fillFromRecord(dialog, *record, std::span<const OptionBinding<Dialog>>(kBindings));
    // Leaving the dialog without OK returns 0 before anything is stored, so the options in the
    // record stay as they were.
    if (dialog.doModal() != platform::kIdOk)
        return 0;
    storeToRecord(dialog, *record, std::span<const OptionBinding<Dialog>>(kBindings));
    record->keepScaling = 0;
    record->casebook().SetModifiedFlag(true);
    // The rebuild comes last because the builder reads the option words that storeToRecord has
    // just written.
    RebuildItemNow(view, *record, item, CrosstabItem);
    return 1;
}

const AnalysisDescriptor& tabBarchartAnalysis()
{
    return descriptor();
}

} // namespace orvan
