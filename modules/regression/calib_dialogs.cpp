/*
 * Connects each dialog's public members to its controls. The caller sets the members before
 * doModal, and the options dialogs then run one doDataExchange for both directions, so the members
 * hold the accepted values afterwards. The input dialog works differently: showAction brings the
 * radio buttons, the greying and a label into line with the action, and checkFields reads the
 * action back from the radio button on OK. Optional numbers pass through ExchangeOptionalDouble,
 * which turns an empty field into a marker value and back.
 */
#include "modules/regression/calib_dialogs.h"

#include "modules/framework/dialog_exchange.h"
#include "modules/framework/messages.h"
#include "modules/framework/variables.h"
#include "records/calib_layout.h"
#include "resources/PELNOR/pelnor_ids.h"

namespace briskel {
namespace {

namespace ids = resource_ids::pelnor;

namespace mf = modframework;
namespace cb = records::calib;
using platform::Notification;

// Y, X, the statistics, weights and selection; OK's checks follow the action.
constexpr mf::InputField kInputFields[] = {
    {ids::kEntryField1, ids::kEntryArrow1, false, false}, {ids::kEntryField2, ids::kEntryArrow2, false, false},
    {ids::kEntryField4, ids::kEntryArrow3, true, false},  {ids::kEntryField5, ids::kEntryArrow4, true, false},
    {ids::kSelectField, ids::kEntryArrow5, true, false}};
// The arrows and a double click put the name under the list's caret in the field, or empty it.
constexpr mf::ColumnListUse kListUse{mf::ListPick::CurrentOrBlank, mf::ListPick::CurrentOrBlank};
// The labels, arrows and fields of X, weights and selection, which only a fit reads.
constexpr int kFitControls[] = {ids::kLabel1, ids::kEntryArrow2, ids::kEntryField2,
                                ids::kLabel3, ids::kEntryArrow4, ids::kEntryField5,
                                ids::kLabel4, ids::kEntryArrow5, ids::kSelectField};

// The largest finite double, used where a range check needs an upper end but just the lower limit
// matters.
constexpr double kLargest = 1.7976931348623157e308;

} // namespace

// On saving, the text is read first, so that an empty field becomes the marker without ever being
// parsed as a number. Any other content, blanks included, goes on to ExchangeDoubleField, which
// then handles the control itself.
void ExchangeOptionalDouble(platform::DataExchange& dx, int control, double& value)
{
    std::string text;
    if (!dx.saving() && value == cb::kEmptyValue) {
        dx.text(control, text);
        return;
    }
    if (dx.saving()) {
        dx.text(control, text);
        if (text.empty()) {
            value = cb::kEmptyValue;
            return;
        }
    }
    mf::ExchangeDoubleField(dx, control, value);
}

CCalibrationInputDlg::CCalibrationInputDlg()
    : mf::ColumnInputDialog(cb::kInputDialog, cb::kInputHelp, kInputFields, kListUse)
{
}

bool CCalibrationInputDlg::onInitDialog()
{
    // The action greys the fields it leaves unread before their arrows load their pictures.
    if (action == cb::kActionFit || action == cb::kActionPredict)
        showAction(action);
    return mf::ColumnInputDialog::onInitDialog();
}

// A fit reads X, weights and a selection, and may compare with stored statistics; a prediction
// reads only the measurements and the statistics.
void CCalibrationInputDlg::showAction(int chosen)
{
    // The member changes on a click, before OK. A cancelled dialog can therefore leave a changed
    // action, and the caller must copy it only after acceptance.
    action = chosen;
    const bool fit = chosen == cb::kActionFit;
    // Both buttons are set explicitly, so exactly one is checked whatever their state was. A
    // control that is not found is passed over here and below.
    if (platform::DialogItem* item = getDlgItem(ids::kFitRadio))
        item->setCheck(fit ? 1 : 0);
    if (platform::DialogItem* item = getDlgItem(ids::kPredictRadio))
        item->setCheck(fit ? 0 : 1);
    for (const int id : kFitControls)
        if (platform::DialogItem* item = getDlgItem(id))
            item->enable(fit);
    if (platform::DialogItem* label = getDlgItem(ids::kStatisticsLabel))
        label->setText(mf::LoadResString(fit ? ids::kOptionalStatisticsLabel : ids::kRequiredStatisticsLabel));
}

void CCalibrationInputDlg::onCommand(int id, Notification code)
{
    if (code == Notification::Clicked && (id == ids::kFitRadio || id == ids::kPredictRadio)) {
        showAction(id == ids::kFitRadio ? cb::kActionFit : cb::kActionPredict);
        // Has to follow showAction, which may just have greyed the field in use.
        leaveGreyedField();
    } else
        mf::ColumnInputDialog::onCommand(id, code);
}

bool CCalibrationInputDlg::checkFields()
{
    const platform::DialogItem* fitRadio = getDlgItem(ids::kFitRadio);
    const bool fit = fitRadio ? fitRadio->check() != 0 : action == cb::kActionFit;
    // The first argument is the field's index plus one (kWeights is 3, so 4), and the third is 1
    // where a blank is accepted. The chain stops at the first field refused. The statistics may be
    // blank for a fit but not for a prediction, which ignores whatever X, weights and selection
    // still hold.
    const bool accepted =
        fit ? mf::CheckVariableField(1, texts[kMeasured], 0, 0) && mf::CheckVariableField(2, texts[kActual], 0, 0) &&
                  mf::CheckVariableField(4, texts[kWeights], 1, 0) &&
                  mf::CheckVariableField(5, texts[kSelection], 1, 0) &&
                  mf::CheckVariableField(3, texts[kStatistics], 1, 0)
            : mf::CheckVariableField(1, texts[kMeasured], 0, 0) && mf::CheckVariableField(3, texts[kStatistics], 0, 0);
    if (accepted)
        action = fit ? cb::kActionFit : cb::kActionPredict;
    return accepted;
}

CCalibModelOptionsDlg::CCalibModelOptionsDlg() : RegressionDialog(cb::kModelOptionsDialog, cb::kModelOptionsHelp) {}

void CCalibModelOptionsDlg::doDataExchange(platform::DataExchange& dx)
{
    dx.radio(ids::kModelTypeRadio, modelType);
    dx.check(ids::kConstantBox, constant);
}

CConfidenceIntervalTypeDlg::CConfidenceIntervalTypeDlg()
    : RegressionDialog(cb::kIntervalOptionsDialog, cb::kIntervalOptionsHelp)
{
}

void CConfidenceIntervalTypeDlg::doDataExchange(platform::DataExchange& dx)
{
    dx.radio(ids::kIntervalTypeRadio, intervalType);
    mf::ExchangeDoubleField(dx, ids::kLevelField, level);
    // The level stays short of 100, where CalibQuantile would need the quantile of probability 1,
    // which is infinite. 99.9999 two-sided gives 0.9999995.
    mf::ValidateDoubleRange(dx, level, 0.0001, 99.9999);
}

CCalibTestsOptionsDlg::CCalibTestsOptionsDlg() : RegressionDialog(cb::kTestsOptionsDialog, cb::kTestsOptionsHelp) {}

bool CCalibTestsOptionsDlg::onInitDialog()
{
    // The base class runs first, then the intercept's controls are greyed. doDataExchange carries
    // nullIntercept in either case.
    RegressionDialog::onInitDialog();
    for (const int id : {ids::kLabel1, ids::kEdit1})
        if (platform::DialogItem* item = getDlgItem(id))
            item->enable(interceptEnabled != 0);
    return true;
}

void CCalibTestsOptionsDlg::doDataExchange(platform::DataExchange& dx)
{
    mf::ExchangeDoubleField(dx, ids::kNullInterceptField, nullIntercept);
    mf::ExchangeDoubleField(dx, ids::kNullSlopeField, nullSlope);
    mf::ExchangeDoubleField(dx, ids::kAlphaField, alpha);
    mf::ValidateDoubleRange(dx, alpha, 0.01, 50.0);
    dx.radio(ids::kAlternativeRadio, alternative);
}

CCalibPredictionsOptionsDlg::CCalibPredictionsOptionsDlg()
    : RegressionDialog(cb::kPredictionsOptionsDialog, cb::kPredictionsOptionsHelp)
{
    // The member's own initializer gives zeros, and 0 is a legitimate value to predict at, so the
    // fields would otherwise open showing ten zeros.
    at.fill(cb::kEmptyValue);
}

void CCalibPredictionsOptionsDlg::doDataExchange(platform::DataExchange& dx)
{
    // Paired with `at` by position: the loop runs to at.size(), so the two must keep the same
    // length.
    constexpr int kAtFields[] = {ids::kEdit2, ids::kEdit3, ids::kEdit4, ids::kEdit5,  ids::kEdit6,
                                 ids::kEdit7, ids::kEdit8, ids::kEdit9, ids::kEdit10, ids::kEdit11};
    dx.radio(ids::kDirectionRadio, direction);
    mf::ExchangeDoubleField(dx, ids::kLevelField, level);
    mf::ValidateDoubleRange(dx, level, 0.0001, 99.9999);
    mf::ExchangeDoubleField(dx, ids::kSizeField, size);
    // The size must be positive: the predictions add 1/size to the variance and treat 0 and
    // negative sizes as special requests.
    mf::ValidateDoubleRange(dx, size, 1e-10, kLargest);
    for (std::size_t k = 0; k < at.size(); ++k)
        ExchangeOptionalDouble(dx, kAtFields[k], at[k]);
}

CCalibFitPlotOptionsDlg::CCalibFitPlotOptionsDlg()
    : RegressionDialog(cb::kFitPlotOptionsDialog, cb::kFitPlotOptionsHelp)
{
}

void CCalibFitPlotOptionsDlg::doDataExchange(platform::DataExchange& dx)
{
    dx.check(ids::kPredictionLimitsBox, predictionLimits);
    dx.check(ids::kConfidenceLimitsBox, confidenceLimits);
    mf::ExchangeDoubleField(dx, ids::kCalibFitPlotOptionsLevelField, level);
    mf::ValidateDoubleRange(dx, level, 0.0001, 99.9999);
    dx.radio(ids::kDirectionRadio, direction);
    ExchangeOptionalDouble(dx, ids::kAtField, at);
    mf::ExchangeDoubleField(dx, ids::kCalibFitPlotOptionsSizeField, size);
    mf::ValidateDoubleRange(dx, size, 1e-10, kLargest);
}

} // namespace briskel
