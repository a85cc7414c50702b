#include "modules/timeseries/descriptive_dialog.h"

#include <algorithm>
#include <cstdlib>

#include "kit/analysis_input.h"
#include "modules/framework/dialog_exchange.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/framework/variables.h"
#include "modules/timeseries/period_texts.h"
#include "modules/timeseries/time_series_input.h"
#include "platform/message_box.h"
#include "records/missing_value.h"
#include "resources/RASKEN/rasken_ids.h"

namespace sevorn {
namespace {

namespace ids = resource_ids::rasken;

namespace mf = modframework;
using platform::Notification;

constexpr int kIntervalButtons[] = {ids::kRadio1, ids::kRadio2, ids::kRadio3, ids::kRadio4,
                                    ids::kRadio5, ids::kRadio6, ids::kRadio7, ids::kRadio8};
// The dialog's own fields after the declared ones.
constexpr int kOwnFields[] = {ids::kOnceEveryField, ids::kStartField, ids::kSeasonalityField};
constexpr int kForecastingFields[] = {ids::kForecastsField, ids::kWithheldField};
constexpr int kForecastingVariant = 3;
constexpr int kHelpContexts[] = {ids::kDescriptiveInputHelp, ids::kSmoothingInputHelp, ids::kDecompositionInputHelp,
                                 ids::kForecastingInputHelp};
constexpr int kCaptions[] = {0, ids::kSmoothingCaption, ids::kDecompositionCaption};
constexpr int kDecompositionVariant = 2;
constexpr int kStartLimit = 80;
// The fields are read back before the list, Delete or Transform acts on them; the arrows put the
// name under the list's caret in their field, or empty it.
constexpr mf::ColumnListUse kListUse{mf::ListPick::CurrentOrBlank, mf::ListPick::CurrentOrBlank, true, true};

constexpr int kSeasonalityFieldNumber = 4;
constexpr int kStartFieldNumber = 3;

int helpContextOf(int variant)
{
    return variant >= 0 && variant < 4 ? kHelpContexts[variant] : 0;
}

// Data, trading days and the selection, as the input declares them; OK's checks are the dialog's.
std::vector<mf::InputField> columnFields()
{
    constexpr int kArrows[] = {ids::kEntryArrow1, ids::kEntryArrow2, ids::kEntryArrow3};
    const std::vector<int> controls = orvan::InputControls(kTimeSeriesInput);
    std::vector<mf::InputField> fields;
    for (std::size_t k = 0; k < std::size(kArrows) && k < controls.size(); ++k)
        fields.push_back({controls[k], kArrows[k], k != 0, false});
    return fields;
}

} // namespace

CDescriptiveMethodsDlg::CDescriptiveMethodsDlg(int v)
    : mf::ColumnInputDialog(v == kForecastingVariant ? ids::kForecastingDialog : kTimeSeriesInput.dialog,
                            helpContextOf(v), columnFields(), kListUse),
      variant(v), controls_(orvan::InputControls(kTimeSeriesInput))
{
    controls_.insert(controls_.end(), std::begin(kOwnFields), std::end(kOwnFields));
    if (v == kForecastingVariant)
        controls_.insert(controls_.end(), std::begin(kForecastingFields), std::end(kForecastingFields));
}

std::span<const int> CDescriptiveMethodsDlg::fieldControls() const
{
    return controls_;
}

const orvan::IntlSettings& CDescriptiveMethodsDlg::intl() const
{
    return mf::moduleContext().numericProfile().intl;
}

// Forecasting checks its two counts before the fields' lengths, the other variants the lengths
// at once.
void CDescriptiveMethodsDlg::doDataExchange(platform::DataExchange& dx)
{
    exchangeFieldTexts(dx);
    if (variant != kForecastingVariant)
        validateFieldLengths(dx);
    dx.radio(ids::kFirstIntervalButton, interval);
    dx.text(ids::kStartField, startingAt);
    if (variant == kForecastingVariant) {
        mf::ExchangeIntField(dx, ids::kForecastsField, forecasts);
        mf::ValidateIntRange(dx, forecasts, records::kForecastCountLimits);
        mf::ExchangeIntField(dx, ids::kWithheldField, withheld);
        mf::ValidateIntRange(dx, withheld, 0, withheldMaximum);
        validateFieldLengths(dx);
    }
    mf::ExchangeIntField(dx, ids::kOnceEveryField, onceEvery);
    mf::ValidateIntRange(dx, onceEvery, 1, 2147483647L);
}

bool CDescriptiveMethodsDlg::onInitDialog()
{
    mf::ColumnInputDialog::onInitDialog();
    previousInterval_ = interval;
    if (variant > 0 && variant < 3)
        setCaption(mf::LoadResString(kCaptions[variant]));
    if (variant == kDecompositionVariant)
        if (platform::DialogItem* label = getDlgItem(ids::kSeasonalityLabel))
            label->setText(mf::LoadResString(ids::kSeasonalityString));
    if (seasonality != kNoSeasonality)
        if (platform::DialogItem* field = getDlgItem(ids::kSeasonalityField))
            field->setText(std::to_string(seasonality));
    return true;
}

// The start text follows the interval: read in the form of the previous one, written in the
// form of the new one.
void CDescriptiveMethodsDlg::convertStart(int newInterval)
{
    platform::DialogItem* field = getDlgItem(ids::kStartField);
    if (!field)
        return;
    std::string text = field->text().substr(0, kStartLimit);
    double value = ReadStartText(text, previousInterval_, intl());
    // A plain start that is no number reads as 0, as the number reader takes it; a date that
    // cannot be read counts as the first period.
    if (records::isMissing(value))
        value = UnitTypeLetter(previousInterval_) == 'N' ? 0.0 : 1.0;
    field->setText(StartText(value, newInterval, intl()));
    previousInterval_ = newInterval;
}

void CDescriptiveMethodsDlg::onCommand(int id, Notification code)
{
    const auto button = std::find(std::begin(kIntervalButtons), std::end(kIntervalButtons), id);
    if (button != std::end(kIntervalButtons) && code == Notification::Clicked) {
        convertStart(static_cast<int>(button - std::begin(kIntervalButtons)));
        return;
    }
    mf::ColumnInputDialog::onCommand(id, code);
}

bool CDescriptiveMethodsDlg::checkFields()
{
    const platform::DialogItem* seasonField = getDlgItem(ids::kSeasonalityField);
    const std::string seasonText = seasonField ? seasonField->text() : std::string();
    if (mf::IsBlankString(seasonText)) {
        if (variant == kDecompositionVariant) {
            mf::ShowWarningFormatted(ids::kDescriptiveFieldBlank, {kSeasonalityFieldNumber});
            return false;
        }
        seasonality = kNoSeasonality;
    } else {
        // The leading digits, as typed: "12abc" is 12.
        seasonality = static_cast<int>(std::clamp(std::strtol(seasonText.c_str(), nullptr, 10), -32768L, 32767L));
        if (seasonality < 2) {
            mf::ShowWarningFormatted(ids::kAtLeastTwo, {kSeasonalityFieldNumber});
            return false;
        }
    }
    if (mf::IsBlankString(startingAt)) {
        mf::ShowWarningFormatted(ids::kDescriptiveFieldBlank, {kStartFieldNumber});
        return false;
    }
    if (records::isMissing(ReadStartText(startingAt.substr(0, kStartLimit), interval, intl()))) {
        mf::ShowWarningFormatted(ids::kNotValid, {kStartFieldNumber});
        return false;
    }
    return mf::CheckVariableField(1, data, 0, 0) && mf::CheckVariableField(3, select, 1, 0);
}

} // namespace sevorn
