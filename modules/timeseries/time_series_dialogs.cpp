/*
 * Moves the time-series options between dialog controls and the public members that callers fill
 * before a dialog opens and read after it is accepted. doDataExchange works in both directions and
 * does the range checks when saving. onInitDialog adds what the exchange does not load, such as
 * captions, greyed fields and the column list. Where an answer needs more than a range check, onOK
 * saves first, tests the saved members and closes only if they pass. Dialogs serving several panes
 * need their variant set before they open, because onInitDialog reads it.
 */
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
#include "resources/RASKEN/rasken_ids.h"

namespace ids = resource_ids::rasken;

namespace sevorn {
namespace {

namespace mf = modframework;

// The smoothing template uses these same ids for some of its second smoother's buttons. An id
// therefore means something only within the dialog that looks it up.
constexpr int kSeasonalButtonIds[] = {ids::kRadio13, ids::kRadio14, ids::kRadio15};
// The zero-based position of Box-Cox in the transformation radio group, so it must follow the
// order of the buttons.
constexpr int kBoxCox = 6;
constexpr int kLargestOrder = 6;
constexpr double kLargestPower = 10.0;
constexpr int kNumberWidth = 16;

// A button's position is the value stored for it, so the order must not change. The first smoother
// has ten buttons for kinds 1 to 10, stored as 0 to 9. The second has eleven, whose position is
// the kind itself, 0 included.
constexpr int kFirstSmootherButtons[] = {ids::kRadio1, ids::kRadio2, ids::kRadio3, ids::kRadio4, ids::kRadio5,
                                         ids::kRadio6, ids::kRadio7, ids::kRadio8, ids::kRadio9, ids::kRadio10};
constexpr int kSecondSmootherButtons[] = {ids::kRadio11, ids::kRadio12, ids::kRadio13, ids::kRadio14,
                                          ids::kRadio15, ids::kRadio16, ids::kRadio17, ids::kRadio18,
                                          ids::kRadio19, ids::kRadio20, ids::kRadio21};
// These four tables run in parallel: index 0 belongs to the first smoother and index 1 to the
// second, as enableFields relies on.
constexpr int kLengthFields[] = {ids::kFirstLengthField, ids::kSecondLengthField};
constexpr int kConstantFields[] = {ids::kFirstConstantField, ids::kSecondConstantField};
constexpr int kLengthLabels[] = {ids::kLabel1, ids::kLabel3};
constexpr int kConstantLabels[] = {ids::kLabel2, ids::kLabel4};
// Kinds on the scale both smoothers share, which is first + 1 for the first smoother and second
// unchanged for the second.
constexpr int kSimpleKind = 1;
constexpr int kHendersonKind = 4;
constexpr int kEwmaKind = 5;

void showNumber(platform::Dialog& dialog, int control, double value)
{
    // A missing value is shown as an empty field. acceptTransformation turns an empty addend back
    // into the missing value, so "no addend" survives opening the dialog and pressing OK.
    if (platform::DialogItem* field = dialog.getDlgItem(control))
        field->setText(records::isMissing(value) ? std::string() : mf::FormatNumber(value, kNumberWidth));
}

// The inflation rate, then the two powers, each held to its range; the powers are shown by
// showTransformation, so they are only read back.
void exchangeRateAndPowers(platform::DataExchange& dx, double& inflationRate, double& power, double& boxCoxPower)
{
    mf::ExchangeDoubleField(dx, ids::kInflationField, inflationRate);
    if (dx.saving()) {
        mf::ExchangeDoubleField(dx, ids::kPowerField, power);
        mf::ValidateDoubleRange(dx, power, -kLargestPower, kLargestPower);
        mf::ExchangeDoubleField(dx, ids::kTimeBoxCoxPowerField, boxCoxPower);
        mf::ValidateDoubleRange(dx, boxCoxPower, -kLargestPower, kLargestPower);
    }
}

void showTransformation(platform::Dialog& dialog, double power, double boxCoxPower, double boxCoxAddend)
{
    showNumber(dialog, ids::kPowerField, power);
    showNumber(dialog, ids::kTimeBoxCoxPowerField, boxCoxPower);
    showNumber(dialog, ids::kTimeAddendField, boxCoxAddend);
}

} // namespace

void TimeSeriesDialog::captionOf(int variant, std::initializer_list<int> captions)
{
    // Variant 0, a variant past the end of the table and an entry of 0 each leave the template's
    // caption. With the table {0, x}, variant 1 loads x while variant 2 changes nothing.
    if (variant > 0 && static_cast<std::size_t>(variant) < captions.size()) {
        const int id = *(captions.begin() + variant);
        if (id != 0)
            setCaption(mf::LoadResString(id));
    }
}

CAdjustmentOptionsDlg::CAdjustmentOptionsDlg() : TimeSeriesDialog(ids::kAdjustmentTemplate, ids::kAdjustmentHelp) {}

void CAdjustmentOptionsDlg::doDataExchange(platform::DataExchange& dx)
{
    // Each radio group is stored as the zero-based position of the chosen button.
    dx.radio(ids::kMathButtons, transformation);
    dx.radio(ids::kSeasonalButtons, seasonal);
    dx.radio(ids::kTrendButtons, trend);
    dx.radio(ids::kTimingButtons, inflationTiming);
    mf::ExchangeIntField(dx, ids::kDiffOrderField, diffOrder);
    mf::ValidateIntRange(dx, diffOrder, 0, kLargestOrder);
    // The seasonal order is exchanged and checked against 0 to 6 whether or not the field is
    // enabled, as nothing here looks at seasonalEnabled.
    mf::ExchangeIntField(dx, ids::kSeasonalOrderField, seasonalDiffOrder);
    mf::ValidateIntRange(dx, seasonalDiffOrder, 0, kLargestOrder);
    exchangeRateAndPowers(dx, inflationRate, power, boxCoxPower);
}

bool CAdjustmentOptionsDlg::onInitDialog()
{
    TimeSeriesDialog::onInitDialog();
    // doDataExchange does not load the two powers or the addend, so without this call their fields
    // would open without the record's values.
    showTransformation(*this, power, boxCoxPower, boxCoxAddend);
    // The caller sets seasonalEnabled from the season length: a season of 12 keeps these controls
    // usable, a season of 0 greys them. Greying does not reset the members behind them.
    if (!seasonalEnabled) {
        for (int id : {ids::kSeasonalOrderLabel, ids::kSeasonalOrderField, ids::kTimeSeasonalGroup})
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
    // Tested whichever transformation is chosen, so a power of 0 is refused even when the power is
    // not in use.
    if (power == 0.0) {
        mf::ShowWarningFormatted(ids::kNotZero, {1});
        return false;
    }
    // An empty optional never equals a number, so a caller passing std::nullopt skips this test
    // and may keep a Box-Cox power of 0.
    if (nonzeroBoxCoxPower == 0.0) {
        mf::ShowWarningFormatted(ids::kNotZero, {2});
        return false;
    }
    // The addend is not part of doDataExchange and is read straight from its control here. A
    // control that cannot be found counts as blank.
    const platform::DialogItem* addendField = dialog.getDlgItem(ids::kTimeAddendField);
    std::string addend = addendField ? addendField->text() : std::string();
    if (mf::IsBlankString(addend)) {
        if (transformation == kBoxCox) {
            mf::ShowWarningFormatted(ids::kDescriptiveFieldBlank, {3});
            return false;
        }
        // The addend is assigned only after the last possible refusal, so a refused OK leaves the
        // earlier value in place.
        boxCoxAddend = records::kMissing;
    } else {
        boxCoxAddend = mf::ParseLocaleNumber(addend);
    }
    return true;
}

} // namespace

void CAdjustmentOptionsDlg::onOK()
{
    // updateData must come first: it fills transformation and power, which the second call then
    // tests. If either fails, accept is not reached and the dialog stays open. The nullopt lets a
    // Box-Cox power of 0 through.
    if (updateData(true) && acceptTransformation(*this, transformation, power, std::nullopt, boxCoxAddend))
        accept();
}

CDecompAdjustmentOptionsDlg::CDecompAdjustmentOptionsDlg()
    : TimeSeriesDialog(ids::kDecompAdjustmentTemplate, ids::kDecompAdjustmentHelp)
{
}

void CDecompAdjustmentOptionsDlg::doDataExchange(platform::DataExchange& dx)
{
    dx.radio(ids::kTimingButtons, inflationTiming);
    dx.radio(ids::kMathButtons, transformation);
    exchangeRateAndPowers(dx, inflationRate, power, boxCoxPower);
}

bool CDecompAdjustmentOptionsDlg::onInitDialog()
{
    TimeSeriesDialog::onInitDialog();
    // As in the full adjustment dialog, the powers and the addend have to be put on screen
    // separately from the exchange.
    showTransformation(*this, power, boxCoxPower, boxCoxAddend);
    return true;
}

void CDecompAdjustmentOptionsDlg::onOK()
{
    // Passing boxCoxPower instead of nullopt makes this dialog refuse a Box-Cox power of 0. The
    // short-circuit ensures that the value passed is the one just read.
    if (updateData(true) && acceptTransformation(*this, transformation, power, boxCoxPower, boxCoxAddend))
        accept();
}

OneChoiceDialog::OneChoiceDialog(int templateId, int helpContext, bool checkBox)
    : TimeSeriesDialog(templateId, helpContext), checkBox_(checkBox)
{
}

void OneChoiceDialog::doDataExchange(platform::DataExchange& dx)
{
    // The template must hold the control that checkBox_ implies. The result is 0 or 1 from the
    // box, or the zero-based button position from the group.
    if (checkBox_)
        dx.check(ids::kChoiceBox, choice);
    else
        dx.radio(ids::kChoiceButtons, choice);
}

CDecompOptionsDlg::CDecompOptionsDlg() : OneChoiceDialog(ids::kDecompTemplate, ids::kDecompHelp, false) {}

CSeasonalSubseriesOptionsDlg::CSeasonalSubseriesOptionsDlg()
    : OneChoiceDialog(ids::kSubseriesTemplate, ids::kSubseriesHelp, false)
{
}

CAnnualSubseriesOptionsDlg::CAnnualSubseriesOptionsDlg() : OneChoiceDialog(ids::kAnnualTemplate, ids::kAnnualHelp, true)
{
    // Set in the body because choice belongs to the base class. decompOptions replaces it before
    // the dialog is shown, taking the plot word divided by 4: a word of 5 gives 1 and a word of 1
    // gives 0.
    choice = 1;
}

CSmoothingOptionsDlg::CSmoothingOptionsDlg() : TimeSeriesDialog(ids::kSmoothingTemplate, ids::kSmoothingOptionsHelp) {}

void CSmoothingOptionsDlg::doDataExchange(platform::DataExchange& dx)
{
    // Both kinds are exchanged before the lengths and constants, because the checks below depend
    // on the kinds just chosen.
    dx.radio(kFirstSmootherButtons[0], first);
    dx.radio(kSecondSmootherButtons[0], second);
    // Each smoother's parameters are checked only when it uses them.
    const auto length = [&](int control, int& value, int kind, int oddMessage) {
        mf::ExchangeIntField(dx, control, value);
        if (!dx.saving())
            return;
        // Henderson's average needs an odd length: 13 passes, 12 fails with the message for that
        // smoother.
        if (kind == kHendersonKind && value % 2 == 0)
            dx.fail(oddMessage);
        // The simple average may have an even length, so 2 is allowed. For Henderson's the odd
        // rule makes 3 the smallest length accepted. Lengths of other kinds are read but not
        // checked.
        if (kind == kSimpleKind || kind == kHendersonKind)
            mf::ValidateIntRange(dx, value, 2, 2147483647L);
    };
    const auto constant = [&](int control, double& value, int kind) {
        mf::ExchangeDoubleField(dx, control, value);
        // The limits keep the constant strictly between 0 and 1, and apply only when the EWMA is
        // chosen.
        if (dx.saving() && kind == kEwmaKind)
            mf::ValidateDoubleRange(dx, value, 0.0001, 0.9999);
    };
    // The added 1 brings the first smoother onto the shared scale: first = 3 and second = 4 both
    // mean kind 4, Henderson's average.
    length(ids::kFirstLengthField, firstLength, first + 1, ids::kFirstOdd);
    constant(ids::kFirstConstantField, firstConstant, first + 1);
    length(ids::kSecondLengthField, secondLength, second, ids::kSecondOdd);
    constant(ids::kSecondConstantField, secondConstant, second);
}

bool CSmoothingOptionsDlg::onInitDialog()
{
    TimeSeriesDialog::onInitDialog();
    enableFields();
    // The clamp keeps the table index valid whatever the caller put in first: -1 goes to the first
    // button and 12 to the last.
    gotoDlgCtrl(kFirstSmootherButtons[static_cast<std::size_t>(std::clamp(first, 0, 9))]);
    // The other dialogs here return true; this one returns false because it has just placed the
    // focus itself, following the Windows convention for dialog initialisation.
    return false;
}

void CSmoothingOptionsDlg::onCommand(int id, platform::Notification code)
{
    if (code != platform::Notification::Clicked)
        return;
    // Looks the clicked id up in one group and stores its position in the member at once, since
    // enableFields reads the members and not the buttons. A click on kRadio14, for example, sets
    // second to 3.
    const auto in = [&](const auto& buttons, int& index) {
        const auto button = std::find(std::begin(buttons), std::end(buttons), id);
        if (button == std::end(buttons))
            return false;
        index = static_cast<int>(button - std::begin(buttons));
        return true;
    };
    // An id belongs to at most one group, so one click changes one smoother. Clicks on other
    // controls match neither group and change nothing.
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
    // With first = 0 and second = 0 the kinds are 1 and 0: the first length is enabled, and the
    // first constant and both of the second smoother's fields are greyed. A kind other than the
    // simple, Henderson's and EWMA greys both of its smoother's fields.
    const int kinds[] = {first + 1, second};
    for (int k = 0; k < 2; ++k) {
        const int kind = kinds[k];
        enable({kLengthLabels[k], kLengthFields[k]}, kind == kSimpleKind || kind == kHendersonKind);
        enable({kConstantLabels[k], kConstantFields[k]}, kind == kEwmaKind);
    }
}

namespace {

// The help contexts of the plain and the partial or integrated forms.
constexpr int kAutocorrelationHelp[] = {ids::kAutocorrelationHelp, ids::kPartialAutocorrelationHelp};
constexpr int kPeriodogramTableHelp[] = {ids::kPeriodogramTableHelp, ids::kIntegratedPeriodogramTableHelp};
// The largest 32-bit signed integer, so in practice only the lower limit of 1 restricts the lags.
constexpr long kMostLags = 2147483647L;
// Together with the next constant this keeps a percentage strictly between 0 and 100.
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
    // Variants outside 0 to 3 end here, and the 0 then replaces the context given to the
    // constructor.
    return 0;
}

} // namespace

