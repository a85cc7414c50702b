#include "modules/timeseries/model_dialogs.h"

#include <algorithm>
#include <initializer_list>

#include "modules/framework/dialog_exchange.h"
#include "modules/framework/messages.h"
#include "modules/framework/number_format.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "records/missing_value.h"

namespace sevorn {
namespace {

namespace mf = modframework;

constexpr int kEstimationTemplate = 533;
constexpr int kEstimationHelp = 9185;
constexpr int kBackforecastingBox = 107;
constexpr int kCriterion1Field = 141;
constexpr int kCriterion2Field = 142;
constexpr int kIterationsField = 143;

constexpr int kModelTemplate = 497;
constexpr int kModelHelp = 9159;
constexpr int kModelButtons[] = {176, 177, 178, 181, 182};
constexpr int kMathButtons[] = {234, 235, 236, 237, 238, 239, 240};
constexpr int kTimingButtons[] = {498, 499};
constexpr int kSeasonalButtons[] = {500, 501, 502};
constexpr int kTypeButtons[] = {503, 504, 505, 506, 534, 535, 536, 537, 538, 539, 540, 541, 542, 543};
constexpr int kPowerField = 141;
constexpr int kBoxCoxPowerField = 142;
constexpr int kAddendField = 143;
constexpr int kRateField = 144;
constexpr int kAlphaField = 145;
constexpr int kBetaField = 146;
constexpr int kGammaField = 147;
constexpr int kOrderField = 148;
constexpr int kArField = 149;
constexpr int kSarField = 150;
constexpr int kMaField = 253;
constexpr int kSmaField = 313;
constexpr int kOptimizeBox = 107;
constexpr int kConstantBox = 108;
constexpr int kDifferencingField = 378;
constexpr int kSeasonalDifferencingField = 379;
constexpr int kEstimationButton = 544;
constexpr int kRegressionButton = 545;
constexpr int kParametersGroup = 374;
constexpr int kSeasonalGroup = 306;
constexpr int kDifferencingGroup = 307;
constexpr int kWintersButton = 542;
// The labels beside the fields they name.
constexpr std::pair<int, int> kLabels[] = {{443, kAlphaField}, {546, kBetaField}, {547, kGammaField},
                                           {548, kOrderField},  {549, kArField},   {550, kSarField},
                                           {551, kMaField},     {552, kSmaField},  {372, kDifferencingField},
                                           {373, kSeasonalDifferencingField}};

constexpr int kRegressionTemplate = 532;
constexpr int kRegressionHelp = 9190;
constexpr int kSortBox = 115;
constexpr int kRegressorField = 116;
constexpr int kRegressorArrow = 119;
constexpr int kRegressorTextLimit = 64;
constexpr int kRegressorLimit = 5;
constexpr int kTooManyRegressors = 9022;
// At most 64 lines, as the text holds at most 64 characters; the model dialog keeps five.
constexpr modframework::InputField kRegressorFields[] = {
    {kRegressorField, kRegressorArrow, true, false, true, 64}};

constexpr int kAlphaRange = 9019;
constexpr int kBetaRange = 9020;
constexpr int kGammaRange = 9021;
constexpr int kNotZero = 9008;
constexpr int kNotBlank = 9009;
constexpr int kLargestOrder = 5;

constexpr int kMovingAverage = 7;
constexpr int kHolt = 10;
constexpr int kWinters = 12;
constexpr int kArima = 13;
constexpr int kPower = 5;
constexpr int kBoxCox = 6;

// A smoothing constant, shown with four significant digits, kept within 0.0001 and 0.9999.
void exchangeConstant(platform::DataExchange& dx, int id, double& value, int message)
{
    dx.number(id, value, 4);
    if (dx.saving() && !(value >= 0.0001 && value <= 0.9999))
        dx.fail(message);
}

void exchangeOrder(platform::DataExchange& dx, int id, int& value, int lowest, int highest)
{
    mf::ExchangeIntField(dx, id, value);
    mf::ValidateIntRange(dx, value, lowest, highest);
}

} // namespace

CRegressionVariablesDlg::CRegressionVariablesDlg()
    : ColumnInputDialog(kRegressionTemplate, kRegressionHelp, kRegressorFields)
{
}

void CRegressionVariablesDlg::doDataExchange(platform::DataExchange& dx)
{
    dx.check(kSortBox, sort);
    dx.text(kRegressorField, texts[0]);
    mf::ValidateMaxChars(dx, texts[0], kRegressorTextLimit);
}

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
    take();
    return lines;
}

