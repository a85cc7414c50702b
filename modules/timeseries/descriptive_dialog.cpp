#include "modules/timeseries/descriptive_dialog.h"

#include <algorithm>
#include <cstdlib>

#include "kit/analysis_input.h"
#include "modules/framework/dialog_exchange.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/framework/transform_data_dialog.h"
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
constexpr int kArrows[] = {ids::kEntryArrow1, ids::kEntryArrow2, ids::kEntryArrow3};
// The dialog's own fields after the declared ones.
constexpr int kOwnFields[] = {ids::kOnceEveryField, ids::kStartField, ids::kSeasonalityField};
constexpr int kForecastingFields[] = {ids::kForecastsField, ids::kWithheldField};
constexpr int kForecastingVariant = 3;
constexpr int kHelpContexts[] = {ids::kDescriptiveInputHelp, ids::kSmoothingInputHelp, ids::kDecompositionInputHelp,
                                 ids::kForecastingInputHelp};
constexpr int kCaptions[] = {0, ids::kSmoothingCaption, ids::kDecompositionCaption};
constexpr int kDecompositionVariant = 2;
constexpr int kVariableLimit = 64;
constexpr int kStartLimit = 80;

constexpr int kSeasonalityFieldNumber = 4;
constexpr int kStartFieldNumber = 3;

int helpContextOf(int variant)
{
    return variant >= 0 && variant < 4 ? kHelpContexts[variant] : 0;
}

} // namespace

CDescriptiveMethodsDlg::CDescriptiveMethodsDlg(int v)
    : TimeSeriesDialog(v == kForecastingVariant ? ids::kForecastingDialog : kTimeSeriesInput.dialog, helpContextOf(v)),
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

void CDescriptiveMethodsDlg::doDataExchange(platform::DataExchange& dx)
{
    dx.check(ids::kSortBox, sort);
    dx.radio(ids::kFirstIntervalButton, interval);
    dx.text(controls_[0], data);
    mf::ValidateMaxChars(dx, data, kVariableLimit);
    dx.text(controls_[1], tradingDays);
    mf::ValidateMaxChars(dx, tradingDays, kVariableLimit);
    dx.text(controls_[2], select);
    mf::ValidateMaxChars(dx, select, kVariableLimit);
    dx.text(ids::kStartField, startingAt);
    if (variant == kForecastingVariant) {
        mf::ExchangeIntField(dx, ids::kForecastsField, forecasts);
        mf::ValidateIntRange(dx, forecasts, 0, 2147483647L);
        mf::ExchangeIntField(dx, ids::kWithheldField, withheld);
        mf::ValidateIntRange(dx, withheld, 0, withheldMaximum);
    }
    mf::ExchangeIntField(dx, ids::kOnceEveryField, onceEvery);
    mf::ValidateIntRange(dx, onceEvery, 1, 2147483647L);
}

bool CDescriptiveMethodsDlg::onInitDialog()
{
    TimeSeriesDialog::onInitDialog();
    previousInterval_ = interval;
    if (variant > 0 && variant < 3)
        setCaption(mf::LoadResString(kCaptions[variant]));
    if (variant == kDecompositionVariant)
        if (platform::DialogItem* label = getDlgItem(ids::kSeasonalityLabel))
            label->setText(mf::LoadResString(ids::kSeasonalityString));
    if (seasonality != kNoSeasonality)
        if (platform::DialogItem* field = getDlgItem(ids::kSeasonalityField))
            field->setText(std::to_string(seasonality));
    mf::FillColumnList(getDlgItem(ids::kColumnList), true);
    for (std::size_t k = 0; k < arrows_.size(); ++k) {
        arrows_[k].attach(*this, kArrows[k]);
        arrows_[k].LoadButtonBitmap(k == 0 ? "RARROWD" : "RARROWU", k == 0 ? "RARROWF" : "RARROWX");
    }
    active_ = 0;
    // Typing starts in "Data:", the active field, not in the column list before it.
    gotoDlgCtrl(controls_[0]);
    return true;
}

