// The module's binding, and the Weibull analysis as the program runs it: its descriptor (items
// and their builders, the items with options, the defaults of its option words and values)
// and the bodies of its entries, which ORVAN_ANALYSIS_ENTRIES exports as WeibullDialog,
// WeibullSetup, WeibullBegin, WeibullBeginAgain, WeibullItem, WeibullOpts, WeibullVsave,
// WeibullRedoItem1 and WeibullExclude.

#include <algorithm>
#include <array>
#include <string>

#include "kit/module_entries.h"
#include "kit/option_binding.h"
#include "modules/basic3/tervale_dialogs.h"
#include "modules/basic3/tervale_interpret.h"
#include "modules/basic3/weibull_analysis.h"
#include "modules/basic3/weibull_panes.h"
#include "modules/framework/binding.h"
#include "modules/framework/graph_pane.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/framework/variables.h"
#include "platform/cursor.h"
#include "records/analysis_record.h"
#include "records/casebook_record.h"
#include "records/entry_points.h"
#include "records/export.h"
#include "records/weibull_layout.h"

namespace tervale {

extern const orvan::AnalysisDescriptor kWeibullAnalysis;

namespace {

namespace mf = modframework;
using namespace records::weibull;

constexpr int kNoOptions = 1100;

// What an accepted input dialog hands to the set-up that follows: data, censoring, group and
// selection. They keep their last values between analyses.
std::array<std::string, 4>& handedFields()
{
    static std::array<std::string, 4> fields;
    return fields;
}

void markDirty(records::CProcDoc& record, int first, int last)
{
    for (int item = first; item <= last; ++item)
        record.itemDirty[static_cast<std::size_t>(item - 1)] = 1;
}

void markCasebookModified()
{
    if (records::COrvanDoc* casebook = mf::moduleContext().currentCasebook())
        casebook->SetModifiedFlag(true);
}

void compute(records::CProcDoc& record)
{
    const platform::WaitCursor wait;
    ComputeWeibullAnalysis(record);
}

void rebuild(records::PaneView* view, int slot, int item)
{
    orvan::BuildModuleItem(kWeibullAnalysis, view, slot, item, mf::moduleContext().currentGraph());
}

int weibullDialog(int slot, records::COrvanDoc* casebook, records::DataSheetDocument* /*sheetDoc*/,
                  records::DataSheetView* /*sheetView*/, int redo, int /*variant*/)
{
    mf::moduleContext().setCasebook(casebook);
    CWeibullInputDlg dialog;
    if (records::CProcDoc* record = redo ? mf::recordOf(slot) : nullptr) {
        for (int k = 0; k < 3; ++k)
            dialog.texts[static_cast<std::size_t>(k)] = record->variableTable[static_cast<std::size_t>(k)].expression;
        dialog.texts[3] = record->selectionEntry.expression;
    }
    if (dialog.doModal() != platform::kIdOk)
        return 0;
    std::copy(dialog.texts.begin(), dialog.texts.end(), handedFields().begin());
    return 1;
}

void weibullSetup(int slot, records::CProcDoc* record, records::AnalysisFrame* frame, std::string& titleBuffer,
                  int redo, int /*variant*/)
{
    if (!record || slot < 0 || slot >= records::kAnalysisSlotCount)
        return;
    mf::fileRecord(slot, record, frame);
    records::COrvanDoc* casebook = mf::moduleContext().currentCasebook();
    if (casebook) {
        record->rowsAtSetup = casebook->launchRows;
        record->lengthChangedAtSetup = casebook->launchLengthChanged;
        casebook->launchCommand[static_cast<std::size_t>(slot)] = kWeibullCommand;
    }
    record->slot = slot;
    record->procCode = kWeibullProcCode;
    if (!redo && casebook) {
        record->tabularItemCount = casebook->defaultTabularItems;
        record->graphicalItemCount = casebook->defaultGraphicalItems;
        record->variableCount = 3;
        record->columnCount = 0;
        if (casebook->slotHighWater == slot)
            ++casebook->slotHighWater;
    }
    markCasebookModified();
    const std::array<std::string, 4>& fields = handedFields();
    titleBuffer = mf::LoadResString(kWeibullProcCode) + " - " + fields[0];
    for (const std::string& field : fields) {
        titleBuffer.push_back('\0');
        titleBuffer += field;
    }
    if (!redo)
        orvan::setOptionDefaults(kWeibullAnalysis, *record);
}

// A variable that cannot be loaded leaves the panes a message, not stale results.
bool loadInputs(int slot, records::CProcDoc& record)
{
    for (int entry : {kAData, kACensoring, kAGroup}) {
        records::VariableEntry& variable = record.variableTable[static_cast<std::size_t>(entry)];
        if (entry != kAData && variable.expression.empty()) {
            variable.freeData();
            continue;
        }
        if (!mf::LoadVariable(slot, variable)) {
            record.errorMessageId = kErrNotInData;
            return false;
        }
    }
    return true;
}

void weibullBegin(int slot, int /*unused*/, int /*unused*/)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record)
        return;
    record->errorMessageId = 0;
    record->sortedFlag = 0;
    record->tabularOptionsMask = orvan::tabularOptionsMask(kWeibullAnalysis);
    record->graphicalOptionsMask = orvan::graphicalOptionsMask(kWeibullAnalysis);
    mf::ReloadAuxVariables(slot);
    const bool loaded = loadInputs(slot, *record);
    markDirty(*record, 1, records::kItemCount);
    if (!record->countedOpen) {
        if (records::COrvanDoc* casebook = mf::moduleContext().currentCasebook())
            ++casebook->openAnalysisCount;
        record->countedOpen = 1;
    }
    if (loaded)
        compute(*record);
}