CAutocorrelationOptionsDlg::CAutocorrelationOptionsDlg()
    : TimeSeriesDialog(ids::kAutocorrelationTemplate, kAutocorrelationHelp[0])
{
}

void CAutocorrelationOptionsDlg::doDataExchange(platform::DataExchange& dx)
{
    mf::ExchangeIntField(dx, ids::kLagsField, lags);
    mf::ValidateIntRange(dx, lags, 1, kMostLags);
    mf::ExchangeDoubleField(dx, ids::kConfidenceField, confidence);
    mf::ValidateDoubleRange(dx, confidence, kLowestConfidence, kHighestConfidence);
}

bool CAutocorrelationOptionsDlg::onInitDialog()
{
    // The constructor runs before the caller sets variant, so its help context is provisional and
    // is settled here. Variant 1, used for the partial autocorrelation table and plot, selects the
    // partial help and caption.
    setHelpContext(helpByVariant(variant, kAutocorrelationHelp[0], kAutocorrelationHelp[1]));
    TimeSeriesDialog::onInitDialog();
    captionOf(variant, {0, ids::kPartialAutocorrelationCaption, ids::kResidualAutocorrelationCaption,
                        ids::kResidualPartialAutocorrelationCaption});
    return true;
}

CPeriodogramTableOptionsDlg::CPeriodogramTableOptionsDlg()
    : TimeSeriesDialog(ids::kPeriodogramTableTemplate, kPeriodogramTableHelp[0])
{
}

