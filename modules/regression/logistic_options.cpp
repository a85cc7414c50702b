#include "modules/regression/logistic_options.h"

#include "modules/framework/dialog_exchange.h"
#include "records/logistic_layout.h"

namespace briskel {

namespace mf = modframework;
namespace lg = records::logistic;

CGoodnessOfFitOptionsDlg::CGoodnessOfFitOptionsDlg() : RegressionDialog(lg::kFitOptionsDialog, lg::kFitOptionsHelp) {}

void CGoodnessOfFitOptionsDlg::doDataExchange(platform::DataExchange& dx)
{
    mf::ExchangeIntField(dx, 141, classes);
    mf::ValidateIntRange(dx, classes, 5, 30);
}

CLogisticPredictionsOptionsDlg::CLogisticPredictionsOptionsDlg()
    : RegressionDialog(lg::kPredictionsOptionsDialog, lg::kPredictionsOptionsHelp)
{
}

void CLogisticPredictionsOptionsDlg::doDataExchange(platform::DataExchange& dx)
{
    mf::ExchangeDoubleField(dx, 141, from);
    mf::ValidateDoubleRange(dx, from, 0.0, 1.0);
    mf::ExchangeDoubleField(dx, 142, to);
    mf::ValidateDoubleRange(dx, to, from, 1.0);
    mf::ExchangeDoubleField(dx, 143, by);
    mf::ValidateDoubleRange(dx, by, 1e-10, 1.0);
    mf::ExchangeDoubleField(dx, 144, level);
    mf::ValidateDoubleRange(dx, level, 0.0001, 99.9999);
    dx.radio(176, display);
}

CHistogramOptionsDlg::CHistogramOptionsDlg() : RegressionDialog(lg::kHistogramOptionsDialog, lg::kHistogramOptionsHelp) {}

void CHistogramOptionsDlg::doDataExchange(platform::DataExchange& dx)
{
    dx.check(107, relative);
    dx.check(108, cumulative);
    dx.check(109, hold);
    mf::ExchangeUIntField(dx, 143, classes);
    mf::ValidateIntRange(dx, static_cast<long>(classes), 1, 1000);
    mf::ExchangeDoubleField(dx, 141, lower);
    mf::ExchangeDoubleField(dx, 142, upper);
    mf::ValidateDoubleRange(dx, upper, lower + 1e-200, 1e200);
}

} // namespace briskel