void CDescriptiveMethodsDlg::makeActive(int field)
{
    if (field == active_)
        return;
    if (active_ >= 0)
        arrows_[static_cast<std::size_t>(active_)].LoadButtonBitmap("RARROWU", "RARROWX");
    arrows_[static_cast<std::size_t>(field)].LoadButtonBitmap("RARROWD", "RARROWF");
    active_ = field;
}

void CDescriptiveMethodsDlg::enterSelection()
{
    updateData(true);
    platform::DialogItem* list = getDlgItem(ids::kColumnList);
    std::string name = list && list->curSel() >= 0 ? list->itemText(list->curSel()) : std::string();
    if (platform::DialogItem* field = getDlgItem(controls_[static_cast<std::size_t>(active_)]))
        field->setText(mf::TrimBlanks(name));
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
    if (records::isMissing(value))
        value = 1.0;
    field->setText(StartText(value, newInterval, intl()));
    previousInterval_ = newInterval;
}

void CDescriptiveMethodsDlg::onCommand(int id, Notification code)
{
    for (int k = 0; k < 3; ++k) {
        if (id == kArrows[k] && code == Notification::Clicked) {
            makeActive(k);
            enterSelection();
            return;
        }
        if (id == controls_[static_cast<std::size_t>(k)] && code == Notification::SetFocus) {
            makeActive(k);
            return;
        }
    }
    const auto button = std::find(std::begin(kIntervalButtons), std::end(kIntervalButtons), id);
    if (button != std::end(kIntervalButtons) && code == Notification::Clicked) {
        convertStart(static_cast<int>(button - std::begin(kIntervalButtons)));
        return;
    }
    if (id == ids::kColumnList && code == Notification::DoubleClicked) {
        enterSelection();
    } else if (id == ids::kSortBox && code == Notification::Clicked) {
        updateData(true);
        if (platform::DialogItem* box = getDlgItem(ids::kSortBox))
            sort = box->check() ? 1 : 0;
        mf::FillColumnList(getDlgItem(ids::kColumnList), sort != 0);
    } else if (id == ids::kDeleteButton && code == Notification::Clicked) {
        updateData(true);
        if (platform::DialogItem* field = getDlgItem(controls_[static_cast<std::size_t>(active_)]))
            field->cut();
    } else if (id == ids::kTransformButton && code == Notification::Clicked) {
        updateData(true);
        platform::DialogItem* field = getDlgItem(controls_[static_cast<std::size_t>(active_)]);
        if (!field)
            return;
        std::string expression = field->text().substr(0, kVariableLimit);
        if (mf::OpenTransformDialog(expression))
            field->setText(expression);
    }
}

void CDescriptiveMethodsDlg::onOK()
{
    if (!updateData(true))
        return;
    const platform::DialogItem* seasonField = getDlgItem(ids::kSeasonalityField);
    const std::string seasonText = seasonField ? seasonField->text() : std::string();
    if (mf::IsBlankString(seasonText)) {
        if (variant == kDecompositionVariant) {
            mf::ShowWarningFormatted(ids::kDescriptiveFieldBlank, {kSeasonalityFieldNumber});
            return;
        }
        seasonality = kNoSeasonality;
    } else {
        // The leading digits, as typed: "12abc" is 12.
        seasonality = static_cast<int>(std::clamp(std::strtol(seasonText.c_str(), nullptr, 10), -32768L, 32767L));
        if (seasonality < 2) {
            mf::ShowWarningFormatted(ids::kAtLeastTwo, {kSeasonalityFieldNumber});
            return;
        }
    }
    if (mf::IsBlankString(startingAt)) {
        mf::ShowWarningFormatted(ids::kDescriptiveFieldBlank, {kStartFieldNumber});
        return;
    }
    if (records::isMissing(ReadStartText(startingAt.substr(0, kStartLimit), interval, intl()))) {
        mf::ShowWarningFormatted(ids::kNotValid, {kStartFieldNumber});
        return;
    }
    data = mf::TrimBlanks(data);
    tradingDays = mf::TrimBlanks(tradingDays);
    select = mf::TrimBlanks(select);
    if (!mf::CheckVariableField(1, data, 0, 0) || !mf::CheckVariableField(3, select, 1, 0))
        return;
    updateData(false);
    accept();
}

} // namespace sevorn
