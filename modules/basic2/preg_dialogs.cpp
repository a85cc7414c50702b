#include "modules/basic2/preg_dialogs.h"

#include "modules/framework/dialog_exchange.h"
#include "platform/dialog.h"

namespace duvale {
namespace {

namespace mf = modframework;
using namespace records::preg;

constexpr double kLowestLevel = 0.0001;
constexpr double kHighestLevel = 99.9999;
constexpr int kFewestPoints = 20;
constexpr int kMostPoints = 200;

constexpr mf::InputField kPregFields[] = {
    {116, 119, false, false}, {122, 120, false, false}, {261, 121, true, false}, {117, 244, true, false}};
constexpr int kValueFields[] = {kValueEdit};
constexpr int kForecastFields[] = {kValueEdit, 142, 143, 144, 145, 146, 147, 148, 149, 150, 253};
constexpr int kFittedPlotFields[] = {kValueEdit, kPointsEdit};

void exchangeLevel(platform::DataExchange& dx, double& level)
{
    mf::ExchangeDoubleField(dx, kValueEdit, level);
    if (dx.saving())
        mf::ValidateDoubleRange(dx, level, kLowestLevel, kHighestLevel);
}

} // namespace

CPregInputDlg::CPregInputDlg() : ColumnInputDialog(kInputDialog, kInputHelp, kPregFields) {}

CPregOrderDlg::CPregOrderDlg() : HelpedDialog(kOrderDialog, kOrderHelp) {}

std::span<const int> CPregOrderDlg::fieldControls() const { return kValueFields; }

void CPregOrderDlg::doDataExchange(platform::DataExchange& dx)
{
    mf::ExchangeIntField(dx, kValueEdit, order);
    if (dx.saving())
        mf::ValidateIntRange(dx, order, 0, bound);
}

CPregConfidenceDlg::CPregConfidenceDlg() : HelpedDialog(kConfidenceDialog, kConfidenceHelp) {}

std::span<const int> CPregConfidenceDlg::fieldControls() const { return kValueFields; }

void CPregConfidenceDlg::doDataExchange(platform::DataExchange& dx) { exchangeLevel(dx, level); }

CPregForecastsDlg::CPregForecastsDlg() : HelpedDialog(kForecastsDialog, kForecastsHelp) {}

std::span<const int> CPregForecastsDlg::fieldControls() const { return kForecastFields; }

void CPregForecastsDlg::doDataExchange(platform::DataExchange& dx)
{
    exchangeLevel(dx, level);
    for (std::size_t k = 0; k < values.size(); ++k)
        mf::ExchangeOptionalDouble(dx, kPredictAtEdits[k], values[k], 16);
}

CPregResidualPlotDlg::CPregResidualPlotDlg(int item)
    : HelpedDialog(kResidualPlotDialog, item == 10 ? kResidualPlotHelp : kResidualPlotOtherHelp)
{
}

void CPregResidualPlotDlg::doDataExchange(platform::DataExchange& dx) { dx.radio(kResidualRadio, kind); }

CPregFittedPlotDlg::CPregFittedPlotDlg() : HelpedDialog(kFittedPlotDialog, kFittedPlotHelp) {}

std::span<const int> CPregFittedPlotDlg::fieldControls() const { return kFittedPlotFields; }

void CPregFittedPlotDlg::doDataExchange(platform::DataExchange& dx)
{
    dx.check(kConfidenceBox, confidenceLimits);
    dx.check(kPredictionBox, predictionLimits);
    exchangeLevel(dx, level);
    mf::ExchangeIntField(dx, kPointsEdit, points);
    if (dx.saving())
        mf::ValidateIntRange(dx, points, kFewestPoints, kMostPoints);
}

} // namespace duvale
