/*
 * Moves values between the controls and the members of the three small option dialogs and checks
 * the ranges of the numbers. A constructor hands its dialog and help numbers to RegressionDialog.
 * doDataExchange then goes through the fields in an order that matters where one limit is built
 * from another member.
 */
#include "modules/regression/logistic_options.h"

#include "modules/framework/dialog_exchange.h"
#include "records/logistic_layout.h"
#include "resources/PELNOR/pelnor_ids.h"

namespace briskel {

namespace ids = resource_ids::pelnor;

namespace mf = modframework;
namespace lg = records::logistic;

CGoodnessOfFitOptionsDlg::CGoodnessOfFitOptionsDlg() : RegressionDialog(lg::kFitOptionsDialog, lg::kFitOptionsHelp) {}

void CGoodnessOfFitOptionsDlg::doDataExchange(platform::DataExchange& dx)
{
    mf::ExchangeIntField(dx, ids::kClassesField, classes);
    mf::ValidateIntRange(dx, classes, 5, 30);
}

CLogisticPredictionsOptionsDlg::CLogisticPredictionsOptionsDlg()
    : RegressionDialog(lg::kPredictionsOptionsDialog, lg::kPredictionsOptionsHelp)
{
}

void CLogisticPredictionsOptionsDlg::doDataExchange(platform::DataExchange& dx)
{
    mf::ExchangeDoubleField(dx, ids::kFromField, from);
    mf::ValidateDoubleRange(dx, from, 0.0, 1.0);
    mf::ExchangeDoubleField(dx, ids::kToField, to);
    // The lower end has to be exchanged before this check, since it is the limit here: a from of
    // 0.3 lets the upper end lie between 0.3 and 1.
    mf::ValidateDoubleRange(dx, to, from, 1.0);
    mf::ExchangeDoubleField(dx, ids::kByField, by);
    // A step of 0 would leave LogisticCutoffTable with a single cutoff.
    mf::ValidateDoubleRange(dx, by, 1e-10, 1.0);
    mf::ExchangeDoubleField(dx, ids::kLogisticPredictionsOptionsLevelField, level);
    // Both ends are kept off 0 and 100, since a level of 100 would ask for the t quantile at 1,
    // which is infinite.
    mf::ValidateDoubleRange(dx, level, 0.0001, 99.9999);
    dx.radio(ids::kLogisticPredictionsOptionsDisplayRadio, display);
}

CHistogramOptionsDlg::CHistogramOptionsDlg() : RegressionDialog(lg::kHistogramOptionsDialog, lg::kHistogramOptionsHelp) {}

void CHistogramOptionsDlg::doDataExchange(platform::DataExchange& dx)
{
    dx.check(ids::kRelativeBox, relative);
    dx.check(ids::kCumulativeBox, cumulative);
    dx.check(ids::kHoldBox, hold);
    mf::ExchangeUIntField(dx, ids::kHistogramOptionsClassesField, classes);
    mf::ValidateIntRange(dx, static_cast<long>(classes), 1, 1000);
    mf::ExchangeDoubleField(dx, ids::kLowerField, lower);
    mf::ExchangeDoubleField(dx, ids::kUpperField, upper);
    mf::ValidateDoubleRange(dx, upper, lower + 1e-200, 1e200);
}

} // namespace briskel
