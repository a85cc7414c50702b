#include "shell/analysis_launchers.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <deque>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analysis/builtin/builtin_entries.h"
#include "analysis/builtin/entry_protocol.h"
#include "analysis/builtin/variable_lists.h"
#include "analysis/dialogs/column_input_dialogs.h"
#include "analysis/charts/charts_analysis.h"
#include "analysis/contingency/contingency_tables.h"
#include "analysis/contingency/tabulated_barchart.h"
#include "analysis/crosstab/crosstab_analysis.h"
#include "analysis/tabulation/tabulation_analysis.h"
#include "analysis/dialogs/multi_column_input_dialogs.h"
#include "analysis/dialogs/variable_input_dialogs.h"
#include "analysis/framework/analysis_record.h"
#include "analysis/framework/analysis_registry.h"
#include "analysis/framework/analysis_window.h"
#include "analysis/framework/framework_state.h"
#include "analysis/framework/module_binding.h"
#include "analysis/framework/module_launch.h"
#include "analysis/framework/procedure_codes.h"
#include "analysis/framework/warnings.h"
#include "analysis/multifactor/multifactor_analysis.h"
#include "analysis/multipleregression/multiple_regression_analysis.h"
#include "analysis/multivariable/multivariable_analysis.h"
#include "analysis/oneway/oneway_analysis.h"
#include "analysis/onevariable/one_column_plots.h"
#include "analysis/onevariable/one_variable_analysis.h"
#include "analysis/paired/paired_sample.h"
#include "analysis/twosample/two_sample_analysis.h"
#include "datasheet/data_access.h"
#include "platform/cursor.h"
#include "platform/document_view.h"
#include "platform/exceptions.h"
#include "platform/install_paths.h"
#include "platform/mdi_frames.h"
#include "platform/message_box.h"
#include "platform/plugin_library.h"
#include "records/customer_module.h"
#include "records/missing_value.h"
#include "resources/WEXLAR/wexlar_ids.h"
#include "shell/casebook_document.h"
#include "shell/casebook_view.h"
#include "shell/shell_state.h"