namespace {

// The settings of the periodogram both its dialogs take: the mean removed, the taper in percent.
void exchangeMeanAndTaper(platform::DataExchange& dx, int& removeMean, double& taperPercent)
{
    dx.check(ids::kRemoveMeanBox, removeMean);
    mf::ExchangeDoubleField(dx, ids::kTaperField, taperPercent);
    mf::ValidateDoubleRange(dx, taperPercent, 0.0, kLargestTaper);
}

} // namespace

void CPeriodogramTableOptionsDlg::doDataExchange(platform::DataExchange& dx)
{
    exchangeMeanAndTaper(dx, removeMean, taperPercent);
}

bool CPeriodogramTableOptionsDlg::onInitDialog()
{
    // The periodogram table opens this dialog with variant 0 and the integrated periodogram plot
    // with variant 1, which changes the help context and caption but not the settings exchanged.
    setHelpContext(helpByVariant(variant, kPeriodogramTableHelp[0], kPeriodogramTableHelp[1]));
    TimeSeriesDialog::onInitDialog();
    captionOf(variant, {0, ids::kIntegratedPeriodogramTableCaption, ids::kResidualPeriodogramCaption,
                        ids::kResidualIntegratedPeriodogramCaption});
    return true;
}

CPeriodogramOptionsDlg::CPeriodogramOptionsDlg() : TimeSeriesDialog(ids::kPeriodogramTemplate, ids::kPeriodogramHelp) {}

