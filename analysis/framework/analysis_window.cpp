#include "analysis/framework/analysis_window.h"

#include "analysis/framework/framework_state.h"
#include "analysis/framework/module_binding.h"

namespace orvan {

GraphDevice::~GraphDevice() = default;

AnalysisWindow::~AnalysisWindow() = default;

void AnalysisWindow::adoptModule(platform::PluginLibrary library)
{
    // module() is the window's own holder; only its constness is the dispatchers'.
    const_cast<AnalysisModule&>(module()).adopt(std::move(library));
}

AnalysisWindow* analysisWindow(int slot)
{
    if (slot < 0 || slot >= records::kAnalysisSlotCount)
        return nullptr;
    return framework().analysisFrames[static_cast<std::size_t>(slot)];
}

}  // namespace orvan
