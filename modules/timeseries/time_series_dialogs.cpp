#include "modules/timeseries/time_series_dialogs.h"

#include "modules/framework/dialog_exchange.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/framework/number_format.h"
#include "platform/message_box.h"
#include "records/missing_value.h"

namespace sevorn {
namespace {

namespace mf = modframework;

constexpr int kAdjustmentTemplate = 496;
constexpr int kAdjustmentHelp = 9022;
constexpr int kMathButtons = 234;
constexpr int kSeasonalButtons = 498;
constexpr int kSeasonalButtonIds[] = {498, 499, 500};
constexpr int kSeasonalGroup = 307;
constexpr int kSeasonalOrderLabel = 306;
constexpr int kTrendButtons = 176;
constexpr int kTimingButtons = 501;
constexpr int kPowerField = 141;
constexpr int kDiffOrderField = 142;
constexpr int kSeasonalOrderField = 143;
constexpr int kInflationField = 144;
constexpr int kBoxCoxPowerField = 145;
constexpr int kAddendField = 146;
constexpr int kBoxCox = 6;
constexpr int kLargestOrder = 6;
constexpr double kLargestPower = 10.0;
constexpr int kNotZero = 9008;
constexpr int kNotBlank = 9009;
constexpr int kNumberWidth = 16;

void showNumber(platform::Dialog& dialog, int control, double value)
{
    if (platform::DialogItem* field = dialog.getDlgItem(control))
        field->setText(records::isMissing(value) ? std::string() : mf::FormatNumber(value, kNumberWidth));
}

} // namespace

TimeSeriesDialog::TimeSeriesDialog(int templateId, int helpContext)
    : platform::Dialog(mf::moduleResources(), templateId), helpContext_(helpContext)
{
    setHelpContext(helpContext);
}

bool TimeSeriesDialog::onInitDialog()
{
    mf::moduleContext().setHelpContext(helpContext_);
    return platform::Dialog::onInitDialog();
}

void TimeSeriesDialog::onCancel()
{
    mf::moduleContext().setHelpContext(0);
    platform::Dialog::onCancel();
}

void TimeSeriesDialog::onHelp()
{
    platform::showHelp(helpContext_, &mf::moduleResources());
}

void TimeSeriesDialog::accept()
{
    mf::moduleContext().setHelpContext(0);
    endDialog(platform::kIdOk);
}

CAdjustmentOptionsDlg::CAdjustmentOptionsDlg() : TimeSeriesDialog(kAdjustmentTemplate, kAdjustmentHelp) {}

void CAdjustmentOptionsDlg::doDataExchange(platform::DataExchange& dx)
{
    dx.radio(kMathButtons, transformation);
    dx.radio(kSeasonalButtons, seasonal);
    dx.radio(kTrendButtons, trend);
    dx.radio(kTimingButtons, inflationTiming);
    mf::ExchangeIntField(dx, kDiffOrderField, diffOrder);
    mf::ValidateIntRange(dx, diffOrder, 0, kLargestOrder);
    mf::ExchangeIntField(dx, kSeasonalOrderField, seasonalDiffOrder);
    mf::ValidateIntRange(dx, seasonalDiffOrder, 0, kLargestOrder);
    mf::ExchangeDoubleField(dx, kInflationField, inflationRate);
    if (dx.saving()) {
        mf::ExchangeDoubleField(dx, kPowerField, power);
        mf::ValidateDoubleRange(dx, power, -kLargestPower, kLargestPower);
        mf::ExchangeDoubleField(dx, kBoxCoxPowerField, boxCoxPower);
        mf::ValidateDoubleRange(dx, boxCoxPower, -kLargestPower, kLargestPower);
    }
}

bool CAdjustmentOptionsDlg::onInitDialog()
{
    TimeSeriesDialog::onInitDialog();
    showNumber(*this, kPowerField, power);
    showNumber(*this, kBoxCoxPowerField, boxCoxPower);
    showNumber(*this, kAddendField, boxCoxAddend);
    if (!seasonalEnabled) {
        for (int id : {kSeasonalOrderLabel, kSeasonalOrderField, kSeasonalGroup})
            if (platform::DialogItem* item = getDlgItem(id))
                item->enable(false);
        for (int id : kSeasonalButtonIds)
            if (platform::DialogItem* item = getDlgItem(id))
                item->enable(false);
    }
    return true;
}

void CAdjustmentOptionsDlg::onOK()
{
    if (!updateData(true))
        return;
    if (power == 0.0) {
        mf::ShowWarningFormatted(kNotZero, {1});
        return;
    }
    const platform::DialogItem* addendField = getDlgItem(kAddendField);
    std::string addend = addendField ? addendField->text() : std::string();
    if (mf::IsBlankString(addend)) {
        if (transformation == kBoxCox) {
            mf::ShowWarningFormatted(kNotBlank, {3});
            return;
        }
        boxCoxAddend = records::kMissing;
    } else {
        boxCoxAddend = mf::ParseLocaleNumber(addend);
    }
    accept();
}

} // namespace sevorn
