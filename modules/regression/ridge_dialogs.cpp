#include "modules/regression/ridge_dialogs.h"

#include "modules/framework/dialog_exchange.h"
#include "records/ridge_layout.h"

namespace briskel {
namespace {

namespace mf = modframework;
namespace rg = records::ridge;

constexpr double kLargest = 999999999999.99;

} // namespace

CRidgeOptionsDlg::CRidgeOptionsDlg() : RegressionDialog(rg::kOptionsDialog, rg::kOptionsHelp) {}

// The range first, so that the current value is checked against the range typed with it.
void CRidgeOptionsDlg::doDataExchange(platform::DataExchange& dx)
{
    mf::ExchangeDoubleField(dx, 141, minimum);
    mf::ValidateDoubleRange(dx, minimum, 0.0, kLargest);
    mf::ExchangeDoubleField(dx, 142, maximum);
    mf::ValidateDoubleRange(dx, maximum, minimum, kLargest);
    mf::ExchangeDoubleField(dx, 144, current);
    mf::ValidateDoubleRange(dx, current, minimum, maximum);
    mf::ExchangeIntField(dx, 143, divisions);
    mf::ValidateIntRange(dx, divisions, 10, 1000);
}

CRidgeReportsOptionsDlg::CRidgeReportsOptionsDlg() : RegressionDialog(rg::kReportsDialog, rg::kReportsHelp) {}

void CRidgeReportsOptionsDlg::doDataExchange(platform::DataExchange& dx)
{
    dx.check(107, observed);
    dx.check(108, fitted);
    dx.check(109, residuals);
}

CRidgeTraceOptionsDlg::CRidgeTraceOptionsDlg() : RegressionDialog(rg::kTraceDialog, rg::kTraceHelp) {}

void CRidgeTraceOptionsDlg::doDataExchange(platform::DataExchange& dx)
{
    dx.radio(176, display);
}

CConfidenceIntervalTypeDlg::CConfidenceIntervalTypeDlg()
    : RegressionDialog(rg::kIntervalTypeDialog, rg::kIntervalTypeHelp)
{
}

void CConfidenceIntervalTypeDlg::doDataExchange(platform::DataExchange& dx)
{
    dx.radio(176, intervalType);
    mf::ExchangeDoubleField(dx, 141, level);
    mf::ValidateDoubleRange(dx, level, 0.0001, 99.9999);
}

} // namespace briskel