void CPeriodogramOptionsDlg::doDataExchange(platform::DataExchange& dx)
{
    dx.check(ids::kPeriodogramPointsBox, points);
    dx.check(ids::kPeriodogramLinesBox, lines);
    // The callers bind these two settings to the same record entries as the table's dialog, so a
    // change made here also affects the table and the integrated plot. The points and lines
    // settings belong to this dialog alone.
    exchangeMeanAndTaper(dx, removeMean, taperPercent);
}

bool CPeriodogramOptionsDlg::onInitDialog()
{
    TimeSeriesDialog::onInitDialog();
    // The 0 for variant 2 keeps the template's caption. The help context is the constructor's for
    // every variant.
    captionOf(variant, {0, ids::kIntegratedPeriodogramCaption, 0, ids::kResidualIntegratedPeriodogramTableCaption});
    return true;
}

CHorizontalPlotOptionsDlg::CHorizontalPlotOptionsDlg()
    : TimeSeriesDialog(ids::kHorizontalTemplate, ids::kHorizontalHelp)
{
}

void CHorizontalPlotOptionsDlg::doDataExchange(platform::DataExchange& dx)
{
    dx.check(ids::kPointsBox, points);
    dx.check(ids::kLinesBox, lines);
}

bool CHorizontalPlotOptionsDlg::onInitDialog()
{
    TimeSeriesDialog::onInitDialog();
    // The table stops at variant 1, so higher variants keep the template's caption.
    captionOf(variant, {0, ids::kResidualTimeSequenceCaption});
    return true;
}

