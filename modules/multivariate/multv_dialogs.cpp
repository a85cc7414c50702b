/*
 * Input and options dialogs of the multivariate analyses. A caller sets a dialog's public members,
 * runs doModal and takes the members back when it returns kIdOk; doDataExchange carries values
 * between members and controls and checks their ranges. The onInitDialog overrides adapt captions,
 * lists and enabled states to those members, and the onCommand handlers keep the states in step
 * with the user's clicks. Where fields depend on one another, onOK first calls updateData(true),
 * stops if that fails, makes the joint check and only then accepts.
 */
#include "modules/multivariate/multv_dialogs.h"

#include <algorithm>

#include "modules/framework/dialog_exchange.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/framework/variables.h"
#include "platform/message_box.h"
#include "records/canon_layout.h"
#include "records/cluster_layout.h"
#include "records/discrim_layout.h"
#include "records/multivariate_layout.h"
#include "records/factor_layout.h"
#include "records/pcomp_layout.h"
#include "resources/NORBEX/norbex_ids.h"

namespace ids = resource_ids::norbex;

namespace polmare {
namespace {

namespace mf = modframework;
namespace multv = records::multv;
using platform::Notification;

constexpr int kListLimit = 960;
// The most characters accepted for the name of the prior probabilities' column.
constexpr int kFieldLimit = 64;

// Field 1 of every dialog is the variables' list (the classification factor's single field in
// the classification dialog); the point labels and the selection come last.
constexpr mf::InputField kVariablesFields[] = {
    {ids::kEntryField1, ids::kEntryArrow1, false, false, true, multv::kMaxListVariables},
    {ids::kEntryField3, ids::kEntryArrow2, true, true},
    {ids::kSelectField, ids::kEntryArrow3, true, false},
};
constexpr mf::InputField kTwoSetFields[] = {
    {ids::kEntryField1, ids::kEntryArrow1, false, false, true, multv::kMaxListVariables},
    {ids::kEntryField6, ids::kEntryArrow2, false, false, true, multv::kMaxListVariables},
    {ids::kEntryField3, ids::kEntryArrow3, true, true},
    {ids::kSelectField, ids::kEntryArrow4, true, false},
};
// The second list has a limit of its own, kMaxDiscriminatingVariables, where the lists of the
// other two tables take kMaxListVariables.
constexpr mf::InputField kClassificationFields[] = {
    {ids::kEntryField1, ids::kEntryArrow1, false, true, false, 0, kListLimit},
    {ids::kEntryField6, ids::kEntryArrow2, false, false, true, multv::kMaxDiscriminatingVariables},
    {ids::kEntryField3, ids::kEntryArrow3, true, true},
    {ids::kSelectField, ids::kEntryArrow4, true, false},
};

// The list opens sorted whatever the box says; an arrow takes only the selected names.
constexpr mf::ColumnListUse kListUse{mf::ListPick::Selected, mf::ListPick::CurrentOrBlank, true};

// Classification leaves the switch and is answered after it, so every path returns a value;
// templateOf and helpOf are built alike. A new kind would get the classification dialog's answers
// until it has a case in all three. The spans view constant arrays at namespace scope, so they
// stay valid for as long as a dialog may hold them.
std::span<const mf::InputField> fieldsOf(InputDialogKind kind)
{
    switch (kind) {
    case InputDialogKind::Variables:
        return kVariablesFields;
    case InputDialogKind::TwoSets:
        return kTwoSetFields;
    case InputDialogKind::Classification:
        break;
    }
    return kClassificationFields;
}

int templateOf(InputDialogKind kind)
{
    switch (kind) {
    case InputDialogKind::Variables:
        return multv::kVariablesDialog;
    case InputDialogKind::TwoSets:
        return multv::kTwoSetDialog;
    case InputDialogKind::Classification:
        break;
    }
    return multv::kClassificationDialog;
}

int helpOf(InputDialogKind kind, int variant)
{
    constexpr int kVariantHelp[] = {multv::kPcompInputHelp, multv::kFactorInputHelp, multv::kClusterInputHelp};
    switch (kind) {
    case InputDialogKind::Variables:
        // The variant matters for the variables dialog alone. It indexes the table, so a variant
        // outside 0 to 2 gets help number 0 instead of reading past the end.
        return variant >= 0 && variant < 3 ? kVariantHelp[variant] : 0;
    case InputDialogKind::TwoSets:
        return multv::kTwoSetInputHelp;
    case InputDialogKind::Classification:
        break;
    }
    return multv::kClassificationInputHelp;
}

} // namespace

// ---------------------------------------------------------------------------------------------

CMultvInputDlg::CMultvInputDlg(InputDialogKind kind, int variant)
    : mf::ColumnInputDialog(templateOf(kind), helpOf(kind, variant), fieldsOf(kind), kListUse), kind_(kind),
      variant_(variant)
{
}

bool CMultvInputDlg::onInitDialog()
{
    // The variables dialog shares one template among several analyses, so components and factor
    // analysis put their own captions on it; other variants and kinds keep the template's.
    if (kind_ == InputDialogKind::Variables && (variant_ == multv::kPcompVariant || variant_ == multv::kFactorVariant))
        setCaption(mf::LoadResString(variant_ == multv::kPcompVariant ? multv::kPcompDialogCaption
                                                                      : multv::kFactorDialogCaption));
    return mf::ColumnInputDialog::onInitDialog();
}

// ---------------------------------------------------------------------------------------------

namespace pc = records::pcomp;

// The two derived dialogs share the pc:: control ids except for the first button of the extraction
// rule, which each passes in as ruleButton. The factor template must therefore carry the same ids
// for the standardize box, the missing value buttons and the two rule fields.
CExtractionOptionsDialog::CExtractionOptionsDialog(int templateId, int helpContext, int ruleButton)
    : mf::HelpedDialog(templateId, helpContext), ruleButton_(ruleButton)
{
}

// Both rule fields are exchanged and range checked whichever rule is chosen, so the member behind
// the disabled field has to be in range as well. Each check follows the exchange of its own field
// and so sees the value just read. The upper limit of number is maximumNumber, which the caller
// has to set before the dialog runs.
void CExtractionOptionsDialog::doDataExchange(platform::DataExchange& dx)
{
    dx.check(pc::kStandardizeBox, standardize);
    dx.radio(pc::kCompleteRowsButton, pairwise);
    dx.radio(ruleButton_, givenNumber);
    mf::ExchangeDoubleField(dx, pc::kMinimumEigenvalueField, minimumEigenvalue);
    mf::ValidateDoubleRange(dx, minimumEigenvalue, 0.0, pc::kLargestMinimumEigenvalue);
    mf::ExchangeIntField(dx, pc::kNumberField, number);
    mf::ValidateIntRange(dx, number, 1, maximumNumber);
}

bool CExtractionOptionsDialog::onInitDialog()
{
    const bool result = mf::HelpedDialog::onInitDialog();
    // Only the caller knows whether the missing value treatment can be chosen, hence
    // missingEnabled. A control that the template lacks is passed over, here and in the other
    // enabling loops.
    for (int id : {pc::kMissingLabel, pc::kCompleteRowsButton, pc::kPairwiseButton})
        if (platform::DialogItem* item = getDlgItem(id))
            item->enable(missingEnabled != 0);
    if (platform::DialogItem* box = getDlgItem(pc::kStandardizeBox))
        box->enable(standardizeEnabled != 0);
    // Comes after the base initialization because the factor dialog's override reads the check
    // state of the buttons, not the members.
    applyChoices();
    return result;
}

// Exactly one of the two label and field pairs is enabled: the number's when byNumber is true, the
// minimum eigenvalue's otherwise.
void CExtractionOptionsDialog::applyRule(bool byNumber)
{
    for (int id : {pc::kMinimumEigenvalueLabel, pc::kMinimumEigenvalueField})
        if (platform::DialogItem* item = getDlgItem(id))
            item->enable(!byNumber);
    for (int id : {pc::kNumberLabel, pc::kNumberField})
        if (platform::DialogItem* item = getDlgItem(id))
            item->enable(byNumber);
}

CPcompOptionsDialog::CPcompOptionsDialog()
    : CExtractionOptionsDialog(pc::kOptionsDialog, pc::kOptionsHelp, pc::kMinimumEigenvalueButton)
{
}

// The clicked id alone tells the new rule, so the buttons need not be read. Notifications other
// than clicks, such as those of the edit fields, are ignored.
void CPcompOptionsDialog::onCommand(int id, Notification code)
{
    if (code != Notification::Clicked)
        return;
    if (id == pc::kMinimumEigenvalueButton)
        applyRule(false);
    else if (id == pc::kNumberButton)
        applyRule(true);
}

// ---------------------------------------------------------------------------------------------

namespace fa = records::factor;

CFactorOptionsDialog::CFactorOptionsDialog()
    : CExtractionOptionsDialog(fa::kOptionsDialog, fa::kOptionsHelp, fa::kMinimumEigenvalueRuleButton)
{
}

// Adds the rotation and the method to the exchange of the shared controls. Each group is named by
// its first button, no rotation and principal components, which correspond to the 0 of
// FactorRotation and FactorMethod.
void CFactorOptionsDialog::doDataExchange(platform::DataExchange& dx)
{
    dx.radio(fa::kNoRotationButton, rotation);
    dx.radio(fa::kPrincipalMethodButton, method);
    CExtractionOptionsDialog::doDataExchange(dx);
}

// The field of the extraction rule in force, the rotation's settings while there is a rotation
// and the communality column while factoring is classical.
void CFactorOptionsDialog::applyChoices()
{
    // Reads the live state of a button, since the members change only when data is exchanged. A
    // missing button counts as unchecked, so without the number button the minimum eigenvalue
    // field would be the enabled one.
    const auto checked = [&](int id) {
        const platform::DialogItem* item = getDlgItem(id);
        return item && item->check() == 1;
    };
    applyRule(checked(fa::kNumberRuleButton));
    if (platform::DialogItem* button = getDlgItem(fa::kRotationButton))
        button->enable(!checked(fa::kNoRotationButton));
    if (platform::DialogItem* button = getDlgItem(fa::kCommunalityButton))
        button->enable(checked(fa::kClassicalMethodButton));
}

void CFactorOptionsDialog::onCommand(int id, Notification code)
{
    if (code != Notification::Clicked)
        return;
    if (id == fa::kRotationButton) {
        // The nested dialog works on copies, which are taken back only on OK; cancelling it leaves
        // the tolerance and the iteration limit as they were. The communality column below is
        // handled in the same way.
        CRotationOptionsDialog settings;
        settings.tolerance = tolerance;
        settings.maxIterations = maxIterations;
        if (settings.doModal() == platform::kIdOk) {
            tolerance = settings.tolerance;
            maxIterations = settings.maxIterations;
        }
    } else if (id == fa::kCommunalityButton) {
        CCommunalityColumnDialog chooser;
        chooser.column = communalityColumn;
        if (chooser.doModal() == platform::kIdOk)
            communalityColumn = chooser.column;
    } else {
        // Any other click may have changed a choice, so all the dependent states are worked out
        // again from the buttons instead of telling the buttons apart.
        applyChoices();
    }
}

CRotationOptionsDialog::CRotationOptionsDialog() : mf::HelpedDialog(fa::kRotationDialog, fa::kRotationHelp) {}

// Reached from the factor options through their rotation button, which is enabled only while a
// rotation is chosen. Both settings are held to their limits before OK can close the dialog.
void CRotationOptionsDialog::doDataExchange(platform::DataExchange& dx)
{
    mf::ExchangeDoubleField(dx, fa::kToleranceField, tolerance);
    mf::ValidateDoubleRange(dx, tolerance, 0.0, 1.0);
    mf::ExchangeIntField(dx, fa::kIterationsField, maxIterations);
    mf::ValidateIntRange(dx, maxIterations, 1, fa::kMaxIterationsAllowed);
}

namespace {
constexpr mf::InputField kCommunalityFields[] = {{fa::kCommunalityField, ids::kCommunalityArrow, true, false}};
// One name at a time: the one under the list's caret.
constexpr mf::ColumnListUse kCommunalityListUse{mf::ListPick::Current, mf::ListPick::Current, true};
} // namespace

CCommunalityColumnDialog::CCommunalityColumnDialog()
    : mf::ColumnInputDialog(fa::kCommunalityDialog, fa::kCommunalityHelp, kCommunalityFields, kCommunalityListUse)
{
}

// ---------------------------------------------------------------------------------------------

namespace {

constexpr int kAxisFields[] = {ids::kEdit1, ids::kEdit2, ids::kEdit3};
constexpr int kAxisLabels[] = {ids::kLabel1, ids::kLabel2, ids::kLabel3};

// Per kind: the help of the 2D and 3D dialogs, their captions (0: the template's) and the
// labels of the fields (0: the template's).
struct AxesKind {
    int help2D;
    int help3D;
    int caption2D;
    int caption3D;
    std::array<int, 3> labels;
};
// The rows are indexed by the kind number passed to CComponentAxesDialog, so their order must
// match the numbers the callers use: component plot 0, component scatterplot 1, biplot 2, factor
// plot 3, factor scatterplot 4, function plot 5.
constexpr AxesKind kAxesKinds[] = {
    {ids::kComponentPlotAxesHelp, ids::kComponentPlot3DAxesHelp, 0, 0, {0, 0, 0}},
    {ids::kComponentScatterplotAxesHelp,
     ids::kComponentScatterplot3DAxesHelp,
     ids::kScatterplotOptionsCaption,
     ids::kScatterplot3DOptionsCaption,
     {0, 0, 0}},
    {ids::kBiplotAxesHelp, ids::kBiplot3DAxesHelp, ids::kBiplotOptionsCaption, ids::kBiplot3DOptionsCaption, {0, 0, 0}},
    {ids::kFactorPlotAxesHelp,
     ids::kFactorPlot3DAxesHelp,
     ids::kFactorPlotOptionsCaption,
     ids::kFactorPlot3DOptionsCaption,
     {ids::kFactorOnXLabel, ids::kFactorOnYLabel, ids::kFactorOnZLabel}},
    {ids::kFactorScatterplotAxesHelp,
     ids::kFactorScatterplot3DAxesHelp,
     ids::kScatterplotOptionsCaption,
     ids::kScatterplot3DOptionsCaption,
     {ids::kFactorOnXLabel, ids::kFactorOnYLabel, ids::kFactorOnZLabel}},
    {ids::kFunctionPlotAxesHelp,
     ids::kFunctionPlot3DAxesHelp,
     ids::kFunctionPlotOptionsCaption,
     ids::kFunctionPlot3DOptionsCaption,
     {ids::kFunctionOnXLabel, ids::kFunctionOnYLabel, ids::kFactorOnZLabel}},
};

const AxesKind& axesKind(int kind)
{
    // The negative kinds are raised to 0 before the cast, because as a size_t they would be huge
    // and end up at the last row. Kind -1 thus gives row 0, and kind 9 gives row 5.
    return kAxesKinds[std::clamp<std::size_t>(static_cast<std::size_t>(std::max(kind, 0)), 0,
                                              std::size(kAxesKinds) - 1)];
}

} // namespace

// The factor flag changes the help topic only; both analyses use the same template and exchange.
CScreePlotOptionsDialog::CScreePlotOptionsDialog(int factor)
    : mf::HelpedDialog(ids::kScreeDialog, factor ? ids::kFactorScreePlotHelp : ids::kScreePlotHelp)
{
}

void CScreePlotOptionsDialog::doDataExchange(platform::DataExchange& dx)
{
    dx.radio(ids::kChoiceButton, choice);
}

// Any axes value other than 3 means two axes. The test is repeated for the base class arguments
// because axes_ is not yet initialized when they are evaluated.
CComponentAxesDialog::CComponentAxesDialog(int kind, int axes)
    : mf::HelpedDialog(axes == 3 ? ids::kAxes3DDialog : ids::kAxes2DDialog,
                       axes == 3 ? axesKind(kind).help3D : axesKind(kind).help2D),
      kind_(kind), axes_(axes == 3 ? 3 : 2)
{
}

// The first axes_ entries of the field table, so the two-axis dialog does not name the third
// field.
std::span<const int> CComponentAxesDialog::fieldControls() const
{
    return std::span<const int>(kAxisFields, static_cast<std::size_t>(axes_));
}

void CComponentAxesDialog::doDataExchange(platform::DataExchange& dx)
{
    for (int a = 0; a < axes_; ++a) {
        int& value = axis[static_cast<std::size_t>(a)];
        if (axes_ == 2) {
            // The two-axis dialog exchanges unsigned numbers, so a negative start value is shown
            // as 0 and is also stored as 0. The range check then asks for 1 to bound: a 0 left in
            // the field does not pass on OK.
            unsigned shown = static_cast<unsigned>(std::max(value, 0));
            mf::ExchangeUIntField(dx, kAxisFields[a], shown);
            value = static_cast<int>(shown);
        } else {
            mf::ExchangeIntField(dx, kAxisFields[a], value);
        }
        // The same limits hold for each axis. Nothing here requires the axes to differ, so one
        // component may be given for two of them.
        mf::ValidateIntRange(dx, value, 1, bound);
    }
}

bool CComponentAxesDialog::onInitDialog()
{
    const bool result = mf::HelpedDialog::onInitDialog();
    const AxesKind& shown = axesKind(kind_);
    // A caption of 0 leaves the template's title in place; a label of 0 in the loop below likewise
    // keeps the template's text for that field.
    if (const int caption = axes_ == 3 ? shown.caption3D : shown.caption2D; caption != 0)
        setCaption(mf::LoadResString(caption));
    for (int a = 0; a < axes_; ++a)
        if (const int label = shown.labels[static_cast<std::size_t>(a)]; label != 0)
            if (platform::DialogItem* item = getDlgItem(kAxisLabels[a]))
                item->setText(mf::LoadResString(label));
    return result;
}

} // namespace polmare

