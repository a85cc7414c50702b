// The custom chart of this module, the framework's under this module's ids:
// ORVAN_ANALYSIS_ENTRIES exports CustomDialog, CustomSetup, CustomBegin, CustomBeginAgain,
// CustomItem and CustomOpts.

#include "modules/framework/custom_chart.h"
#include "records/custom_chart_layout.h"

using BasicCustomChart = modframework::CustomChart<records::customchart::kBasicIds>;

ORVAN_ANALYSIS_ENTRIES(Custom, BasicCustomChart::descriptor, DialogS, Setup, Begin, BeginAgain, Item, Opts);
