/*
 * Finds out which optional analysis modules are installed and uses the answer to enable their
 * commands. ProbeModules opens each module's library, calls its announce entry and gathers the
 * positive answers as bits in shell().installedModules; updateModuleCommand maps a command back to
 * such a bit. The announce entry also carries framework().appendFlag to the modules, so the flag
 * has to be loaded before the probe runs. After a later change, toggleCommentatorFlag only changes
 * and stores the flag, and announceCommentatorFlag must follow to pass it on.
 */
#include "shell/module_probe.h"

#include <algorithm>
#include <iterator>

#include "analysis/framework/framework_state.h"
#include "analysis/framework/module_binding.h"
#include "analysis/framework/procedure_codes.h"
#include "datasheet/data_file_open.h"
#include "datasheet/experiment_file.h"
#include "platform/command_target.h"
#include "platform/plugin_library.h"
#include "platform/settings.h"
#include "records/entry_points.h"
#include "records/glm_layout.h"
#include "records/experiment_layout.h"
#include "records/module_analyses.h"
#include "records/multivariate_layout.h"
#include "records/pareto_layout.h"
#include "records/preg_layout.h"
#include "records/program_commands.h"
#include "records/surfplot_layout.h"
#include "records/timeseries_layout.h"
#include "shell/shell_state.h"

namespace orvan {

namespace {

// A module named by a procedure code it serves.
struct OptionalModule {
    int code;
    int bit;  // of the installed-modules mask; 0 for the modules that are always offered
};

// The probe's order.
constexpr OptionalModule kProbed[] = {
    {records::pareto::kProcCode, kQualityModule}, {records::timeseries::kDescriptiveCode, kTimeSeriesModule}, {records::experiment::kExperimentCode, kDesignModule},
    {records::multv::kClusterProcCode, kMultivariateModule},
    {records::kFirstCustomCode, kCustomerModule},
    {records::glm::kGlmProcCode, kRegressionModule},
};

// The modules the Commentator switch tells, in order: quality, time series, design,
// multivariate and the two basic-statistics modules.
constexpr int kToldOfCommentator[] = {
    records::pareto::kProcCode, records::timeseries::kDescriptiveCode, records::experiment::kExperimentCode, records::multv::kClusterProcCode, records::preg::kPregCode,
    records::surfplot::kProcCode};

// The design module's commands that are no analysis of the list.
constexpr int kDesignCommands[] = {commands::kCreateDesign, commands::kOpenDesign, commands::kAugmentDesign};
// This command is found through the analysis list, unlike those in kDesignCommands; it is named
// here for the extra data file check in updateModuleCommand.
constexpr int kAnalyzeDesign = records::experiment::kExperimentCommand;
// The value of designWordK at which augmenting stays disabled.
constexpr int kNoDesign = -1;

// The installed-modules bit of the module that computes a command's analysis; 0 for a command
// of no optional module.
int optionalModuleOf(int command)
{
    // These commands have no entry in the analysis list, so they are answered before the lookup,
    // which would give 0 for them.
    if (std::find(std::begin(kDesignCommands), std::end(kDesignCommands), command) != std::end(kDesignCommands))
        return kDesignModule;
    const records::ModuleAnalysis* analysis = records::findModuleAnalysisByCommand(command);
    if (!analysis)
        return 0;
    // Command and bit are joined through the module file: the analysis names its file, and the
    // probed entry whose procedure code leads to the same file supplies the bit. Several commands
    // served by one file thus share one bit.
    for (const OptionalModule& probed : kProbed) {
        const ModuleFile* file = moduleFileOf(probed.code);
        if (file && file->file == analysis->module->file)
            return probed.bit;
    }
    // The analysis belongs to a module outside the probe's table, so its command is not governed
    // by the mask.
    return 0;
}

constexpr platform::ProfileEntry kCommentatorStatus = platform::profile_keys::kCommentatorStatus;

}  // namespace

int ProbeModules(records::HostApplication* application)
{
    FrameworkState& state = framework();
    // Emptied first, so that a customer module that is absent this time leaves no procedures or
    // caption from an earlier probe.
    state.customProcedureCount = 0;
    state.customMenuCaption.clear();
    int mask = 0;
    for (const OptionalModule& probed : kProbed) {
        const ModuleFile* module = moduleFileOf(probed.code);
        if (!module)
            continue;
        platform::PluginLibrary library = platform::PluginLibrary::openModule(module->file);
        if (!library)
            continue;
        auto* announce = library.entry<records::AnnounceEntry>(std::string(module->announce).c_str());
        if (!announce)
            continue;
        // Each module that answers yes adds its bit, so two such modules give the two bits
        // combined; an entry with bit 0 would leave the mask unchanged.
        if (announce(application, &state.interpretBuffer, state.appendFlag))
            mask |= probed.bit;
        // Done inside the loop because the procedures are read from the library while it is still
        // open. It does not depend on the answer announce gave.
        if (probed.bit == kCustomerModule)
            refreshCustomProcedures(library);
    }
    shell().installedModules = mask;
    return mask;
}

bool updateModuleCommand(platform::CommandUi& ui)
{
    const int id = ui.id();
    const int bit = optionalModuleOf(id);
    // The item is left untouched, and false tells the caller that the command is not one of these.
    if (bit == 0)
        return false;
    bool enabled = moduleInstalled(bit);
    // The conditions only narrow: creating or opening a design needs just the module, analysing
    // also needs a nonzero data file type, and augmenting needs an experiment record with a design
    // on top of that.
    if (enabled && (id == kAnalyzeDesign || id == commands::kAugmentDesign))
        enabled = gridell::GetDataFileType() != 0;
    if (enabled && id == commands::kAugmentDesign) {
        const records::ExperimentRecord* experiment = gridell::GetExperiment();
        enabled = experiment && experiment->designWordK != kNoDesign;
    }
    ui.enable(enabled);
    return true;
}

void toggleCommentatorFlag()
{
    int& flag = framework().appendFlag;
    // Any nonzero value becomes 0, so after one switch the flag is either 0 or 1.
    flag = flag == 0 ? 1 : 0;
    platform::profile().writeInt(kCommentatorStatus.section, kCommentatorStatus.key, flag);
}

void announceCommentatorFlag()
{
    FrameworkState& state = framework();
    // This list differs from the probe's: it includes the two basic-statistics modules, which have
    // no bit, and leaves out the customer and regression modules. The answers are ignored, so the
    // installed-modules mask does not change.
    for (const int code : kToldOfCommentator) {
        const ModuleFile* module = moduleFileOf(code);
        if (!module)
            continue;
        platform::PluginLibrary library = platform::PluginLibrary::openModule(module->file);
        if (auto* announce = library.entry<records::AnnounceEntry>(std::string(module->announce).c_str()))
            announce(state.application, &state.interpretBuffer, state.appendFlag);
    }
}

void updateCommentatorToggle(platform::CommandUi& ui)
{
    ui.enable(true);
    ui.setCheck(framework().appendFlag == 1 ? 1 : 0);
}

}  // namespace orvan
