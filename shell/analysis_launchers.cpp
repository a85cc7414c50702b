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
#include "analysis/dialogs/analysis_input_dialog.h"
#include "analysis/dialogs/dialog_conventions.h"
#include "analysis/framework/record_slots.h"
#include "analysis/framework/analysis_registry.h"
#include "analysis/framework/analysis_window.h"
#include "analysis/framework/framework_state.h"
#include "analysis/framework/module_binding.h"
#include "analysis/framework/module_launch.h"
#include "analysis/framework/procedure_codes.h"
#include "analysis/framework/warnings.h"
#include "datasheet/data_access.h"
#include "kit/analysis_input.h"
#include "platform/cursor.h"
#include "platform/document_view.h"
#include "platform/exceptions.h"
#include "platform/install_paths.h"
#include "platform/mdi_frames.h"
#include "platform/message_box.h"
#include "platform/plugin_library.h"
#include "records/customer_module.h"
#include "records/missing_value.h"
#include "records/experiment_layout.h"
#include "records/program_commands.h"
#include "resources/WEXLAR/wexlar_ids.h"
#include "shell/casebook_document.h"
#include "shell/casebook_view.h"
#include "shell/shell_state.h"

namespace orvan {

namespace {

namespace ids = resource_ids::wexlar;

constexpr int kMixtureDesign = 2;

// ---- The program's own analyses ---------------------------------------------------------------

// A command launches a registered analysis when the program holds its entries and its input
// dialog.
bool launchRuns(const AnalysisDescriptor& analysis)
{
    const BuiltInEntries* entries = builtInEntries(analysis.procCode);
    return entries && entries->begin && hasInputDialog(inputOf(analysis));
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

// The input dialog, then the window, the record filled from the dialog's fields and the begin.
void startWithDialog(COrvanDoc& casebook, int slot, const AnalysisDescriptor& analysis, platform::Document*& document)
{
    std::unique_ptr<CArrowFieldDialog> dialog = makeInputDialog(inputOf(analysis), analysis.menuCommand);
    if (!dialog)
        return;
    setDialogFields(*dialog, {});
    if (dialog->doModal() != platform::kIdOk)
        return;
    const BuiltInEntries* entries = builtInEntries(analysis.procCode);
    if (!entries || !entries->begin)
        return; // the analysis is not part of the program yet

    casebook.defaultTabularItems = analysis.textItems;
    casebook.defaultGraphicalItems = analysis.graphItems;
    casebook.toolbarFlag = analysis.toolbar;
    framework().restoring = 0;
    document = openAnalysisDocument(slot);
    if (!document)
        return;
    AnalysisRecord& record = *analysisRecord(slot);
    const std::vector<std::string> fields = dialogFields(*dialog);
    document->setTitle(inputTitle(analysis, fields));
    record.rowsAtSetup = casebook.launchRows;
    record.lengthChangedAtSetup = casebook.launchLengthChanged;
    // The Input command re-runs the input by the command that launched the window.
    casebook.launchCommand[static_cast<std::size_t>(slot)] = analysis.menuCommand;
    record.slot = slot;
    record.procCode = analysis.procCode;
    record.tabularItemCount = casebook.defaultTabularItems;
    record.graphicalItemCount = casebook.defaultGraphicalItems;
    if (slot == casebook.slotHighWater)
        ++casebook.slotHighWater;
    casebook.SetModifiedFlag(true);
    NewAnalysisInput(record, analysis, fields, dialog->inputForm());
    dialog.reset();

    if (!entries->begin(slot))
        return;
    releaseMarksIfLengthChanged(record);
    showFirstPanes(record, analysis.firstGraphPanes, analysis.firstGraphPanes > 0);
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

        // The window shows whatever the begin answers (its own message said why it stopped);
        // only a missing entry ends the launch.
        if (!callBeginEntry(module, plan.begin, slot, plan.beginArguments, plan.beginA, plan.beginB).has_value())
            return missingEntry(slot, document);
        showFirstPanes(record, plan.closing == ClosingStep::Graph ? 1 : 0, plan.closing != ClosingStep::None);
        releaseMarksIfLengthChanged(record);
    } catch (...) {
        // The slot was free: whatever is in it now, a window still opening included, is this
        // launch's.
        ShowExceptionMessage(std::current_exception());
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
    if (row.code == records::experiment::kExperimentCode) {
        plan.designColumns = true;
        const auto& experiment = framework().currentExperiment;
        // The module analyses a mixture under a code of its own, with that analysis' items.
        if (experiment && experiment().designClass == kMixtureDesign) {
            plan.textItems = records::experiment::kMixtureAnalysis.textItemCount();
            plan.graphItems = records::experiment::kMixtureAnalysis.graphItemCount();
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
    const AnalysisDescriptor* analysis = findAnalysisByCommand(command);
    COrvanDoc* casebook = view.GetDocument();
    if (!analysis || !casebook)
        return;
    const int slot = view.FindFreeSlot();
    if (slot < 0)
        return;
    platform::WaitCursor wait;
    platform::Document* document = nullptr;
    try {
        recordLaunch(*casebook, slot);
        startWithDialog(*casebook, slot, *analysis, document);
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

bool isAnalysisLauncher(int command)
{
    return findAnalysisByCommand(command) || findModuleLaunch(command) ||
           (command >= records::kFirstCustomCommand && command <= commands::kLastCustomProcedure);
}

std::vector<RunnableAnalysis> runnableAnalyses()
{
    std::vector<RunnableAnalysis> found;
    for (const AnalysisDescriptor* analysis : registeredAnalyses())
        if (analysis->menuCommand != 0 && launchRuns(*analysis))
            found.push_back({analysis->menuCommand, LoadResString(analysis->procCode)});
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
    const AnalysisDescriptor* analysis = findAnalysisByCommand(ui.id());
    ui.enable(analysis && launchRuns(*analysis));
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
    for (const AnalysisDescriptor* analysis : registeredAnalyses())
        if (analysis->menuCommand != 0)
            commands.onRange(analysis->menuCommand, analysis->menuCommand, launchBuiltInAnalysis)
                .updateRange(analysis->menuCommand, analysis->menuCommand, updateBuiltInLauncher);
    for (const ModuleLaunch& row : moduleLaunches())
        commands.onRange(row.command, row.command, launchModuleAnalysis)
            .updateRange(row.command, row.command, updateModuleLauncher);
    commands.onRange(records::kFirstCustomCommand, commands::kLastCustomProcedure, [](COrvanView& view, int command) {
        launchCustomProcedure(view, command - records::kFirstCustomCommand + 1);
    });
}

} // namespace orvan