std::array<std::string, 5> SplitRegressorNames(const std::string& text)
{
    std::array<std::string, 5> names;
    std::size_t k = 0;
    for (char c : text) {
        if (c == '\n')
            continue;
        if (c == '\r') {
            if (++k == names.size())
                break;
            continue;
        }
        names[k].push_back(c);
    }
    return names;
}

CEstimationOptionsDlg::CEstimationOptionsDlg() : TimeSeriesDialog(kEstimationTemplate, kEstimationHelp) {}

void CEstimationOptionsDlg::doDataExchange(platform::DataExchange& dx)
{
    dx.check(kBackforecastingBox, backforecasting);
    mf::ExchangeDoubleField(dx, kCriterion1Field, criterion1);
    mf::ValidateDoubleRange(dx, criterion1, 0.0, 1.0);
    mf::ExchangeDoubleField(dx, kCriterion2Field, criterion2);
    mf::ValidateDoubleRange(dx, criterion2, 0.0, 1.0);
    exchangeOrder(dx, kIterationsField, maxIterations, 1, 1000);
}

CModelChoiceOptionsDlg::CModelChoiceOptionsDlg() : TimeSeriesDialog(kModelTemplate, kModelHelp) {}

void CModelChoiceOptionsDlg::doDataExchange(platform::DataExchange& dx)
{
    Model& m = models[static_cast<std::size_t>(shown)];
    dx.radio(kMathButtons[0], m.math);
    dx.radio(kTimingButtons[0], m.timing);
    dx.radio(kSeasonalButtons[0], m.seasonal);
    dx.radio(kTypeButtons[0], m.kind);
    dx.check(kOptimizeBox, m.optimize);
    dx.check(kConstantBox, m.constant);
    mf::ExchangeDoubleField(dx, kRateField, m.rate);
    const int kind = m.kind;
    const bool all = exchangeAll_;
    if (all || (kind >= 8 && kind <= kWinters))
        exchangeConstant(dx, kAlphaField, m.alpha, kAlphaRange);
    if (all || kind == kHolt || kind == kWinters)
        exchangeConstant(dx, kBetaField, m.beta, kBetaRange);
    if (all || kind == kWinters)
        exchangeConstant(dx, kGammaField, m.gamma, kGammaRange);
    if (all || kind == kMovingAverage)
        exchangeOrder(dx, kOrderField, m.order, 2, 1000);
    if (all || kind == kWinters || kind == kArima) {
        exchangeOrder(dx, kArField, m.ar, 0, kLargestOrder);
        exchangeOrder(dx, kMaField, m.ma, 0, kLargestOrder);
        exchangeOrder(dx, kDifferencingField, m.differencing, 0, kLargestOrder);
    }
    if (all || (seasonal && kind == kArima)) {
        exchangeOrder(dx, kSarField, m.sar, 0, kLargestOrder);
        exchangeOrder(dx, kSmaField, m.sma, 0, kLargestOrder);
    }
    if (all || (seasonal && (kind == 1 || kind == 2 || kind == kArima)))
        exchangeOrder(dx, kSeasonalDifferencingField, m.seasonalDifferencing, 0, kLargestOrder);
}

