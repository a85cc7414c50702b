/*
 * Moves option values between the members of Ridge Regression's three dialogs and their controls.
 * The ridge options are range-checked as they pass, and their order matters because later bounds
 * come from fields exchanged earlier; the report boxes and the trace's display choice go through
 * without a check.
 */
#include "modules/regression/ridge_dialogs.h"

#include "modules/framework/dialog_exchange.h"
#include "records/ridge_layout.h"
#include "resources/PELNOR/pelnor_ids.h"

namespace briskel {
namespace {

namespace ids = resource_ids::pelnor;

namespace mf = modframework;
namespace rg = records::ridge;

// Upper bound for both ends of the range of k; the current k is held to the typed maximum instead.
constexpr double kLargest = 999999999999.99;

} // namespace

CRidgeOptionsDlg::CRidgeOptionsDlg() : RegressionDialog(rg::kOptionsDialog, rg::kOptionsHelp) {}

// The range first, so that the current value is checked against the range typed with it.
void CRidgeOptionsDlg::doDataExchange(platform::DataExchange& dx)
{
    mf::ExchangeDoubleField(dx, ids::kMinimumField, minimum);
    mf::ValidateDoubleRange(dx, minimum, 0.0, kLargest);
    mf::ExchangeDoubleField(dx, ids::kRidgeOptionsMaximumField, maximum);
    // The minimum is the floor here: with 0.2 typed for it, a maximum of 0.1 falls outside the
    // range.
    mf::ValidateDoubleRange(dx, maximum, minimum, kLargest);
    mf::ExchangeDoubleField(dx, ids::kCurrentField, current);
    mf::ValidateDoubleRange(dx, current, minimum, maximum);
    mf::ExchangeIntField(dx, ids::kDivisionsField, divisions);
    mf::ValidateIntRange(dx, divisions, rg::kDivisionLimits);
}

CRidgeReportsOptionsDlg::CRidgeReportsOptionsDlg() : RegressionDialog(rg::kReportsDialog, rg::kReportsHelp) {}

void CRidgeReportsOptionsDlg::doDataExchange(platform::DataExchange& dx)
{
    dx.check(ids::kObservedBox, observed);
    dx.check(ids::kFittedBox, fitted);
    dx.check(ids::kResidualsBox, residuals);
}

CRidgeTraceOptionsDlg::CRidgeTraceOptionsDlg() : RegressionDialog(rg::kTraceDialog, rg::kTraceHelp) {}

void CRidgeTraceOptionsDlg::doDataExchange(platform::DataExchange& dx)
{
    dx.radio(ids::kRidgeTraceOptionsDisplayRadio, display);
}

} // namespace briskel
