// The custom chart of this module, the framework's under this module's ids:
// ORVAN_ANALYSIS_ENTRIES exports CustomDialog, CustomSetup, CustomBegin, CustomBeginAgain,
// CustomItem and CustomOpts.

#include "modules/framework/custom_chart.h"
#include "records/custom_chart_layout.h"

using QualityCustomChart = modframework::CustomChart<records::customchart::kQualityIds>;

ORVAN_ANALYSIS_ENTRIES(Custom, QualityCustomChart::descriptor, DialogS, Setup, Begin, BeginAgain, Item, Opts);
