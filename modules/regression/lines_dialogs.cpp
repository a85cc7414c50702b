#include "modules/regression/lines_dialogs.h"

#include "modules/framework/dialog_exchange.h"
#include "modules/framework/value_dialogs.h"
#include "resources/PELNOR/pelnor_ids.h"

namespace ids = resource_ids::pelnor;

namespace briskel {
namespace {

namespace mf = modframework;
namespace cr = records::compreg;

constexpr mf::InputField kLinesFields[] = {{ids::kEntryField1, ids::kEntryArrow1, false, false},
                                           {ids::kEntryField6, ids::kEntryArrow2, false, false},
                                           {ids::kEntryField3, ids::kEntryArrow3, false, true},
                                           {ids::kSelectField, ids::kEntryArrow4, true, false}};
constexpr int kForecastFields[] = {cr::kLevelEdit, ids::kEdit2, ids::kEdit3, ids::kEdit4,  ids::kEdit5, ids::kEdit6,
                                   ids::kEdit7,    ids::kEdit8, ids::kEdit9, ids::kEdit10, ids::kEdit11};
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