CVerticalPlotOptionsDlg::CVerticalPlotOptionsDlg() : TimeSeriesDialog(ids::kVerticalTemplate, ids::kVerticalHelp) {}

void CVerticalPlotOptionsDlg::doDataExchange(platform::DataExchange& dx)
{
    mf::ExchangeDoubleField(dx, ids::kBaselineField, baseline);
}

CBoxPierceOptionsDlg::CBoxPierceOptionsDlg() : TimeSeriesDialog(ids::kBoxPierceTemplate, ids::kBoxPierceHelp) {}

void CBoxPierceOptionsDlg::doDataExchange(platform::DataExchange& dx)
{
    mf::ExchangeIntField(dx, ids::kLagsField, lags);
    // Uses the same limits as the autocorrelation lags: at least 1, with no practical upper limit.
    mf::ValidateIntRange(dx, lags, 1, kMostLags);
}

namespace {

} // namespace

CForecastLimitsOptionsDlg::CForecastLimitsOptionsDlg() : TimeSeriesDialog(ids::kLimitsTemplate, ids::kLimitsHelp) {}

void CForecastLimitsOptionsDlg::doDataExchange(platform::DataExchange& dx)
{
    mf::ExchangeDoubleField(dx, ids::kLimitsField, confidence);
    // The level is in percent, and both 0 and 100 are kept out. After OK the caller prepares the
    // series again, because the level affects more than the plot's appearance.
    mf::ValidateDoubleRange(dx, confidence, 0.0001, 99.9999);
}

