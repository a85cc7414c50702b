#include "modules/timeseries/time_series_dialogs.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <optional>

#include "modules/framework/dialog_exchange.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/framework/number_format.h"
#include "modules/framework/transform_data_dialog.h"
#include "modules/framework/variables.h"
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

constexpr int kDecompAdjustmentTemplate = 518;
constexpr int kDecompAdjustmentHelp = 9121;
constexpr int kDecompTemplate = 517;
constexpr int kDecompHelp = 9122;
constexpr int kSubseriesTemplate = 569;
constexpr int kSubseriesHelp = 9123;
constexpr int kAnnualTemplate = 576;
constexpr int kAnnualHelp = 9126;
constexpr int kChoiceButtons = 176;
constexpr int kChoiceBox = 107;

void showNumber(platform::Dialog& dialog, int control, double value)
{
    if (platform::DialogItem* field = dialog.getDlgItem(control))
        field->setText(records::isMissing(value) ? std::string() : mf::FormatNumber(value, kNumberWidth));
}

// The inflation rate, then the two powers, each held to its range; the powers are shown by
// showTransformation, so they are only read back.
void exchangeRateAndPowers(platform::DataExchange& dx, double& inflationRate, double& power, double& boxCoxPower)
{
    mf::ExchangeDoubleField(dx, kInflationField, inflationRate);
    if (dx.saving()) {
        mf::ExchangeDoubleField(dx, kPowerField, power);
        mf::ValidateDoubleRange(dx, power, -kLargestPower, kLargestPower);
        mf::ExchangeDoubleField(dx, kBoxCoxPowerField, boxCoxPower);
        mf::ValidateDoubleRange(dx, boxCoxPower, -kLargestPower, kLargestPower);
    }
}

