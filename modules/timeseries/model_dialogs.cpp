/*
 * Carries the settings of five forecast models between the controls and the `models` array, one
 * model at a time. `doDataExchange` loads or saves `models[shown]`, picking the fields by the
 * model's kind, while the power fields go separately through `showPowers` and `takePowers`. A
 * click on another model saves and checks the shown one before `shown` moves on, and OK does the
 * same before closing. Clicks on a type or a transformation only change which controls are enabled
 * until the next save. The regression and estimation dialogs are opened from here on copies, which
 * are taken back when they end with OK.
 */
#include "modules/timeseries/model_dialogs.h"

#include <algorithm>
#include <initializer_list>

#include "modules/framework/dialog_exchange.h"
#include "modules/framework/messages.h"
#include "modules/framework/number_format.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "records/missing_value.h"
#include "resources/RASKEN/rasken_ids.h"

namespace sevorn {
namespace {

namespace ids = resource_ids::rasken;

namespace mf = modframework;

// A button's position in this table is the index of its model in `models`.
constexpr int kModelButtons[] = {ids::kRadio1, ids::kRadio2, ids::kRadio3, ids::kRadio4, ids::kRadio5};
constexpr int kMathButtons[] = {ids::kRadio6,  ids::kRadio7,  ids::kRadio8, ids::kRadio9,
                                ids::kRadio10, ids::kRadio11, ids::kRadio12};
constexpr int kTimingButtons[] = {ids::kRadio13, ids::kRadio14};
constexpr int kSeasonalButtons[] = {ids::kRadio15, ids::kRadio16, ids::kRadio17};
// The position of a button is the value kept in `kind`, so the order here must match the kind
// constants below: position 7 is kRadio25, the moving average, and position 13 is kRadio31, ARIMA.
constexpr int kTypeButtons[] = {ids::kRadio18, ids::kRadio19, ids::kRadio20, ids::kRadio21, ids::kRadio22,
                                ids::kRadio23, ids::kRadio24, ids::kRadio25, ids::kRadio26, ids::kRadio27,
                                ids::kRadio28, ids::kRadio29, ids::kRadio30, ids::kRadio31};
// The labels beside the fields they name.
constexpr std::pair<int, int> kLabels[] = {
    {ids::kLabel6, ids::kAlphaField},        {ids::kLabel7, ids::kBetaField},
    {ids::kLabel8, ids::kGammaField},        {ids::kLabel9, ids::kOrderField},
    {ids::kLabel10, ids::kArField},          {ids::kLabel11, ids::kSarField},
    {ids::kLabel12, ids::kMaField},          {ids::kLabel13, ids::kSmaField},
    {ids::kLabel3, ids::kDifferencingField}, {ids::kLabel4, ids::kSeasonalDifferencingField}};

constexpr int kRegressorTextLimit = 64;
constexpr int kRegressorLimit = 5;
// At most 64 lines, as the text holds at most 64 characters; the model dialog keeps five.
constexpr modframework::InputField kRegressorFields[] = {
    {ids::kRegressorField, ids::kRegressorArrow, true, false, true, 64}};

constexpr int kLargestOrder = 5;

// Positions in kTypeButtons; the range tests on `kind` further down rely on this numbering.
constexpr int kMovingAverage = 7;
constexpr int kHolt = 10;
constexpr int kWinters = 12;
constexpr int kArima = 13;
// Positions in kMathButtons, the two transformations that need fields of their own.
constexpr int kModelPower = 5;
constexpr int kModelBoxCox = 6;

// A smoothing constant, shown with four significant digits, kept within 0.0001 and 0.9999.
void exchangeConstant(platform::DataExchange& dx, int id, double& value, int message)
{
    dx.number(id, value, 4);
    // The test is written as a negated "inside the range", so a NaN fails as well, since both
    // comparisons are false for it. It runs only on saving, so a stored value outside the limits
    // can still be displayed.
    if (dx.saving() && !(value >= 0.0001 && value <= 0.9999))
        dx.fail(message);
}

void exchangeOrder(platform::DataExchange& dx, int id, int& value, int lowest, int highest)
{
    // The exchange comes before the range check, so that on saving the check looks at the number
    // just read from the field.
    mf::ExchangeIntField(dx, id, value);
    mf::ValidateIntRange(dx, value, lowest, highest);
}

} // namespace

CRegressionVariablesDlg::CRegressionVariablesDlg()
    : ColumnInputDialog(ids::kRegressionTemplate, ids::kRegressionHelp, kRegressorFields)
{
}

void CRegressionVariablesDlg::doDataExchange(platform::DataExchange& dx)
{
    dx.check(ids::kSortBox, sort);
    dx.text(ids::kRegressorField, texts[0]);
    mf::ValidateMaxChars(dx, texts[0], kRegressorTextLimit);
}

// Breaks the text at line feeds and drops carriage returns. Lines of blanks and tabs alone are
// left out, but blanks around a name stay: "x", an empty line and " y" give two entries, "x" and "
// y".
std::vector<std::string> RegressorLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::string line;
    const auto take = [&] {
        if (line.find_first_not_of(" \t") != std::string::npos)
            lines.push_back(line);
        line.clear();
    };
    for (char c : text) {
        if (c == '\n')
            take();
        else if (c != '\r')
            line.push_back(c);
    }
    // The last line may have no line feed after it, so it is taken here.
    take();
    return lines;
}

