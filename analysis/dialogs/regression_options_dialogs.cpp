/*
 * Moves regression pane options between dialog controls and public members, checking numeric
 * ranges on the way. The doDataExchange overrides describe both directions, so opening values and
 * results travel through the same members. Dialogs with a name list fill it and correct its index
 * before the base class initialises. The multiple regression dialog also ties its stepwise
 * controls to the selected method and compares the two F limits before it accepts OK.
 */
#include "analysis/dialogs/regression_options_dialogs.h"

#include <algorithm>
#include <string>

#include "analysis/framework/warnings.h"
#include "records/missing_value.h"
#include "resources/WEXLAR/wexlar_ids.h"

namespace orvan {
namespace {

namespace ids = resource_ids::wexlar;

// Control numbers are unique only within one template: 142 is the F-to-remove field of the fit,
// the number of points in the fitted plot and the first X field of the predictions.
constexpr int kFirstRadio = 176;
constexpr int kPredictionBox = 107;
constexpr int kConfidenceBox = 108;
constexpr int kLevelField = 141;
constexpr int kPointsField = 142;
// The tenth field breaks the run of numbers (253 after 150), so the fields must be looked up here
// and not computed from the first.
constexpr std::array<int, kPredictionFields> kXFields = {142, 143, 144, 145, 146, 147, 148, 149, 150, 253};
constexpr int kStepReportRadio = 181;
constexpr int kFToEnterField = 141;
constexpr int kFToRemoveField = 142;
constexpr int kMaxStepsField = 143;
constexpr int kConstantBox = 107;
constexpr int kStepControls[] = {141, 142, 143, 181, 182, 373};
constexpr double kLargestF = 1000.0;
constexpr int kFewestSteps = 5;
constexpr int kMostSteps = 500;
constexpr double kLowestLevel = 0.0001;
constexpr double kHighestLevel = 99.9999;
constexpr int kFewestPoints = 20;
constexpr int kMostPoints = 200;
constexpr int kFirstReportBox = 107;
constexpr int kNameList = 242;
constexpr std::size_t kMostListNames = 128;

bool isBlank(const std::string& text)
{
    // An empty text counts as blank too, since the search then finds nothing.
    return text.find_first_not_of(" \t") == std::string::npos;
}

void exchangeLevel(platform::DataExchange& dx, double& level)
{
    dx.number(kLevelField, level);
    // Checks the value just transferred, so it must follow the exchange. A level of 100 percent is
    // refused; its interval would be unbounded.
    dx.validateRange(level, kLowestLevel, kHighestLevel);
}

// Fills list 242 in the caller's order and brings the chosen index inside it: a choice left
// over from a longer list (the input run again with fewer columns) falls back to the first.
void fillNameList(platform::Dialog& dialog, const std::vector<std::string>& names, int& index)
{
    platform::DialogItem* list = dialog.getDlgItem(kNameList);
    if (!list)
        return;
    list->resetContent();
    // Names past the first 128 are not listed, and the index is checked against the listed number:
    // with 200 names, index 130 falls back to 0.
    const std::size_t shown = std::min(names.size(), kMostListNames);
    for (std::size_t k = 0; k < shown; ++k)
        list->insertString(-1, names[k]);
    if (index < 0 || static_cast<std::size_t>(index) >= shown)
        index = 0;
}

// OK with no line selected keeps the index the dialog opened with.
void exchangeNameIndex(platform::DataExchange& dx, int& index)
{
    // The exchange works on a copy so that a -1 for no selection cannot overwrite the member.
    int chosen = index;
    dx.listIndex(kNameList, chosen);
    if (chosen >= 0)
        index = chosen;
}

} // namespace

CResidualTypeOptionsDialog::CResidualTypeOptionsDialog() : CPaneOptionsDialog(ids::kResidualTypeOptionsDialog, 6060) {}

void CResidualTypeOptionsDialog::doDataExchange(platform::DataExchange& dx)
{
    dx.radio(kFirstRadio, m_nType);
}

CMultiRegOptionsDialog::CMultiRegOptionsDialog() : CPaneOptionsDialog(ids::kMultiRegOptionsDialog, 5662) {}

void CMultiRegOptionsDialog::doDataExchange(platform::DataExchange& dx)
{
    dx.radio(kFirstRadio, m_nMethod);
    dx.radio(kStepReportRadio, m_nStepReport);
    dx.number(kFToEnterField, m_dFToEnter);
    dx.validateRange(m_dFToEnter, 0.0, kLargestF);
    dx.number(kFToRemoveField, m_dFToRemove);
    dx.validateRange(m_dFToRemove, 0.0, kLargestF);
    dx.integer(kMaxStepsField, m_nMaxSteps);
    dx.validateRange(m_nMaxSteps, kFewestSteps, kMostSteps);
    dx.check(kConstantBox, m_bConstant);
}

bool CMultiRegOptionsDialog::onInitDialog()
{
    // The report choice has two buttons, so a stored value outside 0 and 1 is brought to the
    // nearer one before the base class initialises.
    m_nStepReport = std::clamp(m_nStepReport, 0, 1);
    const bool result = CPaneOptionsDialog::onInitDialog();
    enableStepControls(m_nMethod != 0);
    return result;
}

void CMultiRegOptionsDialog::onCommand(int id, platform::Notification code)
{
    // Buttons 176 to 178 stand for methods 0 to 2, and only the first, all variables, switches the
    // step controls off. The clicked id decides because m_nMethod may still hold the earlier
    // choice.
    if (id >= kFirstRadio && id <= kFirstRadio + 2)
        enableStepControls(id != kFirstRadio);
    CPaneOptionsDialog::onCommand(id, code);
}

void CMultiRegOptionsDialog::onOK()
{
    // Brings the typed values into the members first, as the comparison below needs them; a failed
    // exchange keeps the dialog open.
    if (!updateData(true))
        return;
    // Equal limits pass, such as the default 4 and 4; 3 to enter with 4 to remove is refused. A
    // variable entering at F = 3.5 would otherwise qualify for removal at once, and the selection
    // could cycle.
    if (m_dFToEnter < m_dFToRemove) {
        ShowWarningById(ids::kFToEnterBelowFToRemove);
        return;
    }
    CPaneOptionsDialog::onOK();
}

void CMultiRegOptionsDialog::enableStepControls(bool enabled)
{
    for (const int id : kStepControls)
        if (platform::DialogItem* control = getDlgItem(id))
            control->enable(enabled);
}

CReportsOptionsDialog::CReportsOptionsDialog() : CPaneOptionsDialog(ids::kReportsOptionsDialog, 6059) {}

void CReportsOptionsDialog::doDataExchange(platform::DataExchange& dx)
{
    for (std::size_t k = 0; k < m_bColumns.size(); ++k)
        dx.check(kFirstReportBox + static_cast<int>(k), m_bColumns[k]);
}

CComponentPlotOptionsDialog::CComponentPlotOptionsDialog()
    : CComponentPlotOptionsDialog(ids::kComponentPlotOptionsDialog, 5529)
{
}

// Lets a derived dialog reuse the name list with its own template and help context.
CComponentPlotOptionsDialog::CComponentPlotOptionsDialog(int templateId, int helpContext)
    : CPaneOptionsDialog(templateId, helpContext)
{
}

void CComponentPlotOptionsDialog::doDataExchange(platform::DataExchange& dx)
{
    exchangeNameIndex(dx, m_nIndex);
}

bool CComponentPlotOptionsDialog::onInitDialog()
{
    // Comes first so that the list has its lines and the index is in range when the base class
    // initialises.
    fillNameList(*this, m_names, m_nIndex);
    return CPaneOptionsDialog::onInitDialog();
}

CResidualPlotOptionsDialog::CResidualPlotOptionsDialog()
    : CComponentPlotOptionsDialog(ids::kResidualPlotOptionsDialog, 6060)
{
}

void CResidualPlotOptionsDialog::doDataExchange(platform::DataExchange& dx)
{
    // The base exchange carries the column index; without it the choice in the list would be lost.
    CComponentPlotOptionsDialog::doDataExchange(dx);
    dx.radio(kFirstRadio, m_nType);
}

CRegressionPlotOptionsDialog::CRegressionPlotOptionsDialog()
    : CPaneOptionsDialog(ids::kRegressionPlotOptionsDialog, 5615)
{
}

void CRegressionPlotOptionsDialog::doDataExchange(platform::DataExchange& dx)
{
    dx.radio(kFirstRadio, m_nIntervals);
    exchangeNameIndex(dx, m_nAxis);
    exchangeLevel(dx, m_dLevel);
}

bool CRegressionPlotOptionsDialog::onInitDialog()
{
    fillNameList(*this, m_axes, m_nAxis);
    return CPaneOptionsDialog::onInitDialog();
}

CRegressionModelDialog::CRegressionModelDialog() : CPaneOptionsDialog(ids::kRegressionModelDialog, 6118) {}

void CRegressionModelDialog::doDataExchange(platform::DataExchange& dx)
{
    dx.radio(kFirstRadio, m_nModel);
}

CFittedPlotOptionsDialog::CFittedPlotOptionsDialog() : CPaneOptionsDialog(ids::kFittedPlotOptionsDialog, 6035) {}

void CFittedPlotOptionsDialog::doDataExchange(platform::DataExchange& dx)
{
    dx.check(kPredictionBox, m_bPredictionLimits);
    dx.check(kConfidenceBox, m_bConfidenceLimits);
    dx.integer(kPointsField, m_nPoints);
    dx.validateRange(m_nPoints, kFewestPoints, kMostPoints);
    exchangeLevel(dx, m_dLevel);
}

CPredictionOptionsDialog::CPredictionOptionsDialog() : CPaneOptionsDialog(ids::kPredictionOptionsDialog, 5585)
{
    // Zero is a valid X value, so the fields are marked missing here to open empty instead of
    // showing 0.
    m_dX.fill(records::kMissing);
}

void CPredictionOptionsDialog::doDataExchange(platform::DataExchange& dx)
{
    exchangeLevel(dx, m_dLevel);
    for (std::size_t k = 0; k < kXFields.size(); ++k) {
        double& x = m_dX[k];
        // When saving, the field is read as text first, because a blank field must become missing
        // and not go through number conversion: two spaces give kMissing, 2.5 gives 2.5.
        if (dx.saving()) {
            std::string text;
            dx.text(kXFields[k], text);
            if (isBlank(text))
                x = records::kMissing;
            else
                dx.number(kXFields[k], x); // a text that is no number is refused, not read as 0
        } else if (records::isMissing(x)) {
            // Shows a missing value as an empty field, so its numeric marker does not appear as if
            // it were data.
            std::string empty;
            dx.text(kXFields[k], empty);
        } else {
            dx.number(kXFields[k], x);
        }
    }
}

} // namespace orvan