void showTransformation(platform::Dialog& dialog, double power, double boxCoxPower, double boxCoxAddend)
{
    showNumber(dialog, kPowerField, power);
    showNumber(dialog, kBoxCoxPowerField, boxCoxPower);
    showNumber(dialog, kAddendField, boxCoxAddend);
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

void TimeSeriesDialog::useHelpContext(int helpContext)
{
    helpContext_ = helpContext;
    setHelpContext(helpContext);
}

void TimeSeriesDialog::captionOf(int variant, std::initializer_list<int> captions)
{
    if (variant > 0 && static_cast<std::size_t>(variant) < captions.size()) {
        const int id = *(captions.begin() + variant);
        if (id != 0)
            setCaption(mf::LoadResString(id));
    }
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
    exchangeRateAndPowers(dx, inflationRate, power, boxCoxPower);
}

bool CAdjustmentOptionsDlg::onInitDialog()
{
    TimeSeriesDialog::onInitDialog();
    showTransformation(*this, power, boxCoxPower, boxCoxAddend);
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

namespace {

// The transformation's checks at OK, after the exchange: the power may not be 0 (nor, where the
// dialog refuses the logarithm's form, the Box-Cox power), and Box-Cox needs its addend (a blank
// one is kept as none). False, with the message shown, when refused.
bool acceptTransformation(platform::Dialog& dialog, int transformation, double power,
                          std::optional<double> nonzeroBoxCoxPower, double& boxCoxAddend)
{
    if (power == 0.0) {
        mf::ShowWarningFormatted(kNotZero, {1});
        return false;
    }
    if (nonzeroBoxCoxPower == 0.0) {
        mf::ShowWarningFormatted(kNotZero, {2});
        return false;
    }
    const platform::DialogItem* addendField = dialog.getDlgItem(kAddendField);
    std::string addend = addendField ? addendField->text() : std::string();
    if (mf::IsBlankString(addend)) {
        if (transformation == kBoxCox) {
            mf::ShowWarningFormatted(kNotBlank, {3});
            return false;
        }
        boxCoxAddend = records::kMissing;
    } else {
        boxCoxAddend = mf::ParseLocaleNumber(addend);
    }
    return true;
}

} // namespace

void CAdjustmentOptionsDlg::onOK()
{
    if (updateData(true) && acceptTransformation(*this, transformation, power, std::nullopt, boxCoxAddend))
        accept();
}

CDecompAdjustmentOptionsDlg::CDecompAdjustmentOptionsDlg()
    : TimeSeriesDialog(kDecompAdjustmentTemplate, kDecompAdjustmentHelp)
{
}

void CDecompAdjustmentOptionsDlg::doDataExchange(platform::DataExchange& dx)
{
    dx.radio(kTimingButtons, inflationTiming);
    dx.radio(kMathButtons, transformation);
    exchangeRateAndPowers(dx, inflationRate, power, boxCoxPower);
}

bool CDecompAdjustmentOptionsDlg::onInitDialog()
{
    TimeSeriesDialog::onInitDialog();
    showTransformation(*this, power, boxCoxPower, boxCoxAddend);
    return true;
}

void CDecompAdjustmentOptionsDlg::onOK()
{
    if (updateData(true) && acceptTransformation(*this, transformation, power, boxCoxPower, boxCoxAddend))
        accept();
}

OneChoiceDialog::OneChoiceDialog(int templateId, int helpContext, bool checkBox)
    : TimeSeriesDialog(templateId, helpContext), checkBox_(checkBox)
{
}

void OneChoiceDialog::doDataExchange(platform::DataExchange& dx)
{
    if (checkBox_)
        dx.check(kChoiceBox, choice);
    else
        dx.radio(kChoiceButtons, choice);
}

CDecompOptionsDlg::CDecompOptionsDlg() : OneChoiceDialog(kDecompTemplate, kDecompHelp, false) {}

CSeasonalSubseriesOptionsDlg::CSeasonalSubseriesOptionsDlg() : OneChoiceDialog(kSubseriesTemplate, kSubseriesHelp, false)
{
}

CAnnualSubseriesOptionsDlg::CAnnualSubseriesOptionsDlg() : OneChoiceDialog(kAnnualTemplate, kAnnualHelp, true)
{
    choice = 1;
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

namespace {

constexpr int kLagsField = 141;
constexpr int kConfidenceField = 142;
constexpr int kTaperField = 141;
constexpr int kBaselineField = 141;
constexpr int kRemoveMeanBox = 107;
constexpr int kPointsBox = 107;
constexpr int kLinesBox = 108;
constexpr int kPeriodogramPointsBox = 108;
constexpr int kPeriodogramLinesBox = 109;
// Templates and the help contexts of their plain and partial or integrated forms.
constexpr int kAutocorrelationTemplate = 463;
constexpr int kAutocorrelationHelp[] = {9043, 9046};
constexpr int kPeriodogramTableTemplate = 494;
constexpr int kPeriodogramTableHelp[] = {9047, 9059};
constexpr int kPeriodogramTemplate = 516;
constexpr int kPeriodogramHelp = 9058;
constexpr int kHorizontalTemplate = 515;
constexpr int kHorizontalHelp = 9053;
constexpr int kVerticalTemplate = 493;
constexpr int kVerticalHelp = 9056;
constexpr int kBoxPierceTemplate = 492;
constexpr int kBoxPierceHelp = 9050;
constexpr int kCrossTemplate = 513;
constexpr int kCrossHelp = 9051;
constexpr long kMostLags = 2147483647L;
constexpr double kLowestConfidence = 0.0001;
constexpr double kHighestConfidence = 99.9999;
constexpr double kLargestTaper = 50.0;

// The help context of a four-variant dialog: one for the plain and residual panes, one for
// their partial or integrated forms.
int helpByVariant(int variant, int plain, int partial)
{
    if (variant == 0 || variant == 2)
        return plain;
    if (variant == 1 || variant == 3)
        return partial;
    return 0;
}

} // namespace

CAutocorrelationOptionsDlg::CAutocorrelationOptionsDlg() : TimeSeriesDialog(kAutocorrelationTemplate, kAutocorrelationHelp[0]) {}

void CAutocorrelationOptionsDlg::doDataExchange(platform::DataExchange& dx)
{
    mf::ExchangeIntField(dx, kLagsField, lags);
    mf::ValidateIntRange(dx, lags, 1, kMostLags);
    mf::ExchangeDoubleField(dx, kConfidenceField, confidence);
    mf::ValidateDoubleRange(dx, confidence, kLowestConfidence, kHighestConfidence);
}

bool CAutocorrelationOptionsDlg::onInitDialog()
{
    useHelpContext(helpByVariant(variant, kAutocorrelationHelp[0], kAutocorrelationHelp[1]));
    TimeSeriesDialog::onInitDialog();
    captionOf(variant, {0, 9010, 9011, 9012});
    return true;
}

CPeriodogramTableOptionsDlg::CPeriodogramTableOptionsDlg() : TimeSeriesDialog(kPeriodogramTableTemplate, kPeriodogramTableHelp[0]) {}

namespace {

// The settings of the periodogram both its dialogs take: the mean removed, the taper in percent.
void exchangeMeanAndTaper(platform::DataExchange& dx, int& removeMean, double& taperPercent)
{
    dx.check(kRemoveMeanBox, removeMean);
    mf::ExchangeDoubleField(dx, kTaperField, taperPercent);
    mf::ValidateDoubleRange(dx, taperPercent, 0.0, kLargestTaper);
}

} // namespace

void CPeriodogramTableOptionsDlg::doDataExchange(platform::DataExchange& dx)
{
    exchangeMeanAndTaper(dx, removeMean, taperPercent);
}

bool CPeriodogramTableOptionsDlg::onInitDialog()
{
    useHelpContext(helpByVariant(variant, kPeriodogramTableHelp[0], kPeriodogramTableHelp[1]));
    TimeSeriesDialog::onInitDialog();
    captionOf(variant, {0, 9025, 9026, 9027});
    return true;
}

CPeriodogramOptionsDlg::CPeriodogramOptionsDlg() : TimeSeriesDialog(kPeriodogramTemplate, kPeriodogramHelp) {}

void CPeriodogramOptionsDlg::doDataExchange(platform::DataExchange& dx)
{
    dx.check(kPeriodogramPointsBox, points);
    dx.check(kPeriodogramLinesBox, lines);
    exchangeMeanAndTaper(dx, removeMean, taperPercent);
}

bool CPeriodogramOptionsDlg::onInitDialog()
{
    TimeSeriesDialog::onInitDialog();
    captionOf(variant, {0, 9023, 0, 9024});
    return true;
}

CHorizontalPlotOptionsDlg::CHorizontalPlotOptionsDlg() : TimeSeriesDialog(kHorizontalTemplate, kHorizontalHelp) {}

void CHorizontalPlotOptionsDlg::doDataExchange(platform::DataExchange& dx)
{
    dx.check(kPointsBox, points);
    dx.check(kLinesBox, lines);
}

bool CHorizontalPlotOptionsDlg::onInitDialog()
{
    TimeSeriesDialog::onInitDialog();
    captionOf(variant, {0, 9018});
    return true;
}

CVerticalPlotOptionsDlg::CVerticalPlotOptionsDlg() : TimeSeriesDialog(kVerticalTemplate, kVerticalHelp) {}

void CVerticalPlotOptionsDlg::doDataExchange(platform::DataExchange& dx)
{
    mf::ExchangeDoubleField(dx, kBaselineField, baseline);
}

CBoxPierceOptionsDlg::CBoxPierceOptionsDlg() : TimeSeriesDialog(kBoxPierceTemplate, kBoxPierceHelp) {}

void CBoxPierceOptionsDlg::doDataExchange(platform::DataExchange& dx)
{
    mf::ExchangeIntField(dx, kLagsField, lags);
    mf::ValidateIntRange(dx, lags, 1, kMostLags);
}

namespace {

constexpr int kLimitsTemplate = 521;
constexpr int kLimitsHelp = 9192;
constexpr int kLimitsField = 141;
constexpr int kResidualFormTemplate = 522;
constexpr int kResidualFormHelp = 9193;
constexpr int kFirstFormButton = 176;

} // namespace

CForecastLimitsOptionsDlg::CForecastLimitsOptionsDlg() : TimeSeriesDialog(kLimitsTemplate, kLimitsHelp) {}

void CForecastLimitsOptionsDlg::doDataExchange(platform::DataExchange& dx)
{
    mf::ExchangeDoubleField(dx, kLimitsField, confidence);
    mf::ValidateDoubleRange(dx, confidence, 0.0001, 99.9999);
}

CFcastResidualPlotsOptionsDlg::CFcastResidualPlotsOptionsDlg()
    : TimeSeriesDialog(kResidualFormTemplate, kResidualFormHelp)
{
}

void CFcastResidualPlotsOptionsDlg::doDataExchange(platform::DataExchange& dx)
{
    dx.radio(kFirstFormButton, form);
}

namespace {

constexpr int kCrossColumnList = 114;
constexpr int kCrossSortBox = 115;
constexpr int kCrossField = 116;
constexpr int kCrossTransform = 118;
constexpr int kCrossArrow = 119;
constexpr int kCrossDelete = 298;
constexpr int kCrossLimit = 64;

} // namespace

CCrosscorrelationDlg::CCrosscorrelationDlg() : TimeSeriesDialog(kCrossTemplate, kCrossHelp) {}

void CCrosscorrelationDlg::doDataExchange(platform::DataExchange& dx)
{
    dx.text(kCrossField, second);
    mf::ValidateMaxChars(dx, second, kCrossLimit);
    dx.check(kCrossSortBox, sort);
    mf::ExchangeIntField(dx, kLagsField, lags);
    mf::ValidateIntRange(dx, lags, 1, kMostLags);
}

bool CCrosscorrelationDlg::onInitDialog()
{
    TimeSeriesDialog::onInitDialog();
    mf::FillColumnList(getDlgItem(kCrossColumnList), sort != 0);
    arrow_.attach(*this, kCrossArrow);
    arrow_.LoadButtonBitmap("RARROWD", "RARROWF");
    return true;
}

void CCrosscorrelationDlg::enterSelection()
{
    platform::DialogItem* list = getDlgItem(kCrossColumnList);
    const std::string name = list && list->curSel() >= 0 ? list->itemText(list->curSel()) : std::string();
    if (platform::DialogItem* field = getDlgItem(kCrossField))
        field->setText(mf::TrimBlanks(name));
}

void CCrosscorrelationDlg::onCommand(int id, platform::Notification code)
{
    using platform::Notification;
    if ((id == kCrossArrow && code == Notification::Clicked) ||
        (id == kCrossColumnList && code == Notification::DoubleClicked)) {
        enterSelection();
    } else if (id == kCrossSortBox && code == Notification::Clicked) {
        if (platform::DialogItem* box = getDlgItem(kCrossSortBox))
            sort = box->check() ? 1 : 0;
        mf::FillColumnList(getDlgItem(kCrossColumnList), sort != 0);
    } else if (id == kCrossDelete && code == Notification::Clicked) {
        if (platform::DialogItem* field = getDlgItem(kCrossField))
            field->cut();
    } else if (id == kCrossTransform && code == Notification::Clicked) {
        platform::DialogItem* field = getDlgItem(kCrossField);
        if (!field)
            return;
        std::string expression = field->text().substr(0, kCrossLimit);
        if (mf::OpenTransformDialog(expression))
            field->setText(expression);
    }
}

void CCrosscorrelationDlg::onOK()
{
    if (!updateData(true))
        return;
    second = mf::TrimBlanks(second);
    if (!mf::CheckVariableField(1, second, 1, 0))
        return;
    updateData(false);
    accept();
}

} // namespace sevorn