// Empty lines keep their place here, unlike in RegressorLines: "x", an empty line and "y", each
// ended by CR LF, give "x", "", "y", "", "". Only a carriage return moves to the next name, so two
// names parted by a line feed alone would run together.
std::array<std::string, 5> SplitRegressorNames(const std::string& text)
{
    std::array<std::string, 5> names;
    std::size_t k = 0;
    for (char c : text) {
        if (c == '\n')
            continue;
        if (c == '\r') {
            // The fifth carriage return brings `k` to 5, one past the last name, and the loop must
            // end before `names[k]` is used again.
            if (++k == names.size())
                break;
            continue;
        }
        names[k].push_back(c);
    }
    return names;
}

CEstimationOptionsDlg::CEstimationOptionsDlg() : TimeSeriesDialog(ids::kEstimationTemplate, ids::kEstimationHelp) {}

void CEstimationOptionsDlg::doDataExchange(platform::DataExchange& dx)
{
    dx.check(ids::kBackforecastingBox, backforecasting);
    mf::ExchangeDoubleField(dx, ids::kCriterion1Field, criterion1);
    mf::ValidateDoubleRange(dx, criterion1, 0.0, 1.0);
    mf::ExchangeDoubleField(dx, ids::kCriterion2Field, criterion2);
    mf::ValidateDoubleRange(dx, criterion2, 0.0, 1.0);
    // The helper for model orders serves here as a plain whole-number field with limits of 1 and
    // 1000.
    exchangeOrder(dx, ids::kIterationsField, maxIterations, 1, 1000);
}

CModelChoiceOptionsDlg::CModelChoiceOptionsDlg() : TimeSeriesDialog(ids::kModelTemplate, ids::kModelHelp) {}

void CModelChoiceOptionsDlg::doDataExchange(platform::DataExchange& dx)
{
    Model& m = models[static_cast<std::size_t>(shown)];
    dx.radio(kMathButtons[0], m.math);
    dx.radio(kTimingButtons[0], m.timing);
    dx.radio(kSeasonalButtons[0], m.seasonal);
    dx.radio(kTypeButtons[0], m.kind);
    dx.check(ids::kOptimizeBox, m.optimize);
    dx.check(ids::kConstantBox, m.constant);
    mf::ExchangeDoubleField(dx, ids::kRateField, m.rate);
    // Read after the radio exchange, so on saving this is the kind just chosen. A field that the
    // kind does not use is then neither read nor checked, and a bad entry left in it cannot block
    // the dialog: kind 9 takes alpha alone, kind 10 alpha and beta.
    const int kind = m.kind;
    const bool all = exchangeAll_;
    if (all || (kind >= 8 && kind <= kWinters))
        exchangeConstant(dx, ids::kAlphaField, m.alpha, ids::kAlphaRange);
    if (all || kind == kHolt || kind == kWinters)
        exchangeConstant(dx, ids::kBetaField, m.beta, ids::kBetaRange);
    if (all || kind == kWinters)
        exchangeConstant(dx, ids::kGammaField, m.gamma, ids::kGammaRange);
    if (all || kind == kMovingAverage)
        exchangeOrder(dx, ids::kOrderField, m.order, 2, 1000);
    // Winters belongs here because enableForKind opens these three fields for it when the series
    // has no season; without it, what is typed there would not be saved.
    if (all || kind == kWinters || kind == kArima) {
        exchangeOrder(dx, ids::kArField, m.ar, 0, kLargestOrder);
        exchangeOrder(dx, ids::kMaField, m.ma, 0, kLargestOrder);
        exchangeOrder(dx, ids::kDifferencingField, m.differencing, 0, kLargestOrder);
    }
    if (all || (seasonal && kind == kArima)) {
        exchangeOrder(dx, ids::kSarField, m.sar, 0, kLargestOrder);
        exchangeOrder(dx, ids::kSmaField, m.sma, 0, kLargestOrder);
    }
    if (all || (seasonal && (kind == 1 || kind == 2 || kind == kArima)))
        exchangeOrder(dx, ids::kSeasonalDifferencingField, m.seasonalDifferencing, 0, kLargestOrder);
}

