/*
 * Runs the options dialogs of the control charts and carries accepted choices back into the
 * chart's record. RunChartOptions maps a pane item and chart kind to a helper, which copies
 * options from the record into a dialog, shows it modally and writes them back after OK; a cancel
 * leaves the record as it was. The dialogs validate in onOK and warn by field number. Exclusion
 * requests travel with the limits dialogs to ApplySubgroupExclusions, which sets flags and
 * recomputes, so the options must be stored before it is called. Blank fields are kMissing for
 * reals and -32768 for integers.
 */
#include "modules/quality/chart_options.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "modules/framework/dialog_exchange.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/framework/number_format.h"
#include "modules/quality/chart_record.h"
#include "platform/cursor.h"
#include "records/casebook_record.h"
#include "platform/message_box.h"
#include "resources/SOVRIN/sovrin_ids.h"

namespace ids = resource_ids::sovrin;

namespace quental {
namespace {

namespace mf = modframework;
using platform::Notification;

// Stands for a blank field in the dialogs and for an absent option in the record, so a value can
// pass between the two without translation.
constexpr double kMissing = records::kMissing;
// The tolerance chart's item of the subgroup kinds.
constexpr int kToleranceChartItem = 10;

// Has to be asked before a value is compared or used in arithmetic, since a blank field arrives
// here as the missing marker and not as zero.
bool present(double v)
{
    return !records::isMissing(v);
}

void warn(int id, std::initializer_list<platform::MessageArg> values)
{
    mf::ShowWarningFormatted(id, values);
}

// The sigma multiples of one chart: fields a (upper, 0 to 10) and b (lower, -10 to 0). True
// when acceptable; a refusal names the fields.
bool multiplesAccepted(double upper, double lower, int a, int b)
{
    // A blank passes the range checks because it means no limit on that side. An upper multiple of
    // 3 with a blank lower one is accepted, while 11 or -0.5 as the upper one is refused.
    if (present(upper) && (upper < 0.0 || upper > 10.0)) {
        warn(ids::kUpperMultipleOutsideRange, {a});
        return false;
    }
    if (present(lower) && (lower < -10.0 || lower > 0.0)) {
        warn(ids::kLowerMultipleOutsideRange, {b});
        return false;
    }
    if (!present(upper) && !present(lower)) {
        warn(ids::kMultiplesBothBlank, {a, b});
        return false;
    }
    // Zero switches a limit off just as a blank does (see multipleStored), so 0 with 0, or 0 with
    // a blank, would leave the chart without a limit. 3 with 0 passes.
    if ((!present(upper) || upper == 0.0) && (!present(lower) || lower == 0.0)) {
        warn(ids::kMultiplesBothZero, {a, b});
        return false;
    }
    return true;
}

// The multiples of both charts: fields first to first + 3.
bool chartMultiplesAccepted(const std::array<double, 4>& multiples, int first)
{
    // The second chart is looked at after the first has passed, so one press of OK gives at most
    // one warning. With first = 1 the warnings name fields 1 and 2, then 3 and 4.
    return multiplesAccepted(multiples[0], multiples[1], first, first + 1) &&
           multiplesAccepted(multiples[2], multiples[3], first + 2, first + 3);
}

// The standard mean and sigma in fields meanField and meanField + 1: both given, sigma above 0.
bool standardAccepted(double mean, double sigma, int meanField)
{
    // Sigma sits in the field right after the mean, which is why one field number is enough. The
    // blanks are refused before the sign is tested, so an empty sigma is reported as blank and not
    // as too small.
    if (!present(mean)) {
        warn(ids::kOptionFieldBlank, {meanField});
        return false;
    }
    if (!present(sigma)) {
        warn(ids::kOptionFieldBlank, {meanField + 1});
        return false;
    }
    if (!(sigma > 0.0)) {
        warn(ids::kFieldNotPositive, {meanField + 1});
        return false;
    }
    return true;
}

// Given limits of one chart, fields u and l: at least one of them.
bool limitsGiven(double upper, double lower, int u, int l)
{
    if (!present(upper) && !present(lower)) {
        warn(ids::kLimitsBothBlank, {u, l});
        return false;
    }
    return true;
}

// Given limits on either side of a given centre line: fields u, c, l of one chart.
bool limitsOrdered(double upper, double centre, double lower, int u, int c, int l)
{
    // The centre must be present: the callers refuse a blank one first. A missing limit is not
    // compared, and a limit equal to the centre is refused, so 10 over a centre of 10 fails and
    // 10.1 passes.
    if (present(upper) && !(upper > centre)) {
        warn(ids::kFieldNotAboveField, {u, c});
        return false;
    }
    if (present(lower) && !(lower < centre)) {
        warn(ids::kFieldNotAboveField, {c, l});
        return false;
    }
    return true;
}

// Joins the two checks for a dialog with one chart. The dialog with two charts calls them
// separately, so that both charts are looked at for blanks before the order of either.
bool limitsAccepted(double upper, double centre, double lower, int u, int c, int l)
{
    return limitsGiven(upper, lower, u, l) && limitsOrdered(upper, centre, lower, u, c, l);
}

// Does nothing when no casebook is current. RunChartOptions calls it after an accepted dialog, so
// a cancel does not mark the casebook as changed.
void markCasebookModified()
{
    if (records::COrvanDoc* casebook = mf::moduleContext().currentCasebook())
        casebook->SetModifiedFlag(true);
}

// A multiple entered as exactly 0 switches its limit off.
double multipleStored(double value)
{
    // The record then holds a missing multiple, so a field entered as 0 comes up blank the next
    // time the dialog is opened.
    return value == 0.0 ? kMissing : value;
}

} // namespace

// ---- The shared behaviour ------------------------------------------------------------------

bool ChartDialog::readOptional(int control, double& value)
{
    // A control that is not in the template reads as blank and gives kMissing. The result goes
    // straight into the caller's variable, so a dialog that must keep its old values until the
    // whole form is accepted has to pass local variables.
    platform::DialogItem* item = getDlgItem(control);
    const std::string text = item ? item->text() : std::string();
    if (mf::IsBlankString(text)) {
        value = kMissing;
        return true;
    }
    // The locale's decimal character becomes '.' in the copy, which must then be a number whole.
    std::string number = mf::TrimBlanks(text);
    mf::ParseLocaleNumber(number);
    // A bad number warns, puts the focus back in its field and returns false. The callers stop at
    // once on false, so later fields are not read and no second warning follows.
    if (!mf::ParseDoubleText(number, value)) {
        mf::ShowWarningById(ids::kPromptNumber);
        gotoDlgCtrl(control);
        return false;
    }
    return true;
}

// The counterpart of readOptional: a missing value shows as an empty field. A control that the
// template lacks is skipped.
void ChartDialog::showOptional(int control, double value)
{
    if (platform::DialogItem* item = getDlgItem(control))
        item->setText(present(value) ? mf::FormatNumber(value, 16) : std::string());
}

void ChartDialog::relabel(int control, int stringId)
{
    if (platform::DialogItem* item = getDlgItem(control))
        item->setText(mf::LoadResString(stringId));
}

// Controls that are not found are skipped. Labels can be listed with their fields, so the two grey
// together.
void ChartDialog::enableControls(std::initializer_list<int> controls, bool enabled)
{
    for (int id : controls)
        if (platform::DialogItem* item = getDlgItem(id))
            item->enable(enabled);
}

// ---- Exclude/Include -------------------------------------------------------------------------

CExcludeIncludeDialog::CExcludeIncludeDialog() : ChartDialog(ids::kExcludeIncludeTemplate, ids::kExcludeIncludeHelp) {}

// A method outside 0 to 2 leaves the radio buttons all clear. The automatic choice is greyed when
// the caller has set automaticDisabled.
bool CExcludeIncludeDialog::onInitDialog()
{
    ChartDialog::onInitDialog();
    enableControls({ids::kAutomaticExcludeRadio}, automaticDisabled == 0);
    for (int k = 0; k < 3; ++k)
        if (platform::DialogItem* radio = getDlgItem(ids::kExcludeMethodRadio + k))
            radio->setCheck(k == request.method ? 1 : 0);
    // -32768 marks a number that was not given and shows as an empty field, as onOK stores it for
    // a blank one.
    const auto show = [&](int control, int value) {
        if (platform::DialogItem* item = getDlgItem(control))
            item->setText(value == -32768 ? std::string() : std::to_string(value));
    };
    show(ids::kExcludeField, request.exclude);
    show(ids::kIncludeField, request.include);
    applyMethod();
    return true;
}

// Method 1 picks the subgroups itself, so the two numbers and their labels are greyed. Methods 0
// and 2 both take numbers: a reset may be followed by a fresh exclusion in the same request.
void CExcludeIncludeDialog::applyMethod()
{
    enableControls({ids::kExcludeField, ids::kIncludeField, ids::kExcludeLabel, ids::kIncludeLabel},
                   request.method != 1);
}

void CExcludeIncludeDialog::onCommand(int id, Notification code)
{
    // The three radio buttons have consecutive ids and their order is the method: 0 for the
    // numbers, 1 for automatic and 2 for reset. A new button between them would shift the meaning
    // of request.method.
    if (id >= ids::kExcludeMethodRadio && id <= ids::kResetExcludeRadio && code == Notification::Clicked) {
        request.method = id - ids::kExcludeMethodRadio;
        for (int k = 0; k < 3; ++k)
            if (platform::DialogItem* radio = getDlgItem(ids::kExcludeMethodRadio + k))
                radio->setCheck(ids::kExcludeMethodRadio + k == id ? 1 : 0);
        applyMethod();
    }
}

void CExcludeIncludeDialog::onOK()
{
    // Both numbers are collected here and copied to the request after both have passed, so a
    // refusal leaves the request as it was. A blank keeps -32768.
    int numbers[2] = {-32768, -32768};
    for (int field = 0; field < 2; ++field) {
        platform::DialogItem* item = getDlgItem(ids::kExcludeField + field);
        const std::string text = item ? item->text() : std::string();
        if (mf::IsBlankString(text))
            continue;
        long value = 0;
        // Subgroups are numbered from 1 for the user. With 25 subgroups 1 and 25 pass, while 0, 26
        // and 2.5 are refused; with no subgroups no number can pass, and a blank is the one way
        // through.
        if (!mf::ParseIntText(text, true, value) || value < 1 || value > request.subgroupCount) {
            warn(ids::kFieldOutsideIntegers, {field + 1, 1, request.subgroupCount});
            gotoDlgCtrl(ids::kExcludeField + field);
            return;
        }
        numbers[field] = static_cast<int>(value);
    }
    request.exclude = numbers[0];
    request.include = numbers[1];
    accept();
}

// ---- Control limits of the variables and individuals charts ---------------------------------

namespace {
// Indexed by the dialog's variant: 0 for the plain form, 1 for S, 2 for S squared and 3 for
// individuals. The order has to match the branches in onInitDialog.
constexpr int kLimitHelp[] = {ids::kControlLimitsHelp, ids::kXBarAndLimitsHelp, ids::kXBarAndSLimitsHelp,
                              ids::kIndividualsLimitsHelp};
// The warnings name fields by position: these are 1 to 4, the parameters 5 and 6 and the given
// limits 7 to 12. Reordering the arrays would make the numbers in onOK point at the wrong fields.
constexpr int kMultipleFields[] = {ids::kEdit1, ids::kEdit2, ids::kEdit3, ids::kEdit4};
constexpr int kParameterFields[] = {ids::kEdit5, ids::kEdit6};
// Upper, centre and lower limit of the first chart, then the same for the second. limits[1] and
// limits[4] are therefore the two centre lines.
constexpr int kLimitFields[] = {ids::kEdit7, ids::kEdit8, ids::kEdit9, ids::kEdit10, ids::kEdit11, ids::kEdit12};
} // namespace

StudyDialog::StudyDialog(int templateId, int helpContext, int chartVariant)
    : ChartDialog(templateId, helpContext), variant(chartVariant)
{
}

// Puts studyType and standardMethod on the radio buttons, then lets the derived dialog grey what
// does not apply. It has to come last in onInitDialog, once the fields are filled and relabelled.
void StudyDialog::showStudy()
{
    for (int id : {ids::kInitialStudyRadio, ids::kControlToStandardRadio})
        if (platform::DialogItem* radio = getDlgItem(id))
            radio->setCheck(id - ids::kStudyRadio == studyType ? 1 : 0);
    if (platform::DialogItem* radio = getDlgItem(ids::kSpecifyParametersRadio))
        radio->setCheck(standardMethod == 0 ? 1 : 0);
    if (platform::DialogItem* radio = getDlgItem(ids::kSpecifyLimitsRadio))
        radio->setCheck(standardMethod == 1 ? 1 : 0);
    applyStudy();
    // Places the focus on the chosen study. The dialogs that end their initialisation here return
    // false, while those that leave the focus alone return true.
    gotoDlgCtrl(ids::kStudyRadio + studyType);
}

// A click updates the state first and the greying second, because applyStudy reads studyType and
// standardMethod and not the buttons themselves.
void StudyDialog::onCommand(int id, Notification code)
{
    if (code != Notification::Clicked)
        return;
    if (id == ids::kInitialStudyRadio || id == ids::kControlToStandardRadio) {
        studyType = id - ids::kStudyRadio;
        applyStudy();
    } else if (id == ids::kSpecifyParametersRadio || id == ids::kSpecifyLimitsRadio) {
        standardMethod = id == ids::kSpecifyLimitsRadio ? 1 : 0;
        applyStudy();
    } else if (id == ids::kExcludeButton) {
        // The request is edited in a nested dialog and taken over on OK. Nothing is excluded at
        // this point: the request waits in the study dialog, and cancelling that one drops it too.
        CExcludeIncludeDialog dialog;
        dialog.request = exclusion;
        if (dialog.doModal() == platform::kIdOk)
            exclusion = dialog.request;
    }
}

// Shared by the dialogs that offer normalizing and the average size. It runs inside updateData, so
// onOK has both switches up to date before it checks the fields.
void NormalizingStudyDialog::doDataExchange(platform::DataExchange& dx)
{
    dx.check(ids::kNormalizeBox, normalize);
    dx.check(ids::kAverageSizeBox, averageSize);
}

// The clamp keeps an unexpected variant inside the four help entries: 5 would use the entry of
// variant 3.
CControlLimitsDialog::CControlLimitsDialog(int chartVariant)
    : NormalizingStudyDialog(ids::kControlLimitsTemplate, kLimitHelp[std::clamp(chartVariant, 0, 3)], chartVariant)
{
}

bool CControlLimitsDialog::onInitDialog()
{
    setHelpContext(kLimitHelp[std::clamp(variant, 0, 3)]);
    ChartDialog::onInitDialog();
    // Variant 0 keeps the texts of the template. Variant 2 cannot be normalized and variant 3 has
    // no average size, so those boxes are greyed; no later step enables them again.
    if (variant == 1) {
        setCaption(mf::LoadResString(ids::kXBarAnd));
        relabel(ids::kSecondLimitsGroup, ids::kSigmaControlLimits);
        relabel(ids::kSecondChartLabel, ids::kSChartLabel);
    } else if (variant == 2) {
        setCaption(mf::LoadResString(ids::kXBarAndS));
        relabel(ids::kSecondLimitsGroup, ids::kSSquaredControlLimits);
        relabel(ids::kSecondChartLabel, ids::kSSquaredChartLabel);
        enableControls({ids::kNormalizeBox}, false);
    } else if (variant == 3) {
        setCaption(mf::LoadResString(ids::kIndividualsChartOptions));
        relabel(ids::kFirstLimitsGroup, ids::kXControlLimits);
        relabel(ids::kSecondLimitsGroup, ids::kMr2ControlLimits);
        relabel(ids::kFirstChartLabel, ids::kXChartLabel);
        relabel(ids::kSecondChartLabel, ids::kMr2ChartLabel);
        enableControls({ids::kAverageSizeBox}, false);
    }
    for (std::size_t k = 0; k < 4; ++k)
        showOptional(kMultipleFields[k], multiples[k]);
    showOptional(ids::kStandardMeanField, standardMean);
    showOptional(ids::kStandardSigmaField, standardSigma);
    for (std::size_t k = 0; k < 6; ++k)
        showOptional(kLimitFields[k], limits[k]);
    showStudy();
    return false;
}

// An initial study leaves the multiples open. A standard given by parameters opens the multiples,
// mean and sigma. A standard given by limits closes those and opens the six limits, since
// multiples have no part in limits that are entered directly.
void CControlLimitsDialog::applyStudy()
{
    const bool standard = studyType == 1;
    const bool given = standard && standardMethod == 1;
    enableControls({ids::kSpecifyParametersRadio, ids::kSpecifyLimitsRadio}, standard);
    for (int id : kMultipleFields)
        enableControls({id}, !given);
    for (int id : kParameterFields)
        enableControls({id}, standard && !given);
    for (int id : kLimitFields)
        enableControls({id}, given);
}

// Reads the twelve fields into the members whatever the study, greyed ones included, so values
// typed for one study are kept when the user switches to another.
bool CControlLimitsDialog::readFields()
{
    for (std::size_t k = 0; k < 4; ++k)
        if (!readOptional(kMultipleFields[k], multiples[k]))
            return false;
    for (std::size_t k = 0; k < 6; ++k)
        if (!readOptional(kLimitFields[k], limits[k]))
            return false;
    return readOptional(ids::kStandardMeanField, standardMean) && readOptional(ids::kStandardSigmaField, standardSigma);
}

void CControlLimitsDialog::onOK()
{
    if (!updateData(true) || !readFields())
        return;
    // Given limits replace the multiples, so this branch accepts without looking at them. The
    // centre lines are demanded first because limitsOrdered compares against them and has no test
    // for a blank centre.
    if (studyType == 1 && standardMethod == 1) {
        if (!present(limits[1])) {
            warn(ids::kOptionFieldBlank, {8});
            return;
        }
        if (!present(limits[4])) {
            warn(ids::kOptionFieldBlank, {11});
            return;
        }
        // The second chart shows dispersion or moving ranges, which cannot be below zero. A blank
        // lower limit is allowed, and so is exactly 0.
        if (present(limits[5]) && limits[5] < 0.0) {
            warn(ids::kFieldNegative, {12});
            return;
        }
        // Both charts are checked for a limit before either for its order.
        if (!limitsGiven(limits[0], limits[2], 7, 9) || !limitsGiven(limits[3], limits[5], 10, 12) ||
            !limitsOrdered(limits[0], limits[1], limits[2], 7, 8, 9) ||
            !limitsOrdered(limits[3], limits[4], limits[5], 10, 11, 12))
            return;
        accept();
        return;
    }
    // The mean and sigma are checked before the multiples here, so with faults in both the warning
    // is about field 5 or 6. An initial study skips this test and does not need them filled.
    if (studyType == 1 && !standardAccepted(standardMean, standardSigma, 5))
        return;
    if (!chartMultiplesAccepted(multiples, 1))
        return;
    accept();
}

// ---- Control limits of the attribute charts -------------------------------------------------

namespace {
// Indexed by the variant, which attributeLimitsOptions sets to the kind less cc::kP: 0 for p, 1
// for np, 2 for u and 3 for c.
constexpr int kAttributeHelp[] = {ids::kAttributeLimitsHelp, ids::kNpLimitsHelp, ids::kULimitsHelp, ids::kCLimitsHelp};
} // namespace

CAttributeLimitsDialog::CAttributeLimitsDialog(int chartVariant)
    : NormalizingStudyDialog(ids::kAttributeLimitsTemplate, kAttributeHelp[std::clamp(chartVariant, 0, 3)],
                             chartVariant)
{
}

bool CAttributeLimitsDialog::onInitDialog()
{
    setHelpContext(kAttributeHelp[std::clamp(variant, 0, 3)]);
    ChartDialog::onInitDialog();
    // The caption, group title and prompt of the later variants lie three string ids apart:
    // variant 1 adds 0, variant 2 adds 3 and variant 3 adds 6. Variant 0 keeps the texts of the
    // template.
    if (variant >= 1 && variant <= 3) {
        setCaption(mf::LoadResString(ids::kNpChartOptions + 3 * (variant - 1)));
        relabel(ids::kFirstLimitsGroup, ids::kNpControlLimits + 3 * (variant - 1));
        relabel(ids::kStandardPrompt, ids::kNpPrompt + 3 * (variant - 1));
    }
    // The caller decides whether an average size makes sense; attributeLimitsOptions clears the
    // permission for the c chart.
    enableControls({ids::kAverageSizeBox}, averageSizeAllowed != 0);
    showOptional(ids::kUpperMultipleField, multiples[0]);
    showOptional(ids::kLowerMultipleField, multiples[1]);
    showOptional(ids::kStandardValueField, standard);
    showOptional(ids::kGivenUpperField, limits[0]);
    showOptional(ids::kGivenCentreField, limits[1]);
    showOptional(ids::kGivenLowerField, limits[2]);
    showStudy();
    return false;
}

// Follows the same three states as the variables dialog, with a single standard value in place of
// mean and sigma and three limits in place of six.
void CAttributeLimitsDialog::applyStudy()
{
    const bool standardOn = studyType == 1;
    const bool given = standardOn && standardMethod == 1;
    enableControls({ids::kSpecifyParametersRadio, ids::kSpecifyLimitsRadio}, standardOn);
    enableControls({ids::kUpperMultipleField, ids::kLowerMultipleField}, !given);
    enableControls({ids::kStandardValueField}, standardOn && !given);
    enableControls({ids::kGivenUpperField, ids::kGivenCentreField, ids::kGivenLowerField}, given);
}

// Stops at the first field that is not a number, with the focus already placed there by
// readOptional.
bool CAttributeLimitsDialog::readFields()
{
    return readOptional(ids::kUpperMultipleField, multiples[0]) &&
           readOptional(ids::kLowerMultipleField, multiples[1]) && readOptional(ids::kStandardValueField, standard) &&
           readOptional(ids::kGivenUpperField, limits[0]) && readOptional(ids::kGivenCentreField, limits[1]) &&
           readOptional(ids::kGivenLowerField, limits[2]);
}

void CAttributeLimitsDialog::onOK()
{
    if (!updateData(true) || !readFields())
        return;
    // With given limits the multiples are greyed and are not checked. Otherwise 12 and -12 entered
    // together bring the warning about the lower one, field 2.
    const bool given = studyType == 1 && standardMethod == 1;
    // The attribute charts check the lower multiple's range before the upper one's.
    if (!given && present(multiples[1]) && (multiples[1] < -10.0 || multiples[1] > 0.0)) {
        warn(ids::kLowerMultipleOutsideRange, {2});
        return;
    }
    if (!given && !multiplesAccepted(multiples[0], multiples[1], 1, 2))
        return;
    if (studyType == 1 && !given) {
        if (!present(standard)) {
            warn(ids::kOptionFieldBlank, {3});
            return;
        }
        // For the p chart the standard is a proportion. At 0 or 1 the binomial spread p(1 - p)/n
        // would be zero and the limits would fall on the centre line, so both ends are cut off:
        // 0.02 passes, 1 is refused.
        if (variant == 0 && (standard < 1e-9 || standard > 0.9999)) {
            warn(ids::kFieldOutsideLimits, {3, 1e-9, 0.9999});
            return;
        }
        // The other attribute charts have a standard on an open scale, so it has to be above 0 and
        // has no upper bound.
        if (variant != 0 && !(standard > 0.0)) {
            warn(ids::kFieldNotPositive, {3});
            return;
        }
    }
    if (given) {
        // The centre line must be known before limitsAccepted compares the limits with it further
        // down.
        if (!present(limits[1])) {
            warn(ids::kOptionFieldBlank, {5});
            return;
        }
        // A proportion cannot exceed 1, so an upper limit of 1.2 is refused, while exactly 1 is
        // accepted. The other variants have no such ceiling.
        if (variant == 0 && present(limits[0]) && limits[0] > 1.0) {
            warn(ids::kFieldNotBelowOne, {4});
            return;
        }
        // On the p chart a lower limit of 0 is refused as well; to have none, the field is left
        // blank, which skips this test.
        if (variant == 0 && present(limits[2]) && limits[2] < 1e-9) {
            warn(ids::kFieldNotAboveValue, {6, 1e-9});
            return;
        }
        if (!limitsAccepted(limits[0], limits[1], limits[2], 4, 5, 6))
            return;
    }
    accept();
}

// ---- Moving-average and EWMA limits -----------------------------------------------------------

namespace {
// Indexed by the variant: 0 for moving average, 1 for EWMA, 2 and 3 for the same two on
// individuals.
constexpr int kMaHelp[] = {ids::kMaLimitsHelp, ids::kEwmaLimitsHelp, ids::kMaIndividualsLimitsHelp,
                           ids::kEwmaIndividualsLimitsHelp};
// The odd variants smooth with lambda, the even ones with an order. The exchange below depends on
// this split.
bool ewmaVariant(int variant)
{
    return variant == 1 || variant == 3;
}
} // namespace

CMaLimitsDialog::CMaLimitsDialog(int chartVariant)
    : StudyDialog(ids::kMaLimitsTemplate, kMaHelp[std::clamp(chartVariant, 0, 3)], chartVariant)
{
}

void CMaLimitsDialog::doDataExchange(platform::DataExchange& dx)
{
    // One template field serves two purposes, so one of the two values is exchanged and the other
    // keeps what the caller put in. Lambda has to lie strictly between 0 and 1, and the order runs
    // from 2 to 99.
    if (ewmaVariant(variant)) {
        mf::ExchangeDoubleField(dx, ids::kLambdaField, lambda);
        mf::ValidateDoubleRange(dx, lambda, 1e-10, 0.9999999999);
    } else {
        mf::ExchangeIntField(dx, ids::kMaOrderField, maOrder);
        mf::ValidateIntRange(dx, maOrder, 2, 99);
    }
}

bool CMaLimitsDialog::onInitDialog()
{
    setHelpContext(kMaHelp[std::clamp(variant, 0, 3)]);
    ChartDialog::onInitDialog();
    // The EWMA variants turn the order label into the lambda prompt, matching the value that
    // doDataExchange reads there. Both individuals variants rename the second group.
    if (variant == 1) {
        setCaption(mf::LoadResString(ids::kEwmaChartOptions));
        relabel(ids::kFirstLimitsGroup, ids::kEwmaControlLimits);
        relabel(ids::kOrderLabel, ids::kLambdaPrompt);
    } else if (variant == 2) {
        setCaption(mf::LoadResString(ids::kMaIndividualsChart));
        relabel(ids::kSecondLimitsGroup, ids::kSmoothedMr2ControlLimits);
    } else if (variant == 3) {
        setCaption(mf::LoadResString(ids::kEwmaIndividualsChart));
        relabel(ids::kFirstLimitsGroup, ids::kEwmaIndividualsControlLimits);
        relabel(ids::kOrderLabel, ids::kLambdaPrompt);
        relabel(ids::kSecondLimitsGroup, ids::kSmoothedMr2ControlLimits);
    }
    for (std::size_t k = 0; k < 4; ++k)
        showOptional(kMultipleFields[k], multiples[k]);
    showOptional(ids::kStandardMeanField, standardMean);
    showOptional(ids::kStandardSigmaField, standardSigma);
    showStudy();
    return false;
}

// There is no choice of given limits in this dialog, so the study alone decides. The multiples
// stay open in both studies.
void CMaLimitsDialog::applyStudy()
{
    enableControls({ids::kSpecifyParametersLabel, ids::kStandardMeanField, ids::kStandardSigmaField}, studyType == 1);
}

// Field 1 is the order or lambda, which moves the others up by one: the multiples are fields 2 to
// 5 and the standard 6 and 7. updateData comes first because the order and lambda are checked
// during the exchange.
void CMaLimitsDialog::onOK()
{
    if (!updateData(true))
        return;
    for (std::size_t k = 0; k < 4; ++k)
        if (!readOptional(kMultipleFields[k], multiples[k]))
            return;
    if (!readOptional(ids::kStandardMeanField, standardMean) || !readOptional(ids::kStandardSigmaField, standardSigma))
        return;
    // The multiples are checked before the standard in this dialog, the reverse of the variables
    // charts, so the first warning differs when both have faults.
    if (!chartMultiplesAccepted(multiples, 2))
        return;
    if (studyType == 1 && !standardAccepted(standardMean, standardSigma, 6))
        return;
    accept();
}

CMaPlotOptionsDialog::CMaPlotOptionsDialog(int variant)
    : ChartDialog(ids::kMaPlotOptionsTemplate, variant == 1 ? ids::kEwmaPlotOptionsHelp : ids::kMaPlotOptionsHelp),
      variant_(variant)
{
}

void CMaPlotOptionsDialog::doDataExchange(platform::DataExchange& dx)
{
    dx.check(ids::kPlotOriginalBox, plotOriginal);
    dx.check(ids::kRotateBox, rotate);
}

// Variant 1 is EWMA and gets its own caption. The help topic was already chosen by the
// constructor.
bool CMaPlotOptionsDialog::onInitDialog()
{
    ChartDialog::onInitDialog();
    if (variant_ == 1)
        setCaption(mf::LoadResString(ids::kEwmaControlChart));
    return true;
}

// ---- Warning lines ----------------------------------------------------------------------------

CWarningDialog::CWarningDialog(bool values)
    : ChartDialog(values ? ids::kWarningValuesTemplate : ids::kWarningTemplate,
                  values ? ids::kWarningValuesHelp : ids::kWarningHelp),
      values_(values)
{
}

// Two templates share this class: one takes the warning lines as sigma multiples, the other as
// values. They number the order and lambda fields differently, and the multiples exist in the
// first one alone, so values_ selects the ids.
void CWarningDialog::doDataExchange(platform::DataExchange& dx)
{
    for (int k = 0; k < 4; ++k)
        dx.check(ids::kFirstCheckBox + k, on[static_cast<std::size_t>(k)]);
    dx.check(ids::kWarningRotateBox, rotate);
    const int orderField = values_ ? ids::kWarningValuesOrderField : ids::kWarningOrderField;
    const int lambdaField = values_ ? ids::kWarningValuesLambdaField : ids::kWarningLambdaField;
    if (!values_) {
        mf::ExchangeDoubleField(dx, ids::kOuterSigmaField, outerSigma);
        // The number is exchanged whether or not its line is on, but its range matters just for a
        // line that will be drawn. An unticked line can therefore keep an out-of-range number
        // without blocking OK.
        if (on[0])
            mf::ValidateDoubleRange(dx, outerSigma, 1e-10, 10.0);
        mf::ExchangeDoubleField(dx, ids::kInnerSigmaField, innerSigma);
        if (on[1])
            mf::ValidateDoubleRange(dx, innerSigma, 1e-10, 10.0);
    }
    // An overlay may have order 1, where the chart's own limits dialog starts at 2. In the same
    // way lambda may reach 1 here but has to stay below it there.
    mf::ExchangeIntField(dx, orderField, maOrder);
    if (on[2])
        mf::ValidateIntRange(dx, maOrder, 1, 99);
    mf::ExchangeDoubleField(dx, lambdaField, lambda);
    if (on[3])
        mf::ValidateDoubleRange(dx, lambda, 1e-10, 1.0);
}

bool CWarningDialog::onInitDialog()
{
    ChartDialog::onInitDialog();
    // given holds outer upper, outer lower, inner upper and inner lower, in the order of the
    // consecutive field ids.
    if (values_)
        for (std::size_t k = 0; k < 4; ++k)
            showOptional(ids::kOuterUpperField + static_cast<int>(k), given[k]);
    applySwitches();
    return true;
}

// Reads the boxes on screen and not the on array, because the array is filled by updateData and is
// out of date right after a click.
void CWarningDialog::applySwitches()
{
    const auto box = [&](int id) {
        platform::DialogItem* item = getDlgItem(id);
        return item && item->check() != 0;
    };
    // Each box greys its fields and their labels.
    if (values_) {
        enableControls({ids::kOuterUpperField, ids::kOuterLowerField, ids::kOuterUpperLabel, ids::kOuterLowerLabel},
                       box(ids::kOuterWarningBox));
        enableControls({ids::kInnerUpperField, ids::kInnerLowerField, ids::kInnerUpperLabel, ids::kInnerLowerLabel},
                       box(ids::kInnerWarningBox));
        enableControls({ids::kWarningValuesOrderField, ids::kWarningValuesOrderLabel}, box(ids::kMovingAverageBox));
        enableControls({ids::kWarningValuesLambdaField, ids::kWarningValuesLambdaLabel}, box(ids::kEwmaBox));
    } else {
        enableControls({ids::kOuterSigmaField, ids::kOuterSigmaLabel}, box(ids::kOuterWarningBox));
        enableControls({ids::kInnerSigmaField, ids::kInnerSigmaLabel}, box(ids::kInnerWarningBox));
        enableControls({ids::kWarningOrderField, ids::kWarningOrderLabel}, box(ids::kMovingAverageBox));
        enableControls({ids::kWarningLambdaField, ids::kWarningLambdaLabel}, box(ids::kEwmaBox));
    }
}

void CWarningDialog::onCommand(int id, Notification code)
{
    // Relies on the four check boxes having consecutive ids, with the outer warning first and EWMA
    // last.
    if (id >= ids::kOuterWarningBox && id <= ids::kEwmaBox && code == Notification::Clicked)
        applySwitches();
}

void CWarningDialog::onOK()
{
    if (!updateData(true))
        return;
    if (values_) {
        for (int pair = 0; pair < 2; ++pair) {
            // Pair 0 is the outer lines and pair 1 the inner ones. An unticked pair is not read,
            // so its stored values stay as they were.
            if (!on[static_cast<std::size_t>(pair)])
                continue;
            // Read into locals first, so that a refused pair does not overwrite the values already
            // held for it.
            double up = kMissing;
            double low = kMissing;
            if (!readOptional(ids::kOuterUpperField + 2 * pair, up) ||
                !readOptional(ids::kOuterLowerField + 2 * pair, low))
                return;
            // The two are compared when both are present; one blank gives a one-sided warning
            // line. Equal values are refused: 10 over 10 fails, 10 over 9 passes. The pair is then
            // stored at given[0] and given[1], or given[2] and given[3] for the inner lines.
            if (present(up) && present(low) && !(up > low)) {
                warn(ids::kFieldNotBelowValue, {2 + 2 * pair, up});
                return;
            }
            given[static_cast<std::size_t>(2 * pair)] = up;
            given[static_cast<std::size_t>(2 * pair + 1)] = low;
        }
    }
    accept();
}

// ---- Subgroup reports ---------------------------------------------------------------------------

namespace {

// The texts of the report dialog that depend on the chart kind. A zero in caption, firstChart or
// secondChart keeps what the template has.
struct ReportTexts {
    int kind;
    int help;
    int caption;
    int firstChart;
    int secondChart;
};
// Kinds without a row keep the template's texts and the help topic of the constructor. The kind
// numbers are written out as literals and have to be kept in step with the kind constants.
constexpr ReportTexts kReportTexts[] = {
    {1, ids::kXBarAndSReportHelp, 0, 0, ids::kSigmasBeyondLimits},
    {2, ids::kXBarAndS2ReportHelp, 0, 0, ids::kVariancesBeyondLimits},
    {3, ids::kIndividualsReportHelp, ids::kIndividualsReportOptions, ids::kXBeyondLimits, ids::kMr2BeyondLimits},
    {8, ids::kMaIndividualsReportHelp, ids::kMaIndividualsReportOptions, ids::kMaIndividualsBeyondLimits,
     ids::kMr2BeyondLimits},
    {9, ids::kEwmaIndividualsReportHelp, ids::kEwmaIndividualsReportOptions, ids::kEwmaIndividualsBeyondLimits,
     ids::kMr2BeyondLimits},
    {10, ids::kCusumIndividualsReportHelp, ids::kCusumIndividualsReportOptions, ids::kCusumBeyondLimits,
     ids::kMr2BeyondLimits},
    {11, ids::kMaReportHelp, ids::kMaReportOptions, ids::kMaBeyondLimits, 0},
    {12, ids::kEwmaReportHelp, ids::kEwmaReportOptions, ids::kEwmaBeyondLimits, 0},
    {13, ids::kCusumReportHelp, ids::kCusumReportOptions, ids::kCusumBeyondLimits, 0},
};

} // namespace

CReportChoiceDialog::CReportChoiceDialog(int chartKind, bool attribute)
    : ChartDialog(attribute ? ids::kAttributeReportChoiceTemplate : ids::kReportChoiceTemplate,
                  attribute ? (chartKind == 7 ? ids::kCChartReportChoiceHelp : ids::kAttributeReportChoiceHelp)
                            : ids::kReportChoiceHelp),
      kind_(chartKind), attribute_(attribute)
{
}

void CReportChoiceDialog::doDataExchange(platform::DataExchange& dx)
{
    dx.radio(ids::kChoiceRadio, choice);
}

bool CReportChoiceDialog::onInitDialog()
{
    // The attribute charts use a template of their own with a different id for the excluded
    // choice, so they finish here and do not reach the table. Kind 7 is the c chart, which counts
    // observations and not subgroups.
    if (attribute_) {
        ChartDialog::onInitDialog();
        if (kind_ == 7) {
            setCaption(mf::LoadResString(ids::kCChartReport));
            relabel(ids::kAllReportRadio, ids::kAllObservations);
            relabel(ids::kBeyondLimitsReportRadio, ids::kObservationsBeyondLimits);
            relabel(ids::kAttributeExcludedReportRadio, ids::kExcludedObservations);
        }
        enableControls({ids::kAttributeExcludedReportRadio}, excludedAllowed != 0);
        return true;
    }
    // The table is searched twice: the help topic is set before the base initialisation, and the
    // caption and labels are changed after it.
    for (const ReportTexts& t : kReportTexts)
        if (t.kind == kind_)
            setHelpContext(t.help);
    ChartDialog::onInitDialog();
    for (const ReportTexts& t : kReportTexts) {
        if (t.kind != kind_)
            continue;
        if (t.caption)
            setCaption(mf::LoadResString(t.caption));
        if (t.firstChart)
            relabel(ids::kFirstChartReportRadio, t.firstChart);
        if (t.secondChart)
            relabel(ids::kSecondChartReportRadio, t.secondChart);
        // These kinds plot individual values, so the choices that speak of subgroups are reworded
        // to observations. The same four kinds have rows in the table with individuals texts.
        if (kind_ == 3 || (kind_ >= 8 && kind_ <= 10)) {
            relabel(ids::kAllReportRadio, ids::kAllObservations);
            relabel(ids::kBeyondLimitsReportRadio, ids::kObservationsBeyondLimits);
            relabel(ids::kExcludedReportRadio, ids::kExcludedObservationsChoice);
        }
    }
    enableControls({ids::kExcludedReportRadio}, excludedAllowed != 0);
    return true;
}

// ---- Capability indices ---------------------------------------------------------------------

CCapabilityIndicesDialog::CCapabilityIndicesDialog()
    : ChartDialog(ids::kCapabilityIndicesTemplate, ids::kCapabilityIndicesHelp)
{
}

// The seven boxes have consecutive ids in the order of the shown array, which capabilityOptions
// copies to and from the switches in the record.
void CCapabilityIndicesDialog::doDataExchange(platform::DataExchange& dx)
{
    for (int k = 0; k < 7; ++k)
        dx.check(ids::kFirstCheckBox + k, shown[static_cast<std::size_t>(k)]);
}

bool CCapabilityIndicesDialog::onInitDialog()
{
    ChartDialog::onInitDialog();
    showOptional(ids::kUpperSpecField, usl);
    showOptional(ids::kNominalSpecField, nominal);
    showOptional(ids::kLowerSpecField, lsl);
    return true;
}

void CCapabilityIndicesDialog::onOK()
{
    // The limits are read into locals and stored at the end, so a failed read or a refused
    // interval leaves usl, nominal and lsl unchanged.
    double values[3] = {};
    // The nominal value is not compared with the limits in this dialog and may be blank. The
    // tolerance dialog edits the same three record values and is stricter about them.
    if (!updateData(true) || !readOptional(ids::kUpperSpecField, values[0]) ||
        !readOptional(ids::kNominalSpecField, values[1]) || !readOptional(ids::kLowerSpecField, values[2]))
        return;
    // The interval between the limits must not be empty: USL at or below LSL gives no capability.
    if (present(values[0]) && present(values[2]) && !(values[0] > values[2])) {
        warn(ids::kFieldNotAboveField, {1, 3});
        gotoDlgCtrl(ids::kUpperSpecField);
        return;
    }
    usl = values[0];
    nominal = values[1];
    lsl = values[2];
    accept();
}

// ---- Tolerance chart ------------------------------------------------------------------------

CToleranceChartDialog::CToleranceChartDialog() : ChartDialog(ids::kToleranceChartTemplate, ids::kToleranceChartHelp) {}

void CToleranceChartDialog::doDataExchange(platform::DataExchange& dx)
{
    dx.check(ids::kPointsBox, points);
    dx.check(ids::kNominalLineBox, nominalLine);
    dx.check(ids::kToleranceChartRotateBox, rotate);
}

bool CToleranceChartDialog::onInitDialog()
{
    ChartDialog::onInitDialog();
    showOptional(ids::kUpperSpecField, usl);
    showOptional(ids::kNominalSpecField, nominal);
    showOptional(ids::kLowerSpecField, lsl);
    return true;
}

// The three values depend on each other, so they are read into locals and checked together before
// being stored. Leaving all three blank passes every test and clears the limits.
void CToleranceChartDialog::onOK()
{
    double u = kMissing;
    double n = kMissing;
    double l = kMissing;
    if (!updateData(true) || !readOptional(ids::kUpperSpecField, u) || !readOptional(ids::kNominalSpecField, n) ||
        !readOptional(ids::kLowerSpecField, l))
        return;
    // A limit needs a nominal value beside it: 12 as the upper limit with field 2 empty is
    // refused.
    if (!present(n) && (present(u) || present(l))) {
        warn(ids::kOptionFieldBlank, {2});
        return;
    }
    // The converse of the test before: a nominal value with neither limit is refused. One limit is
    // enough, so a one-sided tolerance can be entered.
    if (present(n) && !present(u) && !present(l)) {
        warn(ids::kLimitsBothBlank, {1, 3});
        return;
    }
    // The order has to be strict on both sides of the nominal. With 10 as nominal an upper limit
    // of 10 is refused, and 10.5 over 10 over 9 passes.
    if (present(u) && present(n) && !(u > n)) {
        warn(ids::kFieldNotAboveField, {1, 2});
        return;
    }
    if (present(n) && present(l) && !(n > l)) {
        warn(ids::kFieldNotAboveField, {2, 3});
        return;
    }
    usl = u;
    nominal = n;
    lsl = l;
    accept();
}

// ---- CuSum, rotate-labels and runs-tests options ---------------------------------------------

CCusumOptionsDlg::CCusumOptionsDlg(int chartVariant)
    : StudyDialog(ids::kCusumOptionsTemplate,
                  chartVariant == 1 ? ids::kCusumOptionsHelp : ids::kCusumIndividualsOptionsHelp, chartVariant)
{
}

// The shift is the value checked during the exchange. The other fields of the dialog may be blank
// or depend on the study, and onOK reads them itself.
void CCusumOptionsDlg::doDataExchange(platform::DataExchange& dx)
{
    mf::ExchangeDoubleField(dx, ids::kShiftField, shift);
    mf::ValidateDoubleRange(dx, shift, 1e-10, 10.0);
}

bool CCusumOptionsDlg::onInitDialog()
{
    setHelpContext(variant == 1 ? ids::kCusumOptionsHelp : ids::kCusumIndividualsOptionsHelp);
    ChartDialog::onInitDialog();
    // Variant 1 is the subgroup chart. Variant 0, for individuals, keeps the texts of the
    // template.
    if (variant == 1) {
        setCaption(mf::LoadResString(ids::kCuSumChartOptions));
        relabel(ids::kSecondLimitsGroup, ids::kCusumRangeLimits);
    }
    showOptional(ids::kRiskField, alpha);
    showOptional(ids::kRiskField + 1, beta);
    showOptional(ids::kCusumUpperMultipleField, multiples[0]);
    showOptional(ids::kCusumLowerMultipleField, multiples[1]);
    showOptional(ids::kStandardMeanField, standardMean);
    showOptional(ids::kStandardSigmaField, standardSigma);
    // The mask is an integer field, so it uses -32768 for blank and is written without
    // showOptional.
    if (platform::DialogItem* item = getDlgItem(ids::kMaskField))
        item->setText(maskPosition == -32768 ? std::string() : std::to_string(maskPosition));
    showStudy();
    return false;
}

// Here the prompts and the group frame are greyed along with the two fields when the study is an
// initial one.
void CCusumOptionsDlg::applyStudy()
{
    enableControls({ids::kStandardGroup, ids::kSpecifyParametersLabel, ids::kStandardMeanField, ids::kStandardPrompt,
                    ids::kStandardSigmaField, ids::kStandardSigmaPrompt},
                   studyType == 1);
}

// The fields outside the exchange are read into locals, tested in the order mask, risks, multiples
// and standard, and stored together at the end. A refusal halfway leaves the members as they were.
void CCusumOptionsDlg::onOK()
{
    if (!updateData(true))
        return;
    int mask = -32768;
    {
        platform::DialogItem* item = getDlgItem(ids::kMaskField);
        const std::string text = item ? item->text() : std::string();
        if (!mf::IsBlankString(text)) {
            long value = 0;
            // The mask can sit on subgroups 1 to subgroupCount. With 20 subgroups 21 is refused; a
            // blank keeps -32768, which cusumOptions stores as 0.
            if (!mf::ParseIntText(text, true, value) || value < 1 || value > subgroupCount) {
                warn(ids::kFieldOutsideSubgroups, {2, subgroupCount});
                gotoDlgCtrl(ids::kMaskField);
                return;
            }
            mask = static_cast<int>(value);
        }
    }
    double risks[2] = {kMissing, kMissing};
    for (int k = 0; k < 2; ++k) {
        if (!readOptional(ids::kRiskField + k, risks[k]))
            return;
        if (!present(risks[k])) {
            warn(ids::kFieldNeedsEntry, {3 + k});
            gotoDlgCtrl(ids::kRiskField + k);
            return;
        }
        // The risks are percentages: 5 means a chance of 0.05. Both alpha and beta are required,
        // and cusumOptions converts them to and from the fractions that the record holds.
        if (risks[k] < 0.0001 || risks[k] > 50.0) {
            warn(ids::kRiskOutsideRange, {3 + k});
            gotoDlgCtrl(ids::kRiskField + k);
            return;
        }
    }
    std::array<double, 2> limits{kMissing, kMissing};
    double mean = kMissing;
    double sigma = kMissing;
    // These multiples belong to the second chart, since the cumulative sums are judged by the
    // mask. They follow the mask and the two risks, as fields 5 and 6.
    if (!readOptional(ids::kCusumUpperMultipleField, limits[0]) ||
        !readOptional(ids::kCusumLowerMultipleField, limits[1]) || !multiplesAccepted(limits[0], limits[1], 5, 6))
        return;
    // The standard is read only for a study against it: its fields are greyed otherwise.
    if (studyType == 1 && (!readOptional(ids::kStandardMeanField, mean) ||
                           !readOptional(ids::kStandardSigmaField, sigma) || !standardAccepted(mean, sigma, 7)))
        return;
    maskPosition = mask;
    alpha = risks[0];
    beta = risks[1];
    multiples = limits;
    // After an initial study the locals still hold kMissing, so copying them would wipe out a
    // standard entered earlier.
    if (studyType == 1) {
        standardMean = mean;
        standardSigma = sigma;
    }
    accept();
}

// Variant 0 serves the CuSum chart. Variants 1 and 2 reuse the dialog under other captions and
// share one help topic.
CRotateLabelsDlg::CRotateLabelsDlg(int chartVariant)
    : ChartDialog(ids::kRotateLabelsTemplate, chartVariant == 0 ? ids::kCusumRotateLabelsHelp : ids::kRotateLabelsHelp),
      variant_(chartVariant)
{
}

void CRotateLabelsDlg::doDataExchange(platform::DataExchange& dx)
{
    dx.check(ids::kRotateLabelsRotateBox, rotate);
}

bool CRotateLabelsDlg::onInitDialog()
{
    ChartDialog::onInitDialog();
    if (variant_ == 1)
        setCaption(mf::LoadResString(ids::kRangeChartOptions));
    else if (variant_ == 2)
        setCaption(mf::LoadResString(ids::kRRPlot));
    return true;
}

CRunsTestsDlg::CRunsTestsDlg() : ChartDialog(ids::kRunsTestsTemplate, ids::kRunsTestsHelp) {}

void CRunsTestsDlg::doDataExchange(platform::DataExchange& dx)
{
    for (int k = 0; k < cc::kRunsRules; ++k)
        dx.check(ids::kFirstCheckBox + k, on[static_cast<std::size_t>(k)]);
    // Exchanges one parameter and checks it against the given lower bound and 100. The captured
    // array element is updated before the check, so a later call can use it as a bound.
    const auto integer = [&](int control, int index, int low) {
        int& value = params[static_cast<std::size_t>(index)];
        mf::ExchangeIntField(dx, control, value);
        mf::ValidateIntRange(dx, value, low, 100);
    };
    const auto sigma = [&](int control, int index) {
        double& value = sigmas[static_cast<std::size_t>(index)];
        mf::ExchangeDoubleField(dx, control, value);
        mf::ValidateDoubleRange(dx, value, 1e-10, 10.0);
    };
    // A window is at least as long as the count it holds: each count is read before its window
    // is checked against it.
    integer(ids::kRunAboveBelowLengthField, 0, 2);
    integer(ids::kRunUpDownLengthField, 1, 2);
    integer(ids::kBeyondSetSizeField, 2, 1);
    integer(ids::kBeyondSetCountField, 3, 1);
    // A window of 2 with a count of 4 passes the first check against 1 and is refused here,
    // because params[3] now holds the 4. A window of 4 or more would pass.
    integer(ids::kBeyondSetSizeField, 2, params[3]);
    sigma(ids::kBeyondSetSigmaField, 0);
    integer(ids::kSecondBeyondSetSizeField, 4, 1);
    integer(ids::kSecondBeyondSetCountField, 5, 1);
    // The second rule of this form repeats the three steps with parameters 4 and 5.
    integer(ids::kSecondBeyondSetSizeField, 4, params[5]);
    sigma(ids::kSecondBeyondSetSigmaField, 1);
    integer(ids::kWithinSetSizeField, 6, 2);
    sigma(ids::kWithinSetSigmaField, 2);
    integer(ids::kOutsideSetSizeField, 7, 2);
    sigma(ids::kOutsideSetSigmaField, 3);
}

// ---- The options entry ----------------------------------------------------------------------

namespace {

// Returns a reference into the record, so assigning to the result changes the stored option at
// once. The helpers below do so after the dialog has been accepted.
std::int32_t& word(records::CProcDoc& record, int index)
{
    return record.optionBlock1[static_cast<std::size_t>(index)];
}

// Starts a request from its defaults and fills in the current number of subgroups, which bounds
// the numbers that the user may type. The results hold that count as a double, so it is rounded.
ExclusionRequest requestOf(records::CProcDoc& record)
{
    ExclusionRequest request;
    request.subgroupCount = static_cast<int>(std::llround(record.results<cc::Results>().subgroupCount));
    return request;
}

// Item 1 of kinds 0 to 3: true when accepted.
bool controlLimitsOptions(records::CProcDoc& record, int slot, int kind)
{
    // The kind serves directly as the dialog's variant, which works because kinds 0 to 3 follow
    // the order of the dialog's tables.
    CControlLimitsDialog dialog(kind);
    dialog.studyType = word(record, cc::kWordControlToStandard) != 0 ? 1 : 0;
    dialog.standardMethod = word(record, cc::kWordSpecifyLimits) != 0 ? 1 : 0;
    dialog.normalize = word(record, cc::kWordNormalize);
    // Individuals have no subgroup size to average, so the switch is shown as off and written back
    // as 0.
    dialog.averageSize = kind == cc::kIndividuals ? 0 : word(record, cc::kWordUseAverageSize);
    for (int k = 0; k < 4; ++k)
        dialog.multiples[static_cast<std::size_t>(k)] = record.optionValue(cc::kValueUpperSigma1 + k);
    dialog.standardMean = record.optionValue(cc::kValueStdMean);
    dialog.standardSigma = record.optionValue(cc::kValueStdSigma);
    for (int k = 0; k < 6; ++k)
        dialog.limits[static_cast<std::size_t>(k)] = record.optionValue(cc::kValueGivenUcl1 + k);
    dialog.exclusion = requestOf(record);
    if (dialog.doModal() != platform::kIdOk)
        return false;
    word(record, cc::kWordControlToStandard) = dialog.studyType;
    word(record, cc::kWordSpecifyLimits) = dialog.standardMethod;
    // Limits entered directly leave nothing to normalize, so the switch is forced off for that
    // choice. It is stored as the user set it for an initial study or a standard given by
    // parameters.
    word(record, cc::kWordNormalize) = dialog.studyType == 1 && dialog.standardMethod == 1 ? 0 : dialog.normalize;
    word(record, cc::kWordUseAverageSize) = kind == cc::kIndividuals ? 0 : dialog.averageSize;
    // An entered 0 becomes a missing multiple, so the computation sees a limit that is off and not
    // one lying on the centre line.
    for (int k = 0; k < 4; ++k)
        record.setOptionValue(cc::kValueUpperSigma1 + k, multipleStored(dialog.multiples[static_cast<std::size_t>(k)]));
    record.setOptionValue(cc::kValueStdMean, dialog.standardMean);
    record.setOptionValue(cc::kValueStdSigma, dialog.standardSigma);
    for (int k = 0; k < 6; ++k)
        record.setOptionValue(cc::kValueGivenUcl1 + k, dialog.limits[static_cast<std::size_t>(k)]);
    // Comes after the writes because it recomputes the chart from the record. It does so even when
    // the user asked for no exclusion, and that is how new limits take effect.
    ApplySubgroupExclusions(slot, kind, dialog.exclusion);
    return true;
}

// Item 1 of kinds 4 to 7.
bool attributeLimitsOptions(records::CProcDoc& record, int slot, int kind)
{
    // The attribute kinds 4 to 7 become variants 0 to 3. This depends on the four kinds staying
    // consecutive with p first.
    CAttributeLimitsDialog dialog(kind - cc::kP);
    dialog.studyType = word(record, cc::kWordControlToStandard) != 0 ? 1 : 0;
    dialog.standardMethod = word(record, cc::kWordSpecifyLimits) != 0 ? 1 : 0;
    dialog.normalize = word(record, cc::kWordNormalize);
    dialog.averageSize = kind == cc::kC ? 0 : word(record, cc::kWordUseAverageSize);
    dialog.averageSizeAllowed = kind == cc::kC ? 0 : 1;
    dialog.multiples = {record.optionValue(cc::kValueUpperSigma1), record.optionValue(cc::kValueLowerSigma1)};
    // The single standard of an attribute chart is kept in the slot that the variables charts use
    // for the mean. The sigma slot is not touched.
    dialog.standard = record.optionValue(cc::kValueStdMean);
    // Only the first chart's three limits are used, since the attribute kinds have no second
    // chart.
    dialog.limits = {record.optionValue(cc::kValueGivenUcl1), record.optionValue(cc::kValueGivenCl1),
                     record.optionValue(cc::kValueGivenLcl1)};
    dialog.exclusion = requestOf(record);
    if (dialog.doModal() != platform::kIdOk)
        return false;
    word(record, cc::kWordControlToStandard) = dialog.studyType;
    word(record, cc::kWordSpecifyLimits) = dialog.standardMethod;
    // The same rule as for the variables charts: given limits turn normalizing off.
    word(record, cc::kWordNormalize) = dialog.studyType == 1 && dialog.standardMethod == 1 ? 0 : dialog.normalize;
    word(record, cc::kWordUseAverageSize) = kind == cc::kC ? 0 : dialog.averageSize;
    record.setOptionValue(cc::kValueUpperSigma1, multipleStored(dialog.multiples[0]));
    record.setOptionValue(cc::kValueLowerSigma1, multipleStored(dialog.multiples[1]));
    record.setOptionValue(cc::kValueStdMean, dialog.standard);
    record.setOptionValue(cc::kValueGivenUcl1, dialog.limits[0]);
    record.setOptionValue(cc::kValueGivenCl1, dialog.limits[1]);
    record.setOptionValue(cc::kValueGivenLcl1, dialog.limits[2]);
    ApplySubgroupExclusions(slot, kind, dialog.exclusion);
    return true;
}

// Item 1 of the moving-average and EWMA kinds.
bool maLimitsOptions(records::CProcDoc& record, int slot, int kind)
{
    // Even variants are moving averages and odd ones EWMA, with the individuals forms at 2 and 3.
    // The dialog's ewmaVariant relies on this numbering.
    const int variant = kind == cc::kMovingAverage ? 0 : kind == cc::kEwma ? 1 : kind == cc::kMaIndividuals ? 2 : 3;
    CMaLimitsDialog dialog(variant);
    dialog.studyType = word(record, cc::kWordControlToStandard) != 0 ? 1 : 0;
    dialog.maOrder = word(record, cc::kWordMaOrder1);
    dialog.lambda = record.optionValue(cc::kValueLambda1);
    for (int k = 0; k < 4; ++k)
        dialog.multiples[static_cast<std::size_t>(k)] = record.optionValue(cc::kValueUpperSigma1 + k);
    dialog.standardMean = record.optionValue(cc::kValueStdMean);
    dialog.standardSigma = record.optionValue(cc::kValueStdSigma);
    dialog.exclusion = requestOf(record);
    if (dialog.doModal() != platform::kIdOk)
        return false;
    word(record, cc::kWordControlToStandard) = dialog.studyType;
    // Writes back the parameter that the dialog showed. The other one stays in the record as it
    // was.
    if (variant == 0 || variant == 2)
        word(record, cc::kWordMaOrder1) = dialog.maOrder;
    else
        record.setOptionValue(cc::kValueLambda1, dialog.lambda);
    for (int k = 0; k < 4; ++k)
        record.setOptionValue(cc::kValueUpperSigma1 + k, multipleStored(dialog.multiples[static_cast<std::size_t>(k)]));
    record.setOptionValue(cc::kValueStdMean, dialog.standardMean);
    record.setOptionValue(cc::kValueStdSigma, dialog.standardSigma);
    ApplySubgroupExclusions(slot, kind, dialog.exclusion);
    return true;
}

// Item 8 of the moving-average and EWMA kinds.
bool maPlotOptions(records::CProcDoc& record, int kind)
{
    // Changes how the chart is drawn and not its numbers, so the helper stores the two switches
    // without recomputing.
    CMaPlotOptionsDialog dialog(cc::isEwmaKind(kind) ? 1 : 0);
    dialog.plotOriginal = word(record, cc::kWordPlotOriginal);
    dialog.rotate = word(record, cc::kWordRotateLabels1);
    if (dialog.doModal() != platform::kIdOk)
        return false;
    word(record, cc::kWordPlotOriginal) = dialog.plotOriginal;
    word(record, cc::kWordRotateLabels1) = dialog.rotate;
    return true;
}

// Items 8 and 9: the chart's warning and overlay lines.
bool warningOptions(records::CProcDoc& record, int slot, int kind, int item)
{
    // The two charts keep their settings in separate blocks laid out alike, so the choice of
    // starting indices is all that differs from here on.
    const bool second = item == 9;
    const int first = second ? cc::kWordOuterWarning2 : cc::kWordOuterWarning1;
    const int sigmas = second ? cc::kValueOuterSigma2 : cc::kValueOuterSigma1;
    const int givenFirst = second ? cc::kValueGivenOuterUpper2 : cc::kValueGivenOuterUpper1;
    const int lambdaValue = second ? cc::kValueLambda2 : cc::kValueLambda1;
    const int rotateWord = second ? cc::kWordRotateLabels2 : cc::kWordRotateLabels1;
    // A chart whose limits were given as values also takes its warning lines as values. Both words
    // must be set: the choice of method counts just for a standard study.
    CWarningDialog dialog(word(record, cc::kWordControlToStandard) != 0 && word(record, cc::kWordSpecifyLimits) != 0);
    // Within the block the moving-average order sits at offset 3, between the moving-average
    // switch at 2 and the EWMA switch at 4. The write-back below has to skip it in the same way.
    dialog.on = {word(record, first), word(record, first + 1), word(record, first + 2), word(record, first + 4)};
    dialog.maOrder = word(record, first + 3);
    dialog.lambda = record.optionValue(lambdaValue);
    dialog.outerSigma = record.optionValue(sigmas);
    dialog.innerSigma = record.optionValue(sigmas + 1);
    for (int k = 0; k < 4; ++k)
        dialog.given[static_cast<std::size_t>(k)] = record.optionValue(givenFirst + k);
    dialog.rotate = word(record, rotateWord);
    if (dialog.doModal() != platform::kIdOk)
        return false;
    word(record, first) = dialog.on[0];
    word(record, first + 1) = dialog.on[1];
    word(record, first + 2) = dialog.on[2];
    word(record, first + 4) = dialog.on[3];
    word(record, first + 3) = dialog.maOrder;
    record.setOptionValue(lambdaValue, dialog.lambda);
    // A multiple of 0 can come back for a line that is off, since its range is not checked then.
    // It is stored as missing, as for the control limits.
    record.setOptionValue(sigmas, multipleStored(dialog.outerSigma));
    record.setOptionValue(sigmas + 1, multipleStored(dialog.innerSigma));
    for (int k = 0; k < 4; ++k)
        record.setOptionValue(givenFirst + k, dialog.given[static_cast<std::size_t>(k)]);
    word(record, rotateWord) = dialog.rotate;
    // The overlay lines follow the switches.
    ComputeSubgroupStatistics(slot, kind, 0);
    // itemDirty counts from 0, so entries 7 and 8 are items 8 and 9. Both charts are marked
    // although one was edited, because the statistics were recomputed for the whole record.
    record.itemDirty[7] = record.itemDirty[8] = 1;
    return true;
}

// Item 10 of the subgroup kinds entered as observations: the tolerance chart's options, whose
// limits (USL, nominal, LSL) the capability indices share.
bool toleranceOptions(records::CProcDoc& record, int slot, int kind)
{
    CToleranceChartDialog dialog;
    dialog.points = word(record, cc::kWordTolPoints);
    dialog.nominalLine = word(record, cc::kWordTolNominal);
    dialog.rotate = word(record, cc::kWordTolRotate);
    dialog.usl = record.optionValue(cc::kValueUsl);
    dialog.nominal = record.optionValue(cc::kValueNominal);
    dialog.lsl = record.optionValue(cc::kValueLsl);
    if (dialog.doModal() != platform::kIdOk)
        return false;
    word(record, cc::kWordTolPoints) = dialog.points;
    word(record, cc::kWordTolNominal) = dialog.nominalLine;
    word(record, cc::kWordTolRotate) = dialog.rotate;
    // These slots are the ones that capabilityOptions reads and writes, so a change made here
    // shows up in that dialog too.
    record.setOptionValue(cc::kValueUsl, dialog.usl);
    record.setOptionValue(cc::kValueNominal, dialog.nominal);
    record.setOptionValue(cc::kValueLsl, dialog.lsl);
    ComputeSubgroupStatistics(slot, kind, 0);
    // The capability pane uses the same limits and has to be rebuilt. It is item 4 for the kinds
    // up to kXbarS2 and item 3 for the later subgroup kinds, hence entry 3 or 2.
    record.itemDirty[static_cast<std::size_t>(kind <= cc::kXbarS2 ? 3 : 2)] = 1;
    return true;
}

// Item 1 of the CuSum kinds: the study, alpha and beta in percent, the second chart's
// multiples, the standard, the shift to detect and where the mask sits.
bool cusumOptions(records::CProcDoc& record, int slot, int kind)
{
    // Here variant 1 is the subgroup chart and 0 the individuals chart, so the numbers do not
    // follow the order of the kinds.
    CCusumOptionsDlg dialog(kind == cc::kCusum ? 1 : 0);
    dialog.studyType = word(record, cc::kWordControlToStandard) != 0 ? 1 : 0;
    // The record keeps fractions and the dialog shows percentages: a stored 0.05 appears as 5 and
    // is multiplied by 0.01 on the way back.
    dialog.alpha = record.optionValue(cc::kValueCusumAlpha) * 100.0;
    dialog.beta = record.optionValue(cc::kValueCusumBeta) * 100.0;
    dialog.multiples = {record.optionValue(cc::kValueUpperSigma2), record.optionValue(cc::kValueLowerSigma2)};
    dialog.standardMean = record.optionValue(cc::kValueStdMean);
    dialog.standardSigma = record.optionValue(cc::kValueStdSigma);
    dialog.exclusion = requestOf(record);
    // With no subgroups yet the bound would be 0 and no mask position could be entered; at least 1
    // keeps the range from being empty.
    dialog.subgroupCount = std::max(dialog.exclusion.subgroupCount, 1);
    // The record uses 0 for a mask that has not been placed, while the dialog uses -32768 to show
    // a blank. The write-back turns one into the other again.
    const int placed = word(record, cc::kWordVmaskPlacement);
    dialog.maskPosition = placed > 0 ? placed : -32768;
    dialog.shift = record.optionValue(cc::kValueCusumShift);
    if (dialog.doModal() != platform::kIdOk)
        return false;
    word(record, cc::kWordControlToStandard) = dialog.studyType;
    record.setOptionValue(cc::kValueCusumAlpha, dialog.alpha * 0.01);
    record.setOptionValue(cc::kValueCusumBeta, dialog.beta * 0.01);
    record.setOptionValue(cc::kValueUpperSigma2, multipleStored(dialog.multiples[0]));
    record.setOptionValue(cc::kValueLowerSigma2, multipleStored(dialog.multiples[1]));
    record.setOptionValue(cc::kValueStdMean, dialog.standardMean);
    // After an initial study the dialog returns the standard it was given, so storing it here does
    // not lose earlier values.
    record.setOptionValue(cc::kValueStdSigma, dialog.standardSigma);
    record.setOptionValue(cc::kValueCusumShift, dialog.shift);
    word(record, cc::kWordVmaskPlacement) = dialog.maskPosition > 0 ? dialog.maskPosition : 0;
    ApplySubgroupExclusions(slot, kind, dialog.exclusion);
    return true;
}

// Item 8 of the CuSum kinds.
bool rotateOptions(records::CProcDoc& record)
{
    // Rotating the labels affects the drawing alone, so no statistics are recomputed.
    CRotateLabelsDlg dialog(0);
    dialog.rotate = word(record, cc::kWordRotateLabels1);
    if (dialog.doModal() != platform::kIdOk)
        return false;
    word(record, cc::kWordRotateLabels1) = dialog.rotate;
    return true;
}

// Item 3 of kinds 0 to 7: the runs rules, recomputed with the chart.
bool runsOptions(records::CProcDoc& record, int slot, int kind)
{
    CRunsTestsDlg dialog;
    for (int k = 0; k < cc::kRunsRules; ++k)
        dialog.on[static_cast<std::size_t>(k)] = word(record, cc::kWordRunsRuleOn + k);
    for (int k = 0; k < cc::kRunsRuleParamCount; ++k)
        dialog.params[static_cast<std::size_t>(k)] = word(record, cc::kWordRunsRuleParams + k);
    for (int k = 0; k < 4; ++k)
        dialog.sigmas[static_cast<std::size_t>(k)] = record.optionValue(cc::kValueRunsSigmaC + k);
    if (dialog.doModal() != platform::kIdOk)
        return false;
    for (int k = 0; k < cc::kRunsRules; ++k)
        word(record, cc::kWordRunsRuleOn + k) = dialog.on[static_cast<std::size_t>(k)];
    for (int k = 0; k < cc::kRunsRuleParamCount; ++k)
        word(record, cc::kWordRunsRuleParams + k) = dialog.params[static_cast<std::size_t>(k)];
    for (int k = 0; k < 4; ++k)
        record.setOptionValue(cc::kValueRunsSigmaC + k, dialog.sigmas[static_cast<std::size_t>(k)]);
    // Recomputed even if just one switch changed, since the rule flags read by the runs paragraph
    // come from the record's stored results.
    ComputeSubgroupStatistics(slot, kind, 0);
    return true;
}

// Stores which report is wanted. The numbers behind the report do not change, so nothing is
// recomputed.
bool reportOptions(records::CProcDoc& record, int kind)
{
    CReportChoiceDialog dialog(kind, cc::isAttributeKind(kind));
    dialog.choice = word(record, cc::kWordReportChoice);
    if (dialog.doModal() != platform::kIdOk)
        return false;
    word(record, cc::kWordReportChoice) = dialog.choice;
    return true;
}

// Edits the specification limits along with the choice of indices. The limits enter the indices
// themselves, so the statistics are recomputed after the write-back.
bool capabilityOptions(records::CProcDoc& record, int slot, int kind)
{
    CCapabilityIndicesDialog dialog;
    dialog.usl = record.optionValue(cc::kValueUsl);
    dialog.nominal = record.optionValue(cc::kValueNominal);
    dialog.lsl = record.optionValue(cc::kValueLsl);
    for (int k = 0; k < cc::kCapabilityIndices; ++k)
        dialog.shown[static_cast<std::size_t>(k)] = word(record, cc::kWordCapabilityOn + k);
    if (dialog.doModal() != platform::kIdOk)
        return false;
    record.setOptionValue(cc::kValueUsl, dialog.usl);
    record.setOptionValue(cc::kValueNominal, dialog.nominal);
    record.setOptionValue(cc::kValueLsl, dialog.lsl);
    for (int k = 0; k < cc::kCapabilityIndices; ++k)
        word(record, cc::kWordCapabilityOn + k) = dialog.shown[static_cast<std::size_t>(k)];
    ComputeSubgroupStatistics(slot, kind, 0);
    // The tolerance chart of the subgroup kinds draws the same limits.
    if (cc::isSubgroupKind(kind))
        record.itemDirty[static_cast<std::size_t>(kToleranceChartItem - 1)] = 1;
    return true;
}

} // namespace

// Returns 1 when a dialog was accepted or the pane turned out to have no options, and 0 when there
// is no record, the pane is not available or the user cancelled. A caller cannot tell from a 1
// that something changed.
int RunChartOptions(int slot, int item)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record)
        return 0;
    const int kind = ChartKindOf(*record);
    // A chart that failed keeps item 1 open, because its options are where the user can correct
    // the cause. The other items depend on results and stay closed, except on the attribute
    // charts, which are let through here.
    if (!cc::isAttributeKind(kind) && record->errorMessageId != 0 && item != 1)
        return 0;
    // The capability indices are item 3 of the smoothed and cumulated kinds; the OC curve is
    // item 10 of the individuals kinds.
    int shown = item == 3 && kind >= cc::kMaIndividuals ? 4 : item;
    // Renumbering the OC curve to 11 keeps it away from the tolerance branch for item 10. No
    // branch takes 11, so it ends in the message that the pane has no options.
    if (item == 10 && (kind == cc::kIndividuals || kind == cc::kMaIndividuals || kind == cc::kEwmaIndividuals))
        shown = 11;
    // The tolerance chart of subgroup statistics has no options.
    if (shown == 10 && cc::isSubgroupKind(kind) && record->optionBlock1[cc::kWordInputForm] != 0)
        return 0;
    bool accepted = false;
    const bool smoothed = cc::isMovingAverageKind(kind) || cc::isEwmaKind(kind);
    // The order of the tests matters: the CuSum and smoothed kinds take items 1 and 8 before the
    // general branches do. Item 8 of an EWMA chart reaches maPlotOptions and would otherwise open
    // the warning lines. shown stands for the translated item, so item 3 of that chart arrives as
    // 4 and opens the capability indices.
    if (shown == 1 && kind <= cc::kIndividuals)
        accepted = controlLimitsOptions(*record, slot, kind);
    else if (shown == 1 && cc::isCusumKind(kind))
        accepted = cusumOptions(*record, slot, kind);
    else if (shown == 8 && cc::isCusumKind(kind))
        accepted = rotateOptions(*record);
    else if (shown == 3 && kind <= cc::kC)
        accepted = runsOptions(*record, slot, kind);
    else if (shown == 1 && smoothed)
        accepted = maLimitsOptions(*record, slot, kind);
    else if (shown == 8 && smoothed)
        accepted = maPlotOptions(*record, kind);
    else if ((shown == 8 && !cc::isCusumKind(kind)) || (shown == 9 && !cc::isAttributeKind(kind)))
        accepted = warningOptions(*record, slot, kind, shown);
    else if (shown == 1 && cc::isAttributeKind(kind))
        accepted = attributeLimitsOptions(*record, slot, kind);
    else if (shown == 2)
        accepted = reportOptions(*record, kind);
    else if (shown == 4 && !cc::isAttributeKind(kind))
        accepted = capabilityOptions(*record, slot, kind);
    else if (shown == 10 && cc::isSubgroupKind(kind))
        accepted = toleranceOptions(*record, slot, kind);
    else {
        // Telling the user counts as handled, so 1 is returned at once and neither the casebook
        // nor the panes are marked.
        mf::ShowInfoById(ids::kNoPaneOptions);
        return 1;
    }
    if (!accepted)
        return 0;
    markCasebookModified();
    // Item 1 changes the limits that the other panes are built from, so items 2 to kItemCount are
    // marked for rebuilding. Other items mark what they affect in their own helpers.
    if (shown == 1)
        for (int k = 2; k <= records::kItemCount; ++k)
            record->itemDirty[static_cast<std::size_t>(k - 1)] = 1;
    return 1;
}