void weibullBeginAgain(int slot, records::CProcDoc* record, records::AnalysisFrame* frame,
                       records::COrvanDoc* casebook, records::DataSheetDocument* /*sheetDoc*/,
                       records::DataSheetView* /*sheetView*/, int /*variant*/)
{
    if (!record || slot < 0 || slot >= records::kAnalysisSlotCount)
        return;
    mf::fileRecord(slot, record, frame);
    mf::moduleContext().setCasebook(casebook);
    if (casebook) {
        casebook->launchCommand[static_cast<std::size_t>(slot)] = kWeibullCommand;
        casebook->launchSlot = slot;
        casebook->launchRows = mf::moduleContext().sheet().rowCount();
        casebook->launchLengthChanged = 0;
    }
    const auto& entries = record->variableTable;
    if (!mf::CheckVariableField(0, entries[kAData].expression, 0, 0) ||
        !mf::CheckVariableField(0, entries[kACensoring].expression, 1, 0) ||
        !mf::CheckVariableField(0, entries[kAGroup].expression, 1, 1)) {
        record->errorMessageId = kErrNotInData;
        return;
    }
    if (casebook) {
        record->rowsAtSetup = casebook->launchRows;
        record->lengthChangedAtSetup = casebook->launchLengthChanged;
    }
    weibullBegin(slot, 0, 0);
    if (record->lengthChangedAtSetup)
        record->resultBlock.clear();
}

template <std::string (*Text)(records::CProcDoc&)> int textPane(records::PaneView* view, int slot, int item)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record || !view)
        return 0;
    std::string text = Text(*record);
    if (record->errorMessageId == 0)
        text += mf::moduleContext().paragraphs(*record, item);
    return mf::StorePaneText(view, slot, item, text) ? 1 : 0;
}

using OptionsBinding = orvan::OptionBinding<CWeibullOptionsDlg>;
constexpr OptionsBinding kOptionsBindings[] = {
    OptionsBinding::Value{&CWeibullOptionsDlg::start, kValueStart},
    OptionsBinding::Word{&CWeibullOptionsDlg::method, kOptMethod},
};
template <class Dialog> struct ClassBindings {
    using Binding = orvan::OptionBinding<Dialog>;
    static constexpr Binding rows[] = {
        typename Binding::Count{&Dialog::classes, kOptClassCount},
        typename Binding::Value{&Dialog::lower, kValueLowerLimit},
        typename Binding::Value{&Dialog::upper, kValueUpperLimit},
        typename Binding::Word{&Dialog::hold, kOptHold},
    };
};
using GroupBinding = orvan::OptionBinding<CGroupFrequencyDlg>;
constexpr GroupBinding kGroupBindings[] = {
    GroupBinding::Count{&CGroupFrequencyDlg::classes, kOptClassCount},
    GroupBinding::Value{&CGroupFrequencyDlg::lower, kValueLowerLimit},
    GroupBinding::Value{&CGroupFrequencyDlg::upper, kValueUpperLimit},
    GroupBinding::Word{&CGroupFrequencyDlg::hold, kOptHold},
    GroupBinding::Word{&CGroupFrequencyDlg::group, kOptHistogramGroup, 1},
};

// The five numbers of items 2 and 3, from `first` on.
template <class Dialog> bool editList(records::CProcDoc& record, int first)
{
    return orvan::RunDialog<Dialog>(
        [&](Dialog& dialog) {
            for (int k = 0; k < kListLength; ++k)
                dialog.values[static_cast<std::size_t>(k)] = record.optionValue(first + k);
        },
        [&](const Dialog& dialog) {
            for (int k = 0; k < kListLength; ++k)
                record.setOptionValue(first + k, dialog.values[static_cast<std::size_t>(k)]);
        });
}

