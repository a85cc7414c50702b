#include "shell/input_command.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "analysis/builtin/builtin_entries.h"
#include "analysis/builtin/entry_protocol.h"
#include "analysis/builtin/variable_lists.h"
#include "analysis/dialogs/dialog_conventions.h"
#include "analysis/dialogs/variable_input_dialogs.h"
#include "analysis/framework/analysis_record.h"
#include "analysis/framework/analysis_registry.h"
#include "analysis/framework/analysis_window.h"
#include "analysis/framework/framework_state.h"
#include "analysis/framework/module_binding.h"
#include "analysis/framework/module_launch.h"
#include "analysis/framework/procedure_codes.h"
#include "analysis/framework/warnings.h"
#include "analysis/multipleregression/multiple_regression_analysis.h"
#include "analysis/simpleregression/simple_regression_analysis.h"
#include "analysis/contingency/contingency_tables.h"
#include "analysis/contingency/tabulated_barchart.h"
#include "analysis/twosample/two_sample_analysis.h"
#include "datasheet/data_access.h"
#include "datasheet/experiment_record.h"
#include "platform/cursor.h"
#include "platform/dialog.h"
#include "platform/document_view.h"
#include "platform/exceptions.h"
#include "platform/message_box.h"
#include "platform/mdi_frames.h"
#include "records/casebook_record.h"
#include "records/customer_module.h"
#include "records/entry_points.h"
#include "records/experiment_record.h"
#include "records/multifactor_layout.h"
#include "records/one_variable_layout.h"
#include "shell/analysis_launchers.h"
#include "shell/casebook_view.h"
#include "shell/design_commands.h"
#include "shell/graph_interaction.h"
#include "shell/shell_state.h"