bool CModelChoiceOptionsDlg::onInitDialog()
{
    TimeSeriesDialog::onInitDialog();
    enable(ids::kWintersButton, seasonal != 0);
    // The power fields are no part of doDataExchange and have to be filled separately.
    showPowers();
    const Model& m = models[static_cast<std::size_t>(shown)];
    enableForKind(m.kind);
    enableForMath(m.math);
    for (std::size_t k = 0; k < std::size(kModelButtons); ++k)
        if (platform::DialogItem* button = getDlgItem(kModelButtons[k]))
            button->setCheck(static_cast<int>(k) == shown ? 1 : 0);
    // Until now every field was shown; from here on only those of the shown kind.
    exchangeAll_ = false;
    return true;
}

void CModelChoiceOptionsDlg::enable(int id, bool on)
{
    if (platform::DialogItem* item = getDlgItem(id))
        item->enable(on);
}

// A missing value is shown as an empty field, which takePowers refuses if the chosen
// transformation needs it.
void CModelChoiceOptionsDlg::showPowers()
{
    const Model& m = models[static_cast<std::size_t>(shown)];
    const auto put = [&](int id, double value) {
        if (platform::DialogItem* field = getDlgItem(id))
            field->setText(records::isMissing(value) ? std::string() : mf::FormatNumber(value, 16));
    };
    put(ids::kPowerField, m.power);
    put(ids::kBoxCoxPowerField, m.boxCoxPower);
    put(ids::kAddendField, m.addend);
}

// Reads only the fields that the stored `math` calls for, so updateData(true) must have run first.
// Values are stored one by one: with Box-Cox, a power of 0.5 and a blank addend, boxCoxPower
// becomes 0.5 before the warning about field 3 and the return of false.
bool CModelChoiceOptionsDlg::takePowers()
{
    Model& m = models[static_cast<std::size_t>(shown)];
    // `field` is the number put into the warning. A control that is not there counts as blank, and
    // `value` is left alone on a refusal.
    const auto read = [&](int id, int field, bool nonzero, double& value) {
        const platform::DialogItem* item = getDlgItem(id);
        std::string text = item ? item->text() : std::string();
        if (mf::IsBlankString(text)) {
            mf::ShowWarningFormatted(ids::kDescriptiveFieldBlank, {field});
            return false;
        }
        const double v = mf::ParseLocaleNumber(text);
        if (nonzero && v == 0.0) {
            mf::ShowWarningFormatted(ids::kNotZero, {field});
            return false;
        }
        value = v;
        return true;
    };
    if (m.math == kModelPower)
        return read(ids::kPowerField, 1, true, m.power);
    if (m.math == kModelBoxCox)
        return read(ids::kBoxCoxPowerField, 2, true, m.boxCoxPower) && read(ids::kAddendField, 3, false, m.addend);
    return true;
}

// Works from the kind passed in and stores nothing, so it can follow a click before the model is
// saved. Kind 10 on a seasonal series, for example, opens alpha, beta, the seasonal adjustment,
// optimising and estimation, and closes the orders and the regression button.
void CModelChoiceOptionsDlg::enableForKind(int kind)
{
    // A Winters model on a series without a season is shown as the ARIMA model it is stored as.
    if (kind == kWinters && !seasonal)
        kind = kArima;
    const bool s = seasonal != 0;
    const bool smoothing = kind >= 8 && kind <= kWinters;
    const bool seasonalGroup = kind >= 1 && kind <= 11 && s;
    enable(ids::kSeasonalGroup, seasonalGroup);
    for (int id : kSeasonalButtons)
        enable(id, seasonalGroup);
    enable(ids::kDifferencingGroup, kind == kArima);
    enable(ids::kDifferencingField, kind == kArima);
    enable(ids::kSeasonalDifferencingField, kind == kArima && s);
    enable(ids::kParametersGroup, kind >= kMovingAverage);
    enable(ids::kAlphaField, smoothing);
    enable(ids::kBetaField, kind == kHolt || kind == kWinters);
    enable(ids::kGammaField, kind == kWinters);
    enable(ids::kOrderField, kind == kMovingAverage);
    enable(ids::kArField, kind == kArima);
    enable(ids::kMaField, kind == kArima);
    enable(ids::kSarField, kind == kArima && s);
    enable(ids::kSmaField, kind == kArima && s);
    enable(ids::kOptimizeBox, smoothing);
    enable(ids::kConstantBox, kind == kArima);
    enable(ids::kEstimationButton, smoothing || kind == kArima);
    enable(ids::kRegressionButton, (kind >= 2 && kind <= 6) || kind == kArima);
    // Must come last, as each label copies the state its field has just been given.
    for (const auto& [label, field] : kLabels)
        if (const platform::DialogItem* item = getDlgItem(field))
            enable(label, item->isEnabled());
}

