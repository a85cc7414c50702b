// The custom chart of this module, the framework's under this module's ids:
// ORVAN_CUSTOM_CHART_ENTRIES exports CustomDialog, CustomSetup, CustomBegin, CustomBeginAgain,
// CustomItem and CustomOpts.

#include "modules/framework/custom_chart.h"
#include "records/custom_chart_layout.h"

using QualityCustomChart = modframework::CustomChart<records::customchart::kQualityIds>;

ORVAN_CUSTOM_CHART_ENTRIES(Custom, QualityCustomChart::descriptor);