CFcastResidualPlotsOptionsDlg::CFcastResidualPlotsOptionsDlg()
    : TimeSeriesDialog(ids::kResidualFormTemplate, ids::kResidualFormHelp)
{
}

void CFcastResidualPlotsOptionsDlg::doDataExchange(platform::DataExchange& dx)
{
    // The position is the form itself, 0 to 2. forecastOptions compares it with the earlier one
    // and starts the graph afresh only if it differs.
    dx.radio(ids::kFirstFormButton, form);
}

namespace {

// The longest text, in characters, accepted for the second series. It also limits what is handed
// to the transform dialog.
constexpr int kCrossLimit = 64;

} // namespace

CCrosscorrelationDlg::CCrosscorrelationDlg() : TimeSeriesDialog(ids::kCrossTemplate, ids::kCrossHelp) {}

void CCrosscorrelationDlg::doDataExchange(platform::DataExchange& dx)
{
    dx.text(ids::kCrossField, second);
    mf::ValidateMaxChars(dx, second, kCrossLimit);
    dx.check(ids::kCrossSortBox, sort);
    mf::ExchangeIntField(dx, ids::kLagsField, lags);
    mf::ValidateIntRange(dx, lags, 1, kMostLags);
}

bool CCrosscorrelationDlg::onInitDialog()
{
    TimeSeriesDialog::onInitDialog();
    // The column list is not covered by doDataExchange, so it is filled here in the order that
    // sort asks for.
    mf::FillColumnList(getDlgItem(ids::kCrossColumnList), sort != 0);
    arrow_.attach(*this, ids::kCrossArrow);
    arrow_.LoadButtonBitmap("RARROWD", "RARROWF");
    return true;
}

void CCrosscorrelationDlg::enterSelection()
{
    platform::DialogItem* list = getDlgItem(ids::kCrossColumnList);
    // A negative selection index means that no row is selected. The name is then empty, and the
    // field is cleared instead of keeping its text.
    const std::string name = list && list->curSel() >= 0 ? list->itemText(list->curSel()) : std::string();
    if (platform::DialogItem* field = getDlgItem(ids::kCrossField))
        field->setText(mf::TrimBlanks(name));
}

void CCrosscorrelationDlg::onCommand(int id, platform::Notification code)
{
    using platform::Notification;
    if ((id == ids::kCrossArrow && code == Notification::Clicked) ||
        (id == ids::kCrossColumnList && code == Notification::DoubleClicked)) {
        enterSelection();
    } else if (id == ids::kCrossSortBox && code == Notification::Clicked) {
        // The box is read directly because the exchange has not run at this point, and the list
        // must be refilled in the new order at once.
        if (platform::DialogItem* box = getDlgItem(ids::kCrossSortBox))
            sort = box->check() ? 1 : 0;
        mf::FillColumnList(getDlgItem(ids::kCrossColumnList), sort != 0);
    } else if (id == ids::kCrossDelete && code == Notification::Clicked) {
        if (platform::DialogItem* field = getDlgItem(ids::kCrossField))
            field->cut();
    } else if (id == ids::kCrossTransform && code == Notification::Clicked) {
        platform::DialogItem* field = getDlgItem(ids::kCrossField);
        if (!field)
            return;
        // Text beyond 64 characters is dropped before the transform dialog opens; shorter or empty
        // text passes whole. The field changes only if that dialog reports success, and the length
        // of its result is checked at OK by doDataExchange.
        std::string expression = field->text().substr(0, kCrossLimit);
        if (mf::OpenTransformDialog(expression))
            field->setText(expression);
    }
}

void CCrosscorrelationDlg::onOK()
{
    if (!updateData(true))
        return;
    // Trimming comes before the variable check, so blanks around the name are not part of what is
    // checked or handed back.
    second = mf::TrimBlanks(second);
    if (!mf::CheckVariableField(1, second, 1, 0))
        return;
    // Puts the trimmed name back in the field so that control and member agree.
    // crosscorrelationOptions then takes second from the member. The sort setting is not bound to
    // the record, so the next dialog starts sorted again.
    updateData(false);
    accept();
}

} // namespace sevorn