namespace orvan {
namespace {

namespace ids = resource_ids::wexlar;

constexpr int kLastCustomCommand = 32925;
constexpr int kMixtureDesign = 2;

// ---- The program's own analyses ---------------------------------------------------------------

struct WordValue {
    int word;
    int value;
};

void setWords(AnalysisRecord& record, std::initializer_list<WordValue> words)
{
    for (const WordValue& w : words)
        record.optionBlock1[static_cast<std::size_t>(w.word)] = w.value;
}

void setEntry(records::VariableEntry& entry, const std::string& text)
{
    entry.expression = text;
}

// The one-variable dialog's variable and selection, one variable in table A.
void oneVariableFields(AnalysisRecord& record, const CArrowFieldDialog& dialog)
{
    setEntry(record.variableTable[0], dialog.field(1));
    record.selectionEntry.expression = dialog.field(2);
    record.variableCount = 1;
    record.columnCount = 0;
}

void fillOneVariable(AnalysisRecord& record, int, const CArrowFieldDialog& dialog)
{
    oneVariableFields(record, dialog);
    SetOneVarDefaults(record);
}

void fillOneColumnScatter(AnalysisRecord& record, int, const CArrowFieldDialog& dialog)
{
    oneVariableFields(record, dialog);
    setWords(record, {{21, 50}, {40, 1}, {41, 1}});
}

// A box plot, histogram or normal plot: the option words of its graph are the plot's own.
void fillOneColumnPlot(AnalysisRecord& record, int, const CArrowFieldDialog& dialog)
{
    oneVariableFields(record, dialog);
    SetOneColumnPlotDefaults(record, record.procCode);
}

void fillSimpleRegression(AnalysisRecord& record, int, const CArrowFieldDialog& dialog)
{
    setEntry(record.variableTable[0], dialog.field(1));
    setEntry(record.columnTable[0], dialog.field(2));
    record.selectionEntry.expression = dialog.field(3);
    record.variableCount = 1;
    record.columnCount = 1;
    setWords(record, {{0, 0}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 30}});
    record.setOptionValue(12, 95.0);
    for (int x = 20; x <= 29; ++x)
        record.setOptionValue(x, records::kMissing);
}

void fillXYScatter(AnalysisRecord& record, int, const CArrowFieldDialog& dialog)
{
    setEntry(record.variableTable[0], dialog.field(1));
    setEntry(record.columnTable[0], dialog.field(2));
    record.selectionEntry.expression = dialog.field(3);
    for (int b = 1; b <= 3; ++b)
        record.columnTable[static_cast<std::size_t>(b)].expression.clear();
    record.variableCount = 1;
    record.columnCount = 1;
    setWords(record, {{0, 1}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {20, 0}});
}

void fillXYZScatter(AnalysisRecord& record, int, const CArrowFieldDialog& dialog)
{
    setEntry(record.variableTable[1], dialog.field(1));
    setEntry(record.columnTable[0], dialog.field(2));
    setEntry(record.variableTable[0], dialog.field(3));
    record.selectionEntry.expression = dialog.field(4);
    for (int b = 1; b <= 4; ++b)
        record.columnTable[static_cast<std::size_t>(b)].expression.clear();
    record.variableCount = 2;
    record.columnCount = 1;
    setWords(record, {{0, 1}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {21, 0}, {20, 1}});
}

// The two lists of the multiple scatterplots become table A (the second list after the first);
// table B holds the further variables.
void fillMultiScatter(AnalysisRecord& record, int slot, const CArrowFieldDialog& dialog, int furtherFields, int flag3D)
{
    StoreTwoVariableLists(slot, dialog.field(1), dialog.field(2));
    for (int k = 0; k < furtherFields; ++k)
        setEntry(record.columnTable[static_cast<std::size_t>(k)], dialog.field(3 + k));
    record.columnCount = furtherFields;
    record.selectionEntry.expression = dialog.field(3 + furtherFields);
    setWords(record, {{2, 1}, {3, 0}, {20, flag3D}});
}

void fillMultiXYScatter(AnalysisRecord& record, int slot, const CArrowFieldDialog& dialog)
{
    fillMultiScatter(record, slot, dialog, 1, 0);
}

void fillMultiXYZScatter(AnalysisRecord& record, int slot, const CArrowFieldDialog& dialog)
{
    fillMultiScatter(record, slot, dialog, 2, 1);
}

// Multiple Regression: Y, the X list into the column table, the selection and the weight.
void fillMultipleRegression(AnalysisRecord& record, int slot, const CArrowFieldDialog& dialog)
{
    setEntry(record.variableTable[0], dialog.field(1));
    StoreColumnEntries(slot, dialog.field(2));
    record.selectionEntry.expression = dialog.field(3);
    setEntry(record.variableTable[3], dialog.field(4));
    record.variableCount = 1;
    SetMultiRegDefaults(record);
}

// Multifactor ANOVA: the response in entry 0, the factors and then the covariates in the column
// table, their counts in words 0 and 1.
void fillMultifactor(AnalysisRecord& record, int slot, const CArrowFieldDialog& dialog)
{
    setEntry(record.variableTable[0], dialog.field(1));
    StoreColumnEntries(slot, dialog.field(2));
    const int factors = record.columnCount;
    std::string lists = dialog.field(2);
    if (!lists.empty() && lists.back() != '\n')
        lists += "\r\n";
    StoreColumnEntries(slot, lists + dialog.field(3));
    record.selectionEntry.expression = dialog.field(4);
    record.variableCount = 1;
    SetMultifactorDefaults(record);
    setWords(record, {{records::multifactor::kWordFactors, factors},
                      {records::multifactor::kWordCovariates, record.columnCount - factors}});
}

// One-Way ANOVA: the response and the level codes in column entries 0 and 1.
void fillOneWay(AnalysisRecord& record, int, const CArrowFieldDialog& dialog)
{
    setEntry(record.columnTable[0], dialog.field(1));
    setEntry(record.columnTable[1], dialog.field(2));
    record.selectionEntry.expression = dialog.field(3);
    record.columnCount = 2;
    record.variableCount = 0;
    SetOneWayDefaults(record);
}

// Multiple-Sample Comparison: one column entry per line of the list.
void fillMultiSample(AnalysisRecord& record, int slot, const CArrowFieldDialog& dialog)
{
    StoreColumnEntries(slot, dialog.field(1));
    record.selectionEntry.expression = dialog.field(2);
    record.variableCount = 0;
    SetOneWayDefaults(record);
}

// Multiple-Variable Analysis: one column entry per line of the list.
void fillMultiVariable(AnalysisRecord& record, int slot, const CArrowFieldDialog& dialog)
{
    StoreColumnEntries(slot, dialog.field(1));
    record.selectionEntry.expression = dialog.field(2);
    record.variableCount = 0;
    SetMultiVarDefaults(record);
}

std::unique_ptr<CArrowFieldDialog> makeMultiSampleDialog(int)
{
    auto dialog = std::make_unique<CColumnsInputDialog>();
    dialog->m_nMode = 1;
    return dialog;
}

// Paired-Sample Comparison: the two columns' texts in entries 1 and 2; the differences are built
// by the begin.
void fillPairedSample(AnalysisRecord& record, int, const CArrowFieldDialog& dialog)
{
    SetPairedSampleInput(record, dialog.field(1), dialog.field(2), dialog.field(3));
}

// Crosstabulation: the row and column variables in table B, the table's seven vectors in table A.
void fillCrosstab(AnalysisRecord& record, int, const CArrowFieldDialog& dialog)
{
    setEntry(record.columnTable[0], dialog.field(1));
    setEntry(record.columnTable[1], dialog.field(2));
    record.selectionEntry.expression = dialog.field(3);
    record.columnCount = 2;
    record.variableCount = records::crosstab::kEntryCount;
    SetCrosstabDefaults(record);
}

// Tabulation: the data variable in table B, the class counts and labels in table A.
void fillTabulation(AnalysisRecord& record, int, const CArrowFieldDialog& dialog)
{
    setEntry(record.columnTable[0], dialog.field(1));
    record.selectionEntry.expression = dialog.field(2);
    record.columnCount = 1;
    record.variableCount = records::tabulation::kEntryCount;
    SetTabulationDefaults(record);
}

// Barchart and Piechart: values, labels (and error amounts) in table A.
void fillBarchart(AnalysisRecord& record, int, const CArrowFieldDialog& dialog)
{
    SetBarchartInput(record, dialog.field(1), dialog.field(2), dialog.field(3));
}

void fillPiechart(AnalysisRecord& record, int, const CArrowFieldDialog& dialog)
{
    SetPiechartInput(record, dialog.field(1), dialog.field(2));
}

// Contingency Tables: one count column per line in table B, the row labels in table A entry 7.
void fillContingency(AnalysisRecord& record, int slot, const CArrowFieldDialog& dialog)
{
    SetContingencyInput(record, slot, dialog.field(1), dialog.field(2), dialog.field(3));
}

// Barcharts of tabulated data: count columns then error columns in table B, labels in table A entry 7.
void fillTabulatedBarchart(AnalysisRecord& record, int slot, const CArrowFieldDialog& dialog)
{
    SetTabulatedBarchartInput(record, slot, dialog.field(1), dialog.field(3), dialog.field(2), dialog.field(4));
}

// Two-Sample Comparison: the dialog's input form, its two fields and the selection.
void fillTwoSample(AnalysisRecord& record, int, const CArrowFieldDialog& dialog)
{
    const auto* twoSample = dynamic_cast<const CTwoSampleInputDialog*>(&dialog);
    SetTwoSampleInput(record, twoSample ? twoSample->m_nForm : 0, dialog.field(1), dialog.field(2), dialog.field(3));
}

// Box-and-whisker plots by level: the data and the level codes in column entries 0 and 1.
void fillMultiBoxPlot(AnalysisRecord& record, int, const CArrowFieldDialog& dialog)
{
    SetMultiBoxPlotInput(record, dialog.field(1), dialog.field(2), dialog.field(3));
}

std::unique_ptr<CArrowFieldDialog> makeLevelBoxPlotDialog(int)
{
    auto dialog = std::make_unique<CDataCodesInputDialog>();
    dialog->m_nMode = 1;
    return dialog;
}

template <class Dialog> std::unique_ptr<CArrowFieldDialog> makeDialog(int)
{
    return std::make_unique<Dialog>();
}

// The one-variable and X-Y dialogs take their caption and help from the launching command.
template <class Dialog> std::unique_ptr<CArrowFieldDialog> makeCommandDialog(int command)
{
    auto dialog = std::make_unique<Dialog>();
    dialog->m_nLaunchCommand = command;
    return dialog;
}

struct BuiltInLaunch {
    int command;
    int code;
    // The launcher runs this dialog before it opens the window; null: the analysis' start
    // entry runs its own (or, for Multiple Regression, the dialog is not part of the program).
    std::unique_ptr<CArrowFieldDialog> (*dialog)(int command);
    bool startEntry; // the analysis' start entry does everything after the launch context
    int textItems;
    int graphItems;
    int toolbar;
    // The dialog fields the title names after " - ", joined by strings 3021 and 3020; none:
    // the analysis' name alone.
    std::array<int, 3> titleFields;
    void (*fill)(AnalysisRecord& record, int slot, const CArrowFieldDialog& dialog);
    int graphPanes;    // shown after the begin: items 8 (and 9)
    int titleJoin = 0; // the string between the title's first two fields; 0: string 3021
};

// clang-format off
const BuiltInLaunch kBuiltInLaunches[] = {
    {32777, 1664, makeCommandDialog<COneVariableInputDialog>, false, 1, 2, 0, {1, 0, 0}, fillOneColumnScatter, 2},
    {32778, 1744, makeCommandDialog<CXYInputDialog>,          false, 1, 1, 0, {1, 2, 0}, fillXYScatter,        1},
    {32779, 1760, makeDialog<CXYZInputDialog>,                false, 1, 3, 0, {1, 2, 3}, fillXYZScatter,       1},
    {32780, 1776, makeDialog<CMultiPlotInputDialog>,          false, 1, 1, 0, {0, 0, 0}, fillMultiXYScatter,   1},
    {32781, 1792, makeDialog<CMultiPlotInputDialog2>,         false, 1, 1, 0, {0, 0, 0}, fillMultiXYZScatter,  1},
    {32782, 1680, makeCommandDialog<COneVariableInputDialog>, false, 1, 1, 0, {1, 0, 0}, fillOneColumnPlot,    1},
    {32783, 1712, makeCommandDialog<COneVariableInputDialog>, false, 1, 1, 0, {1, 0, 0}, fillOneColumnPlot,    1},
    {32830, 1696, makeCommandDialog<COneVariableInputDialog>, false, 1, 1, 0, {1, 0, 0}, fillOneColumnPlot,    1},
    {32788, 1616, makeCommandDialog<COneVariableInputDialog>, false, 7, 7, 0, {1, 0, 0}, fillOneVariable,      0},
    {32793, 1632, makeCommandDialog<CXYInputDialog>,          false, 6, 5, 1, {1, 2, 0}, fillSimpleRegression, 0},
    {32794, 1728, makeDialog<CMultiRegInputDialog>,           false, 7, 6, 1, {1, 0, 0}, fillMultipleRegression, 0},
    {32784, 1824, makeDialog<CBarchartInputDialog>,           false, 1, 1, 0, {1, 0, 0}, fillBarchart,         1},
    {32785, 1840, makeDialog<CPiechartInputDialog>,           false, 1, 1, 0, {1, 0, 0}, fillPiechart,         1},
    {32787, 1856, makeDialog<CColumnsInputDialog>,            false, 7, 4, 0, {0, 0, 0}, fillMultiVariable,    0},
    {32852, 1808, makeDialog<CTabulationInputDialog>,         false, 2, 2, 0, {1, 0, 0}, fillTabulation,       0},
    {32789, 1920, makeDialog<CCrosstabInputDialog>,           false, 4, 3, 0, {1, 2, 0}, fillCrosstab,         0, ids::kJoinBy},
    {32790, 1872, makeDialog<CTwoSampleInputDialog>,          false, 6, 5, 0, {1, 2, 0}, fillTwoSample,        0, ids::kJoinAmpersand},
    {32791, 1888, makeDialog<CDataCodesInputDialog>,          false, 7, 6, 0, {1, 2, 0}, fillOneWay,           0, ids::kJoinBy},
    {32874, 1930, makeMultiSampleDialog,                      false, 7, 6, 0, {0, 0, 0}, fillMultiSample,      0},
    {32792, 1904, makeDialog<CMultifactorInputDialog>,        false, 4, 6, 0, {1, 0, 0}, fillMultifactor,      0},
    {32933, 2666, makeDialog<CTwoWayTableInputDialog>,        false, 4, 3, 0, {0, 0, 0}, fillContingency,      0},
    {32979, 2874, makeDialog<CTableInputDialog>,              false, 1, 1, 0, {0, 0, 0}, fillTabulatedBarchart, 1},
    {32935, 2682, makeDialog<CPairedInputDialog>,             false, 7, 7, 0, {1, 2, 0}, fillPairedSample,     0, ids::kJoinAmpersand},
    {32936, 2698, makeLevelBoxPlotDialog,                     false, 1, 1, 0, {1, 2, 0}, fillMultiBoxPlot,     1, ids::kJoinBy},
};
// clang-format on

// An analysis registered by its descriptor alone takes one variable through the one-variable
// dialog, and its option words start at the descriptor's defaults.
void fillRegisteredAnalysis(AnalysisRecord& record, int, const CArrowFieldDialog& dialog)
{
    oneVariableFields(record, dialog);
    if (const AnalysisDescriptor* analysis = findAnalysis(record.procCode))
        setOptionDefaults(*analysis, record);
}

const BuiltInLaunch* listedLaunch(int command)
{
    for (const BuiltInLaunch& row : kBuiltInLaunches)
        if (row.command == command)
            return &row;
    return nullptr;
}

const BuiltInLaunch* findBuiltInLaunch(int command)
{
    if (const BuiltInLaunch* row = listedLaunch(command))
        return row;
    const AnalysisDescriptor* analysis = findAnalysisByCommand(command);
    if (!analysis)
        return nullptr;
    // Rows made from descriptors are kept: the launch holds on to the row it found.
    static std::deque<BuiltInLaunch> derived;
    for (const BuiltInLaunch& row : derived)
        if (row.command == command && row.code == analysis->procCode)
            return &row;
    return &derived.emplace_back(BuiltInLaunch{command,
                                               analysis->procCode,
                                               makeCommandDialog<COneVariableInputDialog>,
                                               false,
                                               analysis->textItems,
                                               analysis->graphItems,
                                               0,
                                               {1, 0, 0},
                                               fillRegisteredAnalysis,
                                               analysis->firstGraphPanes});
}

// ---- What every launch shares -------------------------------------------------------------------

// The launch's part of the Casebook: the slot, the sheet's rows and no length change yet.
void recordLaunch(records::COrvanDoc& casebook, int slot)
{
    casebook.launchSlot = slot;
    casebook.launchRows = gridell::GetNrows();
    casebook.launchLengthChanged = 0;
    framework().restoring = 0;
}

// A new analysis window through the analysis template, with its record in the slot; null
// (and nothing left open) when the template made none.
platform::Document* openAnalysisDocument(int slot)
{
    platform::DocTemplate* analyses = shell().analysisTemplate;
    platform::Document* document = analyses ? analyses->openDocumentFile(std::nullopt, true) : nullptr;
    if (!document)
        return nullptr;
    if (!analysisRecord(slot) || !analysisWindow(slot)) {
        document->onCloseDocument();
        closeAnalysisRecord(slot);
        return nullptr;
    }
    for (platform::View* view : document->views())
        if (platform::MdiChildFrame* frame = view->parentFrame()) {
            frame->showWindow(platform::ShowState::ShowNormal);
            break;
        }
    return document;
}

// Closes what a failed launch opened in the slot (the window frees the module it holds).
void closeLaunchedAnalysis(int slot, platform::Document* document)
{
    if (AnalysisWindow* window = analysisWindow(slot))
        window->closeAnalysis();
    else if (document && !document->isClosed())
        document->onCloseDocument();
    closeAnalysisRecord(slot);
}

// The first text pane shows item 1; graph panes as asked.
void showFirstPanes(AnalysisRecord& record, int graphPanes, bool arrange)
{
    record.textPaneItem[0] = 1;
    record.UpdateAllViews(nullptr, 0, nullptr);
    for (int row = 0; row < graphPanes; ++row) {
        record.graphPaneItem[static_cast<std::size_t>(row)] = records::kFirstGraphItem + row;
        record.itemDirty[static_cast<std::size_t>(records::kFirstGraphItem - 1 + row)] = 1;
    }
    if (arrange)
        if (AnalysisWindow* window = analysisWindow(record.slot))
            window->ArrangePanes(1);
}

std::string titleOf(const BuiltInLaunch& row, const CArrowFieldDialog& dialog)
{
    std::string title = LoadResString(row.code);
    if (row.titleFields[0] == 0)
        return title;
    // One-Way ANOVA names its response "by" its factor.
    const int joins[] = {row.titleJoin != 0 ? row.titleJoin : static_cast<int>(ids::kJoinVersus), ids::kJoinAnd};
    title += " - " + dialog.field(row.titleFields[0]);
    for (std::size_t k = 1; k < row.titleFields.size() && row.titleFields[k] != 0; ++k)
        title += LoadResString(joins[k - 1]) + dialog.field(row.titleFields[k]);
    return title;
}

// The analysis' start entry runs the input, opens the window and computes.
void startWithEntry(int slot, int code)
{
    const BuiltInEntries* entries = builtInEntries(code);
    if (!entries || !entries->start)
        return; // the analysis is not part of the program yet
    if (!entries->start(slot))
        return;
    if (AnalysisRecord* record = analysisRecord(slot))
        releaseMarksIfLengthChanged(*record);
}

void startWithDialog(COrvanDoc& casebook, int slot, const BuiltInLaunch& row, platform::Document*& document)
{
    std::unique_ptr<CArrowFieldDialog> dialog = row.dialog ? row.dialog(row.command) : nullptr;
    if (!dialog)
        return;
    for (int field = 1; field <= dialog->fieldCount(); ++field)
        dialog->field(field).clear();
    if (dialog->doModal() != platform::kIdOk)
        return;
    const BuiltInEntries* entries = builtInEntries(row.code);
    if (!entries || !entries->begin || !row.fill)
        return; // the analysis is not part of the program yet

    casebook.defaultTabularItems = row.textItems;
    casebook.defaultGraphicalItems = row.graphItems;
    casebook.toolbarFlag = row.toolbar;
    framework().restoring = 0;
    document = openAnalysisDocument(slot);
    if (!document)
        return;
    AnalysisRecord& record = *analysisRecord(slot);
    document->setTitle(titleOf(row, *dialog));
    record.rowsAtSetup = casebook.launchRows;
    record.lengthChangedAtSetup = casebook.launchLengthChanged;
    // The Input command re-runs the input by the command that launched the window.
    casebook.launchCommand[static_cast<std::size_t>(slot)] = row.command;
    record.slot = slot;
    record.procCode = row.code;
    record.tabularItemCount = casebook.defaultTabularItems;
    record.graphicalItemCount = casebook.defaultGraphicalItems;
    if (slot == casebook.slotHighWater)
        ++casebook.slotHighWater;
    casebook.SetModifiedFlag(true);
    row.fill(record, slot, *dialog);
    dialog.reset();

    if (!entries->begin(slot))
        return;
    releaseMarksIfLengthChanged(record);
    showFirstPanes(record, row.graphPanes, row.graphPanes > 0);
}

// ---- Module analyses ------------------------------------------------------------------------------

struct ModulePlan {
    const ModuleFile* module = nullptr;
    DialogCall dialog;
    std::string setup;
    int setupVariant = kShortForm;
    std::string begin;
    int beginArguments = 0;
    int beginA = 0;
    int beginB = 0;
    int textItems = 0;
    int graphItems = 0;
    std::vector<StringPlacement> placements;
    ClosingStep closing = ClosingStep::None;
    bool designColumns = false;    // the launcher adds the design's factor and block columns
    bool customProcedures = false; // the customer module's table is fetched again
};

std::string entryNamed(std::string_view prefix, std::string_view kind)
{
    return std::string(prefix) + std::string(kind);
}

// After Setup: C1 on the design's factor names, C0 its block column.
void placeDesignColumns(AnalysisRecord& record)
{
    const auto& experiment = framework().currentExperiment;
    if (!experiment)
        return;
    const ExperimentNames names = experiment();
    record.columnTable[0].expression = names.blockColumnName;
    for (std::size_t k = 0; k < names.factorNames.size() && k + 1 < record.columnTable.size(); ++k)
        record.columnTable[k + 1].expression = names.factorNames[k];
}

// A module entry the launch needs and the module lacks: message 1088, and the launch ends
// with its window closed.
void missingEntry(int slot, platform::Document* document)
{
    ShowWarningById(platform::kResourceMessage);
    closeLaunchedAnalysis(slot, document);
}

void runModuleLaunch(COrvanView& view, const ModulePlan& plan)
{
    COrvanDoc* casebook = view.GetDocument();
    if (!casebook || !plan.module)
        return;
    const int slot = view.FindFreeSlot();
    if (slot < 0)
        return;
    platform::WaitCursor wait;
    // Held outside the guarded region: an exception raised in the module is reported before
    // the module may go, and then only once the command has returned.
    platform::PluginLibrary library;
    platform::Document* document = nullptr;
    try {
        recordLaunch(*casebook, slot);
        library = platform::PluginLibrary::openModule(plan.module->file);
        if (!library || !announceModule(library, *plan.module))
            return;
        // A module that does not offer the procedure (yet): message 1088, and nothing opens.
        if (!library.symbol(plan.dialog.name.c_str())) {
            ShowWarningById(platform::kResourceMessage);
            return;
        }
        if (callDialogEntry(library, plan.dialog, slot, casebook, 0) <= 0)
            return;
        casebook->defaultTabularItems = plan.textItems;
        casebook->defaultGraphicalItems = plan.graphItems;
        document = openAnalysisDocument(slot);
        if (!document)
            return;
        AnalysisRecord& record = *analysisRecord(slot);
        AnalysisWindow& window = *analysisWindow(slot);
        window.adoptModule(std::move(library));
        const platform::PluginLibrary& module = window.module().library();
        if (plan.customProcedures)
            refreshCustomProcedures(module);

        std::string& titles = framework().titleBuffer;
        titles.clear();
        if (!callSetupEntry(module, plan.setup, plan.setupVariant, slot, &record, &window, titles, 0))
            return missingEntry(slot, document);
        const std::vector<std::string> strings = splitSetupStrings(titles);
        document->setTitle(strings.empty() ? std::string() : strings.front());
        PlaceSetupStrings(record, slot, plan.placements, strings);
        if (plan.designColumns)
            placeDesignColumns(record);

        if (!callBeginEntry(module, plan.begin, slot, plan.beginArguments, plan.beginA, plan.beginB))
            return missingEntry(slot, document);
        showFirstPanes(record, plan.closing == ClosingStep::Graph ? 1 : 0, plan.closing != ClosingStep::None);
        releaseMarksIfLengthChanged(record);
    } catch (...) {
        ShowExceptionMessage(std::current_exception());
        if (document)
            closeLaunchedAnalysis(slot, document);
    }
    if (library)
        platform::releaseLater(std::move(library));
}

ModulePlan planOf(const ModuleLaunch& row)
{
    ModulePlan plan;
    plan.module = moduleFileOf(row.code);
    plan.dialog = {entryNamed(row.dialogPrefix, "Dialog"), row.form, row.dialogVariant};
    plan.setup = entryNamed(row.prefix, "Setup");
    plan.setupVariant = row.setupVariant;
    plan.begin = entryNamed(row.prefix, "Begin");
    plan.beginArguments = row.beginArguments;
    plan.beginA = row.beginA;
    plan.beginB = row.beginB;
    plan.textItems = row.textItems;
    plan.graphItems = row.graphItems;
    plan.placements = parseStringMap(row.strings);
    plan.closing = row.closing;
    if (row.code == 2426) {
        plan.designColumns = true;
        const auto& experiment = framework().currentExperiment;
        if (experiment && experiment().designClass == kMixtureDesign) {
            plan.textItems = 6;
            plan.graphItems = 4;
        }
    }
    return plan;
}

std::string recordName(const char* field, std::size_t size)
{
    return std::string(field, strnlen(field, size));
}

} // namespace

