#include "analysis/framework/options_dispatch.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "analysis/builtin/builtin_entries.h"
#include "analysis/framework/record_slots.h"
#include "analysis/framework/analysis_window.h"
#include "analysis/framework/framework_state.h"
#include "analysis/framework/module_binding.h"
#include "analysis/framework/procedure_codes.h"
#include "platform/exceptions.h"
#include "records/customer_module.h"
#include "records/entry_points.h"
#include "records/module_entry_forms.h"

namespace orvan {
namespace {

using records::OptionsFollowUp;
using records::OptionsForm;

// A module analysis' options entry and what follows a change: its line in the list of module
// analyses says; a procedure the list does not hold (a registered one) takes the form of its
// other entries.
struct OptsRule {
    OptionsForm form = OptionsForm::AsTheEntries;
    OptionsFollowUp followUp = OptionsFollowUp::None;
    bool graphPanesOnly = false;
};

OptsRule ruleFor(int code, const ProcedureCode& row)
{
    OptsRule rule;
    if (const records::ModuleAnalysis* analysis = records::findModuleAnalysis(code)) {
        const records::ModuleEntries& entries = analysis->entries;
        rule = {entries.optionsForm, entries.optionsFollowUp, entries.optionsOnGraphPanesOnly};
    }
    if (rule.form == OptionsForm::AsTheEntries)
        rule.form = row.variant == kShortForm ? OptionsForm::AsTheEntries : OptionsForm::Long;
    return rule;
}

constexpr int kSeriesVariable = 11;       // the cross-correlation variable of the time-series panes
constexpr int kForecastFirstColumn = 18;  // the forecasting texts fill 25 column entries from here
constexpr int kForecastTextCount = 25;
constexpr int kForecastVariant = 3;
constexpr int kFactorColumn = 12;
constexpr int kDiscriminantVariable = 16;

std::string crossCorrelationRedo()
{
    return std::string(records::kCrossCorrelationRedoPrefix) + std::string(records::kCrossCorrelationRedoSuffix);
}

// An options entry's text up to its terminator.
std::string returnedText(const std::string& text)
{
    return text.substr(0, text.find('\0'));
}

void setExpression(records::VariableEntry& entry, std::string_view text)
{
    entry.expression.assign(text);
}

// One call of an options entry with the arguments that the dispatcher keeps for it.
struct OptsCall {
    records::PaneView& view;
    AnalysisRecord& record;
    const AnalysisModule& module;
    int slot;
    int item;
    records::PaneGraphRecord* graph;
    std::string text;

    OptsCall(records::PaneView& v, AnalysisRecord& r, const AnalysisModule& m, int s, int i,
             records::PaneGraphRecord* g)
        : view(v), record(r), module(m), slot(s), item(i), graph(g)
    {
        text.reserve(records::kOptionsTextSize);
    }

