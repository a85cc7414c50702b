/*
 * Opens analysis modules and governs how long they stay loaded. Opening and announcing form one
 * step, so loadAnnouncedModule returns a loaded library only after its announce entry has received
 * the framework's shared state. AnalysisModule holds that library and passes it to the platform
 * for deferred release.
 */
#include "analysis/framework/module_binding.h"

#include <algorithm>

#include "analysis/framework/record_slots.h"
#include "analysis/framework/framework_state.h"
#include "analysis/framework/warnings.h"
#include "platform/exceptions.h"
#include "records/customer_module.h"
#include "records/entry_points.h"

namespace orvan {

bool announceModule(const platform::PluginLibrary& library, const ModuleFile& module)
{
    auto* announce = library.entry<records::AnnounceEntry>(std::string(module.announce).c_str());
    if (!announce) {
        ShowWarningById(platform::kResourceMessage);
        return false;
    }
    auto& state = framework();
    announce(state.application, &state.interpretBuffer, state.appendFlag);
    return true;
}

platform::PluginLibrary loadAnnouncedModule(const ModuleFile& module)
{
    platform::PluginLibrary library = platform::PluginLibrary::openModule(module.file);
    // A failed open needs no test of its own: an unloaded library yields no entry, so
    // announceModule warns and refuses it as it does a missing entry.
    if (!announceModule(library, module))
        return {};
    return library;
}

int refreshCustomProcedures(const platform::PluginLibrary& customModule)
{
    auto& state = framework();
    auto* setStructures = customModule.entry<records::CustomSetStructuresEntry>("CustomSetStructures");
    if (!setStructures) {
        ShowWarningById(platform::kResourceMessage);
        return 0;
    }
    records::CustomProcRecord* table[records::kCustomProcedureCount];
    for (std::size_t k = 0; k < state.customProcedures.size(); ++k)
        table[k] = &state.customProcedures[k];
    const int count = setStructures(state.customMenuCaption, table);
    // The count comes from the module, so it is bounded here: -1 is kept as 0, and a value above
    // kCustomProcedureCount becomes that limit.
    state.customProcedureCount = std::clamp(count, 0, records::kCustomProcedureCount);
    return state.customProcedureCount;
}

AnalysisModule& AnalysisModule::operator=(AnalysisModule&& other) noexcept
{
    if (this != &other) {
        // The module held so far must go through release() before it is overwritten, so that its
        // unloading is deferred.
        release();
        library_ = std::move(other.library_);
    }
    return *this;
}

AnalysisModule::~AnalysisModule()
{
    release();
}

void AnalysisModule::LoadModule(int slot)
{
    if (library_.isLoaded())
        return;
    const AnalysisRecord* record = analysisRecord(slot);
    if (!record)
        return;
    const ModuleFile* module = moduleFileOf(record->procCode);
    if (!module)
        return;
    // After a failed load library_ stays unloaded, so a later call tries again.
    library_ = loadAnnouncedModule(*module);
}

void AnalysisModule::release()
{
    if (library_.isLoaded())
        platform::releaseLater(std::move(library_));
    library_ = {};
}

void AnalysisModule::reportMissingEntry()
{
    ShowWarningById(platform::kResourceMessage);
}

}  // namespace orvan