bool CModelChoiceOptionsDlg::onInitDialog()
{
    TimeSeriesDialog::onInitDialog();
    enable(kWintersButton, seasonal != 0);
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

void CModelChoiceOptionsDlg::showPowers()
{
    const Model& m = models[static_cast<std::size_t>(shown)];
    const auto put = [&](int id, double value) {
        if (platform::DialogItem* field = getDlgItem(id))
            field->setText(records::isMissing(value) ? std::string() : mf::FormatNumber(value, 16));
    };
    put(kPowerField, m.power);
    put(kBoxCoxPowerField, m.boxCoxPower);
    put(kAddendField, m.addend);
}

bool CModelChoiceOptionsDlg::takePowers()
{
    Model& m = models[static_cast<std::size_t>(shown)];
    const auto read = [&](int id, int field, bool nonzero, double& value) {
        const platform::DialogItem* item = getDlgItem(id);
        std::string text = item ? item->text() : std::string();
        if (mf::IsBlankString(text)) {
            mf::ShowWarningFormatted(kNotBlank, {field});
            return false;
        }
        const double v = mf::ParseLocaleNumber(text);
        if (nonzero && v == 0.0) {
            mf::ShowWarningFormatted(kNotZero, {field});
            return false;
        }
        value = v;
        return true;
    };
    if (m.math == kPower)
        return read(kPowerField, 1, true, m.power);
    if (m.math == kBoxCox)
        return read(kBoxCoxPowerField, 2, true, m.boxCoxPower) && read(kAddendField, 3, false, m.addend);
    return true;
}

void CModelChoiceOptionsDlg::enableForKind(int kind)
{
    // A Winters model on a series without a season is shown as the ARIMA model it is stored as.
    if (kind == kWinters && !seasonal)
        kind = kArima;
    const bool s = seasonal != 0;
    const bool smoothing = kind >= 8 && kind <= kWinters;
    const bool seasonalGroup = kind >= 1 && kind <= 11 && s;
    enable(kSeasonalGroup, seasonalGroup);
    for (int id : kSeasonalButtons)
        enable(id, seasonalGroup);
    enable(kDifferencingGroup, kind == kArima);
    enable(kDifferencingField, kind == kArima);
    enable(kSeasonalDifferencingField, kind == kArima && s);
    enable(kParametersGroup, kind >= kMovingAverage);
    enable(kAlphaField, smoothing);
    enable(kBetaField, kind == kHolt || kind == kWinters);
    enable(kGammaField, kind == kWinters);
    enable(kOrderField, kind == kMovingAverage);
    enable(kArField, kind == kArima);
    enable(kMaField, kind == kArima);
    enable(kSarField, kind == kArima && s);
    enable(kSmaField, kind == kArima && s);
    enable(kOptimizeBox, smoothing);
    enable(kConstantBox, kind == kArima);
    enable(kEstimationButton, smoothing || kind == kArima);
    enable(kRegressionButton, (kind >= 2 && kind <= 6) || kind == kArima);
    for (const auto& [label, field] : kLabels)
        if (const platform::DialogItem* item = getDlgItem(field))
            enable(label, item->isEnabled());
}

void CModelChoiceOptionsDlg::enableForMath(int math)
{
    enable(kPowerField, math == kPower);
    enable(kBoxCoxPowerField, math == kBoxCox);
    enable(kAddendField, math == kBoxCox);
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
            for (std::size_t k = 0; k < std::size(kModelButtons); ++k)
                if (platform::DialogItem* button = getDlgItem(kModelButtons[k]))
                    button->setCheck(static_cast<int>(k) == shown ? 1 : 0);
            return;
        }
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
        enableForKind(static_cast<int>(std::find(std::begin(kTypeButtons), std::end(kTypeButtons), id) -
                                       std::begin(kTypeButtons)));
        return;
    }
    if (std::find(std::begin(kMathButtons), std::end(kMathButtons), id) != std::end(kMathButtons)) {
        enableForMath(static_cast<int>(std::find(std::begin(kMathButtons), std::end(kMathButtons), id) -
                                       std::begin(kMathButtons)));
        return;
    }
    if (id == kRegressionButton) {
        // More than five regressors are refused and the list offered again as typed.
        std::string text = models[static_cast<std::size_t>(shown)].regressors;
        for (;;) {
            CRegressionVariablesDlg regression;
            regression.texts[0] = text;
            if (regression.doModal() != platform::kIdOk)
                return;
            text = regression.texts[0];
            if (static_cast<int>(RegressorLines(text).size()) <= kRegressorLimit)
                break;
            mf::ShowWarningById(kTooManyRegressors);
        }
        models[static_cast<std::size_t>(shown)].regressors = text;
        return;
    }
    if (id == kEstimationButton) {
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
    if (updateData(true) && takePowers())
        accept();
}

} // namespace sevorn