    // A redo entry's result; a missing entry has been reported and refreshes nothing.
    bool redo(const std::string& name, records::PaneGraphRecord* graphArgument, int variant)
    {
        auto* entry = module.bind<records::RedoItem1Entry>(name);
        return entry && entry(&view, slot, item, graphArgument, variant, text) != 0;
    }
    bool redoText(const std::string& name, records::PaneGraphRecord* graphArgument)
    {
        auto* entry = module.bind<records::RedoItem1EntryText>(name);
        return entry && entry(&view, slot, item, graphArgument, text) != 0;
    }
};

std::optional<ExperimentNames> currentExperiment()
{
    const auto& read = framework().currentExperiment;
    return read ? std::optional<ExperimentNames>(read()) : std::nullopt;
}

// The follow-ups: true when the panes are to be refreshed afterwards.
bool followUp(OptionsFollowUp kind, OptsCall& call, const std::optional<ExperimentNames>& experimentBefore)
{
    AnalysisRecord& record = call.record;
    const int item = call.item;
    switch (kind) {
    case OptionsFollowUp::None:
        return true;
    case OptionsFollowUp::DescriptiveSeries:
        if (item != 7 && item != 14)
            return true;
        setExpression(record.variableTable[kSeriesVariable], returnedText(call.text));
        return call.redo(crossCorrelationRedo(), call.graph, 0);
    case OptionsFollowUp::Forecast:
        if (item <= 3) {
            // 25 texts, each ended by a NUL; texts the entry did not return are empty.
            std::string_view rest = call.text;
            for (int k = 0; k < kForecastTextCount; ++k) {
                const std::size_t end = std::min(rest.find('\0'), rest.size());
                setExpression(record.columnTable[static_cast<std::size_t>(kForecastFirstColumn + k)],
                              rest.substr(0, end));
                rest.remove_prefix(std::min(end + 1, rest.size()));
            }
            return call.redo(entryName(record.procCode, EntryKind::RedoItem1), nullptr, kForecastVariant);
        }
        if (item == 14) {
            setExpression(record.variableTable[kSeriesVariable], returnedText(call.text));
            return call.redo(crossCorrelationRedo(), call.graph, kForecastVariant);
        }
        return true;
    case OptionsFollowUp::DesignAttributes: {
        if (item != 1)
            return true;
        const std::optional<ExperimentNames> experiment = currentExperiment();
        if (experiment && experimentBefore && experiment->designClass != experimentBefore->designClass) {
            // The reopened window replaces this one, record and all.
            if (const auto& launch = framework().launchDesignAttributes)
                launch(1);
            return false;
        }
        if (experiment) {
            const std::size_t factors = std::min(experiment->factorNames.size(), record.columnTable.size() - 1);
            for (std::size_t k = 0; k < factors; ++k)
                setExpression(record.columnTable[k + 1], experiment->factorNames[k]);
            const std::size_t responses = std::min(experiment->responseNames.size(), record.variableTable.size());
            for (std::size_t k = 0; k < responses; ++k)
                setExpression(record.variableTable[k], experiment->responseNames[k]);
            setExpression(record.columnTable[0], experiment->blockColumnName);
        }
        return call.redoText(entryName(record.procCode, EntryKind::RedoItem1), nullptr);
    }
    case OptionsFollowUp::FactorAnalysis:
        if (item != 1)
            return true;
        setExpression(record.columnTable[kFactorColumn], returnedText(call.text));
        return call.redoText(entryName(record.procCode, EntryKind::RedoItem1), call.graph);
    case OptionsFollowUp::Discriminant:
        if (item != 4)
            return true;
        setExpression(record.variableTable[kDiscriminantVariable], returnedText(call.text));
        return call.redoText(entryName(record.procCode, EntryKind::RedoItem1), call.graph);
    }
    return true;
}

// A customer procedure names its options entry and a second entry in its procedure record; the
// index that the options entry returns says where its text goes: n > 0 variable entry n, n < 0
// column entry -n, 0 nowhere.
bool customerOptions(OptsCall& call)
{
    const int code = call.record.procCode;
    const std::string name = entryName(code, EntryKind::Opts);
    if (name.empty())
        return false;
    auto* entry = call.module.bind<records::OptsEntryLong>(name);
    if (!entry)
        return false;
    const int procedure = code - records::kFirstCustomCode;
    int index = 0;
    if (!entry(&call.view, call.slot, call.item, call.graph, procedure, call.text, &index))
        return false;
    const std::string text = returnedText(call.text);
    if (index > 0 && static_cast<std::size_t>(index) < call.record.variableTable.size())
        setExpression(call.record.variableTable[static_cast<std::size_t>(index)], text);
    else if (index < 0 && static_cast<std::size_t>(-static_cast<long>(index)) < call.record.columnTable.size())
        setExpression(call.record.columnTable[static_cast<std::size_t>(-static_cast<long>(index))], text);
    const std::string second = entryName(code, EntryKind::RedoItem1);
    return second.empty() || call.redo(second, call.graph, procedure);
}

// A module procedure's options entry in its form; true when it reported a change.
bool moduleOptions(OptsCall& call, const std::string& name, OptionsForm form, int variant)
{
    const AnalysisModule& module = call.module;
    records::PaneView* view = &call.view;
    switch (form) {
    case OptionsForm::AsTheEntries:
        if (auto* entry = module.bind<records::OptsEntry>(name))
            return entry(view, call.slot, call.item, call.graph) != 0;
        return false;
    case OptionsForm::Variant:
        if (auto* entry = module.bind<records::OptsEntryVariant>(name))
            return entry(view, call.slot, call.item, call.graph, variant) != 0;
        return false;
    case OptionsForm::Text:
        if (auto* entry = module.bind<records::OptsEntryText>(name))
            return entry(view, call.slot, call.item, call.graph, call.text) != 0;
        return false;
    case OptionsForm::TimeSeries:
        if (auto* entry = module.bind<records::OptsEntryTimeSeries>(name))
            return entry(view, call.slot, call.item, call.graph, variant, call.text) != 0;
        return false;
    case OptionsForm::Long:
        if (auto* entry = module.bind<records::OptsEntryLong>(name)) {
            int index = 0;
            return entry(view, call.slot, call.item, call.graph, 0, call.text, &index) != 0;
        }
        return false;
    }
    return false;
}

// The text pane that shows item 1, or the view itself when none does.
records::PaneView& summaryView(records::PaneView& view, const AnalysisRecord& record, AnalysisWindow* window)
{
    if (!window)
        return view;
    for (std::size_t row = 0; row < record.textPaneItem.size(); ++row)
        if (record.textPaneItem[row] == 1)
            if (records::PaneView* shown = window->textPaneView(static_cast<int>(row)))
                return *shown;
    return view;
}

void dispatchOpts(records::PaneView& view, int slot, int item, bool graphView)
{
    AnalysisRecord* record = analysisRecord(slot);
    if (!record)
        return;
    const bool accepted = graphView ? item == 1 || (item >= records::kFirstGraphItem &&
                                                    item <= records::kFirstGraphItem - 1 + record->graphicalItemCount &&
                                                    item <= records::kItemCount)
                                    : item >= 1 && item <= record->tabularItemCount && item < records::kFirstGraphItem;
    if (!accepted)
        return;
    auto& state = framework();
    state.currentRecord = record;
    const int code = record->procCode;
    // The analysis options rebuild item 1 in the view they are given: that is the pane showing
    // item 1, whichever pane the command came from, or the summary would keep its old text.
    AnalysisWindow* window = analysisWindow(slot);
    records::PaneView& target = item == 1 ? summaryView(view, *record, window) : view;

    if (!builtInAnalysisName(code).empty()) {
        // The program's own options rebuild what they changed.
        const BuiltInEntries* entries = builtInEntries(code);
        if (entries && entries->opts)
            entries->opts(&target, slot, item);
        return;
    }
    if (!window)
        return;
    OptsCall call(target, *record, window->module(), slot, item,
                  graphView && &target == &view ? state.currentGraphRecord : nullptr);

    if (isCustomerCode(code)) {
        if (customerOptions(call))
            record->UpdateAllViews(nullptr, 0, nullptr);
        return;
    }
    const ProcedureCode* row = findProcedure(code);
    const std::string name = entryName(code, EntryKind::Opts);
    if (!row || name.empty())
        return;
    const OptsRule rule = ruleFor(code, *row);
    if (rule.graphPanesOnly && !graphView)
        return;
    const std::optional<ExperimentNames> experimentBefore =
        rule.followUp == OptionsFollowUp::DesignAttributes ? currentExperiment() : std::nullopt;
    if (!moduleOptions(call, name, rule.form, row->variant))
        return;
    if (followUp(rule.followUp, call, experimentBefore))
        record->UpdateAllViews(nullptr, 0, nullptr);
}

}  // namespace

// A pane's options are a user's action: a value its dialogs took that the computation then
// refuses is reported, and the window stays.
void DispatchTextOpts(records::PaneView& view, int slot, int item)
{
    platform::runUserAction([&] { dispatchOpts(view, slot, item, false); });
}

void DispatchGraphOpts(records::PaneView& view, int slot, int item)
{
    platform::runUserAction([&] { dispatchOpts(view, slot, item, true); });
}

}  // namespace orvan
