/*
 * Runs the dialogs that set up response plots and the values at which variables are held.
 * RunResponsePlotOptions and RunHoldAtDialog copy the current settings into a dialog's members,
 * show it, and copy the members back only after OK. In between, doDataExchange moves data between
 * members and controls, while the click handlers keep the controls enabled to suit the choices
 * made. The response dialog opens the factor dialog as a nested step and takes over its ranges,
 * hold values and ticks, which reach the record when the outer dialog is accepted too.
 */
#include "modules/regression/response_dialogs.h"

#include <algorithm>
#include <string>
#include <vector>

#include "modules/framework/dialog_exchange.h"
#include "modules/framework/messages.h"
#include "modules/regression/regression_framework.h"
#include "modules/regression/response_model.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "records/glm_layout.h"
#include "resources/PELNOR/pelnor_ids.h"

namespace briskel {
namespace {

namespace ids = resource_ids::pelnor;

namespace mf = modframework;

// The response plots' option values as General Linear Models names them, for every analysis.
using namespace records::glm;
using platform::Notification;

// The least gap asked for between a lower and an upper limit, so that equal limits are refused.
constexpr double kTiny = 1e-10;
constexpr double kHuge = 1e30;

// Entry r belongs to factor r, here and in kRowFields, so the two tables must keep the same order.
constexpr std::array<int, kFactorRows> kRowChecks = {ids::kCheck1,  ids::kCheck2,  ids::kCheck3,  ids::kCheck4,
                                                     ids::kCheck5,  ids::kCheck6,  ids::kCheck7,  ids::kCheck8,
                                                     ids::kCheck9,  ids::kCheck10, ids::kCheck11, ids::kCheck12,
                                                     ids::kCheck13, ids::kCheck14, ids::kCheck15, ids::kCheck16};
// Each factor's row: its low, high and hold fields.
constexpr std::array<std::array<int, 3>, kFactorRows> kRowFields = {{{ids::kEdit1, ids::kEdit2, ids::kEdit3},
                                                                     {ids::kEdit4, ids::kEdit5, ids::kEdit6},
                                                                     {ids::kEdit7, ids::kEdit8, ids::kEdit9},
                                                                     {ids::kEdit10, ids::kEdit11, ids::kEdit12},
                                                                     {ids::kEdit13, ids::kEdit14, ids::kEdit15},
                                                                     {ids::kEdit16, ids::kEdit17, ids::kEdit18},
                                                                     {ids::kEdit19, ids::kEdit20, ids::kEdit21},
                                                                     {ids::kEdit22, ids::kEdit23, ids::kEdit24},
                                                                     {ids::kEdit25, ids::kEdit26, ids::kEdit27},
                                                                     {ids::kEdit28, ids::kEdit29, ids::kEdit30},
                                                                     {ids::kEdit31, ids::kEdit32, ids::kEdit33},
                                                                     {ids::kEdit34, ids::kEdit35, ids::kEdit36},
                                                                     {ids::kEdit37, ids::kEdit38, ids::kEdit39},
                                                                     {ids::kEdit40, ids::kEdit41, ids::kEdit42},
                                                                     {ids::kEdit43, ids::kEdit44, ids::kEdit45},
                                                                     {ids::kEdit46, ids::kEdit47, ids::kEdit48}}};
constexpr std::array<int, kHoldAtRows> kHoldLabels = {
    ids::kLabel1,  ids::kLabel2,  ids::kLabel3,  ids::kLabel4,  ids::kLabel5,  ids::kLabel6,  ids::kLabel7,
    ids::kLabel8,  ids::kLabel9,  ids::kLabel10, ids::kLabel11, ids::kLabel12, ids::kLabel13, ids::kLabel14,
    ids::kLabel15, ids::kLabel16, ids::kLabel17, ids::kLabel18, ids::kLabel19, ids::kLabel20, ids::kLabel21,
    ids::kLabel22, ids::kLabel23, ids::kLabel24, ids::kLabel25};
// The ids repeat those of kRowFields, but they are looked up in another dialog's template, so the
// two uses don't meet.
constexpr std::array<int, kHoldAtRows> kHoldEdits = {
    ids::kEdit1,  ids::kEdit2,  ids::kEdit3,  ids::kEdit4,  ids::kEdit5,  ids::kEdit6,  ids::kEdit7,
    ids::kEdit8,  ids::kEdit9,  ids::kEdit10, ids::kEdit11, ids::kEdit12, ids::kEdit13, ids::kEdit14,
    ids::kEdit15, ids::kEdit16, ids::kEdit17, ids::kEdit18, ids::kEdit19, ids::kEdit20, ids::kEdit21,
    ids::kEdit22, ids::kEdit23, ids::kEdit24, ids::kEdit25};

// Ticks beyond the factors in use, or beyond the rows of the dialog, are not counted.
int checkedCount(const std::array<int, kFactorRows>& checked, int factors)
{
    int n = 0;
    for (int r = 0; r < std::min(factors, kFactorRows); ++r)
        n += checked[static_cast<std::size_t>(r)] != 0 ? 1 : 0;
    return n;
}

} // namespace

// ---------------------------------------------------------------------------------------------

CFittedModelPlotOptionsDlg::CFittedModelPlotOptionsDlg(int helpFlag)
    : GlmDialogBase(ids::kFittedModelPlotTemplate, helpFlag ? ids::kFittedModelPlotFlagHelp : ids::kFittedModelPlotHelp)
{
    // Starting values for rows the caller doesn't fill: a range of 0 to 1 meets the rule that high
    // exceeds low, and a factor can be ticked unless the caller clears its entry in available.
    low.fill(0.0);
    high.fill(1.0);
    hold.fill(0.0);
    available.fill(1);
}

void CFittedModelPlotOptionsDlg::doDataExchange(platform::DataExchange& dx)
{
    // The ticks are exchanged before the numbers because, when saving, they decide which fields of
    // a row are read.
    for (int r = 0; r < kFactorRows; ++r)
        dx.check(kRowChecks[static_cast<std::size_t>(r)], checked[static_cast<std::size_t>(r)]);
    for (int r = 0; r < kFactorRows; ++r) {
        const auto k = static_cast<std::size_t>(r);
        const bool loading = !dx.saving();
        // Loading fills the range of a row whether ticked or not. Saving reads and checks it for
        // ticked rows alone, so a bad number in a disabled field can't block OK. With A and B
        // ticked out of three factors, saving reads the ranges of A and B and the hold value of C.
        if (r < rows && (loading || checked[k])) {
            mf::ExchangeDoubleField(dx, kRowFields[k][0], low[k]);
            mf::ExchangeDoubleField(dx, kRowFields[k][1], high[k]);
            mf::ValidateDoubleRange(dx, high[k], low[k] + kTiny, kHuge);
        }
        // The hold value is the counterpart: saved for factors that are not on an axis. Rows past
        // the numeric ones exchange the field as plain text, so it need not hold a number.
        if (loading || !checked[k]) {
            if (r < rows)
                mf::ExchangeDoubleField(dx, kRowFields[k][2], hold[k]);
            else
                dx.text(kRowFields[k][2], spareText[k]);
        }
    }
}

bool CFittedModelPlotOptionsDlg::onInitDialog()
{
    // The base class goes first because rowChecked below reads the ticks back from the boxes.
    GlmDialogBase::onInitDialog();
    for (int r = kFactorRows - 1; r >= 0; --r) {
        const auto k = static_cast<std::size_t>(r);
        const bool listed = r < factorCount;
        if (platform::DialogItem* box = getDlgItem(kRowChecks[k])) {
            if (listed)
                box->setText(names[k]);
            box->enable(listed && available[k] != 0);
        }
        // Field 2 is the hold value, which a listed factor has even when its row lies past the
        // numeric rows; the low and high fields need r < rows. This is the broad setting, which
        // rowChecked then narrows by the tick.
        for (int field = 0; field < 3; ++field)
            if (platform::DialogItem* edit = getDlgItem(kRowFields[k][static_cast<std::size_t>(field)]))
                edit->enable(listed && available[k] != 0 && (field == 2 || r < rows));
        if (listed)
            rowChecked(r);
    }
    return true;
}

void CFittedModelPlotOptionsDlg::rowChecked(int row)
{
    const auto k = static_cast<std::size_t>(row);
    if (platform::DialogItem* box = getDlgItem(kRowChecks[k]))
        checked[k] = box->check();
    // Such a row keeps the enabling that onInitDialog gave it; its tick is still recorded above.
    if (row >= rows || available[k] == 0)
        return;
    // A factor on an axis needs a range and a factor off it a hold value, so the tick enables
    // either fields 0 and 1 or field 2.
    for (int field = 0; field < 3; ++field)
        if (platform::DialogItem* edit = getDlgItem(kRowFields[k][static_cast<std::size_t>(field)]))
            edit->enable(field == 2 ? checked[k] == 0 : checked[k] != 0);
}

void CFittedModelPlotOptionsDlg::onCommand(int id, Notification code)
{
    if (code != Notification::Clicked)
        return;
    for (int r = 0; r < kFactorRows; ++r)
        if (kRowChecks[static_cast<std::size_t>(r)] == id)
            rowChecked(r);
}

void CFittedModelPlotOptionsDlg::onOK()
{
    // The ticks are read straight from the boxes because the count has to be tested before the
    // base class takes over.
    for (int r = 0; r < kFactorRows; ++r)
        if (platform::DialogItem* box = getDlgItem(kRowChecks[static_cast<std::size_t>(r)]))
            checked[static_cast<std::size_t>(r)] = box->check();
    // No more ticks can be asked for than there are factors: 3 wanted with 2 factors becomes 2. A
    // wrong count warns and leaves the dialog open.
    const int wanted = std::min(factorsToCheck, factorCount);
    if (checkedCount(checked, factorCount) != wanted) {
        mf::ShowWarningFormatted(ids::kWrongCheckCount601, {wanted});
        return;
    }
    GlmDialogBase::onOK();
}

// ---------------------------------------------------------------------------------------------

CResponsePlotOptionsDlg::CResponsePlotOptionsDlg(int nonlinear)
    : GlmDialogBase(ids::kResponsePlotOptionsTemplate,
                    nonlinear ? ids::kNonlinResponsePlotHelp : ids::kResponsePlotOptionsHelp)
{
    low.fill(0.0);
    high.fill(1.0);
    hold.fill(0.0);
    available.fill(1);
}

void CResponsePlotOptionsDlg::doDataExchange(platform::DataExchange& dx)
{
    dx.radio(ids::kPlotTypeRadio, plotType);
    dx.radio(ids::kSurfaceStyleRadio, surfaceStyle);
    dx.radio(ids::kContourStyleRadio, contourStyle);
    dx.check(ids::kContoursBelowBox, contoursBelow);
    dx.check(ids::kShowPointsBox, showPoints);
    mf::ExchangeIntField(dx, ids::kHDivisionsField, hDivisions);
    mf::ValidateIntRange(dx, hDivisions, records::kResponseDivisionLimits);
    mf::ExchangeIntField(dx, ids::kVDivisionsField, vDivisions);
    mf::ValidateIntRange(dx, vDivisions, records::kResponseDivisionLimits);
    // The lower limit is exchanged before the upper one is checked, since the check uses its new
    // value. The step must be positive.
    mf::ExchangeDoubleField(dx, ids::kResponsePlotOptionsFromField, from);
    mf::ExchangeDoubleField(dx, ids::kResponsePlotOptionsToField, to);
    mf::ValidateDoubleRange(dx, to, from + kTiny, kHuge);
    mf::ExchangeDoubleField(dx, ids::kResponsePlotOptionsByField, by);
    mf::ValidateDoubleRange(dx, by, kTiny, kHuge);
    // Square and cube plots don't use the resolution, so saving leaves the member alone and
    // doesn't check a disabled field. RunResponsePlotOptions skips it for the same two types.
    if (dx.saving() && (plotType == kSquarePlot || plotType == kCubePlot))
        return;
    mf::ExchangeIntField(dx, ids::kResolutionField, resolution);
    mf::ValidateIntRange(dx, resolution, records::glm::kContourResolutionLimits);
}

void CResponsePlotOptionsDlg::enable(int id, bool on)
{
    // An id without a control in the template is passed over, so the lists of ids below need no
    // tests of their own.
    if (platform::DialogItem* item = getDlgItem(id))
        item->enable(on);
}

bool CResponsePlotOptionsDlg::onInitDialog()
{
    // A cube needs three factors. The type is corrected before the base class sets up the
    // controls, so that the radio button and the member agree.
    if (plotType == kCubePlot && factorCount < 3)
        plotType = kSquarePlot;
    GlmDialogBase::onInitDialog();
    enable(ids::kCubeRadio, factorCount >= 3);
    enable(ids::kShowPointsBox, surfaceStyle == 0);
    // Brings the remaining controls in line with the type, the points box included, by the same
    // path as a click.
    plotTypeChosen(plotType);
    return true;
}

void CResponsePlotOptionsDlg::enableControls(bool on)
{
    for (int id : {ids::kLabel1, ids::kLabel2, ids::kEdit1,  ids::kLabel3, ids::kEdit2,   ids::kRadio6, ids::kRadio7,
                   ids::kRadio8, ids::kCheck1, ids::kLabel8, ids::kEdit6,  ids::kLabel4,  ids::kLabel5, ids::kEdit3,
                   ids::kLabel6, ids::kEdit4,  ids::kLabel7, ids::kEdit5,  ids::kRadio10, ids::kRadio11})
        enable(id, on);
    // Showing points goes with surface style 0 alone, so this box doesn't simply follow the
    // others.
    enable(ids::kShowPointsBox, on && surfaceStyle == 0);
}

void CResponsePlotOptionsDlg::updateControls()
{
    // Moves the controls into the members first, since a click has changed just the control. If a
    // field fails its check, the enabling stays as it is.
    if (!updateData(true))
        return;
    if (plotType != kSurfacePlot)
        return;
    // Contour settings matter to a surface only when it is drawn contoured, style 2, or has
    // contours below it. For the other plot types the function has already returned, which keeps
    // what plotTypeChosen set.
    const bool contours = surfaceStyle == 2 || contoursBelow != 0;
    for (int id : {ids::kLabel4, ids::kLabel5, ids::kEdit3, ids::kLabel6, ids::kEdit4, ids::kLabel7, ids::kEdit5,
                   ids::kRadio10, ids::kRadio11})
        enable(id, contours);
}

void CResponsePlotOptionsDlg::plotTypeChosen(int type)
{
    // The order below counts: the shared controls are switched as a group, a contour plot then
    // turns off those that belong to surfaces, and updateControls last refines the contour fields
    // of a surface.
    factorsToCheck = type == kCubePlot ? 3 : 2;
    enableControls(type == kSurfacePlot || type == kContourPlot);
    if (type == kContourPlot)
        for (int id : {ids::kLabel1, ids::kLabel2, ids::kEdit1, ids::kLabel3, ids::kEdit2, ids::kRadio6, ids::kRadio7,
                       ids::kRadio8, ids::kCheck1, ids::kCheck2})
            enable(id, false);
    updateControls();
}

void CResponsePlotOptionsDlg::onCommand(int id, Notification code)
{
    if (code != Notification::Clicked)
        return;
    switch (id) {
    case ids::kPlotTypeRadio:
    case ids::kContourRadio:
    case ids::kSquareRadio:
    case ids::kCubeRadio:
        // The type is the distance from kPlotTypeRadio, so the ids of the radios before the cube
        // must follow the order of the plot types. The cube is matched by name and its id may lie
        // elsewhere.
        plotTypeChosen(id == ids::kCubeRadio ? kCubePlot : id - ids::kPlotTypeRadio);
        break;
    case ids::kWireFrameRadio:
    case ids::kSolidRadio:
    case ids::kContouredRadio:
        // The clicked id is used because surfaceStyle still holds the former style until
        // updateControls reads the controls.
        enable(ids::kShowPointsBox, id == ids::kWireFrameRadio);
        updateControls();
        break;
    case ids::kContoursBelowBox:
        updateControls();
        break;
    case ids::kFactorsButton: {
        // Brings plotType up to date, as it decides how many factors must be ticked. An invalid
        // field stops here and the factor dialog doesn't open.
        if (!updateData(true))
            return;
        CFittedModelPlotOptionsDlg factors;
        // With rows equal to factorCount, the listed factors all have low and high fields.
        factors.factorCount = factors.rows = factorCount;
        factors.factorsToCheck = plotType == kCubePlot ? 3 : 2;
        factors.low = low;
        factors.high = high;
        factors.hold = hold;
        factors.checked = checked;
        factors.names = names;
        factors.available = available;
        // The nested dialog works on copies, so cancelling it leaves this dialog's ranges and
        // ticks unchanged.
        if (factors.doModal() != platform::kIdOk)
            return;
        low = factors.low;
        high = factors.high;
        hold = factors.hold;
        checked = factors.checked;
        break;
    }
    default:
        break;
    }
}

void CResponsePlotOptionsDlg::onOK()
{
    if (!updateData(true))
        return;
    // The ticks come from the factor dialog and can be out of step with the type: two factors
    // ticked for a surface are too few once a cube is chosen, and the warning keeps the dialog
    // open until the number fits.
    const int wanted = std::min(factorsToCheck, factorCount);
    if (checkedCount(checked, factorCount) != wanted) {
        mf::ShowWarningFormatted(ids::kWrongCheckCount602, {wanted});
        return;
    }
    // The fields have been read and checked at the top, so the dialog is accepted directly here.
    accept();
}

// ---------------------------------------------------------------------------------------------

CHoldAtOptionsDlg::CHoldAtOptionsDlg() : GlmDialogBase(ids::kHoldAtOptionsTemplate, ids::kHoldAtOptionsHelp) {}

void CHoldAtOptionsDlg::doDataExchange(platform::DataExchange& dx)
{
    // All rows are exchanged, the disabled ones too; RunHoldAtDialog copies back no more than the
    // first count of them.
    for (int k = 0; k < kHoldAtRows; ++k)
        mf::ExchangeDoubleField(dx, kHoldEdits[static_cast<std::size_t>(k)], values[static_cast<std::size_t>(k)]);
}

bool CHoldAtOptionsDlg::onInitDialog()
{
    GlmDialogBase::onInitDialog();
    for (int k = 0; k < kHoldAtRows; ++k) {
        const auto i = static_cast<std::size_t>(k);
        platform::DialogItem* label = getDlgItem(kHoldLabels[i]);
        platform::DialogItem* edit = getDlgItem(kHoldEdits[i]);
        // Rows past count stay visible but are disabled, label and field alike.
        if (k < count) {
            if (label)
                label->setText(names[i] + ":");
        } else {
            if (label)
                label->enable(false);
            if (edit)
                edit->enable(false);
        }
    }
    return true;
}

bool RunHoldAtDialog(const std::vector<std::string>& names, std::vector<double>& values)
{
    CHoldAtOptionsDlg dialog;
    // Names beyond the dialog's rows are not offered: of 30 names the first 25 can be edited.
    dialog.count = static_cast<int>(std::min<std::size_t>(names.size(), kHoldAtRows));
    for (int k = 0; k < dialog.count; ++k) {
        const auto i = static_cast<std::size_t>(k);
        dialog.names[i] = names[i];
        // A name without a value yet starts at 0.
        dialog.values[i] = i < values.size() ? values[i] : 0.0;
    }
    if (dialog.doModal() != platform::kIdOk)
        return false;
    // The vector grows to cover the rows shown and never shrinks. Four names with two values end
    // with four values, while values past the last row keep what they had.
    values.resize(std::max(values.size(), static_cast<std::size_t>(dialog.count)));
    for (int k = 0; k < dialog.count; ++k)
        values[static_cast<std::size_t>(k)] = dialog.values[static_cast<std::size_t>(k)];
    return true;
}

// Returns 1 when the options were accepted and written, and 0 after Cancel.
int RunResponsePlotOptions(records::CProcDoc& record, int item)
{
    const int pane = ResponsePaneOf(record, item);
    ResponsePlotOptions o = ReadResponseOptions(record, pane);
    const ResponseVariables vars = ResponseVariables::of(record);
    // This has to come before the hold values are read into the dialog further down. It runs
    // before the dialog opens, so it takes place even if the user cancels.
    SetDefaultHoldValues(record);
    CResponsePlotOptionsDlg dialog(vars.glm ? 0 : 1);
    dialog.factorCount = vars.count;
    // A stored cube falls back to a square with fewer than three variables. As the type then
    // differs from the stored one, accepting the dialog counts as a change.
    dialog.plotType = o.plotType == kCubePlot && vars.count < 3 ? kSquarePlot : o.plotType;
    dialog.surfaceStyle = o.surfaceStyle;
    dialog.contourStyle = o.contourStyle;
    dialog.hDivisions = o.hDivisions;
    dialog.vDivisions = o.vDivisions;
    dialog.resolution = std::max(o.resolution, 2);
    // Bit 0 of display is the points and bit 1 the contours below, so 3 means both. The sum
    // written back after OK uses the same places.
    dialog.showPoints = o.display & 1;
    dialog.contoursBelow = (o.display >> 1) & 1;
    // Automatic levels not drawn yet: the dialog's own numbers are shown, and kept automatic
    // unless edited.
    const bool automatic = record.optionValue(kValueContourFrom) == kResponseMissing;
    if (!automatic) {
        dialog.from = record.optionValue(kValueContourFrom);
        dialog.to = record.optionValue(kValueContourTo);
        dialog.by = record.optionValue(kValueContourBy);
    }
    // Kept for comparison after OK, as this is the only way to tell whether the user edited levels
    // that were automatic.
    const double shownFrom = dialog.from, shownTo = dialog.to, shownBy = dialog.by;
    for (int i = 0; i < vars.count && i < kFactorRows; ++i) {
        const auto k = static_cast<std::size_t>(i);
        dialog.low[k] = record.optionValue(vars.lowFirst + i);
        dialog.high[k] = record.optionValue(vars.highFirst + i);
        dialog.hold[k] = record.optionValue(vars.holdFirst + i);
        dialog.names[k] = mf::TrimBlanks(vars.entry(record, i).expression);
    }
    // The factor numbers are packed in base 16, x + 16y + 256z: 528 gives x = 0, y = 1 and z = 2.
    int x = o.selection & 15, y = (o.selection / 16) & 15, z = o.selection / 256;
    // A selection that names a variable the model doesn't have is replaced by the first two.
    if (x >= vars.count || y >= vars.count) {
        x = 0;
        y = 1;
    }
    // The same factor stored for both axes gives a single tick, and the dialog then asks for
    // another before it accepts.
    for (int axis : {x, y})
        if (axis >= 0 && axis < kFactorRows)
            dialog.checked[static_cast<std::size_t>(axis)] = 1;
    // The third number is looked at for a cube alone; in other plots it is just filler.
    if (dialog.plotType == kCubePlot && z >= 0 && z < vars.count && z < kFactorRows)
        dialog.checked[static_cast<std::size_t>(z)] = 1;
    if (dialog.doModal() != platform::kIdOk)
        return 0;

    // Tells whether the plot type, a range or a hold value differs from the record. The comparison
    // in the loop must come before the three writes that follow it, or it would compare the new
    // values with themselves.
    bool changed = dialog.plotType != o.plotType;
    for (int i = 0; i < vars.count && i < kFactorRows; ++i) {
        const auto k = static_cast<std::size_t>(i);
        changed = changed || dialog.low[k] != record.optionValue(vars.lowFirst + i) ||
                  dialog.high[k] != record.optionValue(vars.highFirst + i) ||
                  dialog.hold[k] != record.optionValue(vars.holdFirst + i);
        record.setOptionValue(vars.lowFirst + i, dialog.low[k]);
        record.setOptionValue(vars.highFirst + i, dialog.high[k]);
        record.setOptionValue(vars.holdFirst + i, dialog.hold[k]);
    }
    // Factors are collected by rising number, so that order decides which one is x, y and z. Ticks
    // at 1 and 3 become 1, 3 and the filler 0, packed as 1 + 16 * 3 = 49.
    std::vector<int> axes;
    for (int i = 0; i < vars.count && i < kFactorRows; ++i)
        if (dialog.checked[static_cast<std::size_t>(i)])
            axes.push_back(i);
    axes.resize(3, 0);
    o.selection = axes[0] + 16 * axes[1] + 256 * axes[2];
    o.plotType = dialog.plotType;
    o.surfaceStyle = dialog.surfaceStyle;
    o.contourStyle = dialog.contourStyle;
    o.hDivisions = dialog.hDivisions;
    o.vDivisions = dialog.vDivisions;
    // Keeps the stored resolution for the two types whose dialog doesn't read the field.
    if (dialog.plotType != kSquarePlot && dialog.plotType != kCubePlot)
        o.resolution = dialog.resolution;
    o.display = dialog.contoursBelow * 2 + dialog.showPoints;
    // The mark is set here but never cleared, so one left from before stays.
    if (changed)
        o.changed = 1;
    WriteResponseOptions(record, pane, o);
    // Automatic levels left as shown are not written, so kValueContourFrom keeps its missing
    // marker. Editing one of the three numbers stores them all and makes the levels fixed.
    if (!automatic || dialog.from != shownFrom || dialog.to != shownTo || dialog.by != shownBy) {
        record.setOptionValue(kValueContourFrom, dialog.from);
        record.setOptionValue(kValueContourTo, dialog.to);
        record.setOptionValue(kValueContourBy, dialog.by);
    }
    return 1;
}

} // namespace briskel
