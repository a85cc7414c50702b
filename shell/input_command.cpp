#include "shell/input_command.h"

#include <algorithm>
#include <array>
#include <cstdint>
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
#include "datasheet/experiment_file.h"
#include "kit/analysis_input.h"
#include "platform/cursor.h"
#include "platform/dialog.h"
#include "platform/document_view.h"
#include "platform/exceptions.h"
#include "platform/mdi_frames.h"
#include "platform/message_box.h"
#include "records/casebook_record.h"
#include "records/customer_module.h"
#include "records/entry_points.h"
#include "records/experiment_record.h"
#include "records/preg_layout.h"
#include "records/program_commands.h"
#include "shell/analysis_launchers.h"
#include "shell/casebook_view.h"
#include "shell/design_commands.h"
#include "shell/graph_interaction.h"
#include "shell/shell_state.h"

namespace orvan {

namespace {

constexpr int kPolynomialRegression = records::preg::kPregCommand;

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

// The analysis' input dialog filled from the record; on OK the new fields go into the record
// and the analysis begins again, keeping its excluded points.
Outcome builtInReinput(const InputRun& run, const AnalysisDescriptor& analysis, int command)
{
    const AnalysisInput& input = inputOf(analysis);
    std::unique_ptr<CArrowFieldDialog> dialog = makeInputDialog(input, command);
    if (!dialog)
        return Outcome::NoBranch;
    setDialogFields(*dialog, InputFieldTexts(run.record, input));
    dialog->setInputForm(InputForm(run.record, input));
    if (dialog->doModal() != platform::kIdOk)
        return Outcome::Refused;

    AnalysisRecord& record = run.record;
    record.keepScaling = 0;
    const std::vector<std::string> fields = dialogFields(*dialog);
    ChangeAnalysisInput(record, analysis, fields, dialog->inputForm());
    run.casebook.SetModifiedFlag(true);
    takeLaunchValues(record);
    // A launch that names no field in its title keeps the window's.
    const std::string title = titleNamesFields(analysis) ? inputTitle(analysis, fields) : std::string();
    if (input.titleBeforeBegin) {
        if (!title.empty())
            setDocumentTitle(run, title);
        dialog.reset();
    }
    if (!BeginWithNewInput(run.slot, 0))
        return Outcome::Refused;
    if (!input.titleBeforeBegin && !title.empty())
        setDocumentTitle(run, title);
    return Outcome::Accepted;
}

// What the module's Begin answered: a begin that stopped (it said why) is refused as the
// Cancel of a dialog is, and one the module lacks too, after the resource message. A begin
// that stopped yet marked its panes for rebuilding reports the stop in the panes alone, with no
// message (the modules' column loading does so for numbers too large for the computation):
// it is shown as a launch shows it; refused, the panes would go on showing the old results
// under the new title.
Outcome beginOutcome(const InputRun& run, const std::optional<int>& begun)
{
    if (!begun) {
        ShowWarningById(platform::kResourceMessage);
        return Outcome::Refused;
    }
    return *begun != 0 || run.record.rebuildAll != 0 ? Outcome::Accepted : Outcome::Refused;
}

// The Setup strings after the title go where the launch puts them; then the begin. A Setup or
// Begin the module lacks ends the command as a refusal after the resource message.
Outcome finishModuleReinput(const InputRun& run, const std::vector<std::string>& strings,
                            const std::vector<StringPlacement>& placements,
                            const std::function<std::optional<int>()>& callBegin)
{
    setDocumentTitle(run, strings.empty() ? std::string() : strings.front());
    PlaceSetupStrings(run.record, run.slot, placements, strings);
    return beginOutcome(run, callBegin());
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
    return beginOutcome(run, callBeginEntry(module, "DOEOpenBegin", run.slot, 0, 0, 0));
}

// The window's analysis must be the one the command launches: a launching command that
// belongs to another analysis runs nothing rather than another analysis' dialog.
Outcome dispatch(const InputRun& run, int command)
{
    if (const AnalysisDescriptor* analysis = findAnalysisByCommand(command)) {
        if (analysis->procCode != run.record.procCode)
            return Outcome::NoBranch;
        if (const BuiltInEntries* entries = builtInEntries(analysis->procCode); entries && entries->redoInput) {
            entries->redoInput(run.slot);
            return Outcome::Delegated;
        }
        return builtInReinput(run, *analysis, command);
    }
    if (command == commands::kOpenDesign)
        return designReinput(run);
    if (command >= records::kFirstCustomCommand && command <= commands::kLastCustomProcedure)
        return customReinput(run, command);
    if (const ModuleLaunch* row = findModuleLaunch(command)) {
        const ModuleFile* launched = moduleFileOf(row->code);
        if (!launched || launched != moduleFileOf(run.record.procCode))
            return Outcome::NoBranch;
        return moduleReinput(run, *row);
    }
    return Outcome::NoBranch;
}

// Items the new input no longer has (a calibration that now predicts, say) leave their panes,
// and the panes left close up, as a launch with this input would show them.
void emptyPanesOfLostItems(AnalysisRecord& record, AnalysisWindow& window)
{
    const auto keep = [](std::array<std::int32_t, records::kPaneCount>& panes, int last) {
        std::array<std::int32_t, records::kPaneCount> kept{};
        std::size_t row = 0;
        for (const std::int32_t item : panes)
            if (item != 0 && item <= last)
                kept[row++] = item;
        const bool changed = kept != panes;
        panes = kept;
        return changed;
    };
    const bool texts = keep(record.textPaneItem, record.tabularItemCount);
    const bool graphs = keep(record.graphPaneItem, records::kFirstGraphItem - 1 + record.graphicalItemCount);
    if (texts)
        window.ArrangePanes(0);
    if (graphs)
        window.ArrangePanes(1);
}

} // namespace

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
    if (outcome == Outcome::Accepted) {
        emptyPanesOfLostItems(*record, window);
        record->UpdateAllViews(nullptr, 0, nullptr);
    }
    wait.reset();
    releaseMarksIfLengthChanged(*record);
}

} // namespace orvan
