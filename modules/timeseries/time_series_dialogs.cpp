#include "modules/timeseries/time_series_dialogs.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>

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

constexpr int kSmoothingTemplate = 514;
constexpr int kSmoothingHelp = 9089;
constexpr int kFirstSmootherButtons[] = {176, 177, 178, 181, 182, 234, 235, 236, 237, 238};
constexpr int kSecondSmootherButtons[] = {239, 240, 498, 499, 500, 501, 502, 503, 504, 505, 506};
constexpr int kFirstLengthField = 141;
constexpr int kFirstConstantField = 142;
constexpr int kSecondLengthField = 143;
constexpr int kSecondConstantField = 144;
constexpr int kLengthFields[] = {kFirstLengthField, kSecondLengthField};
constexpr int kConstantFields[] = {kFirstConstantField, kSecondConstantField};
constexpr int kLengthLabels[] = {306, 372};
constexpr int kConstantLabels[] = {307, 373};
constexpr int kSimpleKind = 1;
constexpr int kHendersonKind = 4;
constexpr int kEwmaKind = 5;
constexpr int kFirstOdd = 9028;
constexpr int kSecondOdd = 9029;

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

CSmoothingOptionsDlg::CSmoothingOptionsDlg() : TimeSeriesDialog(kSmoothingTemplate, kSmoothingHelp) {}

void CSmoothingOptionsDlg::doDataExchange(platform::DataExchange& dx)
{
    dx.radio(kFirstSmootherButtons[0], first);
    dx.radio(kSecondSmootherButtons[0], second);
    // Each smoother's parameters are checked only when it uses them.
    const auto length = [&](int control, int& value, int kind, int oddMessage) {
        mf::ExchangeIntField(dx, control, value);
        if (!dx.saving())
            return;
        if (kind == kHendersonKind && value % 2 == 0)
            dx.fail(oddMessage);
        if (kind == kSimpleKind || kind == kHendersonKind)
            mf::ValidateIntRange(dx, value, 2, 2147483647L);
    };
    const auto constant = [&](int control, double& value, int kind) {
        mf::ExchangeDoubleField(dx, control, value);
        if (dx.saving() && kind == kEwmaKind)
            mf::ValidateDoubleRange(dx, value, 0.0001, 0.9999);
    };
    length(kFirstLengthField, firstLength, first + 1, kFirstOdd);
    constant(kFirstConstantField, firstConstant, first + 1);
    length(kSecondLengthField, secondLength, second, kSecondOdd);
    constant(kSecondConstantField, secondConstant, second);
}

bool CSmoothingOptionsDlg::onInitDialog()
{
    TimeSeriesDialog::onInitDialog();
    enableFields();
    gotoDlgCtrl(kFirstSmootherButtons[static_cast<std::size_t>(std::clamp(first, 0, 9))]);
    return false;
}

void CSmoothingOptionsDlg::onCommand(int id, platform::Notification code)
{
    if (code != platform::Notification::Clicked)
        return;
    const auto in = [&](const auto& buttons, int& index) {
        const auto button = std::find(std::begin(buttons), std::end(buttons), id);
        if (button == std::end(buttons))
            return false;
        index = static_cast<int>(button - std::begin(buttons));
        return true;
    };
    if (in(kFirstSmootherButtons, first) || in(kSecondSmootherButtons, second))
        enableFields();
}

// A length for the simple and Henderson's averages, a constant for the EWMA.
void CSmoothingOptionsDlg::enableFields()
{
    const auto enable = [&](std::initializer_list<int> ids, bool on) {
        for (int id : ids)
            if (platform::DialogItem* item = getDlgItem(id))
                item->enable(on);
    };
    const int kinds[] = {first + 1, second};
    for (int k = 0; k < 2; ++k) {
        const int kind = kinds[k];
        enable({kLengthLabels[k], kLengthFields[k]}, kind == kSimpleKind || kind == kHendersonKind);
        enable({kConstantLabels[k], kConstantFields[k]}, kind == kEwmaKind);
    }
}

} // namespace sevorn