namespace polmare {

namespace canon = records::canon;

CCanonPlotOptionsDialog::CCanonPlotOptionsDialog()
    : mf::HelpedDialog(canon::kPlotOptionsDialog, canon::kPlotOptionsHelp)
{
}

// The pair is counted from 1, and bound, set by the caller, is the highest pair that can be
// plotted.
void CCanonPlotOptionsDialog::doDataExchange(platform::DataExchange& dx)
{
    mf::ExchangeIntField(dx, canon::kPairField, pair);
    mf::ValidateIntRange(dx, pair, 1, bound);
}

} // namespace polmare

namespace polmare {

namespace dc = records::discrim;

CDiscrimOptionsDialog::CDiscrimOptionsDialog() : mf::HelpedDialog(dc::kOptionsDialog, dc::kOptionsHelp) {}

// The step settings are read and checked even while all variables are used and their controls are
// disabled, so their members must hold valid values in that case too.
void CDiscrimOptionsDialog::doDataExchange(platform::DataExchange& dx)
{
    dx.radio(dc::kAllVariablesButton, selection);
    dx.radio(dc::kSummaryStepsButton, stepDisplay);
    mf::ExchangeIntField(dx, dc::kMaxStepsField, maxSteps);
    mf::ValidateIntRange(dx, maxSteps, dc::kFewestSteps, dc::kMostSteps);
    mf::ExchangeDoubleField(dx, dc::kFToEnterField, fToEnter);
    mf::ValidateDoubleRange(dx, fToEnter, 0.0, dc::kLargestF);
    mf::ExchangeDoubleField(dx, dc::kFToRemoveField, fToRemove);
    mf::ValidateDoubleRange(dx, fToRemove, 0.0, dc::kLargestF);
}

bool CDiscrimOptionsDialog::onInitDialog()
{
    // Brought to 0 or 1 before the base initialization, so the value matches one of the two
    // display buttons when the controls are first set: a stored 3 becomes 1, a -1 becomes 0.
    stepDisplay = stepDisplay > 0 ? 1 : 0;
    const bool result = mf::HelpedDialog::onInitDialog();
    // A selection other than 0 is a stepwise one, forward or backward, and only then do the step
    // controls have a use.
    enableSteps(selection != 0);
    return result;
}

void CDiscrimOptionsDialog::enableSteps(bool enable)
{
    for (int id : {dc::kFToEnterField, dc::kFToRemoveField, dc::kMaxStepsField, dc::kSummaryStepsButton,
                   dc::kEveryStepButton, dc::kStepsLabel})
        if (platform::DialogItem* item = getDlgItem(id))
            item->enable(enable);
}

// Keeps the step controls in line with the selection while the dialog is open. The member
// selection still holds the old choice at this point, so the clicked id decides.
void CDiscrimOptionsDialog::onCommand(int id, Notification code)
{
    if (code != Notification::Clicked)
        return;
    if (id == dc::kAllVariablesButton)
        enableSteps(false);
    else if (id == dc::kForwardButton || id == dc::kBackwardButton)
        enableSteps(true);
}

// Compares the two F values after updateData has stored what was typed. Entering 3.5 and removing
// 4 brings the warning and leaves the dialog open, while 4 and 4 is accepted.
void CDiscrimOptionsDialog::onOK()
{
    if (!updateData(true))
        return;
    // Equal values are accepted: a variable then cannot enter and leave in turn.
    if (fToEnter < fToRemove) {
        mf::ShowWarningById(ids::kFToEnterBelowFToRemove);
        return;
    }
    accept();
}

namespace {
constexpr int kPriorColumnFields[] = {dc::kPriorColumnField};
}

CClassificationOptionsDialog::CClassificationOptionsDialog()
    : mf::HelpedDialog(dc::kClassificationDialog, dc::kClassificationHelp)
{
}

std::span<const int> CClassificationOptionsDialog::fieldControls() const
{
    return kPriorColumnFields;
}

// The choice of priors is absent from the exchange: onInitDialog checks its button and onCommand
// stores each click at once, so the member is current at all times. The column name is only
// limited in length here; onOK checks it as a variable.
void CClassificationOptionsDialog::doDataExchange(platform::DataExchange& dx)
{
    dx.check(ids::kSortBox, sort);
    dx.radio(dc::kEveryRowButton, listing);
    dx.text(dc::kPriorColumnField, column);
    mf::ValidateMaxChars(dx, column, kFieldLimit);
}

bool CClassificationOptionsDialog::onInitDialog()
{
    mf::HelpedDialog::onInitDialog();
    // The second argument asks for a sorted list, as the sort box's handler below shows. The list
    // therefore opens sorted whatever sort holds, and follows the box from its first click on.
    mf::FillColumnList(getDlgItem(ids::kColumnList), true);
    arrow_.attach(*this, dc::kPriorColumnArrow);
    arrow_.LoadButtonBitmap("RARROWD", "RARROWF");
    // The position in this array is the value of priors: 0 equal, 1 by group size, 2 from a
    // column. The clamp makes sure that exactly one of the three is checked.
    const int buttons[] = {dc::kEqualPriorsButton, dc::kSizePriorsButton, dc::kColumnPriorsButton};
    priors = std::clamp(priors, 0, 2);
    for (int k = 0; k < 3; ++k)
        if (platform::DialogItem* button = getDlgItem(buttons[k]))
            button->setCheck(k == priors ? 1 : 0);
    // The list, the arrow and the field serve only the priors taken from a column, so they are
    // enabled for choice 2 alone.
    enableColumn(priors == 2);
    return false;
}

void CClassificationOptionsDialog::enableColumn(bool enable)
{
    for (int id : {ids::kColumnList, dc::kPriorColumnArrow, dc::kColumnLabel, dc::kPriorColumnField})
        if (platform::DialogItem* item = getDlgItem(id))
            item->enable(enable);
}

void CClassificationOptionsDialog::onCommand(int id, Notification code)
{
    platform::DialogItem* list = getDlgItem(ids::kColumnList);
    if (code == Notification::Clicked &&
        (id == dc::kEqualPriorsButton || id == dc::kSizePriorsButton || id == dc::kColumnPriorsButton)) {
        // Relies on the three button ids being consecutive and in the order equal, size, column.
        // Renumbering them in the resources would give wrong priors here without any error.
        priors = id - dc::kEqualPriorsButton;
        enableColumn(priors == 2);
    } else if ((id == dc::kPriorColumnArrow && code == Notification::Clicked) ||
               (id == ids::kColumnList && code == Notification::DoubleClicked)) {
        // The name picked replaces the field's text; with none picked the field is emptied.
        const std::string picked = list && list->curSel() >= 0 ? list->itemText(list->curSel()) : std::string();
        if (platform::DialogItem* field = getDlgItem(dc::kPriorColumnField))
            field->setText(mf::TrimBlanks(picked));
    } else if (id == ids::kSortBox && code == Notification::Clicked) {
        // The box is read directly, because sort would otherwise keep its old value until the next
        // exchange and the list would be refilled in the former order.
        if (platform::DialogItem* box = getDlgItem(ids::kSortBox))
            sort = box->check() ? 1 : 0;
        mf::FillColumnList(list, sort != 0);
    }
}

void CClassificationOptionsDialog::onOK()
{
    if (!updateData(true))
        return;
    // Trimmed before the check, so blanks around a typed name do not count as part of it. The name
    // is checked only when the priors come from the column; with the other two choices, whatever
    // the field holds is kept.
    column = mf::TrimBlanks(column);
    if (priors == 2 && !mf::CheckVariableField(1, column, 0, 0))
        return;
    // Writes the trimmed name back, so that field and member agree when the dialog closes.
    updateData(false);
    accept();
}

} // namespace polmare

