/*
 * Runs the dialogs in which the user picks what a sample size is for, the figures it rests on and
 * the criterion that determines it. Each dialog keeps its values in a public settings member:
 * initialisation enables the controls that fit the stored choice, a radio click switches them, and
 * the data exchange moves field values, with range checks when saving. Constant tables indexed by
 * the choice say which controls belong to it, so radio order, table rows and stored numbers must
 * stay in step. Disabled fields are still exchanged and, where a range applies, still checked.
 */
#include "modules/basic2/samsize_dialogs.h"

#include <array>

#include "modules/framework/dialog_exchange.h"
#include "modules/framework/messages.h"
#include "platform/dialog.h"
#include "resources/KIPLAR/kiplar_ids.h"

namespace ids = resource_ids::kiplar;

namespace duvale {
namespace {

namespace mf = modframework;
using namespace records::samsize;

// The proportion bounds keep both 0 and 1 out: the upper one is 1 - 1e-10, mirroring the lower one
// of 1e-10.
constexpr double kPositiveLow = 1e-10, kPositiveHigh = 99999999.99, kProportionHigh = 0.9999999999;
constexpr int kParameterRadios[4] = {ids::kRadio1, ids::kRadio2, ids::kRadio3, ids::kRadio4};
// The parameter dialog's fields and their captions: mean, sigma, proportion, rate.
constexpr int kFigureFields[4] = {ids::kEdit1, ids::kEdit2, ids::kEdit3, ids::kEdit4};
constexpr int kFigureCaptions[4] = {ids::kLabel1, ids::kLabel2, ids::kLabel3, ids::kLabel4};
// What each parameter uses of them.
constexpr bool kUses[4][4] = {{true, true, false, false},
                              {false, true, false, false},
                              {false, false, true, false},
                              {false, false, false, true}};
// The options dialog's controls of each mode.
constexpr std::array<std::array<int, 4>, 4> kModeControls = {{{ids::kLabel1, ids::kEdit2, 0, 0},
                                                              {ids::kLabel2, ids::kEdit3, ids::kLabel3, 0},
                                                              {ids::kLabel4, ids::kEdit4, ids::kLabel5, ids::kEdit6},
                                                              {ids::kEdit5, 0, 0, 0}}};

// An id of 0 is the padding of the shorter rows in the mode table and is skipped, as is a control
// the dialog does not have.
void enable(platform::Dialog& dialog, int id, bool on)
{
    if (id != 0)
        if (platform::DialogItem* item = dialog.getDlgItem(id))
            item->enable(on);
}

// The check must follow the exchange, since only then does value hold what was typed. Nothing is
// checked while the fields are being filled.
void exchangeChecked(platform::DataExchange& dx, int control, double& value, double low, double high)
{
    mf::ExchangeDoubleField(dx, control, value);
    if (dx.saving())
        mf::ValidateDoubleRange(dx, value, low, high);
}

} // namespace

CSampleSizeParameterDlg::CSampleSizeParameterDlg() : mf::HelpedDialog(kParameterDialog, kParameterHelp) {}

std::span<const int> CSampleSizeParameterDlg::fieldControls() const { return kFigureFields; }

// The stored parameter is used through a fallback to 0 both here and in showParameter, so an
// out-of-range value still gives a valid table index and the same radio for focus and fields.
bool CSampleSizeParameterDlg::onInitDialog()
{
    const bool result = mf::HelpedDialog::onInitDialog();
    showParameter(settings.parameter);
    if (platform::DialogItem* radio = getDlgItem(kParameterRadios[settings.parameter >= 0 && settings.parameter <= 3 ? settings.parameter : 0]))
        radio->setFocus();
    return result;
}

void CSampleSizeParameterDlg::doDataExchange(platform::DataExchange& dx)
{
    dx.radio(kParameterRadios[0], settings.parameter);
    // The mean may be zero or negative, so it alone has no range check.
    mf::ExchangeDoubleField(dx, kFigureFields[0], settings.mean);
    exchangeChecked(dx, kFigureFields[1], settings.sigma, kPositiveLow, kPositiveHigh);
    exchangeChecked(dx, kFigureFields[2], settings.proportion, kPositiveLow, kProportionHigh);
    exchangeChecked(dx, kFigureFields[3], settings.rate, kPositiveLow, kPositiveHigh);
}

void CSampleSizeParameterDlg::onCommand(int id, platform::Notification code)
{
    if (code != platform::Notification::Clicked)
        return;
    for (int parameter = 0; parameter < 4; ++parameter)
        if (id == kParameterRadios[parameter])
            showParameter(parameter);
}

// Sets all four fields and captions on every call, so nothing of the previous parameter has to be
// remembered. Parameter 1, for instance, leaves only the sigma field and its caption enabled. The
// settings are not changed here; the radio exchange does that.
void CSampleSizeParameterDlg::showParameter(int parameter)
{
    if (parameter < 0 || parameter > 3)
        parameter = 0;
    for (int k = 0; k < 4; ++k) {
        enable(*this, kFigureFields[k], kUses[parameter][k]);
        enable(*this, kFigureCaptions[k], kUses[parameter][k]);
    }
}

CSampleSizeOptionsDlg::CSampleSizeOptionsDlg(int helpContext) : mf::HelpedDialog(kOptionsDialog, helpContext) {}

std::span<const int> CSampleSizeOptionsDlg::fieldControls() const
{
    // Static because the returned span only refers to the array, which must outlive the call.
    static constexpr int kFields[] = {kConfidenceField, kToleranceField, kPercentField,
                                      kPowerField,      kDifferenceField, kGivenSizeField};
    return kFields;
}

bool CSampleSizeOptionsDlg::onInitDialog()
{
    const bool result = mf::HelpedDialog::onInitDialog();
    // Start with every mode's controls disabled; showMode only enables, so a row left on here
    // would stay on beside the chosen one.
    for (const auto& controls : kModeControls)
        for (int id : controls)
            enable(*this, id, false);
    enable(*this, kModeRadios[kPercent], percentAllowed);
    const int mode = settings.mode >= 0 && settings.mode <= 3 ? settings.mode : kTolerance;
    // The mode radios are not part of doDataExchange, so the check mark is set by hand here and
    // settings.mode is kept current in onCommand.
    if (platform::DialogItem* radio = getDlgItem(kModeRadios[mode])) {
        radio->setCheck(1);
        radio->setFocus();
    }
    showMode(mode);
    return result;
}

void CSampleSizeOptionsDlg::doDataExchange(platform::DataExchange& dx)
{
    dx.radio(records::hyptest::kAlternativeRadio, settings.alternative);
    mf::ExchangeDoubleField(dx, kConfidenceField, settings.confidence);
    mf::ExchangeDoubleField(dx, kToleranceField, settings.tolerance);
    mf::ExchangeDoubleField(dx, kPercentField, settings.percent);
    mf::ExchangeDoubleField(dx, kPowerField, settings.power);
    mf::ExchangeDoubleField(dx, kDifferenceField, settings.difference);
    mf::ExchangeIntField(dx, kGivenSizeField, settings.givenSize);
    if (!dx.saving())
        return;
    // The checks run after all fields have been exchanged and whichever mode is chosen. The limits
    // of the difference come from the members differenceLow and differenceHigh, which have to suit
    // the parameter before the dialog is used.
    mf::ValidateDoubleRange(dx, settings.percent, 0, 100);
    mf::ValidateDoubleRange(dx, settings.power, 0.0001, 99.9999);
    mf::ValidateDoubleRange(dx, settings.difference, differenceLow, differenceHigh);
    mf::ValidateDoubleRange(dx, settings.confidence, 0.0001, 99.9999);
    mf::ValidateIntRange(dx, settings.givenSize, 0, kLargestSampleSize);
}

void CSampleSizeOptionsDlg::onCommand(int id, platform::Notification code)
{
    if (code != platform::Notification::Clicked)
        return;
    for (int mode = 0; mode < 4; ++mode)
        if (id == kModeRadios[mode]) {
            // settings.mode still names the row now enabled, so it must be disabled before the
            // mode is overwritten. Going from mode 0 to 2 turns off kLabel1 and kEdit2, then turns
            // on kLabel4, kEdit4, kLabel5 and kEdit6. Clicking the current mode again disables and
            // re-enables the same row, which is why enabling comes last.
            for (int other : kModeControls[static_cast<std::size_t>(settings.mode >= 0 && settings.mode <= 3 ? settings.mode : 0)])
                enable(*this, other, false);
            settings.mode = mode;
            showMode(mode);
        }
}

// The mode indexes the table unchecked; callers pass 0 to 3.
void CSampleSizeOptionsDlg::showMode(int mode)
{
    for (int id : kModeControls[static_cast<std::size_t>(mode)])
        enable(*this, id, true);
}

namespace {

// Dialog 713's fields and captions, and what each comparison uses of them.
constexpr int kComparisonFields[] = {ids::kEdit1, ids::kEdit2, ids::kEdit3, ids::kEdit4,
                                     ids::kEdit5, ids::kEdit6, ids::kEdit7};
// Each row pairs a field with its caption, and its position is the column in kComparisonUses.
// kEdit7 has no row, so its state does not follow this table.
constexpr std::array<std::array<int, 2>, 6> kComparisonRows = {{{ids::kEdit1, ids::kLabel1},
                                                                {ids::kEdit2, ids::kLabel2},
                                                                {ids::kEdit3, ids::kLabel3},
                                                                {ids::kEdit4, ids::kLabel4},
                                                                {ids::kEdit5, ids::kLabel5},
                                                                {ids::kEdit6, ids::kLabel7}}};
// The last two columns exclude each other: the four two-sample comparisons use the fifth field,
// and several means use the sixth instead.
constexpr bool kComparisonUses[5][6] = {{true, true, false, false, true, false},
                                        {false, true, false, false, true, false},
                                        {false, false, true, false, true, false},
                                        {false, false, false, true, true, false},
                                        {true, true, false, false, false, true}};

} // namespace

CSampleComparisonDlg::CSampleComparisonDlg() : mf::HelpedDialog(kComparisonDialog, kComparisonHelp) {}

std::span<const int> CSampleComparisonDlg::fieldControls() const { return kComparisonFields; }

bool CSampleComparisonDlg::onInitDialog()
{
    const bool result = mf::HelpedDialog::onInitDialog();
    const int comparison = settings.comparison >= 0 && settings.comparison <= 4 ? settings.comparison : 0;
    // Passing false keeps the stored null value; true would replace it with the comparison's
    // starting value.
    showComparison(comparison, false);
    if (platform::DialogItem* radio = getDlgItem(kComparisonRadios[comparison]))
        radio->setFocus();
    return result;
}

void CSampleComparisonDlg::doDataExchange(platform::DataExchange& dx)
{
    dx.radio(kComparisonRadios[0], settings.comparison);
    mf::ExchangeDoubleField(dx, ids::kEnteredField, entered);
    exchangeChecked(dx, ids::kSigmaField, settings.sigma, kPositiveLow, kPositiveHigh);
    exchangeChecked(dx, ids::kProportionField, settings.proportion, kPositiveLow, kProportionHigh);
    exchangeChecked(dx, ids::kRateField, settings.rate, kPositiveLow, kPositiveHigh);
    // The share of sample 1 stays between 1 and 99 percent, so neither sample is left without
    // observations.
    exchangeChecked(dx, ids::kAllocationField, settings.allocation, 1, 99);
    mf::ExchangeIntField(dx, ids::kGroupsField, settings.groups);
    if (dx.saving())
        mf::ValidateIntRange(dx, settings.groups, 3, 1000);
    mf::ExchangeDoubleField(dx, ids::kNullValueField, settings.nullValue);
    if (!dx.saving())
        return;
    // A ratio of deviations must be positive, and a difference of proportions must lie strictly
    // between -1 and 1. Null differences for the other comparisons have no limits here.
    if (settings.comparison == kTwoDeviations)
        mf::ValidateDoubleRange(dx, settings.nullValue, kPositiveLow, kPositiveHigh);
    else if (settings.comparison == kTwoProportions)
        mf::ValidateDoubleRange(dx, settings.nullValue, -kProportionHigh, kProportionHigh);
}

void CSampleComparisonDlg::onCommand(int id, platform::Notification code)
{
    if (code != platform::Notification::Clicked)
        return;
    for (int comparison = 0; comparison < 5; ++comparison)
        if (id == kComparisonRadios[comparison]) {
            settings.comparison = comparison;
            showComparison(comparison, true);
        }
}

// The comparison indexes the tables unchecked, so callers pass 0 to 4.
void CSampleComparisonDlg::showComparison(int comparison, bool chosen)
{
    for (std::size_t k = 0; k < kComparisonRows.size(); ++k) {
        enable(*this, kComparisonRows[k][0], kComparisonUses[comparison][k]);
        enable(*this, kComparisonRows[k][1], kComparisonUses[comparison][k]);
    }
    // This extra caption belongs to the fifth field and follows the same column.
    enable(*this, ids::kShareCaption, kComparisonUses[comparison][4]);
    if (platform::DialogItem* caption = getDlgItem(ids::kNullCaption2))
        caption->setText(mf::LoadResString(comparison == kTwoDeviations ? ids::kNullRatio : ids::kNullDifference));
    // The member and the field's text are set together, because saving reads the field back into
    // the member and old text would undo the new start. Clicking the comparison already selected
    // also discards a typed null value.
    if (chosen) {
        // A ratio of deviations starts from 1, a difference from 0.
        settings.nullValue = comparison == kTwoDeviations ? 1.0 : 0.0;
        if (platform::DialogItem* field = getDlgItem(ids::kNullValueField))
            field->setText(comparison == kTwoDeviations ? "1.0" : "0.0");
    }
}

} // namespace duvale
