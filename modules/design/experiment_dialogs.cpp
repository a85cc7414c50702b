/*
 * Lets the user edit the options of an experiment's analysis and plots, and keeps dialog members,
 * controls and, for two dialogs, the analysis record in step. A caller fills a dialog's public
 * members, runs doModal and takes the members back on kIdOk; the two Run functions do this for a
 * record's option words, while ListPlotFactors and ChosenPlotFactors turn a bit mask into ticks
 * and back. Inside a dialog, doDataExchange moves values both ways and checks ranges when saving,
 * whereas the enabling methods look at the live controls. Several fields are skipped on saving
 * when the current choice does not use them, so the radio or check box that governs a field has to
 * be exchanged before it.
 */
#include "modules/design/experiment_dialogs.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string>
#include <vector>

#include "modules/design/experiment_analysis.h"
#include "modules/design/experiment_fields.h"
#include "modules/framework/dialog_exchange.h"
#include "modules/framework/messages.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "records/analysis_record.h"
#include "records/experiment_layout.h"
#include "resources/FENWIX/fenwix_ids.h"

namespace ids = resource_ids::fenwix;

namespace dumarel {
namespace {

namespace mf = modframework;
namespace ex = records::experiment;

using platform::Notification;

constexpr mf::InputField kInputFields[] = {{ex::kDataEdit, ex::kDataArrow, false, false},
                                           {ex::kSelectEdit, ex::kSelectArrow, true, false}};
// Confidence levels are percentages, kept strictly inside 0 and 100: 95 passes, while 0 and 100
// fall outside the limits.
constexpr double kLowestLevel = 0.0001;
constexpr double kHighestLevel = 99.9999;
// Alpha is a percentage too, but may come much closer to 0 and 100 than a confidence level.
constexpr double kLowestAlpha = 1e-10;
constexpr double kHighestAlpha = 99.9999999999;
// Keeps zero and negative values out of an external sigma.
constexpr double kSmallestSigma = 1e-10;

// An id with no control in the dialog is passed over, so callers can list ids without testing each
// one.
void enableItem(platform::Dialog& dialog, int id, bool enabled)
{
    if (platform::DialogItem* item = dialog.getDlgItem(id))
        item->enable(enabled);
}

// Reads the control itself, not the member behind it, so enabling can follow a click before any
// updateData. A missing control counts as unchecked.
bool isChecked(platform::Dialog& dialog, int id)
{
    platform::DialogItem* item = dialog.getDlgItem(id);
    return item && item->check() != 0;
}

} // namespace

CAnalyzeDesignDlg::CAnalyzeDesignDlg() : ColumnInputDialog(ex::kInputDialog, ex::kInputHelp, kInputFields) {}

// --- Estimate Effects Options ---------------------------------------------------------------

CEstimateEffectsOptionsDlg::CEstimateEffectsOptionsDlg()
    : HelpedDialog(ids::kEstimateEffectsDialog, ids::kEstimateEffectsHelp)
{
}

bool CEstimateEffectsOptionsDlg::onInitDialog()
{
    // enableFields looks at the checks of the radios, so it has to wait until the base class has
    // initialised the dialog.
    const bool result = HelpedDialog::onInitDialog();
    enableFields();
    return result;
}

// Mirrors the conditions in doDataExchange: the confidence edit and its label are live with radio
// 177 (showIntervals 1), the sigma edit with radio 181 (errorSource 1). If one side changes, the
// other must follow, or an enabled field would go unread.
void CEstimateEffectsOptionsDlg::enableFields()
{
    enableItem(*this, ex::kEdit142, isChecked(*this, ex::kRadio177));
    enableItem(*this, ex::kStatic307, isChecked(*this, ex::kRadio177));
    enableItem(*this, ex::kEdit143, isChecked(*this, ex::kRadio181));
}

void CEstimateEffectsOptionsDlg::onCommand(int id, Notification code)
{
    if (code != Notification::Clicked)
        return;
    // Both radios of each pair are listed, because choosing either one changes which edit is in
    // use.
    if (id == ex::kRadio176 || id == ex::kRadio177 || id == ex::kRadio178 || id == ex::kRadio181)
        enableFields();
    // The read back comes before the callback so that exclude receives the order now in the field,
    // not the one the dialog opened with. It covers the other fields in use as well, so a refused
    // confidence level also stops the call. With no callback set, the button does nothing.
    if (id == ids::kExcludeButton && exclude && updateData(true))
        exclude(maxOrder);
}

// --- Exclude Effects Options -------------------------------------------------------------------

std::string ExcludeTermLabel(const std::string& term, std::size_t width)
{
    // Cuts or pads to exactly width characters: with width 3, "ABCD" becomes "ABC" and "A" becomes
    // "A" followed by two blanks.
    std::string label = term.substr(0, width);
    label.resize(width, ' ');
    return label;
}

CExcludeEffectsDlg::CExcludeEffectsDlg() : HelpedDialog(ids::kExcludeDialog, ids::kExcludeHelp) {}

bool CExcludeEffectsDlg::onInitDialog()
{
    const bool result = HelpedDialog::onInitDialog();
    fillLists();
    return result;
}

// Rebuilds both lists from flags, which hold the real state; the lists are only a view of it.
// Terms keep the order of labels within each list: flags 1, 0, 1 put the first and third terms in
// the Include list and the second in the Exclude list. If labels and flags differ in length, the
// surplus is not shown.
void CExcludeEffectsDlg::fillLists()
{
    platform::DialogItem* in = getDlgItem(ids::kIncludeList);
    platform::DialogItem* out = getDlgItem(ids::kExcludeList);
    if (!in || !out)
        return;
    in->resetContent();
    out->resetContent();
    for (std::size_t t = 0; t < labels.size() && t < flags.size(); ++t)
        (flags[t] ? in : out)->addString(labels[t]);
}

void CExcludeEffectsDlg::onCommand(int id, Notification code)
{
    if (code != Notification::DoubleClicked || (id != ids::kIncludeList && id != ids::kExcludeList))
        return;
    platform::DialogItem* list = getDlgItem(id);
    // -1 stands for both a missing list and no selection, and neither moves a term.
    const int chosen = list ? list->curSel() : -1;
    if (chosen < 0)
        return;
    // A position in one list is not a term number, since the terms are split over two lists, so
    // the term is found again by its text. Terms with equal labels therefore move together.
    const std::string label = list->itemText(chosen);
    for (std::size_t t = 0; t < labels.size() && t < flags.size(); ++t)
        if (labels[t] == label)
            flags[t] = id == ids::kIncludeList ? 0 : 1;
    // Refilling both lists, instead of moving one item, puts the term back in its place in the
    // order of labels.
    fillLists();
}

void CEstimateEffectsOptionsDlg::doDataExchange(platform::DataExchange& dx)
{
    // The radio groups are exchanged first because the conditions further down test showIntervals
    // and errorSource as just read. The member is the position within the group, not an id: radio
    // 181 is the second of its group and gives errorSource 1.
    dx.radio(ex::kRadio176, showIntervals);
    dx.radio(ex::kRadio178, errorSource);
    dx.radio(ex::kRadio182, sheetFactors);
    dx.check(ex::kCheck107, ignoreBlocks);
    mf::ExchangeIntField(dx, ex::kEdit141, maxOrder);
    // The caller sets upperBound before showing the dialog; with the default of 3, orders 1 to 3
    // are accepted.
    if (dx.saving())
        mf::ValidateIntRange(dx, maxOrder, 1, upperBound);
    // A level or a sigma that is not in use is not read back.
    if (!dx.saving() || showIntervals == 1) {
        mf::ExchangeDoubleField(dx, ex::kEdit142, confidence);
        if (dx.saving())
            mf::ValidateDoubleRange(dx, confidence, kLowestLevel, kHighestLevel);
    }
    // With the error taken from the data, sigma keeps its earlier value and whatever stands in its
    // disabled edit cannot block OK. The upper limit is the largest double, so in effect only the
    // lower one restricts the entry.
    if (!dx.saving() || errorSource == 1) {
        mf::ExchangeDoubleField(dx, ex::kEdit143, sigma);
        if (dx.saving())
            mf::ValidateDoubleRange(dx, sigma, kSmallestSigma, std::numeric_limits<double>::max());
    }
}

// --- Analysis of Variance Options ------------------------------------------------------------

CAnovaOptionsDlg::CAnovaOptionsDlg() : HelpedDialog(ids::kAnovaOptionsDialog, ids::kAnovaOptionsHelp) {}

void CAnovaOptionsDlg::doDataExchange(platform::DataExchange& dx)
{
    dx.check(ex::kCheck107, pureError);
}

// --- Predictions Options ----------------------------------------------------------------------

namespace {
// Box i belongs to include[i], which RunPredictionsOptions stores in the option word i + 1 places
// after the first. Reordering this table would change the meaning of stored records.
constexpr int kIncludeChecks[7] = {ids::kCheck1, ids::kCheck2, ids::kCheck3, ids::kCheck4,
                                   ids::kCheck5, ids::kCheck6, ids::kCheck7};
// Entry f is the radio of factor f. The first entry also opens the group for dx.radio, so the
// member factor is an index into this table and into names.
constexpr int kFactorRadios[16] = {ids::kRadio1,  ids::kRadio2,  ids::kRadio3,  ids::kRadio4,
                                   ids::kRadio5,  ids::kRadio6,  ids::kRadio7,  ids::kRadio8,
                                   ids::kRadio9,  ids::kRadio10, ids::kRadio11, ids::kRadio12,
                                   ids::kRadio13, ids::kRadio14, ids::kRadio15, ids::kRadio16};
} // namespace

CPredictionsOptionsDlg::CPredictionsOptionsDlg() : HelpedDialog(ids::kPredictionsDialog, ids::kPredictionsHelp) {}

void CPredictionsOptionsDlg::doDataExchange(platform::DataExchange& dx)
{
    dx.radio(ex::kRadio176, addedOnly);
    for (std::size_t i = 0; i < include.size(); ++i)
        dx.check(kIncludeChecks[i], include[i]);
    mf::ExchangeDoubleField(dx, ex::kEdit141, confidence);
    if (dx.saving())
        mf::ValidateDoubleRange(dx, confidence, kLowestLevel, kHighestLevel);
}

// --- Path of Steepest Ascent Options ------------------------------------------------------------

CSteepestAscentOptionsDlg::CSteepestAscentOptionsDlg()
    : HelpedDialog(ids::kSteepestAscentDialog, ids::kSteepestAscentHelp)
{
}

bool CSteepestAscentOptionsDlg::onInitDialog()
{
    const bool result = HelpedDialog::onInitDialog();
    // With factors at 3, radios 0 to 2 are named and enabled, and radios 3 to 15 keep their text
    // and are disabled. Radio 0 stays enabled even when there are no factors.
    for (int f = 0; f < kMostFactors; ++f)
        if (platform::DialogItem* radio = getDlgItem(kFactorRadios[f])) {
            if (f < factors)
                radio->setText(names[static_cast<std::size_t>(f)]);
            radio->enable(f == 0 || f < factors);
        }
    return result;
}

void CSteepestAscentOptionsDlg::doDataExchange(platform::DataExchange& dx)
{
    dx.radio(kFactorRadios[0], factor);
    mf::ExchangeDoubleField(dx, ex::kEdit141, stepBy);
    // Only an exact zero is refused here; a negative step is accepted.
    if (dx.saving() && stepBy == 0.0)
        dx.fail(ids::kFieldCannotBeZero);
    mf::ExchangeIntField(dx, ex::kEdit142, steps);
    if (dx.saving())
        mf::ValidateIntRange(dx, steps, ex::kStepCountLimits);
    mf::ExchangeIntField(dx, ex::kEdit143, resolution);
    if (dx.saving())
        mf::ValidateIntRange(dx, resolution, ex::kStepResolutionLimits);
}

// --- Pareto Chart Options --------------------------------------------------------------------

CParetoChartOptionsDlg::CParetoChartOptionsDlg() : HelpedDialog(ex::kParetoOptionsDialog, ex::kParetoOptionsHelp) {}

bool CParetoChartOptionsDlg::onInitDialog()
{
    const bool result = HelpedDialog::onInitDialog();
    enableAlpha();
    return result;
}

// Takes the state from the check box itself, so the alpha edit and its two labels follow each
// click at once, while standardize changes only when the fields are read back.
void CParetoChartOptionsDlg::enableAlpha()
{
    const bool on = isChecked(*this, ex::kCheck107);
    for (const int id :
         {static_cast<int>(ex::kEdit141), static_cast<int>(ex::kStatic306), static_cast<int>(ex::kStatic307)})
        enableItem(*this, id, on);
}

void CParetoChartOptionsDlg::onCommand(int id, Notification code)
{
    if (id == ex::kCheck107 && code == Notification::Clicked)
        enableAlpha();
}

void CParetoChartOptionsDlg::doDataExchange(platform::DataExchange& dx)
{
    dx.check(ex::kCheck107, standardize);
    // The check box has to be read first, as it decides whether alpha is read. When it is off,
    // alphaPercent keeps its old value and the text in the disabled edit is not validated.
    if (!dx.saving() || standardize) {
        mf::ExchangeDoubleField(dx, ex::kEdit141, alphaPercent);
        if (dx.saving())
            mf::ValidateDoubleRange(dx, alphaPercent, kLowestAlpha, kHighestAlpha);
    }
}

// --- Effects Normal Probability Plot Options ---------------------------------------------------

CEffectsProbPlotOptionsDlg::CEffectsProbPlotOptionsDlg()
    : HelpedDialog(ex::kEffectsPlotOptionsDialog, ex::kEffectsPlotOptionsHelp)
{
}

void CEffectsProbPlotOptionsDlg::doDataExchange(platform::DataExchange& dx)
{
    dx.radio(ex::kRadio176, halfNormal);
    dx.radio(ex::kRadio178, vertical);
    dx.check(ex::kCheck107, fittedLine);
    dx.check(ex::kCheck108, labels);
}

// --- Diagnostic Plot Options -------------------------------------------------------------------

namespace {

// The radios of the plot kinds, in the order of the kinds.
constexpr int kKindRadios[] = {ex::kRadio176, ex::kRadio177, ex::kRadio178,
                               ex::kRadio181, ex::kRadio182, ex::kRadio234};
// These numbers are positions in kKindRadios, and so also values of the member kind: radio 181 is
// entry 3, radio 182 entry 4 and radio 234 entry 5. A change to the table's order must be repeated
// here.
constexpr int kPowerCurveKind = 5;
constexpr int kFactorKind = 3;
constexpr int kProbabilityKind = 4;

} // namespace

CDiagnosticPlotOptionsDlg::CDiagnosticPlotOptionsDlg()
    : HelpedDialog(ex::kDiagnosticOptionsDialog, ex::kDiagnosticOptionsHelp)
{
}

bool CDiagnosticPlotOptionsDlg::onInitDialog()
{
    const bool result = HelpedDialog::onInitDialog();
    // The direction radios are not part of doDataExchange: they are set by hand here and read by
    // hand in onOK. Adding one half without the other would lose the setting.
    if (platform::DialogItem* horizontal = getDlgItem(ex::kRadio235))
        horizontal->setCheck(vertical ? 0 : 1);
    if (platform::DialogItem* upright = getDlgItem(ex::kRadio236))
        upright->setCheck(vertical ? 1 : 0);
    // The entries must be in the combo before index can be selected. The count is capped at the
    // size of the entries array, whatever entryCount says.
    if (platform::DialogItem* combo = getDlgItem(ex::kVersusCombo)) {
        combo->resetContent();
        for (int i = 0; i < std::min(entryCount, kMostEntries); ++i)
            combo->addString(entries[static_cast<std::size_t>(i)]);
        combo->setCurSel(index);
    }
    enableItem(*this, ex::kRadio234, powerCurveAllowed != 0);
    // Runs last, since it decides from the radios as they have just been set up.
    enableForKind();
    return result;
}

// Works from the live radios and falls back to kind 0 if none is checked. The direction radios and
// the fitted line belong to the probability plot and alpha to the power curve; the combo serves
// both the factor kind and the power curve.
void CDiagnosticPlotOptionsDlg::enableForKind()
{
    int chosen = 0;
    for (int k = 0; k < static_cast<int>(std::size(kKindRadios)); ++k)
        if (isChecked(*this, kKindRadios[k]))
            chosen = k;
    const bool probability = chosen == kProbabilityKind;
    const bool power = chosen == kPowerCurveKind;
    enableItem(*this, ex::kRadio235, probability);
    enableItem(*this, ex::kRadio236, probability);
    enableItem(*this, ex::kCheck107, probability);
    enableItem(*this, ex::kEdit141, power);
    enableItem(*this, ex::kVersusCombo, chosen == kFactorKind || power);
}

void CDiagnosticPlotOptionsDlg::onCommand(int id, Notification code)
{
    // Clicks on other controls do not alter the kind, so only the kind radios lead to a new
    // enabling pass.
    if (code == Notification::Clicked &&
        std::find(std::begin(kKindRadios), std::end(kKindRadios), id) != std::end(kKindRadios))
        enableForKind();
}

void CDiagnosticPlotOptionsDlg::doDataExchange(platform::DataExchange& dx)
{
    dx.radio(ex::kRadio176, kind);
    dx.check(ex::kCheck107, fittedLine);
    // The combo is filled and selected in onInitDialog, so the exchange only reads it. With no
    // entries there is nothing to select and index keeps its value.
    if (dx.saving() && entryCount > 0)
        dx.comboIndex(ex::kVersusCombo, index);
    // The alpha is read back only for the power curve.
    if (!dx.saving() || kind == kPowerCurveKind) {
        mf::ExchangeDoubleField(dx, ex::kEdit141, alphaPercent);
        if (dx.saving())
            mf::ValidateDoubleRange(dx, alphaPercent, kLowestAlpha, kHighestAlpha);
    }
}

void CDiagnosticPlotOptionsDlg::onOK()
{
    // Read from the controls before the base class handles OK. Anything but a checked radio 235
    // counts as vertical.
    vertical = isChecked(*this, ex::kRadio235) ? 0 : 1;
    HelpedDialog::onOK();
}

// --- Main Effects Plot Options -------------------------------------------------------------------

namespace {

// The check boxes of the listed factors, in order.
constexpr int kFactorChecks[CMainEffectsPlotOptionsDlg::kMostFactors] = {
    ids::kCheck1,  ids::kCheck2,  ids::kCheck3,  ids::kCheck4,  ids::kCheck5,  ids::kCheck6,
    ids::kCheck7,  ids::kCheck8,  ids::kCheck9,  ids::kCheck10, ids::kCheck11, ids::kCheck12,
    ids::kCheck13, ids::kCheck14, ids::kCheck15, ids::kCheck16};

} // namespace

// Both plots share one dialog resource; the mode picks the help topic here and, in onInitDialog,
// the caption and the use of the reverse box.
CMainEffectsPlotOptionsDlg::CMainEffectsPlotOptionsDlg(int dialogMode)
    : HelpedDialog(ex::kMainEffectsOptionsDialog,
                   dialogMode == 0 ? ex::kMainEffectsOptionsHelp : ex::kInteractionOptionsHelp),
      mode(dialogMode)
{
}

bool CMainEffectsPlotOptionsDlg::onInitDialog()
{
    if (mode == 1)
        setCaption(mf::LoadResString(ids::kInteractionCaption));
    const bool result = HelpedDialog::onInitDialog();
    enableItem(*this, ex::kReverseFactorsCheck, mode == 1);
    // Goes over all the boxes, not just the listed factors, so that those past count lose their
    // text and are disabled.
    for (int k = 0; k < kMostFactors; ++k) {
        platform::DialogItem* box = getDlgItem(kFactorChecks[k]);
        if (!box)
            continue;
        box->setText(k < count ? names[static_cast<std::size_t>(k)] : std::string());
        box->enable(k < count);
    }
    return result;
}

void CMainEffectsPlotOptionsDlg::onCommand(int id, Notification code)
{
    if (id != ex::kAllFactorsButton || code != Notification::Clicked)
        return;
    // Sets the check boxes only; ticks follows when the fields are next read back. Boxes past
    // count are left alone.
    for (int k = 0; k < std::min(count, kMostFactors); ++k)
        if (platform::DialogItem* box = getDlgItem(kFactorChecks[k]))
            box->setCheck(1);
}

void CMainEffectsPlotOptionsDlg::doDataExchange(platform::DataExchange& dx)
{
    for (int k = 0; k < kMostFactors; ++k)
        dx.check(kFactorChecks[k], ticks[static_cast<std::size_t>(k)]);
    dx.check(ex::kReverseFactorsCheck, reverse);
    if (!dx.saving())
        return;
    // Only the first count boxes stand for factors, so any ticks beyond them are left out. A main
    // effects plot needs one factor, an interaction plot at least two to form a pair.
    int ticked = 0;
    for (int k = 0; k < std::min(count, kMostFactors); ++k)
        ticked += ticks[static_cast<std::size_t>(k)] != 0 ? 1 : 0;
    if (mode == 0 && ticked < 1)
        dx.fail(ids::kNeedOneFactor);
    if (mode == 1 && ticked < 2)
        dx.fail(ids::kNeedTwoFactors);
}

// Terms are read as factor letters, with A as factor 0. In mode 0 a one-letter term marks its
// factor; in mode 1 a term of two different letters marks both, so "AC" marks 0 and 2 while the
// square "AA" is skipped. Without an experiment the result is empty and the dialog is not touched.
std::vector<int> ListPlotFactors(CMainEffectsPlotOptionsDlg& dialog, const records::CProcDoc& record,
                                 const records::ExperimentRecord* experiment, int mask)
{
    std::vector<int> listed;
    if (!experiment)
        return listed;
    const bool interactions = dialog.mode == 1;
    const std::vector<std::string> terms = CandidateEffects(record, *experiment);
    const std::vector<std::int32_t>* flags = record.variableTable[ex::kIncludedEntry].flags();
    // Marking first and listing afterwards gives each factor once and in ascending order: AB and
    // BC together list 0, 1, 2, although B occurs twice.
    std::array<bool, records::kMaxDesignFactors> eligible{};
    for (std::size_t t = 0; t < terms.size(); ++t) {
        // Flags run parallel to the terms. A missing table, or one shorter than the terms, counts
        // as not included.
        if (!flags || t >= flags->size() || (*flags)[t] == 0)
            continue;
        const std::string& term = terms[t];
        if (!interactions && term.size() == 1)
            eligible[static_cast<std::size_t>(term[0] - 'A')] = true;
        if (interactions && term.size() == 2 && term[0] != term[1]) {
            eligible[static_cast<std::size_t>(term[0] - 'A')] = true;
            eligible[static_cast<std::size_t>(term[1] - 'A')] = true;
        }
    }
    for (int f = 0; f < records::kMaxDesignFactors; ++f)
        if (eligible[static_cast<std::size_t>(f)])
            listed.push_back(f);
    // Only the dialog's count is capped at the number of boxes; the returned list is not cut.
    // ChosenPlotFactors therefore stops at both limits.
    dialog.count = static_cast<int>(std::min<std::size_t>(listed.size(), CMainEffectsPlotOptionsDlg::kMostFactors));
    for (int k = 0; k < dialog.count; ++k) {
        const int f = listed[static_cast<std::size_t>(k)];
        // Factor f has its name in column f + 1, as column 0 does not belong to a factor here.
        dialog.names[static_cast<std::size_t>(k)] =
            TrimmedRight(record.columnTable[static_cast<std::size_t>(f) + 1].expression);
        // The mask is indexed by factor and the ticks by list position. Mask 5, binary 101, ticks
        // the boxes of factors 0 and 2 wherever they stand in the list.
        dialog.ticks[static_cast<std::size_t>(k)] = (mask >> f) & 1;
    }
    return listed;
}

// Needs the list that ListPlotFactors returned for this dialog, since it maps box k back to a
// factor. With factors 0 and 2 listed, mask 7 and only the first box ticked, bit 0 is set and bit
// 2 cleared, giving 3; bit 1 belongs to an unlisted factor and survives.
int ChosenPlotFactors(const CMainEffectsPlotOptionsDlg& dialog, const std::vector<int>& listed, int mask)
{
    for (int k = 0; k < dialog.count && static_cast<std::size_t>(k) < listed.size(); ++k) {
        const int bit = 1 << listed[static_cast<std::size_t>(k)];
        mask = dialog.ticks[static_cast<std::size_t>(k)] ? mask | bit : mask & ~bit;
    }
    return mask;
}

// --- Response Plot Factors ---------------------------------------------------------------------

namespace {

// Per factor: its check box and its Low, High and Hold edits.
constexpr std::array<std::array<int, 4>, CResponsePlotFactorsDlg::kMostFactors> kFactorRows = {{
    {ids::kCheck1, ids::kEdit1, ids::kEdit2, ids::kEdit3},
    {ids::kCheck2, ids::kEdit4, ids::kEdit5, ids::kEdit6},
    {ids::kCheck3, ids::kEdit7, ids::kEdit8, ids::kEdit9},
    {ids::kCheck4, ids::kEdit10, ids::kEdit11, ids::kEdit12},
    {ids::kCheck5, ids::kEdit13, ids::kEdit14, ids::kEdit15},
    {ids::kCheck6, ids::kEdit16, ids::kEdit17, ids::kEdit18},
    {ids::kCheck7, ids::kEdit19, ids::kEdit20, ids::kEdit21},
    {ids::kCheck8, ids::kEdit22, ids::kEdit23, ids::kEdit24},
    {ids::kCheck9, ids::kEdit25, ids::kEdit26, ids::kEdit27},
    {ids::kCheck10, ids::kEdit28, ids::kEdit29, ids::kEdit30},
    {ids::kCheck11, ids::kEdit31, ids::kEdit32, ids::kEdit33},
    {ids::kCheck12, ids::kEdit34, ids::kEdit35, ids::kEdit36},
    {ids::kCheck13, ids::kEdit37, ids::kEdit38, ids::kEdit39},
    {ids::kCheck14, ids::kEdit40, ids::kEdit41, ids::kEdit42},
    {ids::kCheck15, ids::kEdit43, ids::kEdit44, ids::kEdit45},
    {ids::kCheck16, ids::kEdit46, ids::kEdit47, ids::kEdit48},
}};
constexpr double kLargestDouble = std::numeric_limits<double>::max();
// Marks automatic contour levels. The value is exact in a double, so comparing with == is
// reliable.
constexpr double kContourMissing = -32768.0;

// Counts the members, not the check boxes, so both onOK methods that use it must read the fields
// back first.
int ticked(const std::array<ResponsePlotFactor, CResponsePlotFactorsDlg::kMostFactors>& factors, int count)
{
    int n = 0;
    for (int k = 0; k < std::min(count, CResponsePlotFactorsDlg::kMostFactors); ++k)
        n += factors[static_cast<std::size_t>(k)].chosen != 0 ? 1 : 0;
    return n;
}

} // namespace

CResponsePlotFactorsDlg::CResponsePlotFactorsDlg()
    : HelpedDialog(ids::kResponseFactorsDialog, ids::kResponseFactorsHelp)
{
}

bool CResponsePlotFactorsDlg::onInitDialog()
{
    const bool result = HelpedDialog::onInitDialog();
    for (int k = kMostFactors - 1; k >= 0; --k) {
        const auto& row = kFactorRows[static_cast<std::size_t>(k)];
        const bool within = k < count;
        if (platform::DialogItem* box = getDlgItem(row[0]))
            box->setText(within ? factors[static_cast<std::size_t>(k)].name : std::string());
        const bool on = within && factors[static_cast<std::size_t>(k)].present != 0;
        // Switches the whole row on or off first; enableFactor then turns off whichever of the
        // range or the hold edit is not in use. The other way round, this loop would undo that
        // choice. A factor that is not present stays disabled altogether.
        for (const int id : row)
            enableItem(*this, id, on);
        if (on)
            enableFactor(k);
    }
    return result;
}

// A ticked factor is plotted over its Low to High range, an unticked one is held at one value, so
// exactly one of the two sets of edits is enabled.
void CResponsePlotFactorsDlg::enableFactor(int k)
{
    const auto& row = kFactorRows[static_cast<std::size_t>(k)];
    const bool plotted = isChecked(*this, row[0]);
    enableItem(*this, row[1], plotted);
    enableItem(*this, row[2], plotted);
    enableItem(*this, row[3], !plotted);
}

void CResponsePlotFactorsDlg::onCommand(int id, Notification code)
{
    if (code != Notification::Clicked)
        return;
    for (int k = 0; k < std::min(count, kMostFactors); ++k) {
        if (kFactorRows[static_cast<std::size_t>(k)][0] != id)
            continue;
        // The click reads every row back, so a range the user just made plotted is checked at
        // once; a refused value leaves the focus in this factor's High edit.
        const bool read = updateData(true);
        // Done whether or not the read succeeded, and before the focus moves, so that the High
        // edit of a newly ticked factor is already enabled when it receives the focus.
        enableFactor(k);
        if (!read)
            gotoDlgCtrl(kFactorRows[static_cast<std::size_t>(k)][2]);
    }
}

void CResponsePlotFactorsDlg::doDataExchange(platform::DataExchange& dx)
{
    for (int k = 0; k < std::min(count, kMostFactors); ++k) {
        ResponsePlotFactor& f = factors[static_cast<std::size_t>(k)];
        const auto& row = kFactorRows[static_cast<std::size_t>(k)];
        dx.check(row[0], f.chosen);
        // The check box above is read first because it decides which edits are read: Low and High
        // for a plotted factor, Hold for the others. The unused values stay as they were.
        if (!dx.saving() || f.chosen) {
            mf::ExchangeDoubleField(dx, row[1], f.low);
            mf::ExchangeDoubleField(dx, row[2], f.high);
            // High has to exceed Low by at least 1e-10. With both at 2, the test 2 >= 2.0000000001
            // fails and the range check is called. The negated form also catches a NaN, for which
            // each comparison is false.
            if (dx.saving() && !(f.high >= f.low + 1e-10))
                mf::ValidateDoubleRange(dx, f.high, f.low + 1e-10, kLargestDouble);
        }
        if (!dx.saving() || !f.chosen)
            mf::ExchangeDoubleField(dx, row[3], f.hold);
    }
}

void CResponsePlotFactorsDlg::onOK()
{
    if (!updateData(true))
        return;
    const int need = std::min(required, count);
    // Too many ticks are turned down just as too few are. Returning without the base class's onOK
    // keeps the dialog open for a correction.
    if (ticked(factors, count) != need) {
        mf::ShowWarningFormatted(ids::kFactorsMustBeChecked, {need});
        return;
    }
    HelpedDialog::onOK();
}

// --- Response Plot Options ----------------------------------------------------------------------

namespace {

// The position in this table is the plot type: radio 181 is entry 3, the type for which
// requiredFactors asks for three factors.
constexpr int kTypeRadios[] = {ex::kRadio176, ex::kRadio177, ex::kRadio178, ex::kRadio181};
constexpr int kStyleRadios[] = {ex::kRadio234, ex::kRadio235, ex::kRadio236};
constexpr int kSurfaceControls[] = {ex::kEdit141,  ex::kEdit142,  ex::kRadio234, ex::kRadio235,
                                    ex::kRadio236, ex::kCheck107, ex::kCheck108};
constexpr int kContourControls[] = {ex::kEdit143, ex::kEdit144, ex::kEdit145, ex::kRadio238, ex::kRadio239};

} // namespace

CResponsePlotOptionsDlg::CResponsePlotOptionsDlg()
    : HelpedDialog(ex::kResponsePlotOptionsDialog, ex::kResponsePlotOptionsHelp)
{
}

// Gives the type as it stands on screen, which may be newer than plotType; the member serves only
// when no radio is checked.
int CResponsePlotOptionsDlg::checkedType()
{
    for (int k = 0; k < 4; ++k)
        if (isChecked(*this, kTypeRadios[k]))
            return k;
    return plotType;
}

bool CResponsePlotOptionsDlg::onInitDialog()
{
    const bool result = HelpedDialog::onInitDialog();
    // The type behind radio 181 plots three factors, so it is offered only when there are that
    // many.
    enableItem(*this, ex::kRadio181, count >= 3);
    enableForType();
    return result;
}

void CResponsePlotOptionsDlg::enableForType()
{
    const int type = checkedType();
    const bool surface = type == 0;
    const bool contour = type == 1;
    // This loop also enables check 108, which the statement after it narrows to the wire frame
    // style, so the two must stay in this order.
    for (const int id : kSurfaceControls)
        enableItem(*this, id, surface);
    const bool wireFrame = isChecked(*this, ex::kRadio234);
    enableItem(*this, ex::kCheck108, surface && wireFrame);
    // Contour settings apply to the contour type, and to a surface whose style is radio 236 or
    // that has contours below it. A wire frame surface with check 107 off leaves them disabled.
    const bool contours = contour || (surface && (isChecked(*this, ex::kRadio236) || isChecked(*this, ex::kCheck107)));
    for (const int id : kContourControls)
        enableItem(*this, id, contours);
    enableItem(*this, ex::kEdit146, surface || contour);
}

void CResponsePlotOptionsDlg::onCommand(int id, Notification code)
{
    if (code != Notification::Clicked)
        return;
    if (id == ex::kFactorsButton) {
        // Reading back first brings plotType up to date, so requiredFactors below answers for the
        // type now chosen. If a field is refused, the factors dialog does not open.
        if (!updateData(true))
            return;
        CResponsePlotFactorsDlg dialog;
        dialog.count = count;
        dialog.required = requiredFactors();
        // The nested dialog edits a copy, and the copy is taken over only on OK, so cancelling it
        // drops its changes.
        dialog.factors = factors;
        if (dialog.doModal() == platform::kIdOk)
            factors = dialog.factors;
        return;
    }
    // Any other click may have changed the type, the style or the contours box, so the enabling is
    // worked out afresh without telling them apart.
    enableForType();
}

void CResponsePlotOptionsDlg::doDataExchange(platform::DataExchange& dx)
{
    dx.radio(ex::kRadio176, plotType);
    dx.check(ex::kCheck107, contoursBelow);
    dx.check(ex::kCheck108, showPoints);
    dx.radio(ex::kRadio234, surfaceStyle);
    dx.radio(ex::kRadio238, painted);
    mf::ExchangeIntField(dx, ex::kEdit141, hDivisions);
    if (dx.saving())
        mf::ValidateIntRange(dx, hDivisions, records::kResponseDivisionLimits);
    mf::ExchangeIntField(dx, ex::kEdit142, vDivisions);
    if (dx.saving())
        mf::ValidateIntRange(dx, vDivisions, records::kResponseDivisionLimits);
    // Automatic levels show blank fields and stay automatic while the fields stay blank.
    const bool automatic = from == kContourMissing;
    // A missing control does not count as blank, so automatic levels are chosen on saving only
    // when all three edits exist and are empty.
    const auto blank = [&](int id) {
        platform::DialogItem* item = getDlgItem(id);
        return item && mf::TrimBlanks(item->text()).empty();
    };
    // Three cases follow. Showing automatic levels blanks the edits, so the marker value is not
    // displayed. Showing set levels, or saving with at least one edit filled, exchanges all three.
    // Saving with all three blank stores the marker again.
    if (!dx.saving() && automatic) {
        for (const int id : {ex::kEdit143, ex::kEdit144, ex::kEdit145})
            if (platform::DialogItem* item = getDlgItem(id))
                item->setText("");
    } else if (!(dx.saving() && blank(ex::kEdit143) && blank(ex::kEdit144) && blank(ex::kEdit145))) {
        mf::ExchangeDoubleField(dx, ex::kEdit143, from);
        mf::ExchangeDoubleField(dx, ex::kEdit144, to);
        // The end must lie above the start and the step must be positive, so the levels always run
        // upwards.
        if (dx.saving())
            mf::ValidateDoubleRange(dx, to, from + 1e-10, kLargestDouble);
        mf::ExchangeDoubleField(dx, ex::kEdit145, by);
        if (dx.saving())
            mf::ValidateDoubleRange(dx, by, 1e-10, kLargestDouble);
    } else {
        // All three are set together, although only from is tested to recognise automatic levels.
        from = to = by = kContourMissing;
    }
    // Types 0 and 1 are the ones for which enableForType enables this edit; for the others the old
    // resolution stays.
    if (!dx.saving() || plotType <= 1) {
        mf::ExchangeIntField(dx, ex::kEdit146, resolution);
        if (dx.saving())
            mf::ValidateIntRange(dx, resolution, ex::kContourResolutionLimits);
    }
}

void CResponsePlotOptionsDlg::onOK()
{
    // The fields first (the Factors button exchanges them too); then the plotted factors, which
    // the Factors button may still change.
    if (!updateData(true))
        return;
    // Uses plotType as just read. Type 3 with only two factors needs min(3, 2) = 2 ticks.
    const int need = std::min(requiredFactors(), count);
    if (ticked(factors, count) != need) {
        mf::ShowWarningFormatted(ids::kResponseFactorsMustBeChecked, {need});
        return;
    }
    HelpedDialog::onOK();
}

bool RunAnovaOptions(records::CProcDoc& record)
{
    // A reference, so the assignment after OK goes straight into the record. The dialog works on
    // its own member, and cancelling leaves the record unchanged.
    auto& words = record.optionBlock1;
    CAnovaOptionsDlg dialog;
    dialog.pureError = words[ex::kOptPureErrorRequested];
    if (dialog.doModal() != platform::kIdOk)
        return false;
    words[ex::kOptPureErrorRequested] = dialog.pureError;
    return true;
}

// The option words lie in a row: the first holds addedOnly and the next seven the include boxes.
// The confidence level is kept apart, as an option value. The reads before doModal and the writes
// after it must use the same layout.
bool RunPredictionsOptions(records::CProcDoc& record)
{
    auto& words = record.optionBlock1;
    const auto first = static_cast<std::size_t>(ex::kOptFirstPredictionOption);
    CPredictionsOptionsDlg dialog;
    dialog.addedOnly = words[first];
    for (std::size_t i = 0; i < dialog.include.size(); ++i)
        dialog.include[i] = words[first + 1 + i];
    dialog.confidence = record.optionValue(ex::kValPredictionConfidence);
    if (dialog.doModal() != platform::kIdOk)
        return false;
    words[first] = dialog.addedOnly;
    for (std::size_t i = 0; i < dialog.include.size(); ++i)
        words[first + 1 + i] = dialog.include[i];
    record.setOptionValue(ex::kValPredictionConfidence, dialog.confidence);
    return true;
}

} // namespace dumarel