void CModelChoiceOptionsDlg::enableForMath(int math)
{
    enable(ids::kPowerField, math == kModelPower);
    enable(ids::kBoxCoxPowerField, math == kModelBoxCox);
    enable(ids::kAddendField, math == kModelBoxCox);
}

void CModelChoiceOptionsDlg::onCommand(int id, platform::Notification code)
{
    if (code != platform::Notification::Clicked)
        return;
    const auto model = std::find(std::begin(kModelButtons), std::end(kModelButtons), id);
    if (model != std::end(kModelButtons)) {
        const int clicked = static_cast<int>(model - std::begin(kModelButtons));
        if (clicked == shown)
            return;
        // The shown model's values are kept first; a refusal keeps it shown.
        if (!updateData(true) || !takePowers()) {
            // The refused click may not leave the mark on a model whose values are not in the
            // controls.
            for (std::size_t k = 0; k < std::size(kModelButtons); ++k)
                if (platform::DialogItem* button = getDlgItem(kModelButtons[k]))
                    button->setCheck(static_cast<int>(k) == shown ? 1 : 0);
            return;
        }
        // `shown` changes only after the save, since doDataExchange writes to whichever model it
        // names. The load then exchanges every field, so that none keeps a number of the previous
        // model, and the flag is cleared again to limit later saves to the fields in use.
        shown = clicked;
        exchangeAll_ = true;
        updateData(false);
        exchangeAll_ = false;
        showPowers();
        enableForKind(models[static_cast<std::size_t>(shown)].kind);
        enableForMath(models[static_cast<std::size_t>(shown)].math);
        return;
    }
    if (std::find(std::begin(kTypeButtons), std::end(kTypeButtons), id) != std::end(kTypeButtons)) {
        // The position is passed on because the model's own `kind` still holds the old choice
        // until the next save.
        enableForKind(static_cast<int>(std::find(std::begin(kTypeButtons), std::end(kTypeButtons), id) -
                                       std::begin(kTypeButtons)));
        return;
    }
    if (std::find(std::begin(kMathButtons), std::end(kMathButtons), id) != std::end(kMathButtons)) {
        enableForMath(static_cast<int>(std::find(std::begin(kMathButtons), std::end(kMathButtons), id) -
                                       std::begin(kMathButtons)));
        return;
    }
    if (id == ids::kRegressionButton) {
        // More than five regressors are refused and the list offered again as typed.
        std::string text = models[static_cast<std::size_t>(shown)].regressors;
        for (;;) {
            CRegressionVariablesDlg regression;
            regression.texts[0] = text;
            // Cancel in any round leaves the model's regressors as they were.
            if (regression.doModal() != platform::kIdOk)
                return;
            text = regression.texts[0];
            // Counts only lines that hold something, so empty lines do not use up the limit.
            if (static_cast<int>(RegressorLines(text).size()) <= kRegressorLimit)
                break;
            mf::ShowWarningById(ids::kTooManyRegressors);
        }
        models[static_cast<std::size_t>(shown)].regressors = text;
        return;
    }
    if (id == ids::kEstimationButton) {
        CEstimationOptionsDlg estimation;
        estimation.backforecasting = backforecasting;
        estimation.criterion1 = criterion1;
        estimation.criterion2 = criterion2;
        estimation.maxIterations = maxIterations;
        if (estimation.doModal() == platform::kIdOk) {
            backforecasting = estimation.backforecasting;
            criterion1 = estimation.criterion1;
            criterion2 = estimation.criterion2;
            maxIterations = estimation.maxIterations;
        }
    }
}

void CModelChoiceOptionsDlg::onOK()
{
    // The order matters: takePowers goes by the `math` that updateData has just stored. Only the
    // shown model needs checking, as any other model was checked when it was left or has not been
    // shown.
    if (updateData(true) && takePowers())
        accept();
}

} // namespace sevorn