namespace polmare {

namespace cl = records::cluster;

CClusterOptionsDialog::CClusterOptionsDialog() : mf::HelpedDialog(cl::kOptionsDialog, cl::kOptionsHelp) {}

namespace {
constexpr int kClustersFields[] = {cl::kClustersField};
constexpr int kIcicleFields[] = {cl::kIcicleWidthField};
} // namespace

std::span<const int> CClusterOptionsDialog::fieldControls() const
{
    return kClustersFields;
}

void CClusterOptionsDialog::doDataExchange(platform::DataExchange& dx)
{
    dx.radio(cl::kMetricButton, metric);
    dx.radio(cl::kVariablesButton, clusterWhat);
    dx.check(cl::kStandardizeBox, standardize);
    // The field is exchanged as an unsigned number, so a negative member is shown as 0.
    unsigned shown = static_cast<unsigned>(std::max(clusters, 0));
    mf::ExchangePositiveUIntField(dx, cl::kClustersField, shown);
    // Cut to 2^30 before the cast, since a larger unsigned value might not fit an int: 3000000000
    // becomes 1073741824 instead of a negative number, and the range check then rejects it as too
    // large if it exceeds the limit.
    clusters = static_cast<int>(std::min<unsigned>(shown, 1u << 30));
    // Method 6 is k-means and has a fixed limit of its own; the other methods are limited by
    // bound. Raising bound to at least 1 keeps the range from being empty. The method is the one
    // last clicked, as chooseMethod stores it at once.
    mf::ValidateIntRange(dx, clusters, 1, method == 6 ? cl::kMostKMeansClusters : std::max(bound, 1));
}

bool CClusterOptionsDialog::onInitDialog()
{
    mf::HelpedDialog::onInitDialog();
    // The three metric buttons are reached by adding to the first id, so their ids must be
    // consecutive; the same goes for the two buttons of what to cluster below.
    for (int id : {cl::kMetricLabel, cl::kMetricButton, cl::kMetricButton + 1, cl::kMetricButton + 2})
        if (platform::DialogItem* item = getDlgItem(id))
            item->enable(metricEnabled != 0);
    for (int id : {cl::kVariablesLabel, cl::kVariablesButton, cl::kVariablesButton + 1})
        if (platform::DialogItem* item = getDlgItem(id))
            item->enable(clusterWhatEnabled != 0);
    if (platform::DialogItem* box = getDlgItem(cl::kStandardizeBox))
        box->enable(standardizeEnabled != 0);
    // The method is chosen as a click on its button would: that button keeps the focus.
    chooseMethod(std::clamp(method, 0, 6));
    return false;
}

// The one place that changes the method once the dialog is open: it stores the number, checks that
// button, clears the other six, moves the focus and enables the seeds button for k-means. The
// number indexes the button table unchecked, so it must be 0 to 6; onInitDialog clamps it and
// onCommand passes its loop index.
void CClusterOptionsDialog::chooseMethod(int chosen)
{
    method = chosen;
    for (int k = 0; k < 7; ++k)
        if (platform::DialogItem* button = getDlgItem(cl::kMethodButtons[k]))
            button->setCheck(k == chosen ? 1 : 0);
    gotoDlgCtrl(cl::kMethodButtons[chosen]);
    if (platform::DialogItem* seedsButton = getDlgItem(cl::kSeedsButton))
        seedsButton->enable(chosen == 6);
}

void CClusterOptionsDialog::onCommand(int id, Notification code)
{
    if (code != Notification::Clicked)
        return;
    for (int k = 0; k < 7; ++k)
        if (id == cl::kMethodButtons[k]) {
            chooseMethod(k);
            return;
        }
    // The seeds belong to k-means, so the button does nothing under another method even if a click
    // arrives.
    if (id != cl::kSeedsButton || method != 6)
        return;
    // The seeds shown are as many as the clusters typed so far, at most sixteen.
    int typed = 0;
    // Reads the field itself, since the member clusters is not updated until the next exchange.
    // Nine characters at most are converted, so the largest result, 999999999, fits an int. An
    // empty field or text without a leading number gives 0, and the seeds dialog then has no
    // active field.
    if (platform::DialogItem* field = getDlgItem(cl::kClustersField))
        typed = std::atoi(field->text().substr(0, 9).c_str());
    CClusterSeedsDialog chooser;
    chooser.count = std::clamp(typed, 0, cl::kSeedCount);
    chooser.bound = std::max(bound, 1);
    chooser.seeds = seeds;
    // Only the seeds that were on offer are copied back. With 3 clusters typed, the first three
    // change and the later ones keep their values for a larger number of clusters.
    if (chooser.doModal() == platform::kIdOk)
        std::copy_n(chooser.seeds.begin(), chooser.count, seeds.begin());
}

CClusterSeedsDialog::CClusterSeedsDialog() : mf::HelpedDialog(cl::kSeedsDialog, cl::kSeedsHelp) {}

// Names only the active seed fields. The count is clamped here and wherever else it is used,
// because it indexes arrays of kSeedCount elements.
std::span<const int> CClusterSeedsDialog::fieldControls() const
{
    return std::span<const int>(cl::kSeedFields, static_cast<std::size_t>(std::clamp(count, 0, cl::kSeedCount)));
}

void CClusterSeedsDialog::doDataExchange(platform::DataExchange& dx)
{
    // Seeds beyond count are neither read nor checked, so old or zero values there cannot keep the
    // dialog from closing. An active seed has to lie between 1 and bound; a 0 does not pass.
    for (int s = 0; s < std::clamp(count, 0, cl::kSeedCount); ++s) {
        int& seed = seeds[static_cast<std::size_t>(s)];
        unsigned shown = static_cast<unsigned>(std::max(seed, 0));
        mf::ExchangeUIntField(dx, cl::kSeedFields[s], shown);
        seed = static_cast<int>(std::min<unsigned>(shown, 1u << 30));
        mf::ValidateIntRange(dx, seed, 1, std::max(bound, 1));
    }
}

bool CClusterSeedsDialog::onInitDialog()
{
    const bool result = mf::HelpedDialog::onInitDialog();
    // Starts where the active seeds end and disables the remaining fields along with their labels;
    // with count at kSeedCount nothing is disabled.
    for (int s = std::clamp(count, 0, cl::kSeedCount); s < cl::kSeedCount; ++s)
        for (int id : {cl::kSeedFields[s], cl::kSeedLabels[s]})
            if (platform::DialogItem* item = getDlgItem(id))
                item->enable(false);
    return result;
}

// Two clusters cannot start from the same seed, so each active pair is compared once. Seeds 4, 7,
// 4 stop at the first and third with the warning, and the dialog stays open for a correction.
void CClusterSeedsDialog::onOK()
{
    if (!updateData(true))
        return;
    const int n = std::clamp(count, 0, cl::kSeedCount);
    for (int a = 0; a < n; ++a)
        for (int b = a + 1; b < n; ++b)
            if (seeds[static_cast<std::size_t>(a)] == seeds[static_cast<std::size_t>(b)]) {
                mf::ShowWarningById(ids::kEqualSeeds);
                return;
            }
    accept();
}

CMembershipOptionsDialog::CMembershipOptionsDialog() : mf::HelpedDialog(cl::kMembershipDialog, cl::kMembershipHelp) {}

void CMembershipOptionsDialog::doDataExchange(platform::DataExchange& dx)
{
    dx.check(cl::kByClusterBox, byCluster);
}

CIcicleOptionsDialog::CIcicleOptionsDialog() : mf::HelpedDialog(cl::kIcicleDialog, cl::kIcicleHelp) {}

std::span<const int> CIcicleOptionsDialog::fieldControls() const
{
    return kIcicleFields;
}

void CIcicleOptionsDialog::doDataExchange(platform::DataExchange& dx)
{
    unsigned shown = static_cast<unsigned>(std::max(columns, 0));
    mf::ExchangeUIntField(dx, cl::kIcicleWidthField, shown);
    // The same route as for the number of clusters: unsigned in the field, cut to 2^30 so the cast
    // stays positive, then held between the fewest and the most columns of the plot.
    columns = static_cast<int>(std::min<unsigned>(shown, 1u << 30));
    mf::ValidateIntRange(dx, columns, cl::kFewestIcicleColumns, cl::kMostIcicleColumns);
}

} // namespace polmare