void launchBuiltInAnalysis(COrvanView& view, int command)
{
    const BuiltInLaunch* row = findBuiltInLaunch(command);
    COrvanDoc* casebook = view.GetDocument();
    if (!row || !casebook)
        return;
    const int slot = view.FindFreeSlot();
    if (slot < 0)
        return;
    platform::WaitCursor wait;
    platform::Document* document = nullptr;
    try {
        recordLaunch(*casebook, slot);
        if (row->startEntry)
            startWithEntry(slot, row->code);
        else
            startWithDialog(*casebook, slot, *row, document);
    } catch (...) {
        // The slot was free: whatever is in it now is this launch's.
        ShowExceptionMessage(std::current_exception());
        closeLaunchedAnalysis(slot, document);
    }
}

void launchModuleAnalysis(COrvanView& view, int command)
{
    if (const ModuleLaunch* row = findModuleLaunch(command))
        runModuleLaunch(view, planOf(*row));
}

void launchCustomProcedure(COrvanView& view, int n)
{
    const FrameworkState& state = framework();
    const int k = n - 1;
    // Only the procedures the module described have a record.
    if (k < 0 || k >= std::min(state.customProcedureCount, records::kCustomProcedureCount))
        return;
    const records::CustomProcRecord& procedure = state.customProcedures[static_cast<std::size_t>(k)];
    const auto name = [&](records::CustomEntry entry) {
        const auto& field = procedure.entryNames[static_cast<std::size_t>(entry)];
        return recordName(field, sizeof field);
    };
    ModulePlan plan;
    plan.module = moduleFileOf(records::kFirstCustomCode + k);
    plan.dialog = {name(records::CustomEntry::Dialog), DialogForm::L, k};
    plan.setup = name(records::CustomEntry::Setup);
    plan.setupVariant = k;
    plan.begin = name(records::CustomEntry::Begin);
    plan.beginArguments = 2;
    plan.beginA = k;
    plan.beginB = 0;
    plan.textItems = procedure.textItems;
    plan.graphItems = procedure.graphItems;
    plan.placements = customStringPlacements(procedure);
    plan.customProcedures = true;
    runModuleLaunch(view, plan);
}