int weibullOptions(records::PaneView* view, int slot, int item)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record)
        return 0;
    if (item != kSummaryItem && record->errorMessageId != 0)
        return 0;
    bool accepted = false;
    switch (item) {
    case kSummaryItem: {
        const double smallest = record->optionValue(kValueSmallest);
        // The starting point must stay below the smallest time; one equal to it is refused by
        // the computation.
        const auto limit = [&](CWeibullOptionsDlg& dialog) { dialog.largestStart = smallest == -32768.0 ? 0 : smallest; };
        accepted = orvan::RunBoundDialog<CWeibullOptionsDlg>(*record, kOptionsBindings, limit,
                                                             [](const CWeibullOptionsDlg&) {});
        break;
    }
    case kTailAreasItem:
        accepted = editList<CTailAreasDlg>(*record, kValueTailFirst);
        break;
    case kCriticalValuesItem:
        accepted = editList<CCriticalValuesDlg>(*record, kValueCriticalFirst);
        break;
    case kHistogramItem: {
        // A new tabulation draws the histogram with scaling of its own.
        const auto rescale = [&](const auto&) { record->keepScaling = 0; };
        const int groups = record->optionBlock1[kOptGroupCount];
        if (groups <= 1)
            accepted = orvan::RunBoundDialog<CFrequencyTabulationDlg>(
                *record, std::span(ClassBindings<CFrequencyTabulationDlg>::rows), rescale);
        else
            accepted = orvan::RunBoundDialog<CGroupFrequencyDlg>(
                *record, kGroupBindings,
                [&](CGroupFrequencyDlg& dialog) {
                    dialog.groups = groups;
                    dialog.group = std::clamp(dialog.group, 1, groups);
                },
                rescale);
        break;
    }
    default:
        mf::ShowInfoById(kNoOptions);
        return 1;
    }
    if (!accepted)
        return 0;
    markCasebookModified();
    if (item == kSummaryItem) {
        record->errorMessageId = 0;
        compute(*record);
    }
    rebuild(view, slot, item);
    if (item == kSummaryItem) {
        markDirty(*record, 1, records::kItemCount);
        record->UpdateAllViews(nullptr, 0, nullptr);
    }
    return 1;
}

int weibullRedoItem1(records::PaneView* view, int slot, int /*item*/, records::PaneGraphRecord* /*graph*/,
                     int /*variant*/, std::string& /*text*/)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record)
        return 1;
    compute(*record);
    orvan::BuildModuleItem(kWeibullAnalysis, view, slot, kSummaryItem, nullptr);
    markDirty(*record, 2, records::kItemCount);
    return 1;
}

constexpr orvan::PaneBuilder kWeibullBuilders[] = {
    textPane<WeibullSummaryText>,
    textPane<WeibullTailAreasText>,
    textPane<WeibullCriticalValuesText>,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    WeibullPlotPane,
    WeibullHistogramPane,
    WeibullDistributionPane,
    WeibullDistributionPane,
    WeibullDistributionPane,
    WeibullDistributionPane,
    WeibullDistributionPane,
};
constexpr int kWeibullItemsWithOptions[] = {kSummaryItem, kTailAreasItem, kCriticalValuesItem, kHistogramItem};
constexpr orvan::OptionWordDefault kWeibullWordDefaults[] = {
    {kOptMethod, kRankRegression},
    {kOptHistogramGroup, 0},
    {kOptClassCount, 0},
    {kOptHistogramResolution, kDefaultResolution},
    {kOptFunctionResolution, kDefaultResolution},
    {kOptFunctionResolution + 1, kDefaultResolution},
    {kOptFunctionResolution + 2, kDefaultResolution},
    {kOptFunctionResolution + 3, kDefaultResolution},
    {kOptFunctionResolution + 4, kDefaultResolution},
    {kOptHold, 0},
};
constexpr orvan::OptionValueDefault kWeibullValueDefaults[] = {
    {kValueStart, 0.0},
    {kValueLowerLimit, 0.0},
    {kValueUpperLimit, 0.0},
    {kValueTailFirst, kNothingChosen},
    {kValueTailFirst + 1, -32768.0},
    {kValueTailFirst + 2, -32768.0},
    {kValueTailFirst + 3, -32768.0},
    {kValueTailFirst + 4, -32768.0},
    {kValueCriticalFirst, 0.01},
    {kValueCriticalFirst + 1, 0.1},
    {kValueCriticalFirst + 2, 0.5},
    {kValueCriticalFirst + 3, 0.9},
    {kValueCriticalFirst + 4, 0.99},
};

constexpr orvan::ModuleEntrySet kWeibullEntries{
    .dialog = weibullDialog,
    .setup = weibullSetup,
    .begin = weibullBegin,
    .beginAgain = weibullBeginAgain,
    .redoItem1 = weibullRedoItem1,
    .enterPane = modframework::SetCurrentGraphRecord,
};

} // namespace

const orvan::AnalysisDescriptor kWeibullAnalysis{
    .name = "Weibull",
    .procCode = kWeibullProcCode,
    .menuCommand = kWeibullCommand,
    .textItems = kWeibullTextItems,
    .graphItems = kWeibullGraphItems,
    .builders = kWeibullBuilders,
    .itemsWithOptions = kWeibullItemsWithOptions,
    .lastOptionWord = kOptLastOption,
    .wordDefaults = kWeibullWordDefaults,
    .valueDefaults = kWeibullValueDefaults,
    .opts = weibullOptions,
    .module = &kWeibullEntries,
};

} // namespace tervale

ORVAN_MODULE_BINDING(Base3, "MARLOCK", tervale::Base3Interpret);
ORVAN_ANALYSIS_ENTRIES(Weibull, tervale::kWeibullAnalysis);

namespace {

// The module's start: the Commentator behind its panes' paragraphs.
const bool base3Started = [] {
    modframework::moduleContext().useCommentator(tervale::AskCommentator);
    return true;
}();

} // namespace