namespace polmare {

// Common to the scatterplot dialogs with two and three axes. The axes are clamped to 2 or 3
// because they index the axis lists and the stored indices; a caption of 0 keeps the template's
// title.
CScatterVariablesDialog::CScatterVariablesDialog(int templateId, int helpContext, int axes, bool outlineBox,
                                                 int caption)
    : mf::HelpedDialog(templateId, helpContext), axes_(std::clamp(axes, 2, 3)), outlineBox_(outlineBox),
      caption_(caption)
{
}

void CScatterVariablesDialog::doDataExchange(platform::DataExchange& dx)
{
    // The outline box is exchanged only for a dialog that declares it, so outline keeps the
    // caller's value in the others.
    if (outlineBox_)
        dx.check(cl::kOutlineBox, outline);
    for (int a = 0; a < axes_; ++a)
        dx.listIndex(cl::kAxisLists[a], index[static_cast<std::size_t>(a)]);
}

bool CScatterVariablesDialog::onInitDialog()
{
    const bool result = mf::HelpedDialog::onInitDialog();
    if (caption_ != 0)
        setCaption(mf::LoadResString(caption_));
    // Every list offers every variable, however many the analysis has.
    for (int a = 0; a < axes_; ++a)
        if (platform::DialogItem* list = getDlgItem(cl::kAxisLists[a]))
            for (const std::string& text : texts)
                list->addString(text);
    // The lists were still empty during the base initialization, so the stored indices could not
    // select anything then. This second transfer, after the variables have been added, shows the
    // caller's choices.
    updateData(false);
    return result;
}

CScatter2DOptionsDialog::CScatter2DOptionsDialog(int mode)
    : CScatterVariablesDialog(cl::kScatter2DDialog, cl::kScatter2DHelp, 2, true,
                              mode == cl::kOtherCaptionMode ? cl::kScatter2DOtherCaption : 0)
{
}

// The mode picks two things independently: the discriminant mode changes the help topic, the other
// caption mode changes the title. Further modes get the plain help and the template's title.
CScatter3DOptionsDialog::CScatter3DOptionsDialog(int mode)
    : CScatterVariablesDialog(cl::kScatter3DDialog, mode == cl::kDiscrimMode ? cl::kDiscrimScatter3DHelp : cl::kScatter3DHelp,
                              3, false, mode == cl::kOtherCaptionMode ? cl::kScatter3DOtherCaption : 0)
{
}

// Has a template of its own, yet the base class still addresses the axis lists by the cluster ids
// in kAxisLists, so the template must use those ids.
CDiscrimScatter2DDialog::CDiscrimScatter2DDialog()
    : CScatterVariablesDialog(dc::kScatter2DDialog, dc::kScatter2DHelp, 2, false, 0)
{
}

} // namespace polmare
