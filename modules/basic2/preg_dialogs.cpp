/*
 * Connects the polynomial regression's dialogs to their resources, help pages and editable fields,
 * and moves values between controls and members. The exchange functions serve both directions, and
 * the range checks run only while saving, after the field has been read into its member. The
 * dialogs that ask for a confidence level share one helper, so they accept the same range. The
 * input dialog just hands its field table to its base class.
 */
#include "modules/basic2/preg_dialogs.h"

#include "modules/framework/dialog_exchange.h"
#include "platform/dialog.h"
#include "resources/KIPLAR/kiplar_ids.h"

namespace ids = resource_ids::kiplar;

namespace duvale {
namespace {

namespace mf = modframework;
using namespace records::preg;

// Levels are percentages kept strictly inside 0 and 100, since a level of 100 would need an
// infinite t value.
constexpr double kLowestLevel = 0.0001;
constexpr double kHighestLevel = 99.9999;
constexpr int kFewestPoints = 20;
constexpr int kMostPoints = 200;

constexpr mf::InputField kPregFields[] = {{ids::kEntryField1, ids::kEntryArrow1, false, false},
                                          {ids::kEntryField2, ids::kEntryArrow2, false, false},
                                          {ids::kEntryField3, ids::kEntryArrow3, true, false},
                                          {ids::kSelectField, ids::kEntryArrow4, true, false}};
// An arrow or a double click takes the list's selected name; with none the field is emptied.
constexpr mf::ColumnListUse kPregListUse{mf::ListPick::CurrentOrBlank, mf::ListPick::CurrentOrBlank};
// The field tables are returned as spans, which own nothing, so they must stay at namespace scope
// and not become locals of the functions returning them.
constexpr int kValueFields[] = {kValueEdit};
constexpr int kForecastFields[] = {kValueEdit,  ids::kEdit2, ids::kEdit3, ids::kEdit4,  ids::kEdit5, ids::kEdit6,
                                   ids::kEdit7, ids::kEdit8, ids::kEdit9, ids::kEdit10, ids::kEdit11};
constexpr int kFittedPlotFields[] = {kValueEdit, kPointsEdit};

void exchangeLevel(platform::DataExchange& dx, double& level)
{
    mf::ExchangeDoubleField(dx, kValueEdit, level);
    if (dx.saving())
        mf::ValidateDoubleRange(dx, level, kLowestLevel, kHighestLevel);
}

} // namespace

CPregInputDlg::CPregInputDlg() : ColumnInputDialog(kInputDialog, kInputHelp, kPregFields, kPregListUse) {}

CPregOrderDlg::CPregOrderDlg() : HelpedDialog(kOrderDialog, kOrderHelp) {}

std::span<const int> CPregOrderDlg::fieldControls() const { return kValueFields; }

void CPregOrderDlg::doDataExchange(platform::DataExchange& dx)
{
    // The caller must have set bound to the highest order allowed before the dialog saves; with a
    // bound of 4, orders 0 to 4 pass. Order 0 fits the constant alone.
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
    // The same k indexes the values and their edit ids, so kPredictAtEdits needs an id for each
    // value.
    for (std::size_t k = 0; k < values.size(); ++k)
        mf::ExchangeOptionalDouble(dx, kPredictAtEdits[k], values[k], 16);
}

// Items 10 to 12 share this dialog; only item 10, the plot against X, has its own help page.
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
    // The level and the points are checked on saving whatever the two boxes say, so both must be
    // in range even when no limits are drawn.
    exchangeLevel(dx, level);
    mf::ExchangeIntField(dx, kPointsEdit, points);
    if (dx.saving())
        mf::ValidateIntRange(dx, points, kFewestPoints, kMostPoints);
}

} // namespace duvale
