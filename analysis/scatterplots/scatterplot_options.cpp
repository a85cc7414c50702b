// The options of the scatterplots' graph panes.

#include "analysis/framework/analysis_record.h"
#include "analysis/framework/program_context.h"
#include "analysis/framework/program_messages.h"
#include "analysis/scatterplots/scatterplots.h"
#include "records/scatterplot_layout.h"
#include "resources/WEXLAR/wexlar_ids.h"

namespace orvan {
namespace {
namespace ids = resource_ids::wexlar;
namespace layout = records::scatterplot;
} // namespace

int ScatterplotOpts(records::PaneView*, int, int item)
{
    if (item != layout::kPlotItem) {
        ShowInfoById(ids::kNoPaneOptions);
        return 1;
    }
    return 0;
}

int MultiScatterOpts(records::PaneView*, int, int item)
{
    if (item != layout::kPlotItem) {
        ShowInfoById(ids::kNoPaneOptions);
        return 1;
    }
    return 0;
}

} // namespace orvan