std::vector<StringPlacement> customStringPlacements(const records::CustomProcRecord& procedure)
{
    using Kind = StringPlacement::Kind;
    std::vector<StringPlacement> placements;
    if (procedure.variableStrings > 0)
        placements.push_back({Kind::Range, {false, 0}, procedure.variableStrings - 1, {}});
    if (procedure.columnStrings > 0)
        placements.push_back({Kind::Range, {true, 0}, procedure.columnStrings - 1, {}});
    if (procedure.selectionString)
        placements.push_back({Kind::Selection, {}, 0, {}});
    return placements;
}

void recordAnalysisLaunch(records::COrvanDoc& casebook, int slot)
{
    recordLaunch(casebook, slot);
}

platform::Document* openLaunchedAnalysis(int slot)
{
    return openAnalysisDocument(slot);
}

void closeFailedLaunch(int slot, platform::Document* document)
{
    closeLaunchedAnalysis(slot, document);
}

// ---- What the Input command takes from a built-in launch ------------------------------------

int builtInLaunchCode(int command)
{
    const BuiltInLaunch* row = findBuiltInLaunch(command);
    return row ? row->code : 0;
}

std::unique_ptr<CArrowFieldDialog> builtInInputDialog(int command)
{
    const BuiltInLaunch* row = findBuiltInLaunch(command);
    return row && row->dialog ? row->dialog(row->command) : nullptr;
}

