#include "analysis/framework/analysis_window.h"

#include "analysis/framework/framework_state.h"

namespace orvan {

GraphDevice::~GraphDevice() = default;

AnalysisWindow::~AnalysisWindow() = default;

AnalysisWindow* analysisWindow(int slot)
{
    if (slot < 0 || slot >= records::kAnalysisSlotCount)
        return nullptr;
    return framework().analysisFrames[static_cast<std::size_t>(slot)];
}

}  // namespace orvan