// Carries out a request in three ways: method 0 applies the two numbers, method 1 excludes points
// beyond the limits one by one, and method 2 clears the exclusions and then applies the numbers.
// The chart is recomputed in each case where a record exists, even for an empty request, because
// the limits dialogs rely on this call to put their new options into effect.
void ApplySubgroupExclusions(int slot, int kind, const ExclusionRequest& request)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record)
        return;
    const platform::WaitCursor wait;
    // The numbers stay in the record with the other options.
    record->optionBlock1[cc::kWordExcludeSubgroup] = request.exclude;
    record->optionBlock1[cc::kWordIncludeSubgroup] = request.include;
    const bool numbers = request.exclude != -32768 || request.include != -32768;
    // Item 1 can be opened on a chart that had failed, so the old error is cleared before the new
    // computation. An error found in the loop below is then one that arose here.
    record->errorMessageId = 0;
    ComputeSubgroupStatistics(slot, kind, 0);
    // The computation above was enough when no exclusion was asked for. With a number given,
    // method 0 goes on to the last part.
    if (request.method == 0 && !numbers)
        return;
    // May be null, for which the later steps test. It is fetched again after a recomputation, so
    // that no pointer from before it is used.
    std::vector<std::int32_t>* flags = record->exclusionEntry.flags();
    if (request.method == 1) {
        // One subgroup at a time, the dispersion chart of the subgroup kinds first: each exclusion
        // moves the limits. A moving range spans two observations, so the individuals kinds look
        // at their X chart alone.
        const bool twoCharts = cc::isSubgroupKind(kind);
        // Each round excludes one more subgroup, and excluded ones are not picked again, so the
        // rounds are bounded by the number of subgroups. The exits are an error, missing flags,
        // too few points in control or nothing left beyond the limits. They all leave the
        // function, so the numbers of the request are not applied in this method.
        for (;;) {
            flags = record->exclusionEntry.flags();
            if (record->errorMessageId != 0 || !flags)
                return;
            const cc::Results& r = record->results<cc::Results>();
            // Finds the unexcluded point of one chart that lies furthest beyond its limits and
            // returns its index from 0, or -1 when there is none. Along the way it counts the
            // points in control, which the loop needs for its stopping rule.
            const auto pick = [&](int chart, int& inControl) {
                const std::vector<double>& x = VectorOf(*record, chart == 1 ? cc::kVecStat1 : cc::kVecStat2);
                const std::vector<double>& upper = VectorOf(*record, chart == 1 ? cc::kVecUpper1 : cc::kVecUpper2);
                const std::vector<double>& lower = VectorOf(*record, chart == 1 ? cc::kVecLower1 : cc::kVecLower2);
                const std::vector<std::int32_t>* beyond =
                    record->columnTable[chart == 1 ? cc::kVecBeyond1 : cc::kVecBeyond2].flags();
                const double u = record->optionValue(chart == 1 ? cc::kValueUpperSigma1 : cc::kValueUpperSigma2);
                const double l = record->optionValue(chart == 1 ? cc::kValueLowerSigma1 : cc::kValueLowerSigma2);
                int chosen = -1;
                double largest = -1.0;
                inControl = 0;
                // The count of subgroups and the length of the statistic both bound the scan, so
                // the shorter one ends it. A negative count is treated as 0.
                const auto subgroups = static_cast<std::size_t>(std::max(std::llround(r.subgroupCount), 0LL));
                for (std::size_t i = 0; i < subgroups && i < x.size(); ++i) {
                    // Excluded subgroups and those without a statistic are passed over: they are
                    // neither candidates nor counted as in control.
                    if ((*flags)[i] != 0 || !present(x[i]))
                        continue;
                    // The flag decides whether a point is beyond, not a fresh comparison with the
                    // limits. A point without a flag entry counts as in control.
                    if (!beyond || i >= beyond->size() || (*beyond)[i] == 0) {
                        ++inControl;
                        continue;
                    }
                    double excess = 0.0;
                    // A side counts when both its multiple and its limit at this point are
                    // present. A value of 12 over an upper limit of 10 gives an excess of 2, and a
                    // value inside that side adds nothing because of the max with 0.
                    if (present(u) && present(upper[i]))
                        excess = std::max(excess, x[i] - upper[i]);
                    if (present(l) && present(lower[i]))
                        excess = std::max(excess, lower[i] - x[i]);
                    // Starting from -1 lets a flagged point with excess 0 still be chosen, so a
                    // flagged point is not lost when neither side could be measured. On a tie the
                    // earlier subgroup stays.
                    if (excess > largest) {
                        largest = excess;
                        chosen = static_cast<int>(i);
                    }
                }
                return chosen;
            };
            int inControl2 = 0;
            int inControl = 0;
            // The dispersion chart goes first because the limits of the first chart depend on the
            // spread, which an out-of-control dispersion would inflate.
            int chosen = twoCharts ? pick(2, inControl2) : -1;
            // Stops while at least three points on the dispersion chart are in control, so that
            // the exclusions do not eat up the data that the limits are based on.
            if (twoCharts && inControl2 < 3)
                return;
            // The first chart is looked at once the second has nothing to exclude, and the same
            // minimum of three applies to it.
            if (chosen < 0) {
                chosen = pick(1, inControl);
                if (chosen < 0 || inControl < 3)
                    return;
            }
            (*flags)[static_cast<std::size_t>(chosen)] = 1;
            // Gives new limits and new beyond flags for the next round. A point that was inside
            // may now be outside, or the other way round, which is why points are not excluded in
            // one sweep.
            ComputeSubgroupStatistics(slot, kind, 0);
        }
    }
    if (request.method == 2) {
        // Lifts the earlier exclusions before any number is applied, so reset with 5 to exclude
        // ends with subgroup 5 alone excluded.
        if (flags)
            std::fill(flags->begin(), flags->end(), 0);
        // Brings the subgroup count and flags up to date with nothing excluded. Without numbers
        // the reset is complete here; otherwise the flags are fetched again for the last part.
        ComputeSubgroupStatistics(slot, kind, 0);
        if (!numbers)
            return;
        flags = record->exclusionEntry.flags();
    }
    // Taken from the latest computation and not from the request, whose count dates from when the
    // dialog was opened and may no longer fit.
    const int count = static_cast<int>(std::llround(record->results<cc::Results>().subgroupCount));
    if (flags) {
        // Numbers count from 1 and flags from 0, so subgroup 5 is flag 4. A blank, -32768, fails
        // the first test, and a number past the subgroups or the flags is ignored. The inclusion
        // comes second, so when both name the same subgroup it ends up included.
        if (request.exclude >= 1 && request.exclude <= count && static_cast<std::size_t>(request.exclude) <= flags->size())
            (*flags)[static_cast<std::size_t>(request.exclude - 1)] = 1;
        if (request.include >= 1 && request.include <= count && static_cast<std::size_t>(request.include) <= flags->size())
            (*flags)[static_cast<std::size_t>(request.include - 1)] = 0;
    }
    // Puts the changed flags into effect. Until this call the record's results still describe the
    // chart before the two numbers were applied.
    ComputeSubgroupStatistics(slot, kind, 0);
}

} // namespace quental
