/*
 * Runs four option dialogs of the mixture analysis: model order, response plot, component choice
 * and trace plot. Callers fill the public fields first. onInitDialog then enables and labels the
 * controls, onCommand keeps their enabled state in step with clicks, and doDataExchange moves
 * values between controls and fields, with its range checks applied only while saving. The
 * response plot dialog opens the component dialog and takes its choices back after OK. Controls
 * are looked up by id and skipped when the lookup gives null.
 */
#include "modules/design/mixture_dialogs.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "modules/framework/dialog_exchange.h"
#include "modules/framework/messages.h"
#include "modules/framework/value_dialogs.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "records/experiment_layout.h"
#include "records/mixture_layout.h"
#include "resources/FENWIX/fenwix_ids.h"

namespace dumarel {
namespace {

namespace ids = resource_ids::fenwix;

namespace mx = records::mixture;

// Indexed by model order, so the position in the table is the value kept in model: the third radio
// means order 2.
constexpr int kModelRadios[4] = {ids::kRadio1, ids::kRadio2, ids::kRadio3, ids::kRadio4};
// Relative to the total, and a hair above 0.01 so that a blend exactly one percent off still
// passes despite rounding.
constexpr double kBlendTolerance = 0.0100000001;
// This table and the three below are parallel: entry r of each belongs to row r. They hold 12
// entries, so the row loops must not run past 12.
constexpr int kNameLabels[12] = {ids::kLabel25, ids::kLabel26, ids::kLabel27, ids::kLabel28,
                                 ids::kLabel29, ids::kLabel30, ids::kLabel31, ids::kLabel32,
                                 ids::kLabel33, ids::kLabel34, ids::kLabel35, ids::kLabel36};
constexpr int kLowLabels[12] = {ids::kLabel1,  ids::kLabel3,  ids::kLabel5,  ids::kLabel7,
                                ids::kLabel9,  ids::kLabel11, ids::kLabel13, ids::kLabel15,
                                ids::kLabel17, ids::kLabel19, ids::kLabel21, ids::kLabel23};
constexpr int kHighLabels[12] = {ids::kLabel2,  ids::kLabel4,  ids::kLabel6,  ids::kLabel8,
                                 ids::kLabel10, ids::kLabel12, ids::kLabel14, ids::kLabel16,
                                 ids::kLabel18, ids::kLabel20, ids::kLabel22, ids::kLabel24};
constexpr int kReferenceEdits[12] = {ids::kEdit3,  ids::kEdit6,  ids::kEdit9,  ids::kEdit12,
                                     ids::kEdit15, ids::kEdit18, ids::kEdit21, ids::kEdit24,
                                     ids::kEdit27, ids::kEdit30, ids::kEdit33, ids::kEdit36};

// Shares no id with kSurfaceControls, so enabling one group never undoes the state of the other.
// The ids recur in other dialogs and mean something only within their own.
constexpr int kContourControls[] = {ids::kLabel4, ids::kLabel5, ids::kLabel6, ids::kLabel7, ids::kEdit3,
                                    ids::kEdit4,  ids::kEdit5,  ids::kRadio3, ids::kRadio4};
constexpr int kSurfaceControls[] = {ids::kLabel1, ids::kLabel2, ids::kLabel3, ids::kEdit1,
                                    ids::kEdit2,  ids::kRadio6, ids::kRadio7, ids::kCheck1};
// Marks an optional field without a value; checks on from, to and by are skipped for it.
constexpr double kMissing = -32768.0;

bool checked(platform::Dialog& dialog, int id)
{
    platform::DialogItem* item = dialog.getDlgItem(id);
    return item && item->check() != 0;
}

// For display only: %g keeps six significant digits, so 0.123456789 shows as 0.123457 and 1234567
// as 1.23457e+06.
std::string shortNumber(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

} // namespace

CEstimateModelOptionsDlg::CEstimateModelOptionsDlg() : HelpedDialog(mx::kEstimateModelDialog, ids::kEstimateModelHelp)
{
}

// Asks the radios themselves, so it gives the order on screen without an updateData call; model is
// the fallback when none is checked.
int CEstimateModelOptionsDlg::chosenOrder()
{
    for (int order = 0; order < 4; ++order)
        if (platform::DialogItem* radio = getDlgItem(kModelRadios[order]); radio && radio->check() != 0)
            return order;
    return model;
}

bool CEstimateModelOptionsDlg::onInitDialog()
{
    const bool result = HelpedDialog::onInitDialog();
    // Starts at 1 because order 0 stays available whatever maxModel is. With maxModel 2, orders 1
    // and 2 are enabled and 3 is disabled.
    for (int order = 1; order < 4; ++order)
        if (platform::DialogItem* radio = getDlgItem(kModelRadios[order]))
            radio->enable(order <= maxModel);
    if (platform::DialogItem* button = getDlgItem(ids::kExcludeButton))
        button->enable(chosenOrder() > 0);
    return result;
}

void CEstimateModelOptionsDlg::onCommand(int id, platform::Notification code)
{
    if (code != platform::Notification::Clicked)
        return;
    // Uses the clicked id rather than model, which still holds the value of the last exchange at
    // this point.
    for (const int radio : kModelRadios)
        if (id == radio)
            if (platform::DialogItem* button = getDlgItem(ids::kExcludeButton))
                button->enable(id != kModelRadios[0]);
    // The updateData call must come before the callback, because exclude is handed model and needs
    // the order now selected. An empty callback or a refused exchange does nothing.
    if (id == ids::kExcludeButton && exclude && updateData(true))
        exclude(model);
}

void CEstimateModelOptionsDlg::doDataExchange(platform::DataExchange& dx)
{
    dx.radio(kModelRadios[0], model);
}

CMixtureResponsePlotOptionsDlg::CMixtureResponsePlotOptionsDlg()
    : HelpedDialog(mx::kResponsePlotOptionsDialog, ids::kResponsePlotHelp)
{
}

bool CMixtureResponsePlotOptionsDlg::onInitDialog()
{
    const bool result = HelpedDialog::onInitDialog();
    enableContours();
    enableSurface();
    return result;
}

// The contour fields follow the choices only once what is typed reads back; a refused value
// keeps them as they were.
void CMixtureResponsePlotOptionsDlg::enableContours()
{
    if (!updateData(true))
        return;
    // Enabled for plotType 1, or for any plot type while the below box is ticked.
    for (const int id : kContourControls)
        if (platform::DialogItem* item = getDlgItem(id))
            item->enable(plotType == 1 || below != 0);
}

// Reads the radio instead of plotType, so the surface fields follow the click even when
// enableContours had its exchange refused and plotType is out of date.
void CMixtureResponsePlotOptionsDlg::enableSurface()
{
    platform::DialogItem* contour = getDlgItem(ids::kContourPlotRadio);
    for (const int id : kSurfaceControls)
        if (platform::DialogItem* item = getDlgItem(id))
            item->enable(!(contour && contour->check() != 0));
}

void CMixtureResponsePlotOptionsDlg::onCommand(int id, platform::Notification code)
{
    if (code == platform::Notification::Clicked &&
        (id == ids::kPlotTypeRadio || id == ids::kContourPlotRadio || id == ids::kBelowBox))
        enableContours();
    if (code == platform::Notification::Clicked && (id == ids::kPlotTypeRadio || id == ids::kContourPlotRadio))
        enableSurface();
    if (code != platform::Notification::Clicked || id != ids::kExcludeButton)
        return;
    CComponentOptionsDlg dialog;
    dialog.components = std::min(components, CComponentOptionsDlg::kRows);
    // Asks for three ticked components; the component dialog lowers this itself when the mixture
    // has fewer.
    dialog.required = 3;
    dialog.chosen = plotted;
    dialog.low = low;
    dialog.high = high;
    dialog.hold = hold;
    dialog.names = names;
    // Any way out other than OK skips the copying back, so the plotted set, ranges and hold values
    // stay as they were.
    if (dialog.doModal() != platform::kIdOk)
        return;
    plotted = dialog.chosen;
    low = dialog.low;
    high = dialog.high;
    hold = dialog.hold;
}

void CMixtureResponsePlotOptionsDlg::doDataExchange(platform::DataExchange& dx)
{
    namespace mf = modframework;
    dx.radio(ids::kPlotTypeRadio, plotType);
    dx.check(ids::kBelowBox, below);
    // Each check follows the exchange of its own field, so that it tests the value just read.
    mf::ExchangeIntField(dx, ids::kHorizontalField, horizontal);
    if (dx.saving())
        mf::ValidateIntRange(dx, horizontal, records::kResponseDivisionLimits);
    mf::ExchangeIntField(dx, ids::kVerticalField, vertical);
    if (dx.saving())
        mf::ValidateIntRange(dx, vertical, records::kResponseDivisionLimits);
    dx.radio(ids::kSurfaceStyleRadio, surfaceStyle);
    dx.radio(ids::kContourStyleRadio, contourStyle);
    mf::ExchangeOptionalDouble(dx, ids::kFromField, from, 15);
    mf::ExchangeOptionalDouble(dx, ids::kToField, to, 15);
    // Tested only when both ends are given, and after both are read. The upper end must exceed the
    // lower by at least 1e-10: from 5 with to 5 is refused, from 5 with to missing is accepted.
    if (dx.saving() && from != kMissing && to != kMissing && !(to >= from + 1e-10))
        mf::ValidateDoubleRange(dx, to, from + 1e-10, std::numeric_limits<double>::max());
    mf::ExchangeOptionalDouble(dx, ids::kByField, by, 15);
    // A given step must be at least 1e-10, which refuses zero and negative steps.
    if (dx.saving() && by != kMissing)
        mf::ValidateDoubleRange(dx, by, 1e-10, std::numeric_limits<double>::max());
    mf::ExchangeIntField(dx, ids::kResolutionField, resolution);
    if (dx.saving())
        mf::ValidateIntRange(dx, resolution, records::experiment::kContourResolutionLimits);
}

void CMixtureResponsePlotOptionsDlg::onOK()
{
    if (!updateData(true))
        return;
    const int needed = std::min(3, components);
    // Counts over the whole of plotted, so entries beyond the component count must not be 1. Two
    // components need two ticks, five need three.
    if (static_cast<int>(std::count(plotted.begin(), plotted.end(), 1)) != needed) {
        modframework::ShowWarningFormatted(ids::kComponentsToCheck, {needed});
        return;
    }
    HelpedDialog::onOK();
}

CComponentOptionsDlg::CComponentOptionsDlg()
    : HelpedDialog(records::experiment::kComponentOptionsDialog, records::experiment::kComponentOptionsHelp)
{
}

bool CComponentOptionsDlg::onInitDialog()
{
    namespace ex = records::experiment;
    const bool result = HelpedDialog::onInitDialog();
    for (int row = 0; row < kRows; ++row) {
        const auto r = static_cast<std::size_t>(row);
        const bool shown = row < components;
        // Rows beyond the component count are disabled and keep the texts they already have.
        for (const int id : {ex::kComponentChecks[r], kLowLabels[r], kHighLabels[r], ex::kComponentHoldEdits[r]})
            if (platform::DialogItem* item = getDlgItem(id))
                item->enable(shown);
        if (!shown)
            continue;
        if (platform::DialogItem* item = getDlgItem(ex::kComponentChecks[r]))
            item->setText(names[r]);
        if (platform::DialogItem* item = getDlgItem(kLowLabels[r]))
            item->setText(shortNumber(low[r]));
        if (platform::DialogItem* item = getDlgItem(kHighLabels[r]))
            item->setText(shortNumber(high[r]));
        // Has to follow the enabling loop above, which switches the hold field on for every shown
        // row, ticked ones included.
        enableHold(row);
    }
    return result;
}

// A ticked component is plotted, so it has no amount to hold.
void CComponentOptionsDlg::enableHold(int row)
{
    namespace ex = records::experiment;
    const auto r = static_cast<std::size_t>(row);
    if (platform::DialogItem* item = getDlgItem(ex::kComponentHoldEdits[r]))
        item->enable(!checked(*this, ex::kComponentChecks[r]));
}

void CComponentOptionsDlg::onCommand(int id, platform::Notification code)
{
    if (code != platform::Notification::Clicked)
        return;
    // A click reads the rows back (the hold values typed so far) before it switches the row.
    for (int row = 0; row < std::min(components, kRows); ++row)
        if (records::experiment::kComponentChecks[static_cast<std::size_t>(row)] == id) {
            // The result is not tested: enableHold looks at the check box itself, so the row
            // switches even if a hold value is refused.
            updateData(true);
            enableHold(row);
        }
}

void CComponentOptionsDlg::doDataExchange(platform::DataExchange& dx)
{
    namespace ex = records::experiment;
    const int shown = std::min(components, kRows);
    for (int row = 0; row < shown; ++row) {
        const auto r = static_cast<std::size_t>(row);
        // The tick is exchanged before the hold value because it decides whether that value is
        // read. On saving, a ticked row keeps its earlier hold value and its field is not parsed;
        // on loading, every shown row gets its value.
        dx.check(ex::kComponentChecks[r], chosen[r]);
        if (!dx.saving() || !chosen[r])
            modframework::ExchangeDoubleField(dx, ex::kComponentHoldEdits[r], hold[r]);
    }
}

void CComponentOptionsDlg::onOK()
{
    if (!updateData(true))
        return;
    const int shown = std::min(components, kRows);
    const int needed = std::min(required, shown);
    // Only the shown rows count, and the number must match exactly: with required 3, four ticks
    // are refused as well as two, while a mixture of two components needs both.
    if (static_cast<int>(std::count(chosen.begin(), chosen.begin() + shown, 1)) != needed) {
        modframework::ShowWarningFormatted(ids::kResponseFactorsMustBeChecked, {needed});
        return;
    }
    HelpedDialog::onOK();
}

CTracePlotOptionsDlg::CTracePlotOptionsDlg() : HelpedDialog(mx::kTracePlotOptionsDialog, 0) {}

bool CTracePlotOptionsDlg::onInitDialog()
{
    const bool result = HelpedDialog::onInitDialog();
    for (int row = 0; row < kRows; ++row) {
        const bool shown = row < components;
        const auto r = static_cast<std::size_t>(row);
        for (const int id : {kNameLabels[r], kLowLabels[r], kHighLabels[r], kReferenceEdits[r]})
            if (platform::DialogItem* item = getDlgItem(id))
                item->enable(shown);
        if (!shown)
            continue;
        if (platform::DialogItem* item = getDlgItem(kNameLabels[r]))
            item->setText(names[r]);
        if (platform::DialogItem* item = getDlgItem(kLowLabels[r]))
            item->setText(shortNumber(low[r]));
        if (platform::DialogItem* item = getDlgItem(kHighLabels[r]))
            item->setText(shortNumber(high[r]));
    }
    return result;
}

// Replaces the base handling, since this dialog is constructed with help id 0; the user gets a
// message instead.
void CTracePlotOptionsDlg::onHelp()
{
    modframework::ShowWarningById(ids::kNoHelpForDialog);
}

void CTracePlotOptionsDlg::doDataExchange(platform::DataExchange& dx)
{
    const int shown = std::min(components, kRows);
    // Starts from othersSum so that the rows are judged together with the amount it carries, not
    // as a full blend by themselves.
    double sum = othersSum;
    for (int row = 0; row < shown; ++row) {
        modframework::ExchangeDoubleField(dx, kReferenceEdits[row], reference[static_cast<std::size_t>(row)]);
        sum += reference[static_cast<std::size_t>(row)];
    }
    // With total 1, othersSum 0.2 and references 0.5 and 0.295, the sum is 0.995 and the deviation
    // 0.005, which passes; a sum of 0.98 fails. The negated comparison also refuses a NaN, such as
    // total 0 with sum 0 gives.
    if (dx.saving() && !(std::fabs((total - sum) / total) <= kBlendTolerance))
        dx.fail(ids::kBlendOffTotal);
}

} // namespace dumarel
