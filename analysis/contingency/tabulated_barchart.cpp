#include "analysis/contingency/tabulated_barchart.h"

#include <algorithm>
#include <span>

#include "analysis/builtin/builtin_entries.h"
#include "analysis/builtin/entry_protocol.h"
#include "analysis/builtin/variable_lists.h"
#include "analysis/charts/chart_ids.h"
#include "analysis/contingency/contingency_tables.h"
#include "analysis/crosstab/crosstab_analysis.h"
#include "analysis/dialogs/chart_options_dialogs.h"
#include "analysis/framework/analysis_record.h"
#include "analysis/framework/analysis_registry.h"
#include "analysis/framework/framework_state.h"
#include "analysis/framework/pane_dispatch.h"
#include "analysis/framework/program_context.h"
#include "kit/option_binding.h"
#include "kit/variable_loading.h"
#include "platform/cursor.h"
#include "platform/message_box.h"
#include "records/casebook_record.h"
#include "records/crosstab_layout.h"
#include "resources/WEXLAR/wexlar_ids.h"

namespace orvan {
namespace {

namespace ids = resource_ids::wexlar;
namespace chart_ids = resource_ids::charts;
using namespace records::crosstab;

constexpr int kCommand = 32979;
constexpr int kBarchartItem = 8;

constexpr OptionWordDefault kWordDefaults[] = {
    {kWordBarLayout, 0},     {kWordBarScale, 0},         {kWordBarDirection, 0},
    {kWordErrorBarStyle, 0}, {kWordErrorBarsOffered, 0},
};
constexpr OptionValueDefault kValueDefaults[] = {{kValueBarReference, 0.0}};
constexpr int kItemsWithOptions[] = {kBarchartItem};

AnalysisDescriptor makeDescriptor()
{
    AnalysisDescriptor d;
    d.name = "TabBarchart";
    d.procCode = kTabulatedBarchartCode;
    d.menuCommand = kCommand;
    d.textItems = 1;
    d.graphItems = 1;
    d.builders = crosstabAnalysis().builders;
    d.itemsWithOptions = kItemsWithOptions;
    d.lastOptionWord = -1;
    d.wordDefaults = kWordDefaults;
    d.valueDefaults = kValueDefaults;
    d.firstGraphPanes = 1;
    d.begin = TabBarchartBegin;
    d.beginAgain = TabBarchartBeginAgain;
    d.opts = TabBarchartOpts;
    return d;
}

const AnalysisDescriptor& descriptor()
{
    static const AnalysisDescriptor d = makeDescriptor();
    return d;
}

using Dialog = CTableBarchartOptionsDialog;
constexpr OptionBinding<Dialog> kBindings[] = {
    OptionBinding<Dialog>::Word{&Dialog::m_nLayout, kWordBarLayout},
    OptionBinding<Dialog>::Word{&Dialog::m_nScale, kWordBarScale},
    OptionBinding<Dialog>::Word{&Dialog::m_nDirection, kWordBarDirection},
    OptionBinding<Dialog>::Word{&Dialog::m_nAxisFactor, kWordErrorBarStyle},
    OptionBinding<Dialog>::Value{&Dialog::m_dBaseline, kValueBarReference},
};

} // namespace

void ChangeTabulatedBarchartInput(AnalysisRecord& record, int slot, const std::string& countList,
                                  const std::string& labels, const std::string& errorList, const std::string& selection)
{
    record.columnCount = 0;
    StoreColumnEntries(slot, countList);
    const int counts = record.columnCount;
    StoreColumnEntries(slot, errorList);
    const int errors = record.columnCount;
    // A first list without a line end at its close would run into the second's first name.
    const bool ended = countList.empty() || countList.back() == '\n' || countList.back() == '\r';
    StoreColumnEntries(slot, countList + (ended ? "" : "\r\n") + errorList);
    record.optionBlock1[kWordCountColumns] = counts;
    record.optionBlock1[kWordErrorListColumns] = errors;
    record.optionBlock1[kWordUsedErrorColumns] = std::min(counts, errors);
    record.variableCount = kContingencyRowLabelEntry + 1;
    record.variableTable[kContingencyRowLabelEntry].expression = labels;
    record.selectionEntry.expression = selection;
}

void SetTabulatedBarchartInput(AnalysisRecord& record, int slot, const std::string& countList,
                               const std::string& labels, const std::string& errorList, const std::string& selection)
{
    ChangeTabulatedBarchartInput(record, slot, countList, labels, errorList, selection);
    setOptionDefaults(descriptor(), record);
}

int TabBarchartBegin(int slot)
{
    AnalysisContext& context = programContext();
    AnalysisRecord* record = frameworkRecord(context, slot);
    if (!record)
        return 0;
    startBegin(*record, tabularOptionsMask(descriptor()), graphicalOptionsMask(descriptor()));
    if (!LoadTableColumns(*record, slot))
        return 0;
    auto& w = record->optionBlock1;
    w[kWordErrorBarsOffered] = w[kWordUsedErrorColumns] >= 1 ? 1 : 0;
    markBegun(*record);
    platform::WaitCursor wait;
    // One error column per count column, or none.
    if (w[kWordErrorListColumns] > 0 && w[kWordErrorListColumns] != w[kWordCountColumns]) {
        record->errorMessageId = chart_ids::kErrorListLength;
        return 1;
    }
    ReadTabulatedTable(slot);
    return 1;
}

// Every column must still be a column of numbers, and there is one count column at least.
int TabBarchartBeginAgain(int slot)
{
    return BeginTableAgain(slot, kCommand, 1, TabBarchartBegin);
}

int TabBarchartOpts(records::PaneView* view, int slot, int item)
{
    if (item != kBarchartItem)
        return CrosstabOpts(view, slot, item);
    AnalysisRecord* record = frameworkRecord(programContext(), slot);
    if (!record)
        return 0;
    framework().currentRecord = record;
    Dialog dialog;
    dialog.m_nMode = kTabulatedBarchartMode;
    dialog.m_bSecondClassification = record->optionBlock1[kWordErrorBarsOffered] != 0 ? 1 : 0;
    fillFromRecord(dialog, *record, std::span<const OptionBinding<Dialog>>(kBindings));
    if (dialog.doModal() != platform::kIdOk)
        return 0;
    storeToRecord(dialog, *record, std::span<const OptionBinding<Dialog>>(kBindings));
    record->keepScaling = 0;
    record->casebook().SetModifiedFlag(true);
    RebuildItemNow(view, *record, item, CrosstabItem);
    return 1;
}

const BuiltInEntries& tabBarchartEntries()
{
    static const BuiltInEntries entries = [] {
        BuiltInEntries e = entriesOf(descriptor());
        e.item = CrosstabItem;
        return e;
    }();
    return entries;
}

const AnalysisDescriptor& tabBarchartAnalysis()
{
    return descriptor();
}

} // namespace orvan
