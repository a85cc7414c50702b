/*
 * Exchanges the option numbers of two dialogs with their controls, checks their ranges, and picks
 * the plot dialog's help id and caption by plot number.
 */
#include "modules/regression/regsel_dialogs.h"

#include <array>

#include "modules/framework/dialog_exchange.h"
#include "records/regsel_layout.h"
#include "resources/PELNOR/pelnor_ids.h"

namespace briskel {
namespace {

namespace ids = resource_ids::pelnor;

namespace mf = modframework;
namespace rs = records::regsel;

// May exceed the number of candidates; the search cuts the maximum, so 256 with 4 candidates means
// 4.
constexpr int kMostVariables = 256;
constexpr int kMostPerSubset = 10000;

// A plot number outside the help table gives 0 instead of reading past it.
int plotHelp(int plot)
{
    return plot >= 0 && plot < static_cast<int>(std::size(rs::kPlotOptionsHelp))
               ? rs::kPlotOptionsHelp[static_cast<std::size_t>(plot)]
               : 0;
}

} // namespace

CRegselOptionsDlg::CRegselOptionsDlg() : RegressionDialog(rs::kOptionsDialog, rs::kOptionsHelp) {}

void CRegselOptionsDlg::doDataExchange(platform::DataExchange& dx)
{
    mf::ExchangeIntField(dx, ids::kMinimumField, minimum);
    mf::ValidateIntRange(dx, minimum, 0, kMostVariables);
    mf::ExchangeIntField(dx, ids::kRegselOptionsMaximumField, maximum);
    // The minimum has to be exchanged first, as it is the lower bound here: with a minimum of 3, a
    // maximum of 2 is out of range.
    mf::ValidateIntRange(dx, maximum, minimum, kMostVariables);
}

CCriterionPlotOptionsDlg::CCriterionPlotOptionsDlg(int plot)
    : RegressionDialog(rs::kPlotOptionsDialog, plotHelp(plot)), plot(plot)
{
}

void CCriterionPlotOptionsDlg::doDataExchange(platform::DataExchange& dx)
{
    dx.check(ids::kLabelBox, label);
    mf::ExchangeIntField(dx, ids::kPerSubsetField, perSubset);
    mf::ValidateIntRange(dx, perSubset, 1, kMostPerSubset);
}

bool CCriterionPlotOptionsDlg::onInitDialog()
{
    // The null entry, plot 2, leaves the dialog's own caption standing.
    static constexpr std::array<const char*, 4> kCaptions = {"Adjusted R-Squared Plot Options",
                                                             "Mallows' Cp Plot Options", nullptr,
                                                             "R-Squared Plot Options"};
    if (plot >= 0 && plot < static_cast<int>(kCaptions.size()) && kCaptions[static_cast<std::size_t>(plot)])
        setCaption(kCaptions[static_cast<std::size_t>(plot)]);
    return RegressionDialog::onInitDialog();
}

} // namespace briskel