std::string builtInInputTitle(int command, const CArrowFieldDialog& dialog)
{
    const BuiltInLaunch* row = findBuiltInLaunch(command);
    return row && row->titleFields[0] != 0 ? titleOf(*row, dialog) : std::string();
}

bool isAnalysisLauncher(int command)
{
    return findBuiltInLaunch(command) || findModuleLaunch(command) ||
           (command >= records::kFirstCustomCommand && command <= kLastCustomCommand);
}

// A built-in command runs when the program holds its analysis' entries.
bool launchRuns(const BuiltInLaunch& row)
{
    const BuiltInEntries* entries = builtInEntries(row.code);
    return entries &&
           (row.startEntry ? entries->start != nullptr : row.dialog && row.fill && entries->begin != nullptr);
}

std::vector<RunnableAnalysis> runnableAnalyses()
{
    std::vector<RunnableAnalysis> found;
    for (const BuiltInLaunch& row : kBuiltInLaunches)
        if (launchRuns(row))
            found.push_back({row.command, LoadResString(row.code)});
    for (const AnalysisDescriptor* analysis : registeredAnalyses())
        if (analysis->menuCommand != 0 && !listedLaunch(analysis->menuCommand))
            if (const BuiltInLaunch* row = findBuiltInLaunch(analysis->menuCommand); row && launchRuns(*row))
                found.push_back({row->command, LoadResString(row->code)});
    for (const ModuleLaunch& row : moduleLaunches()) {
        const ModuleFile* module = moduleFileOf(row.code);
        if (module && platform::PluginLibrary::openModule(module->file))
            found.push_back({row.command, LoadResString(row.code)});
    }
    const FrameworkState& state = framework();
    const int procedures = std::clamp(state.customProcedureCount, 0, records::kCustomProcedureCount);
    for (int n = 0; n < procedures; ++n) {
        const auto& name = state.customProcedures[static_cast<std::size_t>(n)].name;
        found.push_back({records::kFirstCustomCommand + n, std::string(name, strnlen(name, sizeof name))});
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.command < b.command; });
    return found;
}

