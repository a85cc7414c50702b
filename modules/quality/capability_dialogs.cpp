/*
 * Shows the options dialogs of the capability analysis and stores what the user accepts in the
 * analysis record. RunCapabilityOptions picks the dialog by item, fills its public members from
 * the record's option words and values, and runs it; doDataExchange moves those members to and
 * from the controls and checks their ranges. The record is written only after OK, so cancelling
 * leaves it as it was. An accepted change marks the casebook modified, and for the summary and the
 * indices the analysis is then computed again from the values just stored.
 */
#include "modules/quality/capability_dialogs.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "modules/framework/dialog_exchange.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/framework/number_format.h"
#include "modules/quality/capability_analysis.h"
#include "platform/cursor.h"
#include "platform/message_box.h"
#include "records/capability_layout.h"
#include "records/casebook_record.h"
#include "resources/SOVRIN/sovrin_ids.h"

namespace quental {
namespace {

namespace ids = resource_ids::sovrin;

namespace cap = records::capability;
namespace mf = modframework;
using platform::Notification;

// Serves as the upper end of a range check where a parameter has only a lower bound.
constexpr double kLargest = std::numeric_limits<double>::max();

// Dialog order of the distributions, and the labels of their parameter fields (0: disabled).
constexpr int kDialogOrder[] = {cap::kNormal, cap::kExponential, cap::kExtremeValue, cap::kLognormal, cap::kWeibull};
// String ids for the prompts of the two parameter fields; a distribution with one parameter has 0
// as its second.
struct ParameterLabels {
    int first;
    int second;
};
// The rows run parallel to kDialogOrder, and both tables are indexed by the radio button's
// position, so a distribution must be added or moved in both. Index 3, for example, is the
// lognormal in one and its mean and standard deviation prompts in the other.
constexpr ParameterLabels kLabels[] = {{ids::kMeanPrompt, ids::kStandardDeviationPrompt},
                                       {ids::kMeanPrompt, 0},
                                       {ids::kModePrompt, ids::kScalePrompt},
                                       {ids::kMeanPrompt, ids::kStandardDeviationPrompt},
                                       {ids::kAlphaPrompt, ids::kBetaPrompt}};

// A code that is not in the table gives 0, the normal distribution. Pressing OK then counts as a
// change of distribution in RunCapabilityOptions, because the code chosen differs from the stored
// one.
int dialogIndexOf(int distribution)
{
    const auto* at = std::find(std::begin(kDialogOrder), std::end(kDialogOrder), distribution);
    return at == std::end(kDialogOrder) ? 0 : static_cast<int>(at - std::begin(kDialogOrder));
}

// A parameter as the dialog shows it: six significant digits, read back.
double shownValue(double value)
{
    double shown = value;
    // If the formatted text cannot be read back, the value itself is returned, whatever the
    // attempt left in shown.
    if (!mf::ParseDoubleText(mf::FormatNumber(value, 16), shown))
        return value;
    return shown;
}

// Does nothing when there is no current casebook.
void markCasebookModified()
{
    if (records::COrvanDoc* casebook = mf::moduleContext().currentCasebook())
        casebook->SetModifiedFlag(true);
}

// A control that the dialog does not have counts as disabled, so its field is not read on OK.
bool enabled(platform::Dialog& dialog, int control)
{
    platform::DialogItem* item = dialog.getDlgItem(control);
    return item && item->isEnabled();
}

} // namespace

// ---- Analysis options ------------------------------------------------------------------------

CCapabilityOptionsDlg::CCapabilityOptionsDlg() : ChartDialog(cap::kOptionsDialog, cap::kOptionsHelp) {}

bool CCapabilityOptionsDlg::onInitDialog()
{
    // Kept for onCommand, which must tell a click on the starting distribution from a click on
    // another one.
    initial_ = distribution;
    ChartDialog::onInitDialog();
    // The clamp keeps the index within the five rows even if the caller sets another number.
    const ParameterLabels& labels = kLabels[static_cast<std::size_t>(std::clamp(distribution, 0, 4))];
    relabel(ids::kFirstParameterPrompt, labels.first);
    // The exponential distribution has no second parameter. Disabling the field also makes
    // doDataExchange skip it when saving.
    if (labels.second)
        relabel(ids::kSecondParameterPrompt, labels.second);
    else
        enableControls({ids::kSecondParameterPrompt, ids::kCapabilityOptionsParamsField}, false);
    return true;
}

// Picking another distribution disables both parameter fields, and nothing here enables them
// again. If the user goes back to the first choice, the fields stay unread, params keeps the
// values it was opened with, and RunCapabilityOptions finds no changed parameter.
void CCapabilityOptionsDlg::onCommand(int id, Notification code)
{
    constexpr int kRadios[] = {ids::kRadio1, ids::kRadio2, ids::kRadio3, ids::kRadio4, ids::kRadio5};
    if (code != Notification::Clicked)
        return;
    // k is the radio button's position, the same numbering as distribution and initial_, so the
    // buttons must be listed in dialog order.
    for (int k = 0; k < 5; ++k)
        if (id == kRadios[k] && k != initial_)
            // The parameters of another distribution are estimated afresh.
            enableControls({ids::kFirstParameterPrompt, ids::kSecondParameterPrompt, ids::kParamsField,
                            ids::kCapabilityOptionsParamsField},
                           false);
}

void CCapabilityOptionsDlg::doDataExchange(platform::DataExchange& dx)
{
    // The radio buttons come first because the distribution just read decides which range checks
    // apply to the parameters below.
    dx.radio(ids::kDistributionRadio, distribution);
    const int kind = kDialogOrder[static_cast<std::size_t>(std::clamp(distribution, 0, 4))];
    // Filling the dialog writes the field in either state, but saving reads it only while it is
    // enabled. After a switch from a normal distribution with mean -5 to the Weibull, the old -5
    // is thus neither read nor held against the Weibull's lower bound.
    if (!dx.saving() || enabled(*this, ids::kParamsField)) {
        mf::ExchangeDoubleField(dx, ids::kParamsField, params[0]);
        // Only the normal and lognormal take a first parameter of zero or below; for the other
        // three it must be at least 1e-10.
        if (dx.saving() && kind != cap::kNormal && kind != cap::kLognormal)
            mf::ValidateDoubleRange(dx, params[0], 1e-10, kLargest);
    }
    if (!dx.saving() || enabled(*this, ids::kCapabilityOptionsParamsField)) {
        mf::ExchangeDoubleField(dx, ids::kCapabilityOptionsParamsField, params[1]);
        // The second parameter must be positive wherever there is one, which leaves out only the
        // exponential.
        if (dx.saving() && kind != cap::kExponential)
            mf::ValidateDoubleRange(dx, params[1], 1e-10, kLargest);
    }
    mf::ExchangeDoubleField(dx, ids::kSigmaMultipleField, sigmaMultiple);
    // The bounds stand for an open range: more than 0 and less than 21.
    mf::ValidateDoubleRange(dx, sigmaMultiple, 1e-10, 20.9999999999);
}

// ---- Capability indices ----------------------------------------------------------------------

CCapabilityIndicesDlg::CCapabilityIndicesDlg() : ChartDialog(cap::kIndicesDialog, cap::kIndicesHelp) {}

bool CCapabilityIndicesDlg::onInitDialog()
{
    ChartDialog::onInitDialog();
    // The caller decides through basisAllowed whether the limits may rest on the user's own sigma
    // multiple; otherwise that button cannot be picked.
    enableControls({ids::kUserLimitsBasisRadio}, basisAllowed != 0);
    return true;
}

void CCapabilityIndicesDlg::doDataExchange(platform::DataExchange& dx)
{
    // The check boxes must have consecutive ids from kFirstCheckBox on, in the order of the index
    // words. The array shown has seven places, so kIndexCount may not exceed 7.
    for (int k = 0; k < cap::kIndexCount; ++k)
        dx.check(ids::kFirstCheckBox + k, shown[static_cast<std::size_t>(k)]);
    dx.radio(ids::kBasisRadio, basis);
    mf::ExchangeDoubleField(dx, ids::kConfidenceField, confidence);
    // A percentage; the bounds keep out 0 and 100 themselves.
    mf::ValidateDoubleRange(dx, confidence, 0.0001, 99.9999);
}

// ---- Normal tolerance limits -----------------------------------------------------------------

CNormalToleranceLimitsDlg::CNormalToleranceLimitsDlg() : ChartDialog(cap::kToleranceDialog, cap::kToleranceHelp) {}

void CNormalToleranceLimitsDlg::doDataExchange(platform::DataExchange& dx)
{
    mf::ExchangeIntField(dx, ids::kSampleSizeField, sampleSize);
    mf::ValidateIntRange(dx, sampleSize, 6, 1000000);
    mf::ExchangeDoubleField(dx, ids::kNormalToleranceLimitsConfidenceField, confidence);
    mf::ValidateDoubleRange(dx, confidence, 1e-10, 99.9999);
    mf::ExchangeDoubleField(dx, ids::kProportionField, proportion);
    mf::ValidateDoubleRange(dx, proportion, 1e-10, 99.9999);
}

// ---- Distribution-free limits ----------------------------------------------------------------

CFreeToleranceLimitsDlg::CFreeToleranceLimitsDlg() : ChartDialog(cap::kFreeLimitsDialog, cap::kFreeLimitsHelp) {}

bool CFreeToleranceLimitsDlg::onInitDialog()
{
    ChartDialog::onInitDialog();
    // Makes the enabled fields agree with the input the caller set before the user has clicked
    // anything.
    applyInput();
    return true;
}

// Leaves one of the two percentages open for entry: the confidence for input 0, the proportion for
// input 1. The disabled one keeps its value and is still exchanged and checked by doDataExchange.
void CFreeToleranceLimitsDlg::applyInput()
{
    enableControls({ids::kConfidenceField, ids::kConfidencePercentLabel}, input == 0);
    enableControls({ids::kFreeToleranceLimitsProportionField, ids::kProportionPercentLabel}, input == 1);
}

void CFreeToleranceLimitsDlg::onCommand(int id, Notification code)
{
    if ((id == ids::kInputRadio || id == ids::kProportionInputRadio) && code == Notification::Clicked) {
        // The proportion's radio id must directly follow the confidence's for this to give 1. The
        // member is set at the click, not at OK, because applyInput reads it at once.
        input = id - ids::kInputRadio;
        applyInput();
    }
}

void CFreeToleranceLimitsDlg::doDataExchange(platform::DataExchange& dx)
{
    dx.radio(ids::kInputRadio, input);
    mf::ExchangeDoubleField(dx, ids::kConfidenceField, confidence);
    mf::ValidateDoubleRange(dx, confidence, 1e-10, 99.9999);
    mf::ExchangeDoubleField(dx, ids::kFreeToleranceLimitsProportionField, proportion);
    mf::ValidateDoubleRange(dx, proportion, 1e-10, 99.9999);
    mf::ExchangeIntField(dx, ids::kDepthField, depth);
    // ceil((n - 2) / 2 - 1), and at least 1.
    const long deepest = std::max(1L, static_cast<long>(std::ceil((count - 2) / 2.0 - 1)));
    // For 20 values the deepest interval is 18 / 2 - 1 = 8; for 21 it is 9.5 - 1 = 8.5, rounded up
    // to 9. With 3 values the formula gives 0 and with none -2, and the lower bound of 1 keeps the
    // range from being empty.
    mf::ValidateIntRange(dx, depth, 1, deepest);
}

// ---- Capability plot and probability plot ---------------------------------------------------

CCapabilityPlotDlg::CCapabilityPlotDlg() : ChartDialog(cap::kCapabilityPlotDialog, cap::kCapabilityPlotHelp) {}

void CCapabilityPlotDlg::doDataExchange(platform::DataExchange& dx)
{
    mf::ExchangeIntField(dx, ids::kClassesField, classes);
    mf::ValidateIntRange(dx, classes, 1, 300);
    // Both limits are read before the check, since the least upper limit depends on the lower one.
    // A lower limit of 0 allows an upper one from 1e-200; with 5, where adding 1e-200 changes
    // nothing, it must be at least the next double after 5.
    mf::ExchangeDoubleField(dx, ids::kLowerField, lower);
    mf::ExchangeDoubleField(dx, ids::kUpperField, upper);
    // The upper limit above the lower one, by at least 1e-200, and at most 1e200. Beyond 1e-184
    // the sum rounds back to the lower limit, and the next double above it is the least.
    mf::ValidateDoubleRange(dx, upper, std::max(lower + 1e-200, std::nextafter(lower, 1e300)), 1e200);
    dx.check(ids::kHoldBox, hold);
    dx.check(ids::kDisplayIndicesBox, displayIndices);
    mf::ExchangeIntField(dx, ids::kResolutionField, resolution);
    mf::ValidateIntRange(dx, resolution, 20, 200);
}

CProbabilityPlotDlg::CProbabilityPlotDlg() : ChartDialog(cap::kProbabilityPlotDialog, cap::kProbabilityPlotHelp) {}

// A radio group and a check box can yield only their own few values, so no range check is needed.
void CProbabilityPlotDlg::doDataExchange(platform::DataExchange& dx)
{
    dx.radio(ids::kVerticalRadio, vertical);
    dx.check(ids::kFittedLineBox, fittedLine);
}

// ---- The options entry -----------------------------------------------------------------------

int RunCapabilityOptions(int slot, int item)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record)
        return 0;
    // While the record carries an error, only the summary's options can be opened; the other items
    // are refused before a dialog appears.
    if (item != cap::kSummaryItem && record->errorMessageId != 0)
        return 0;
    // A reference, so each assignment to words changes the record at once; the dialogs therefore
    // work on their own copies until OK.
    auto& words = record->optionBlock1;
    bool accepted = false;
    if (item == cap::kSummaryItem) {
        CCapabilityOptionsDlg dialog;
        const int kind = words[cap::kWordDistribution];
        dialog.distribution = dialogIndexOf(kind);
        // The values as displayed go into the dialog and also stay here for comparison. Compared
        // with the stored values instead, a field the user never touched could seem changed merely
        // because its text has fewer digits.
        const std::array<double, 2> shown{shownValue(record->optionValue(cap::kValueParam1)),
                                          shownValue(record->optionValue(cap::kValueParam2))};
        dialog.params = shown;
        dialog.sigmaMultiple = record->optionValue(cap::kValueSigmaMultiple);
        accepted = dialog.doModal() == platform::kIdOk;
        if (accepted) {
            const int chosen = kDialogOrder[static_cast<std::size_t>(std::clamp(dialog.distribution, 0, 4))];
            // The stored parameters belong to the former distribution, so both are set to missing
            // and the flag is cleared before ComputeCapability runs below.
            if (chosen != kind) {
                words[cap::kWordDistribution] = chosen;
                words[cap::kWordParametersGiven] = 0;
                record->setOptionValue(cap::kValueParam1, records::kMissing);
                record->setOptionValue(cap::kValueParam2, records::kMissing);
            } else {
                // Only a field the user changed replaces its parameter.
                for (int k = 0; k < 2; ++k)
                    if (dialog.params[static_cast<std::size_t>(k)] != shown[static_cast<std::size_t>(k)]) {
                        // Changing one parameter leaves the other at its full stored precision,
                        // and the one flag then covers both. If neither differs, the flag keeps
                        // its earlier state.
                        record->setOptionValue(cap::kValueParam1 + k, dialog.params[static_cast<std::size_t>(k)]);
                        words[cap::kWordParametersGiven] = 1;
                    }
            }
            record->setOptionValue(cap::kValueSigmaMultiple, dialog.sigmaMultiple);
        }
    } else if (item == cap::kIndicesItem) {
        CCapabilityIndicesDlg dialog;
        for (int k = 0; k < cap::kIndexCount; ++k)
            dialog.shown[static_cast<std::size_t>(k)] = words[static_cast<std::size_t>(cap::kWordIndexShown + k)];
        dialog.basis = words[cap::kWordUseSigmaMultiple] != 0 ? 1 : 0;
        // The choice of basis is offered only for the normal distribution, and only when the
        // user's multiple is not 6, since at 6 it would be the same as the six sigma basis.
        dialog.basisAllowed = words[cap::kWordDistribution] == cap::kNormal &&
                              record->optionValue(cap::kValueSigmaMultiple) != 6.0;
        dialog.confidence = record->optionValue(cap::kValueIndicesConfidence);
        accepted = dialog.doModal() == platform::kIdOk;
        if (accepted) {
            for (int k = 0; k < cap::kIndexCount; ++k)
                words[static_cast<std::size_t>(cap::kWordIndexShown + k)] = dialog.shown[static_cast<std::size_t>(k)];
            words[cap::kWordUseSigmaMultiple] = dialog.basis;
            record->setOptionValue(cap::kValueIndicesConfidence, dialog.confidence);
        }
    } else if (item == cap::kToleranceItem) {
        CNormalToleranceLimitsDlg dialog;
        dialog.sampleSize = words[cap::kWordToleranceSize];
        dialog.confidence = record->optionValue(cap::kValueToleranceConfidence);
        dialog.proportion = record->optionValue(cap::kValueToleranceProportion);
        accepted = dialog.doModal() == platform::kIdOk;
        if (accepted) {
            words[cap::kWordToleranceSize] = dialog.sampleSize;
            record->setOptionValue(cap::kValueToleranceConfidence, dialog.confidence);
            record->setOptionValue(cap::kValueToleranceProportion, dialog.proportion);
        }
    } else if (item == cap::kFreeLimitsItem) {
        CFreeToleranceLimitsDlg dialog;
        dialog.input = words[cap::kWordFreeInput] != 0 ? 1 : 0;
        dialog.confidence = record->optionValue(cap::kValueFreeConfidence);
        dialog.proportion = record->optionValue(cap::kValueFreeProportion);
        dialog.depth = words[cap::kWordIntervalDepth];
        // Serves only to limit the interval depth in the dialog and is not written back; 50 values
        // allow a depth of up to 23.
        dialog.count = static_cast<int>(std::llround(record->results<cap::Results>().sampleCount));
        accepted = dialog.doModal() == platform::kIdOk;
        if (accepted) {
            words[cap::kWordFreeInput] = dialog.input;
            record->setOptionValue(cap::kValueFreeConfidence, dialog.confidence);
            record->setOptionValue(cap::kValueFreeProportion, dialog.proportion);
            words[cap::kWordIntervalDepth] = dialog.depth;
        }
    } else if (item == cap::kCapabilityPlotItem) {
        CCapabilityPlotDlg dialog;
        dialog.classes = words[cap::kWordHistogramClasses];
        dialog.lower = record->optionValue(cap::kValueHistogramLower);
        dialog.upper = record->optionValue(cap::kValueHistogramUpper);
        dialog.hold = words[cap::kWordHoldHistogram];
        dialog.displayIndices = words[cap::kWordDisplayIndices];
        dialog.resolution = words[cap::kWordAxisResolution];
        accepted = dialog.doModal() == platform::kIdOk;
        if (accepted) {
            words[cap::kWordHistogramClasses] = dialog.classes;
            record->setOptionValue(cap::kValueHistogramLower, dialog.lower);
            record->setOptionValue(cap::kValueHistogramUpper, dialog.upper);
            words[cap::kWordHoldHistogram] = dialog.hold;
            words[cap::kWordDisplayIndices] = dialog.displayIndices;
            words[cap::kWordAxisResolution] = dialog.resolution;
            // The plot is laid out afresh, and the goodness-of-fit table takes the classes too.
            record->keepScaling = 0;
            // Items are numbered from 1 and their flags from 0, hence the - 1.
            record->itemDirty[cap::kGoodnessItem - 1] = 1;
        }
    } else if (item == cap::kProbabilityPlotItem) {
        CProbabilityPlotDlg dialog;
        dialog.vertical = words[cap::kWordProbPlotVertical] != 0 ? 1 : 0;
        dialog.fittedLine = words[cap::kWordProbPlotLine];
        accepted = dialog.doModal() == platform::kIdOk;
        if (accepted) {
            words[cap::kWordProbPlotVertical] = dialog.vertical;
            words[cap::kWordProbPlotLine] = dialog.fittedLine;
        }
    } else {
        // Returns before the casebook is marked as modified, because nothing in the record has
        // changed.
        mf::ShowInfoById(ids::kNoPaneOptions);
        return 1;
    }
    if (!accepted)
        return 0;
    markCasebookModified();
    // These two dialogs change what the computation starts from, so it must run after their values
    // are stored. The other dialogs leave the results as they are.
    if (item == cap::kSummaryItem || item == cap::kIndicesItem) {
        const platform::WaitCursor wait;
        ComputeCapability(*record);
        // Flags the items from 2 on; the flag of item 1 is not set here.
        for (int k = 2; k <= records::kItemCount; ++k)
            record->itemDirty[static_cast<std::size_t>(k - 1)] = 1;
    }
    return 1;
}

} // namespace quental
