#include "modules/regression/lines_dialogs.h"

#include "modules/framework/dialog_exchange.h"
#include "modules/framework/value_dialogs.h"

namespace briskel {
namespace {

namespace mf = modframework;
namespace cr = records::compreg;

constexpr mf::InputField kLinesFields[] = {
    {116, 119, false, false}, {671, 120, false, false}, {261, 121, false, true}, {117, 244, true, false}};
constexpr int kForecastFields[] = {cr::kLevelEdit, 142, 143, 144, 145, 146, 147, 148, 149, 150, 253};
constexpr double kLowestLevel = 0.0001;
constexpr double kHighestLevel = 99.9999;

} // namespace

CComparisonOfLinesDlg::CComparisonOfLinesDlg() : ColumnInputDialog(cr::kInputDialog, cr::kInputHelp, kLinesFields) {}

CComparisonOfLinesOptionsDlg::CComparisonOfLinesOptionsDlg() : RegressionDialog(cr::kOptionsDialog, cr::kOptionsHelp) {}

void CComparisonOfLinesOptionsDlg::doDataExchange(platform::DataExchange& dx)
{
    dx.check(cr::kEqualInterceptsBox, equalIntercepts);
    dx.check(cr::kEqualSlopesBox, equalSlopes);
}

CForecastsOptionsDlg::CForecastsOptionsDlg() : RegressionDialog(cr::kForecastsDialog, cr::kForecastsHelp) {}

std::span<const int> CForecastsOptionsDlg::fieldControls() const
{
    return kForecastFields;
}

void CForecastsOptionsDlg::doDataExchange(platform::DataExchange& dx)
{
    mf::ExchangeDoubleField(dx, cr::kLevelEdit, level);
    if (dx.saving())
        mf::ValidateDoubleRange(dx, level, kLowestLevel, kHighestLevel);
    for (std::size_t k = 0; k < at.size(); ++k)
        mf::ExchangeOptionalDouble(dx, cr::kForecastAtEdits[k], at[k], 16);
}

} // namespace briskel