// A command whose analysis the program does not hold yet would do nothing: it is greyed.
void updateBuiltInLauncher(COrvanView&, platform::CommandUi& ui)
{
    const BuiltInLaunch* row = findBuiltInLaunch(ui.id());
    ui.enable(row && launchRuns(*row));
}

// The commands of modules the installed-modules mask does not cover: greyed while the
// module's file is not there.
void updateModuleLauncher(COrvanView&, platform::CommandUi& ui)
{
    const ModuleLaunch* row = findModuleLaunch(ui.id());
    const ModuleFile* module = row ? moduleFileOf(row->code) : nullptr;
    std::error_code error;
    ui.enable(module && std::filesystem::exists(platform::modulePath(module->file), error));
}

void addAnalysisLaunchers(platform::CommandMap<COrvanView>& commands)
{
    for (const BuiltInLaunch& row : kBuiltInLaunches)
        commands.onRange(row.command, row.command, launchBuiltInAnalysis)
            .updateRange(row.command, row.command, updateBuiltInLauncher);
    for (const AnalysisDescriptor* analysis : registeredAnalyses())
        if (analysis->menuCommand != 0 && !listedLaunch(analysis->menuCommand))
            commands.onRange(analysis->menuCommand, analysis->menuCommand, launchBuiltInAnalysis)
                .updateRange(analysis->menuCommand, analysis->menuCommand, updateBuiltInLauncher);
    for (const ModuleLaunch& row : moduleLaunches())
        commands.onRange(row.command, row.command, launchModuleAnalysis)
            .updateRange(row.command, row.command, updateModuleLauncher);
    commands.onRange(records::kFirstCustomCommand, kLastCustomCommand, [](COrvanView& view, int command) {
        launchCustomProcedure(view, command - records::kFirstCustomCommand + 1);
    });
}

} // namespace orvan