namespace orvan {
namespace {

constexpr int kDesignAttributes = 32902;
constexpr int kLastCustomCommand = 32925;
constexpr int kPolynomialRegression = 32930;

// ---- Fields of the dialogs from the record and back ----------------------------------------

using Entries = std::span<const records::VariableEntry>;

// A list field: one entry per line, each line ended by CR LF.
std::string listOf(Entries table, int first, int count)
{
    std::string list;
    for (int k = std::max(first, 0); k < first + count && k < static_cast<int>(table.size()); ++k)
        list += table[static_cast<std::size_t>(k)].expression + "\r\n";
    return list;
}

const std::string& v(const AnalysisRecord& record, int k)
{
    return record.variableTable[static_cast<std::size_t>(k)].expression;
}

const std::string& c(const AnalysisRecord& record, int k)
{
    return record.columnTable[static_cast<std::size_t>(k)].expression;
}

void setV(AnalysisRecord& record, int k, const std::string& text)
{
    record.variableTable[static_cast<std::size_t>(k)].expression = text;
}

void setC(AnalysisRecord& record, int k, const std::string& text)
{
    record.columnTable[static_cast<std::size_t>(k)].expression = text;
}

// Fields from entries: 'V' k, 'C' k, or the selection.
struct FieldSource {
    char table; // 'V', 'C' or 'S'
    int index;
};

void loadFields(const AnalysisRecord& record, CArrowFieldDialog& dialog, std::initializer_list<FieldSource> sources)
{
    int field = 1;
    for (const FieldSource& source : sources) {
        std::string& text = dialog.field(field++);
        text = source.table == 'V'   ? v(record, source.index)
               : source.table == 'C' ? c(record, source.index)
                                     : record.selectionEntry.expression;
    }
}

void storeFields(AnalysisRecord& record, const CArrowFieldDialog& dialog, std::initializer_list<FieldSource> targets)
{
    int field = 1;
    for (const FieldSource& target : targets) {
        const std::string& text = dialog.field(field++);
        if (target.table == 'V')
            setV(record, target.index, text);
        else if (target.table == 'C')
            setC(record, target.index, text);
        else
            record.selectionEntry.expression = text;
    }
}

// One-Variable Analysis and the one-column plots: without Hold the classes are chosen anew.
void loadOneVariable(const AnalysisRecord& record, CArrowFieldDialog& dialog)
{
    loadFields(record, dialog, {{'V', 0}, {'S', 0}});
}
void storeOneField(AnalysisRecord& record, int, const CArrowFieldDialog& dialog)
{
    storeFields(record, dialog, {{'V', 0}, {'S', 0}});
}
void storeOneVariable(AnalysisRecord& record, int slot, const CArrowFieldDialog& dialog)
{
    namespace layout = records::onevariable;
    if (record.optionBlock1[layout::kWordHoldClasses] == 0)
        record.optionBlock1[layout::kWordClassCount] = 0;
    storeOneField(record, slot, dialog);
}

// Simple Regression and the X-Y scatterplot.
void loadXY(const AnalysisRecord& record, CArrowFieldDialog& dialog)
{
    loadFields(record, dialog, {{'V', 0}, {'C', 0}, {'S', 0}});
}
void storeXY(AnalysisRecord& record, int, const CArrowFieldDialog& dialog)
{
    storeFields(record, dialog, {{'V', 0}, {'C', 0}, {'S', 0}});
}

void loadXYZ(const AnalysisRecord& record, CArrowFieldDialog& dialog)
{
    loadFields(record, dialog, {{'V', 1}, {'C', 0}, {'V', 0}, {'S', 0}});
}
void storeXYZ(AnalysisRecord& record, int, const CArrowFieldDialog& dialog)
{
    storeFields(record, dialog, {{'V', 1}, {'C', 0}, {'V', 0}, {'S', 0}});
}

// The multiple scatterplots: the two lists are the variable table's first word-0 entries and
// the word-1 entries behind them; then one or two further variables.
void loadTwoLists(const AnalysisRecord& record, CArrowFieldDialog& dialog)
{
    const int first = record.optionBlock1[0];
    dialog.field(1) = listOf(record.variableTable, 0, first);
    dialog.field(2) = listOf(record.variableTable, first, record.optionBlock1[1]);
}
void loadMultiXY(const AnalysisRecord& record, CArrowFieldDialog& dialog)
{
    loadTwoLists(record, dialog);
    dialog.field(3) = c(record, 0);
    dialog.field(4) = record.selectionEntry.expression;
}
void loadMultiXYZ(const AnalysisRecord& record, CArrowFieldDialog& dialog)
{
    loadTwoLists(record, dialog);
    dialog.field(3) = c(record, 0);
    dialog.field(4) = c(record, 1);
    dialog.field(5) = record.selectionEntry.expression;
}
void storeMultiScatter(AnalysisRecord& record, int slot, const CArrowFieldDialog& dialog, int furtherFields)
{
    StoreTwoVariableLists(slot, dialog.field(1), dialog.field(2));
    for (int k = 0; k < furtherFields; ++k)
        setC(record, k, dialog.field(3 + k));
    record.columnCount = furtherFields;
    record.selectionEntry.expression = dialog.field(3 + furtherFields);
}
void storeMultiXY(AnalysisRecord& record, int slot, const CArrowFieldDialog& dialog)
{
    storeMultiScatter(record, slot, dialog, 1);
}
void storeMultiXYZ(AnalysisRecord& record, int slot, const CArrowFieldDialog& dialog)
{
    storeMultiScatter(record, slot, dialog, 2);
}

// Multiple Regression: Y, the X list, the selection and the weight.
void loadMultiReg(const AnalysisRecord& record, CArrowFieldDialog& dialog)
{
    dialog.field(1) = v(record, 0);
    dialog.field(2) = listOf(record.columnTable, 0, record.columnCount);
    dialog.field(3) = record.selectionEntry.expression;
    dialog.field(4) = v(record, 3);
}
void storeMultiReg(AnalysisRecord& record, int slot, const CArrowFieldDialog& dialog)
{
    setV(record, 0, dialog.field(1));
    StoreColumnEntries(slot, dialog.field(2));
    record.selectionEntry.expression = dialog.field(3);
    setV(record, 3, dialog.field(4));
}

// Multiple-Variable Analysis and Multiple-Sample Comparison: one list of columns.
void loadColumns(const AnalysisRecord& record, CArrowFieldDialog& dialog)
{
    dialog.field(1) = listOf(record.columnTable, 0, record.columnCount);
    dialog.field(2) = record.selectionEntry.expression;
}
void storeColumns(AnalysisRecord& record, int slot, const CArrowFieldDialog& dialog)
{
    StoreColumnEntries(slot, dialog.field(1));
    record.selectionEntry.expression = dialog.field(2);
}

// Tabulation: the data variable in the column table.
void loadTabulation(const AnalysisRecord& record, CArrowFieldDialog& dialog)
{
    loadFields(record, dialog, {{'C', 0}, {'S', 0}});
}
void storeTabulation(AnalysisRecord& record, int, const CArrowFieldDialog& dialog)
{
    storeFields(record, dialog, {{'C', 0}, {'S', 0}});
}

// Crosstabulation and One-Way ANOVA: two column entries.
void loadTwoColumns(const AnalysisRecord& record, CArrowFieldDialog& dialog)
{
    loadFields(record, dialog, {{'C', 0}, {'C', 1}, {'S', 0}});
}
void storeTwoColumns(AnalysisRecord& record, int, const CArrowFieldDialog& dialog)
{
    storeFields(record, dialog, {{'C', 0}, {'C', 1}, {'S', 0}});
}

// Multifactor ANOVA: the response, the factors and the covariates behind them in the column
// table, their counts in words 0 and 1.
void loadMultifactor(const AnalysisRecord& record, CArrowFieldDialog& dialog)
{
    namespace layout = records::multifactor;
    const int factors = record.optionBlock1[layout::kWordFactors];
    dialog.field(1) = v(record, 0);
    dialog.field(2) = listOf(record.columnTable, 0, factors);
    dialog.field(3) = listOf(record.columnTable, factors, record.optionBlock1[layout::kWordCovariates]);
    dialog.field(4) = record.selectionEntry.expression;
}
void storeMultifactor(AnalysisRecord& record, int slot, const CArrowFieldDialog& dialog)
{
    namespace layout = records::multifactor;
    setV(record, 0, dialog.field(1));
    StoreColumnEntries(slot, dialog.field(2));
    const int factors = record.columnCount;
    std::string lists = dialog.field(2);
    if (!lists.empty() && lists.back() != '\n')
        lists += "\r\n";
    StoreColumnEntries(slot, lists + dialog.field(3));
    record.selectionEntry.expression = dialog.field(4);
    record.optionBlock1[layout::kWordFactors] = factors;
    record.optionBlock1[layout::kWordCovariates] = record.columnCount - factors;
}

// Paired-Sample Comparison: the two columns' texts in variable entries 1 and 2.
void loadPaired(const AnalysisRecord& record, CArrowFieldDialog& dialog)
{
    loadFields(record, dialog, {{'V', 1}, {'V', 2}, {'S', 0}});
}
void storePaired(AnalysisRecord& record, int, const CArrowFieldDialog& dialog)
{
    storeFields(record, dialog, {{'V', 1}, {'V', 2}, {'S', 0}});
}

// Two-Sample Comparison: the form and the two fields as typed; a new input keeps the options.
void loadTwoSample(const AnalysisRecord& record, CArrowFieldDialog& dialog)
{
    namespace layout = records::twosample;
    if (auto* twoSample = dynamic_cast<CTwoSampleInputDialog*>(&dialog))
        twoSample->m_nForm = record.optionBlock1[layout::kWordInputForm] == layout::kCodedForm ? 1 : 0;
    loadFields(record, dialog, {{'V', layout::kEntryFirstField}, {'V', layout::kEntrySecondField}, {'S', 0}});
}
void storeTwoSample(AnalysisRecord& record, int, const CArrowFieldDialog& dialog)
{
    const auto* twoSample = dynamic_cast<const CTwoSampleInputDialog*>(&dialog);
    ChangeTwoSampleInput(record, twoSample ? twoSample->m_nForm : 0, dialog.field(1), dialog.field(2), dialog.field(3));
}

// Barchart and Piechart: values, labels and (Barchart) error amounts in variable entries 0 to 2.
void loadBarchart(const AnalysisRecord& record, CArrowFieldDialog& dialog)
{
    loadFields(record, dialog, {{'V', 0}, {'V', 1}, {'V', 2}});
}
void storeBarchart(AnalysisRecord& record, int, const CArrowFieldDialog& dialog)
{
    storeFields(record, dialog, {{'V', 0}, {'V', 1}, {'V', 2}});
}
void loadPiechart(const AnalysisRecord& record, CArrowFieldDialog& dialog)
{
    loadFields(record, dialog, {{'V', 0}, {'V', 1}});
}
void storePiechart(AnalysisRecord& record, int, const CArrowFieldDialog& dialog)
{
    storeFields(record, dialog, {{'V', 0}, {'V', 1}});
}

// Contingency Tables: the count columns as a list, the row labels and the selection.
void loadContingency(const AnalysisRecord& record, CArrowFieldDialog& dialog)
{
    dialog.field(1) = listOf(record.columnTable, 0, record.columnCount);
    dialog.field(2) = v(record, kContingencyRowLabelEntry);
    dialog.field(3) = record.selectionEntry.expression;
}
void storeContingency(AnalysisRecord& record, int slot, const CArrowFieldDialog& dialog)
{
    StoreColumnEntries(slot, dialog.field(1));
    setV(record, kContingencyRowLabelEntry, dialog.field(2));
    record.selectionEntry.expression = dialog.field(3);
}

// Barcharts of tabulated data: the count columns, then the error columns, in the column table;
// the dialog takes counts, errors, labels and the selection.
void loadTabulatedBarchart(const AnalysisRecord& record, CArrowFieldDialog& dialog)
{
    const int counts = record.optionBlock1[kWordCountColumns];
    dialog.field(1) = listOf(record.columnTable, 0, counts);
    dialog.field(2) = listOf(record.columnTable, counts, record.optionBlock1[kWordErrorListColumns]);
    dialog.field(3) = v(record, kContingencyRowLabelEntry);
    dialog.field(4) = record.selectionEntry.expression;
}
void storeTabulatedBarchart(AnalysisRecord& record, int slot, const CArrowFieldDialog& dialog)
{
    ChangeTabulatedBarchartInput(record, slot, dialog.field(1), dialog.field(3), dialog.field(2), dialog.field(4));
}

int simpleRegressionKeepingExclusions(int slot)
{
    return SimpleRegBegin(slot, 0);
}

int multipleRegressionKeepingExclusions(int slot)
{
    return MultiRegBegin(slot, 0);
}

// The dialog comes from the command's launch; an analysis that runs a re-input entry of its own
// needs no row.
// clang-format off
const BuiltInReinput kReinputs[] = {
    {32777, loadOneVariable, storeOneVariable},
    {32778, loadXY,          storeXY},
    {32779, loadXYZ,         storeXYZ,         true},
    {32780, loadMultiXY,     storeMultiXY},
    {32781, loadMultiXYZ,    storeMultiXYZ},
    {32782, loadOneVariable, storeOneVariable},
    {32783, loadOneVariable, storeOneVariable},
    {32784, loadBarchart,    storeBarchart},
    {32785, loadPiechart,    storePiechart},
    {32787, loadColumns,     storeColumns},
    {32788, loadOneVariable, storeOneVariable},
    {32789, loadTwoColumns,  storeTwoColumns},
    {32790, loadTwoSample,   storeTwoSample},
    {32791, loadTwoColumns,  storeTwoColumns},
    {32792, loadMultifactor, storeMultifactor},
    {32793, loadXY,          storeXY,          false, simpleRegressionKeepingExclusions},
    {32794, loadMultiReg,    storeMultiReg,    true,  multipleRegressionKeepingExclusions},
    {32830, loadOneVariable, storeOneVariable},
    {32852, loadTabulation,  storeTabulation},
    {32874, loadColumns,     storeColumns},
    {32933, loadContingency, storeContingency},
    {32935, loadPaired,      storePaired},
    {32936, loadTwoColumns,  storeTwoColumns},
    {32979, loadTabulatedBarchart, storeTabulatedBarchart},
};
// clang-format on

// An analysis registered by its descriptor alone is launched with the one-variable dialog; its
// option words are its own.
constexpr BuiltInReinput kRegisteredReinput{0, loadOneVariable, storeOneField};

// ---- The branches ----------------------------------------------------------------------------

enum class Outcome { Accepted, Delegated, Refused, NoBranch, Replaced };

struct InputRun {
    platform::MdiChildFrame& frame;
    AnalysisWindow& window;
    AnalysisRecord& record;
    records::COrvanDoc& casebook;
    int slot;
};

void setDocumentTitle(const InputRun& run, const std::string& composed)
{
    if (platform::Document* document = run.frame.activeDocument())
        document->setTitle(run.record.userTitle.empty() ? composed : run.record.userTitle);
}

Outcome builtInReinput(const InputRun& run, int command, const BuiltInReinput& row)
{
    std::unique_ptr<CArrowFieldDialog> dialog = builtInInputDialog(command);
    const BuiltInEntries* entries = builtInEntries(run.record.procCode);
    int (*begin)(int) = row.begin ? row.begin : entries ? entries->begin : nullptr;
    if (!dialog || !begin)
        return Outcome::NoBranch;
    row.load(run.record, *dialog);
    if (dialog->doModal() != platform::kIdOk)
        return Outcome::Refused;

    AnalysisRecord& record = run.record;
    record.keepScaling = 0;
    row.store(record, run.slot, *dialog);
    run.casebook.SetModifiedFlag(true);
    takeLaunchValues(record);
    // A launch that names no field in its title keeps the window's.
    const std::string title = builtInInputTitle(command, *dialog);
    if (row.titleFirst) {
        if (!title.empty())
            setDocumentTitle(run, title);
        dialog.reset();
    }
    if (!begin(run.slot))
        return Outcome::Refused;
    if (!row.titleFirst && !title.empty())
        setDocumentTitle(run, title);
    return Outcome::Accepted;
}

// The Setup strings after the title go where the launch puts them; then the begin. A Setup or
// Begin the module lacks ends the command as a refusal after the resource message.
Outcome finishModuleReinput(const InputRun& run, const std::vector<std::string>& strings,
                            const std::vector<StringPlacement>& placements, const std::function<bool()>& callBegin)
{
    setDocumentTitle(run, strings.empty() ? std::string() : strings.front());
    PlaceSetupStrings(run.record, run.slot, placements, strings);
    if (!callBegin()) {
        ShowWarningById(platform::kResourceMessage);
        return Outcome::Refused;
    }
    return Outcome::Accepted;
}

Outcome moduleReinput(const InputRun& run, const ModuleLaunch& row)
{
    const platform::PluginLibrary& module = run.window.module().library();
    const DialogCall dialog{std::string(row.dialogPrefix) + "Dialog", row.form, row.dialogVariant};
    if (callDialogEntry(module, dialog, run.slot, &run.casebook, 1) <= 0)
        return Outcome::Refused;
    std::string& titles = framework().titleBuffer;
    titles.clear();
    if (!callSetupEntry(module, std::string(row.prefix) + "Setup", row.setupVariant, run.slot, &run.record, &run.window,
                        titles, 1)) {
        ShowWarningById(platform::kResourceMessage);
        return Outcome::Refused;
    }
    // Polynomial regression keeps its excluded points when the rows did not change.
    const int beginB = row.command == kPolynomialRegression ? 0 : row.beginB;
    return finishModuleReinput(run, splitSetupStrings(titles), parseStringMap(row.strings), [&] {
        return callBeginEntry(module, std::string(row.prefix) + "Begin", run.slot, row.beginArguments, row.beginA,
                              beginB);
    });
}

std::string recordName(const char* field, std::size_t size)
{
    return std::string(field, strnlen(field, size));
}

Outcome customReinput(const InputRun& run, int command)
{
    const FrameworkState& state = framework();
    const int k = command - records::kFirstCustomCommand;
    // Only the procedures the module described have a record.
    if (k >= std::min(state.customProcedureCount, records::kCustomProcedureCount) ||
        run.record.procCode != records::kFirstCustomCode + k)
        return Outcome::NoBranch;
    const records::CustomProcRecord& procedure = state.customProcedures[static_cast<std::size_t>(k)];
    const auto name = [&](records::CustomEntry entry) {
        const auto& field = procedure.entryNames[static_cast<std::size_t>(entry)];
        return recordName(field, sizeof field);
    };
    const platform::PluginLibrary& module = run.window.module().library();
    if (callDialogEntry(module, {name(records::CustomEntry::Dialog), DialogForm::L, k}, run.slot, &run.casebook, 1) <=
        0)
        return Outcome::Refused;
    std::string& titles = framework().titleBuffer;
    titles.clear();
    if (!callSetupEntry(module, name(records::CustomEntry::Setup), k, run.slot, &run.record, &run.window, titles, 1)) {
        ShowWarningById(platform::kResourceMessage);
        return Outcome::Refused;
    }
    return finishModuleReinput(run, splitSetupStrings(titles), customStringPlacements(procedure), [&] {
        return callBeginEntry(module, name(records::CustomEntry::Begin), run.slot, 2, k, 0);
    });
}

// A design-attributes window: the design dialog from the current design; a design of another
// class gets a window of its own in place of this one.
Outcome designReinput(const InputRun& run)
{
    const platform::PluginLibrary& module = run.window.module().library();
    auto* create = module.entry<records::DesignCreateEntry>("DOECreateDialog");
    const records::ExperimentRecord* experiment = gridell::GetExperiment();
    if (!create || !experiment)
        return Outcome::Refused;
    const int designClass = experiment->designClass;
    const FrameworkState& state = framework();
    if (!create(2, &run.casebook, state.dataSheetDocument, state.dataSheetView, run.slot))
        return Outcome::Refused;
    if (experiment->designClass != designClass) {
        if (COrvanView* view = shell().casebookView)
            view->LaunchDesignAttributes(1);
        return Outcome::Replaced;
    }
    std::string& titles = framework().titleBuffer;
    titles.clear();
    if (!callSetupEntry(module, "DOEOpenSetup", designClass, run.slot, &run.record, &run.window, titles, 1)) {
        ShowWarningById(platform::kResourceMessage);
        return Outcome::Refused;
    }
    const std::vector<std::string> strings = splitSetupStrings(titles);
    setDocumentTitle(run, strings.empty() ? std::string() : strings.front());
    if (const auto& names = framework().currentExperiment)
        placeDesignNames(run.record, names());
    if (!callBeginEntry(module, "DOEOpenBegin", run.slot, 0, 0, 0)) {
        ShowWarningById(platform::kResourceMessage);
        return Outcome::Refused;
    }
    return Outcome::Accepted;
}

// The window's analysis must be the one the command launches: a launching command that
// belongs to another analysis runs nothing rather than another analysis' dialog.
Outcome dispatch(const InputRun& run, int command)
{
    if (const int code = builtInLaunchCode(command); code != 0) {
        if (code != run.record.procCode)
            return Outcome::NoBranch;
        if (const BuiltInEntries* entries = builtInEntries(code); entries && entries->redoInput) {
            entries->redoInput(run.slot);
            return Outcome::Delegated;
        }
        const BuiltInReinput* row = findBuiltInReinput(command);
        return row ? builtInReinput(run, command, *row) : Outcome::NoBranch;
    }
    if (command == kDesignAttributes)
        return designReinput(run);
    if (command >= records::kFirstCustomCommand && command <= kLastCustomCommand)
        return customReinput(run, command);
    if (const ModuleLaunch* row = findModuleLaunch(command)) {
        const ModuleFile* launched = moduleFileOf(row->code);
        if (!launched || launched != moduleFileOf(run.record.procCode))
            return Outcome::NoBranch;
        return moduleReinput(run, *row);
    }
    return Outcome::NoBranch;
}

} // namespace

const BuiltInReinput* findBuiltInReinput(int command)
{
    for (const BuiltInReinput& row : kReinputs)
        if (row.command == command)
            return &row;
    return findAnalysisByCommand(command) ? &kRegisteredReinput : nullptr;
}

void RunInputCommand(platform::MdiChildFrame& frame, AnalysisWindow& window)
{
    if (graphHoldsMouse())
        return;
    const int slot = window.slot();
    AnalysisRecord* record = analysisRecord(slot);
    if (!record)
        return;
    std::optional<platform::WaitCursor> wait(std::in_place);
    framework().currentRecord = record;
    records::COrvanDoc& casebook = record->casebook();
    casebook.launchRows = gridell::GetNrows();
    casebook.launchLengthChanged = 0;
    casebook.keptGraphBuildCount = 0;
    const int command = casebook.launchCommand[static_cast<std::size_t>(slot)];
    Outcome outcome = Outcome::NoBranch;
    try {
        outcome = dispatch({frame, window, *record, casebook, slot}, command);
    } catch (...) {
        ShowExceptionMessage(std::current_exception());
        window.closeAnalysis();
        return;
    }
    // A refused input leaves the views as they were; a replaced window's record is gone.
    if (outcome == Outcome::Refused || outcome == Outcome::Replaced)
        return;
    if (outcome == Outcome::Accepted)
        record->UpdateAllViews(nullptr, 0, nullptr);
    wait.reset();
    releaseMarksIfLengthChanged(*record);
}

} // namespace orvan
