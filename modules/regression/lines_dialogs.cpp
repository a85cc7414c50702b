#include "modules/regression/lines_dialogs.h"

#include "modules/framework/dialog_exchange.h"
#include "modules/framework/value_dialogs.h"
#include "resources/PELNOR/pelnor_ids.h"

namespace ids = resource_ids::pelnor;

namespace briskel {
namespace {

namespace mf = modframework;
namespace cr = records::compreg;

// The two variables take expressions of up to 960 characters, the level codes and the
// selection 64.
constexpr int kVariableLimit = 960;
constexpr mf::InputField kLinesFields[] = {
    {.edit = ids::kEntryField1,
     .arrow = ids::kEntryArrow1,
     .blankAllowed = false,
     .textAllowed = false,
     .maxChars = kVariableLimit},
    {.edit = ids::kEntryField6,
     .arrow = ids::kEntryArrow2,
     .blankAllowed = false,
     .textAllowed = false,
     .maxChars = kVariableLimit},
    {.edit = ids::kEntryField3, .arrow = ids::kEntryArrow3, .blankAllowed = false, .textAllowed = true},
    {.edit = ids::kSelectField, .arrow = ids::kEntryArrow4, .blankAllowed = true, .textAllowed = false}};
// An arrow takes the first selected name (none selected: the field stays); a double click the
// name under the list's caret, or empties the field when there is none.
constexpr mf::ColumnListUse kLinesListUse{mf::ListPick::Selected, mf::ListPick::CurrentOrBlank};
constexpr int kForecastFields[] = {cr::kLevelEdit, ids::kEdit2, ids::kEdit3, ids::kEdit4,  ids::kEdit5, ids::kEdit6,
                                   ids::kEdit7,    ids::kEdit8, ids::kEdit9, ids::kEdit10, ids::kEdit11};
constexpr double kLowestLevel = 0.0001;
constexpr double kHighestLevel = 99.9999;

} // namespace

CComparisonOfLinesDlg::CComparisonOfLinesDlg()
    : ColumnInputDialog(cr::kInputDialog, cr::kInputHelp, kLinesFields, kLinesListUse)
{
}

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
