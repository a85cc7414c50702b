/*
 * Runs the module's input and options dialogs. The opener fills a dialog's members, doDataExchange
 * moves them to the controls and back, and the opener reads them after OK; a value is exchanged
 * before it is checked, and a bound that is itself a field is exchanged before the value it
 * limits. The column dialogs are driven by tables that pair edit fields with arrow buttons. Some
 * radio buttons are left out of the exchange and are set in onInitDialog and read in onOK instead.
 * Other handlers enable controls to suit the choice made.
 */
#include "modules/basic3/tervale_dialogs.h"

#include <algorithm>
#include <cmath>

#include "modules/framework/dialog_exchange.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/framework/number_format.h"
#include "modules/framework/transform_data_dialog.h"
#include "modules/framework/variables.h"
#include "platform/message_box.h"
#include "records/missing_value.h"
#include "records/option_limits.h"
#include "records/dot_bubble_layout.h"
#include "records/surfplot_layout.h"
#include "modules/framework/value_dialogs.h"
#include "resources/MARLOCK/marlock_ids.h"

namespace ids = resource_ids::marlock;

namespace tervale {
namespace {

namespace mf = modframework;
using platform::Notification;

// The two radio buttons a dialog sets and reads itself, outside its data exchange.
constexpr double kSmallestTailArea = 0.000001;
// Both limits are themselves allowed. They keep out 0 and 1, and 0 is also what a text that is no
// number reads as, so one range test in FiveValuesDialog::onOK catches both cases.
constexpr double kLargestTailArea = 0.999999;

// The arrows run from 1 in step with the rows, while the last row uses the selection field in
// place of a numbered entry field.
constexpr InputField kLifeFields[] = {{ids::kEntryField1, ids::kEntryArrow1, false, false},
                                      {ids::kEntryField2, ids::kEntryArrow2, true, false},
                                      {ids::kEntryField3, ids::kEntryArrow3, true, true},
                                      {ids::kSelectField, ids::kEntryArrow4, true, false}};
constexpr InputField kDotDiagramFields[] = {{ids::kEntryField1, ids::kEntryArrow1, false, false},
                                            {ids::kSelectField, ids::kEntryArrow2, true, false}};
// The order of the rows matters: CLifeTableIntervalsDlg::checkFields compares texts[1] with
// texts[2], the second and third fields.
constexpr InputField kIntervalsFields[] = {{ids::kEntryField1, ids::kEntryArrow1, false, false},
                                           {ids::kEntryField2, ids::kEntryArrow2, false, false, true},
                                           {ids::kEntryField3, ids::kEntryArrow3, false, false, true},
                                           {ids::kEntryField4, ids::kEntryArrow4, true, true}};
// Y, X, bubble size, codes and selection.
constexpr InputField kBubbleFields[] = {{ids::kEntryField3, ids::kEntryArrow1, false, false},
                                        {ids::kEntryField2, ids::kEntryArrow2, false, false},
                                        {ids::kEntryField4, ids::kEntryArrow3, false, false},
                                        {ids::kEntryField1, ids::kEntryArrow4, true, true},
                                        {ids::kSelectField, ids::kEntryArrow5, true, false}};
constexpr InputField kSubsetFields[] = {{ids::kEntryField1, ids::kEntryArrow1, false, false},
                                        {ids::kEntryField2, ids::kEntryArrow2, false, true},
                                        {ids::kEntryField3, ids::kEntryArrow3, true, true},
                                        {ids::kSelectField, ids::kEntryArrow4, true, false}};
constexpr InputField kRowwiseFields[] = {{ids::kEntryField1, ids::kEntryArrow1, false, false, true},
                                         {ids::kSelectField, ids::kEntryArrow2, true, false}};
// Subset Analysis' arrows and double click enter the name selected, or empty the field when none
// is; Row-Wise Statistics' arrows enter only the names selected.
constexpr mf::ColumnListUse kSubsetListUse{mf::ListPick::CurrentOrBlank, mf::ListPick::CurrentOrBlank};
constexpr mf::ColumnListUse kRowwiseListUse{mf::ListPick::Selected, mf::ListPick::Current};
// The boxes of statistics 1 to 19, in order.
constexpr int kStatisticBoxes[] = {ids::kCheck1,  ids::kCheck2,  ids::kCheck3,  ids::kCheck4,  ids::kCheck5,
                                   ids::kCheck6,  ids::kCheck7,  ids::kCheck8,  ids::kCheck9,  ids::kCheck10,
                                   ids::kCheck11, ids::kCheck12, ids::kCheck13, ids::kCheck14, ids::kCheck15,
                                   ids::kCheck16, ids::kCheck17, ids::kCheck18, ids::kCheck19};
constexpr InputField kCensoredFields[] = {{ids::kEntryField1, ids::kEntryArrow1, false, false},
                                          {ids::kEntryField2, ids::kEntryArrow2, false, false},
                                          {ids::kSelectField, ids::kEntryArrow3, true, false}};

// The radio buttons of the distribution chooser in index order, and the kind of each.
constexpr int kDistributionRadios[] = {ids::kRadio1,  ids::kRadio2,  ids::kRadio3,  ids::kRadio4,  ids::kRadio5,
                                       ids::kRadio6,  ids::kRadio7,  ids::kRadio8,  ids::kRadio9,  ids::kRadio10,
                                       ids::kRadio11, ids::kRadio12, ids::kRadio13, ids::kRadio14, ids::kRadio15,
                                       ids::kRadio16, ids::kRadio17, ids::kRadio18, ids::kRadio19, ids::kRadio20,
                                       ids::kRadio21, ids::kRadio22};
// Runs parallel to kDistributionRadios, 22 entries each, so a button added to one table needs its
// kind in the other. Each kind from 0 to 21 occurs once, which lets IndexOfDistributionKind turn
// the table round without ambiguity: index 4 is kind 21, and kind 21 is index 4 again.
constexpr int kDistributionKinds[] = {9, 10, 15, 16, 21, 5, 6, 7, 8, 0, 1, 11, 12, 13, 14, 2, 3, 18, 17, 19, 20, 4};
// These two are places among the radio buttons and not kinds: index 1 has kind 10 and index 4 has
// kind 21. They must follow when the tables above are reordered.
constexpr int kBinomialIndex = 1;
constexpr int kNegativeBinomialIndex = 4;

void setChecked(platform::Dialog& dialog, int id, bool on)
{
    // A control the template does not have is passed over, so callers need not test for it.
    if (platform::DialogItem* item = dialog.getDlgItem(id))
        item->setCheck(on ? 1 : 0);
}

bool isChecked(platform::Dialog& dialog, int id)
{
    platform::DialogItem* item = dialog.getDlgItem(id);
    // A missing control counts as not checked.
    return item && item->check() != 0;
}

// The lines of a list field that hold more than blanks.
int NonEmptyLines(const std::string& text)
{
    int count = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        // The last line may have no '\n'; find then returns npos, and min brings it back to the
        // end of the text. The next start lies past the end and stops the loop.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string line = text.substr(start, end - start);
        // Lines may end in "\r\n", so the '\r' is removed before the test. For "A\r\n\r\nB" the
        // lines are "A", an empty one and "B", and the count is 2.
        std::erase(line, '\r');
        if (!mf::IsBlankString(line))
            ++count;
        start = end + 1;
    }
    return count;
}

} // namespace

bool Base3Dialog::openWithPair(int value)
{
    // Named with its class on purpose: the derived onInitDialog is what calls this method, and a
    // virtual call would lead straight back to it.
    const bool result = Base3Dialog::onInitDialog();
    // 0 checks the first button and any other value the second, so such a value comes back from
    // closeWithPair as 1.
    setChecked(*this, ids::kPairFirst, value == 0);
    setChecked(*this, ids::kPairSecond, value != 0);
    return result;
}

void Base3Dialog::closeWithPair(int& value)
{
    // The pair is read while the controls still exist, before onOK goes on to end the dialog. With
    // neither button checked the value is 1. As in openWithPair, the class name keeps the derived
    // onOK from being entered again.
    value = isChecked(*this, ids::kPairFirst) ? 0 : 1;
    Base3Dialog::onOK();
}

// ---------------------------------------------------------------------------------------------

CLifeInputDlg::CLifeInputDlg(int templateId, int helpContext) : ColumnInputDialog(templateId, helpContext, kLifeFields)
{
}

CLifeDataInputDlg::CLifeDataInputDlg() : CLifeInputDlg(ids::kLifeDataInputTemplate, ids::kLifeDataInputHelp) {}

CDotDiagramInputDlg::CDotDiagramInputDlg(int variant)
    : ColumnInputDialog(ids::kDotDiagramInputTemplate,
                        variant == 1 ? ids::kDistributionFittingInputHelp : ids::kDotDiagramInputHelp,
                        kDotDiagramFields)
{
    // Variant 1 shares the template and the fields; its help topic and its caption are what
    // differ.
    if (variant == 1)
        setCaption("Uncensored Data");
}

CLifeTableIntervalsDlg::CLifeTableIntervalsDlg()
    : ColumnInputDialog(ids::kLifeTableIntervalsTemplate, ids::kLifeTableIntervalsHelp, kIntervalsFields)
{
}

// The failure and censored columns pair by their places in the two lists, once each field has
// passed its own checks.
bool CLifeTableIntervalsDlg::checkFields()
{
    // The base checks come first, so the counts below are compared for fields that are acceptable
    // one by one.
    if (!ColumnInputDialog::checkFields())
        return false;
    // Blank lines do not count, so stray line ends cannot upset the pairing. Three failure columns
    // against two censored ones bring the warning, and the focus goes to the censored field.
    if (NonEmptyLines(texts[1]) != NonEmptyLines(texts[2])) {
        mf::ShowWarningById(ids::kInvalidData);
        gotoDlgCtrl(ids::kCensoredEdit);
        return false;
    }
    return true;
}

CCensoredDataInputDlg::CCensoredDataInputDlg()
    : ColumnInputDialog(ids::kCensoredDataInputTemplate, ids::kCensoredDataInputHelp, kCensoredFields)
{
}

// ---------------------------------------------------------------------------------------------

CWeibullOptionsDlg::CWeibullOptionsDlg() : Base3Dialog(ids::kWeibullOptionsTemplate, ids::kWeibullOptionsHelp) {}

void CWeibullOptionsDlg::doDataExchange(platform::DataExchange& dx)
{
    mf::ExchangeDoubleField(dx, ids::kStartField, start);
    // largestStart is no field of the dialog: the opener has to set it beforehand, as it is the
    // upper bound for the start value.
    mf::ValidateDoubleRange(dx, start, 0.0, largestStart);
    dx.radio(ids::kMethodRadio, method);
}

CFrequencyTabulationDlg::CFrequencyTabulationDlg()
    : Base3Dialog(ids::kFrequencyTabulationTemplate, ids::kFrequencyTabulationHelp)
{
}

CFrequencyTabulationDlg::CFrequencyTabulationDlg(int templateId, int helpContext) : Base3Dialog(templateId, helpContext)
{
}

void CFrequencyTabulationDlg::doDataExchange(platform::DataExchange& dx)
{
    dx.check(ids::kHoldBox, hold);
    mf::ExchangeUIntField(dx, ids::kClassesField, classes);
    // The count is held unsigned but checked as a long against the limits shared through the
    // records.
    mf::ValidateIntRange(dx, static_cast<long>(classes), records::kTabulationClassLimits);
    mf::ExchangeDoubleField(dx, ids::kLowerField, lower);
    mf::ExchangeDoubleField(dx, ids::kUpperField, upper);
    // The upper limit must exceed the lower: lower + 1e-200 is the lower limit itself for any
    // limit of ordinary size, so the comparison is strict.
    dx.validateRangeAbove(upper, lower, 1e200);
}

CGroupFrequencyDlg::CGroupFrequencyDlg()
    : CFrequencyTabulationDlg(ids::kGroupFrequencyTemplate, ids::kGroupFrequencyHelp)
{
}

void CGroupFrequencyDlg::doDataExchange(platform::DataExchange& dx)
{
    // The inherited fields are exchanged first, then the group number is added to them. The opener
    // must set groups, the number of groups there are, as it bounds the choice: with 4 groups, 1
    // to 4 pass.
    CFrequencyTabulationDlg::doDataExchange(dx);
    mf::ExchangeIntField(dx, ids::kGroupField, group);
    mf::ValidateIntRange(dx, group, 1, groups);
}

// ---------------------------------------------------------------------------------------------

FiveValuesDialog::FiveValuesDialog(int templateId, int helpContext, bool tailAreas)
    : Base3Dialog(templateId, helpContext), tailAreas_(tailAreas)
{
}

bool FiveValuesDialog::onInitDialog()
{
    const bool result = Base3Dialog::onInitDialog();
    // Value k belongs to the control kFirstValueEdit + k, so the ids of these edit fields must
    // stay consecutive in the template. onOK finds them in the same way.
    for (std::size_t k = 0; k < values.size(); ++k)
        if (platform::DialogItem* edit = getDlgItem(ids::kFirstValueEdit + static_cast<int>(k)))
            edit->setText(mf::FormatNumber(values[k], 16));
    return result;
}

void FiveValuesDialog::onOK()
{
    // The dialog reads its own fields instead of using the data exchange, because a blank field is
    // valid here and means a missing value. Values are stored as the loop goes: when the third
    // field is refused, the first two already hold what was typed.
    for (std::size_t k = 0; k < values.size(); ++k) {
        const int id = ids::kFirstValueEdit + static_cast<int>(k);
        platform::DialogItem* edit = getDlgItem(id);
        // At most 80 characters are looked at. A control that is not there reads as blank and so
        // gives a missing value.
        std::string text = edit ? edit->text().substr(0, 80) : std::string();
        if (mf::IsBlankString(text)) {
            values[k] = records::kMissing;
            continue;
        }
        // The locale's decimal character first. A tail area is read as far as it is a number
        // (text that is none reads as 0 and so lies outside the range); a value whose tail
        // areas are wanted must be a number whole, as 0 is one of them.
        double value = mf::ParseLocaleNumber(text);
        // tailAreas_ says what the dialog is to work out, not what is typed: when it is true the
        // entries are ordinary values and take this stricter test, and when it is false the
        // entries are themselves tail areas and take the range test below.
        if (tailAreas_ && !mf::ParseDoubleText(text, value)) {
            mf::ShowWarningById(ids::kPromptNumber);
            gotoDlgCtrl(id);
            return;
        }
        values[k] = value;
        // Written as the negation of "inside the range", so that a NaN, for which both comparisons
        // are false, is refused as well. 0.05 passes, while 0 and 1 do not.
        if (!tailAreas_ && !(value >= kSmallestTailArea && value <= kLargestTailArea)) {
            mf::ShowWarningById(ids::kTailAreaRange);
            gotoDlgCtrl(id);
            return;
        }
    }
    // Reached only when all the fields have been read; a refused one returns above and leaves the
    // dialog open.
    accept();
}

CCriticalValuesDlg::CCriticalValuesDlg()
    : FiveValuesDialog(ids::kCriticalValuesTemplate, ids::kCriticalValuesHelp, false)
{
}

CTailAreasDlg::CTailAreasDlg() : FiveValuesDialog(ids::kTailAreasTemplate, ids::kTailAreasHelp, true) {}

// ---------------------------------------------------------------------------------------------

CPercentilesOptionsDlg::CPercentilesOptionsDlg()
    : Base3Dialog(ids::kPercentilesOptionsTemplate, ids::kPercentilesOptionsHelp)
{
}

void CPercentilesOptionsDlg::doDataExchange(platform::DataExchange& dx)
{
    for (std::size_t k = 0; k < percentages.size(); ++k) {
        // The percentage fields use the same run of consecutive ids as FiveValuesDialog, counted
        // from kFirstValueEdit.
        mf::ExchangeDoubleField(dx, ids::kFirstValueEdit + static_cast<int>(k), percentages[k]);
        mf::ValidateDoubleRange(dx, percentages[k], 0.0, 99.99);
    }
}

CLifePlotsOptionsDialog::CLifePlotsOptionsDialog()
    : Base3Dialog(ids::kLifePlotsOptionsTemplate, ids::kLifePlotsOptionsHelp)
{
}

void CLifePlotsOptionsDialog::doDataExchange(platform::DataExchange& dx)
{
    dx.check(ids::kLimitsBox, limits);
    mf::ExchangeDoubleField(dx, ids::kLevelField, level);
    // A percentage, kept clear of 0 and 100. The level fields of the means table and the means
    // plot have the same bounds.
    mf::ValidateDoubleRange(dx, level, 0.0001, 99.9999);
}

// ---------------------------------------------------------------------------------------------

int DistributionKindOfIndex(int index)
{
    // An index outside the table gives -1, which covers the case of no button chosen. The bounds
    // are tested before the cast, as a negative index would turn into a huge unsigned one.
    return index >= 0 && index < static_cast<int>(std::size(kDistributionKinds))
               ? kDistributionKinds[static_cast<std::size_t>(index)]
               : -1;
}

int IndexOfDistributionKind(int kind)
{
    // The inverse of DistributionKindOfIndex, by a search through the table. An unknown kind gives
    // -1, and -1 given to the other function gives -1 back.
    const auto* at = std::find(std::begin(kDistributionKinds), std::end(kDistributionKinds), kind);
    return at == std::end(kDistributionKinds) ? -1 : static_cast<int>(at - std::begin(kDistributionKinds));
}

CProbabilityDistributionDlg::CProbabilityDistributionDlg()
    : Base3Dialog(ids::kProbabilityDistributionTemplate, ids::kProbabilityDistributionHelp)
{
}

void CProbabilityDistributionDlg::doDataExchange(platform::DataExchange& dx)
{
    dx.radio(ids::kIndexRadio, index);
    // Both numbers are checked whatever the distribution.
    mf::ExchangeIntField(dx, ids::kTrialsField, trials);
    // Since a disabled field is checked too, the opener must supply usable numbers for both, even
    // when the distribution needs neither.
    mf::ValidateIntRange(dx, trials, 1, 999999);
    mf::ExchangeIntField(dx, ids::kSuccessesField, successes);
    mf::ValidateIntRange(dx, successes, 1, 999999);
}

void CProbabilityDistributionDlg::enableCounts(int chosen)
{
    // An index that belongs to no button leaves the four controls as they are. Otherwise the first
    // label and edit go with the binomial button and the second pair with the negative binomial
    // one, so at most one pair is enabled.
    if (chosen < 0 || chosen >= static_cast<int>(std::size(kDistributionRadios)))
        return;
    for (int id : {ids::kLabel1, ids::kEdit1})
        if (platform::DialogItem* item = getDlgItem(id))
            item->enable(chosen == kBinomialIndex);
    for (int id : {ids::kLabel2, ids::kEdit2})
        if (platform::DialogItem* item = getDlgItem(id))
            item->enable(chosen == kNegativeBinomialIndex);
}

bool CProbabilityDistributionDlg::onInitDialog()
{
    Base3Dialog::onInitDialog();
    enableCounts(index);
    // The focus is put on the chosen button, and false tells the dialog not to move it to the
    // first control. With no valid index the default focus stays, hence true.
    if (index >= 0 && index < static_cast<int>(std::size(kDistributionRadios))) {
        gotoDlgCtrl(kDistributionRadios[static_cast<std::size_t>(index)]);
        return false;
    }
    return true;
}

void CProbabilityDistributionDlg::onCommand(int id, Notification code)
{
    if (code != Notification::Clicked)
        return;
    // Turns the control id back into its place among the buttons. The member index is not touched
    // here; the data exchange sets it.
    const auto* at = std::find(std::begin(kDistributionRadios), std::end(kDistributionRadios), id);
    if (at != std::end(kDistributionRadios))
        enableCounts(static_cast<int>(at - std::begin(kDistributionRadios)));
}

CNormalToleranceDlg::CNormalToleranceDlg() : Base3Dialog(ids::kNormalToleranceTemplate, ids::kNormalToleranceHelp) {}

void CNormalToleranceDlg::doDataExchange(platform::DataExchange& dx)
{
    mf::ExchangeIntField(dx, ids::kSampleSizeField, sampleSize);
    // The sample size is typed in here, whereas CDistFreeLimitsDlg gets its own from the opener.
    mf::ValidateIntRange(dx, sampleSize, 6, 1000000);
    mf::ExchangeDoubleField(dx, ids::kConfidenceField, confidence);
    mf::ValidateDoubleRange(dx, confidence, 1e-10, 99.9999);
    mf::ExchangeDoubleField(dx, ids::kProportionField, proportion);
    mf::ValidateDoubleRange(dx, proportion, 1e-10, 99.9999);
}

CDistFreeLimitsDlg::CDistFreeLimitsDlg() : Base3Dialog(ids::kDistFreeLimitsTemplate, ids::kDistFreeLimitsHelp) {}

void CDistFreeLimitsDlg::doDataExchange(platform::DataExchange& dx)
{
    // Both percentages are checked whatever the mode.
    mf::ExchangeDoubleField(dx, ids::kDistFreeLimitsConfidenceField, confidence);
    mf::ValidateDoubleRange(dx, confidence, 1e-10, 99.9999);
    mf::ExchangeDoubleField(dx, ids::kDistFreeLimitsProportionField, proportion);
    mf::ValidateDoubleRange(dx, proportion, 1e-10, 99.9999);
    mf::ExchangeIntField(dx, ids::kDepthField, depth);
    // The largest depth follows from sampleSize, which must be set before the dialog opens. A size
    // of 20 gives 18 * 0.5 - 1 = 8, and a size of 21 gives 8.5, rounded up to 9. Size 5 is the
    // smallest that leaves a choice, with 0.5 rounded up to 1.
    mf::ValidateIntRange(dx, depth, 1, static_cast<int>(std::ceil((sampleSize - 2) * 0.5 - 1)));
}

void CDistFreeLimitsDlg::enableMode(int chosen)
{
    // The two pairs of controls exclude each other: mode 0 opens the first edit with its label,
    // and any other mode the second.
    for (int id : {ids::kEdit1, ids::kLabel1})
        if (platform::DialogItem* item = getDlgItem(id))
            item->enable(chosen == 0);
    for (int id : {ids::kEdit2, ids::kLabel2})
        if (platform::DialogItem* item = getDlgItem(id))
            item->enable(chosen != 0);
}

bool CDistFreeLimitsDlg::onInitDialog()
{
    // The buttons are set first and the controls matched to them. The result of openWithPair is
    // dropped because the focus is placed here, which calls for false.
    openWithPair(mode);
    enableMode(mode);
    gotoDlgCtrl(mode == 0 ? ids::kPairFirst : ids::kPairSecond);
    return false;
}

void CDistFreeLimitsDlg::onCommand(int id, Notification code)
{
    // The pair is not part of the data exchange, so both buttons are set by hand to make sure that
    // exactly one is checked. mode keeps its old value until onOK reads the buttons.
    if (code == Notification::Clicked && (id == ids::kPairFirst || id == ids::kPairSecond)) {
        setChecked(*this, ids::kPairFirst, id == ids::kPairFirst);
        setChecked(*this, ids::kPairSecond, id == ids::kPairSecond);
        enableMode(id == ids::kPairFirst ? 0 : 1);
    }
}

void CDistFreeLimitsDlg::onOK()
{
    closeWithPair(mode);
}

CNormalProbPlotDlg::CNormalProbPlotDlg() : Base3Dialog(ids::kNormalProbPlotTemplate, ids::kNormalProbPlotHelp) {}

void CNormalProbPlotDlg::doDataExchange(platform::DataExchange& dx)
{
    // Two sets of radio buttons take different routes: the fitted line goes through the exchange,
    // while direction is carried by openWithPair and closeWithPair.
    dx.radio(ids::kFittedLineRadio, fittedLine);
}

bool CNormalProbPlotDlg::onInitDialog()
{
    return openWithPair(direction);
}

void CNormalProbPlotDlg::onOK()
{
    closeWithPair(direction);
}

CDensityTraceDlg::CDensityTraceDlg() : Base3Dialog(ids::kDensityTraceTemplate, ids::kDensityTraceHelp) {}

void CDensityTraceDlg::doDataExchange(platform::DataExchange& dx)
{
    mf::ExchangeIntField(dx, ids::kWidthField, width);
    // The exchange covers the two numbers; the method is a button pair and is read in onOK.
    mf::ValidateIntRange(dx, width, 10, 90);
    mf::ExchangeIntField(dx, ids::kResolutionField, resolution);
    mf::ValidateIntRange(dx, resolution, 20, 500);
}

bool CDensityTraceDlg::onInitDialog()
{
    return openWithPair(method);
}

void CDensityTraceDlg::onOK()
{
    closeWithPair(method);
}

CDistributionFunctionsDlg::CDistributionFunctionsDlg()
    : Base3Dialog(ids::kDistributionFunctionsTemplate, ids::kDistributionFunctionsHelp)
{
}

void CDistributionFunctionsDlg::doDataExchange(platform::DataExchange& dx)
{
    dx.radio(ids::kFunctionRadio, function);
    mf::ExchangeIntField(dx, ids::kDistributionFunctionsResolutionField, resolution);
    mf::ValidateIntRange(dx, resolution, 20, 500);
}

// ---------------------------------------------------------------------------------------------

CSubsetAnalysisDlg::CSubsetAnalysisDlg()
    : ColumnInputDialog(ids::kSubsetAnalysisTemplate, ids::kSubsetAnalysisHelp, kSubsetFields, kSubsetListUse)
{
}

CRowWiseStatisticsDlg::CRowWiseStatisticsDlg()
    : ColumnInputDialog(ids::kRowWiseStatisticsTemplate, ids::kRowWiseStatisticsHelp, kRowwiseFields, kRowwiseListUse)
{
}

void CRowWiseStatisticsDlg::onOK()
{
    // The fields are read into texts first, because the count below works on texts and not on the
    // controls. A failed exchange ends the attempt, and the dialog stays open.
    if (!updateData(true))
        return;
    // Names in the first field are counted one to a line, without the blank ones, so a single name
    // followed by empty lines is still refused.
    if (NonEmptyLines(texts[0]) < 2) {
        mf::ShowWarningFormatted(ids::kFieldNeedsTwoEntries, {1});
        gotoDlgCtrl(ids::kFirstColumnEdit);
        return;
    }
    ColumnInputDialog::onOK();
}

CSummaryStatisticsOptionsDlg::CSummaryStatisticsOptionsDlg()
    : Base3Dialog(ids::kSummaryStatisticsOptionsTemplate, ids::kSummaryStatisticsOptionsHelp)
{
}

void CSummaryStatisticsOptionsDlg::doDataExchange(platform::DataExchange& dx)
{
    // Box k stands for statistic k + 1. shown must not be longer than kStatisticBoxes, which has
    // 19 entries and is indexed without a check.
    for (std::size_t k = 0; k < shown.size(); ++k)
        dx.check(kStatisticBoxes[k], shown[k]);
}

void CSummaryStatisticsOptionsDlg::onCommand(int id, Notification code)
{
    // Checks the boxes on the screen and leaves shown alone, so the choice counts only once the
    // exchange has read it.
    if (id == ids::kAllButton && code == Notification::Clicked)
        for (int box : kStatisticBoxes)
            setChecked(*this, box, true);
}

CMeansTableOptionsDlg::CMeansTableOptionsDlg()
    : Base3Dialog(ids::kMeansTableOptionsTemplate, ids::kMeansTableOptionsHelp)
{
}

void CMeansTableOptionsDlg::doDataExchange(platform::DataExchange& dx)
{
    dx.radio(ids::kIntervalsRadio, intervals);
    mf::ExchangeDoubleField(dx, ids::kLevelField, level);
    mf::ValidateDoubleRange(dx, level, 0.0001, 99.9999);
}

CSubsetMeansPlotOptionsDialog::CSubsetMeansPlotOptionsDialog()
    : Base3Dialog(ids::kSubsetMeansPlotOptionsTemplate, ids::kSubsetMeansPlotOptionsHelp)
{
}

void CSubsetMeansPlotOptionsDialog::doDataExchange(platform::DataExchange& dx)
{
    dx.check(ids::kPointsBox, points);
    dx.check(ids::kLinesBox, lines);
    dx.check(ids::kShowDataBox, showData);
    // The level below is checked whichever kind of interval is chosen.
    dx.radio(ids::kIntervalsRadio, intervals);
    mf::ExchangeDoubleField(dx, ids::kLevelField, level);
    mf::ValidateDoubleRange(dx, level, 0.0001, 99.9999);
}

CBoxWhiskerOptionsDialog::CBoxWhiskerOptionsDialog()
    : Base3Dialog(ids::kBoxWhiskerOptionsTemplate, ids::kBoxWhiskerOptionsHelp)
{
}

void CBoxWhiskerOptionsDialog::doDataExchange(platform::DataExchange& dx)
{
    // These three boxes go through the exchange; the orientation is a button pair and is handled
    // in onInitDialog and onOK.
    dx.check(ids::kNotchBox, notch);
    dx.check(ids::kOutliersBox, outliers);
    dx.check(ids::kMeanBox, mean);
}

bool CBoxWhiskerOptionsDialog::onInitDialog()
{
    return openWithPair(horizontal);
}

void CBoxWhiskerOptionsDialog::onOK()
{
    closeWithPair(horizontal);
}

CPlotOptionsDialog::CPlotOptionsDialog() : Base3Dialog(ids::kPlotOptionsTemplate, ids::kPlotOptionsHelp) {}

void CPlotOptionsDialog::doDataExchange(platform::DataExchange& dx)
{
    dx.check(ids::kPointsBox, points);
    dx.check(ids::kLinesBox, lines);
}

// ---------------------------------------------------------------------------------------------

CDotDiagramOptionsDlg::CDotDiagramOptionsDlg()
    : Base3Dialog(records::dotdiagram::kOptionsDialog, records::dotdiagram::kOptionsHelp)
{
}

void CDotDiagramOptionsDlg::doDataExchange(platform::DataExchange& dx)
{
    using namespace records::dotdiagram;
    // The radio set starts at kDiscreteRadio. The number of intervals is checked even while its
    // field is disabled, so it must be in range for a discrete diagram as well.
    dx.radio(kDiscreteRadio, interval);
    mf::ExchangeIntField(dx, kIntervalsEdit, intervals);
    mf::ValidateIntRange(dx, intervals, kMinIntervals, kMaxIntervals);
}

bool CDotDiagramOptionsDlg::onInitDialog()
{
    // The base has to come first: it puts the radio buttons in place, and enableIntervals reads
    // the buttons and not the member.
    const bool result = Base3Dialog::onInitDialog();
    enableIntervals();
    return result;
}

void CDotDiagramOptionsDlg::onCommand(int id, platform::Notification /*code*/)
{
    using namespace records::dotdiagram;
    // Either button can change the state, so both lead to the same method, which looks at what is
    // checked now.
    if (id == kDiscreteRadio || id == kIntervalRadio)
        enableIntervals();
}

void CDotDiagramOptionsDlg::enableIntervals()
{
    using namespace records::dotdiagram;
    const bool on = isChecked(*this, kIntervalRadio);
    for (int id : {kIntervalsLabel, kIntervalsEdit})
        if (platform::DialogItem* control = getDlgItem(id))
            control->enable(on);
}

CBubbleChartDlg::CBubbleChartDlg()
    : ColumnInputDialog(records::bubblechart::kInputDialog, records::bubblechart::kInputHelp, kBubbleFields)
{
}

CBubbleChartOptionsDlg::CBubbleChartOptionsDlg()
    : Base3Dialog(records::bubblechart::kOptionsDialog, records::bubblechart::kOptionsHelp)
{
}

void CBubbleChartOptionsDlg::doDataExchange(platform::DataExchange& dx)
{
    using namespace records::bubblechart;
    dx.check(kFilledCheck, filled);
    mf::ExchangeIntField(dx, kMaxSizeEdit, maxSize);
    // The size is held to its limits whether or not the bubbles are filled.
    mf::ValidateIntRange(dx, maxSize, kMinSize, kMaxSize);
}

// ---------------------------------------------------------------------------------------------

namespace {

namespace sp = records::surfplot;
constexpr double kSmallestStep = 1e-10;
constexpr double kLargestDouble = 1.7976931348623157e308;
// The place in this table is the surface type itself: onInitDialog and onOK turn one into the
// other, and updateControls uses kContoured as an index. The order must therefore follow the type
// values.
constexpr int kTypeRadios[] = {ids::kRadio6, ids::kRadio7, ids::kRadio8};
// What has a use only when contours are drawn, on the surface or below it; updateControls switches
// these controls together.
constexpr int kContourControls[] = {ids::kLabel4, ids::kLabel5, ids::kLabel6, ids::kLabel7,
                                    ids::kEdit3,  ids::kEdit4,  ids::kEdit5};

void enableControl(platform::Dialog& dialog, int id, bool on)
{
    if (platform::DialogItem* control = dialog.getDlgItem(id))
        control->enable(on);
}

} // namespace

CResponseSurfacesDlg::CResponseSurfacesDlg() : Base3Dialog(sp::kInputDialog, sp::kInputHelp) {}

void CResponseSurfacesDlg::doDataExchange(platform::DataExchange& dx)
{
    dx.text(sp::kFunctionField, function);
    // Limits the text to what the dialog accepts, nothing more: whether the function can be
    // evaluated is not tested in this exchange.
    mf::ValidateMaxChars(dx, function, sp::kFunctionLimit);
    mf::ExchangeDoubleField(dx, sp::kXFromField, xFrom);
    mf::ExchangeDoubleField(dx, sp::kXToField, xTo);
    // The lower end is the bound for the upper one, which is why both are exchanged before the
    // check. The Y range is treated alike.
    mf::ValidateDoubleRange(dx, xTo, xFrom, sp::kRangeLimit);
    mf::ExchangeDoubleField(dx, sp::kYFromField, yFrom);
    mf::ExchangeDoubleField(dx, sp::kYToField, yTo);
    mf::ValidateDoubleRange(dx, yTo, yFrom, sp::kRangeLimit);
}

void ContourLevelFields::exchange(platform::DataExchange& dx)
{
    // Automatic levels show as blank fields, and a blank From keeps them automatic.
    if (!mf::ExchangeOptionalDouble(dx, ids::kFromField, from, 16)) {
        // On saving, anything typed in To or By is dropped when From is blank, so the three values
        // are either all missing or all given. On loading, the other two fields are cleared, so
        // that no missing value shows as a number.
        if (dx.saving()) {
            to = records::kMissing;
            by = records::kMissing;
        } else {
            std::string blank;
            dx.text(ids::kToField, blank);
            dx.text(ids::kByField, blank);
        }
        return;
    }
    mf::ExchangeDoubleField(dx, ids::kToField, to);
    // To must lie above From by at least the smallest step: from 10, the least value allowed is
    // 10.0000000001. By must be positive for the same reason, as levels could not advance with a
    // step of 0.
    mf::ValidateDoubleRange(dx, to, from + kSmallestStep, kLargestDouble);
    mf::ExchangeDoubleField(dx, ids::kByField, by);
    mf::ValidateDoubleRange(dx, by, kSmallestStep, kLargestDouble);
}

CSurfacePlotOptionsDlg::CSurfacePlotOptionsDlg() : Base3Dialog(sp::kSurfaceOptionsDialog, sp::kSurfaceOptionsHelp) {}

void CSurfacePlotOptionsDlg::doDataExchange(platform::DataExchange& dx)
{
    mf::ExchangeIntField(dx, ids::kHorizontalField, horizontal);
    mf::ValidateIntRange(dx, horizontal, sp::kDivisionLimits);
    mf::ExchangeIntField(dx, ids::kVerticalField, vertical);
    mf::ValidateIntRange(dx, vertical, sp::kDivisionLimits);
    // The level fields are shared with the contour options and bring their own checks. The surface
    // type and the style are absent from this exchange; onInitDialog shows them and onOK reads
    // them.
    levels.exchange(dx);
    dx.check(ids::kBelowCheck, below);
    mf::ExchangeIntField(dx, ids::kSurfacePlotOptionsResolutionField, resolution);
    mf::ValidateIntRange(dx, resolution, sp::kResolutionLimits);
}

bool CSurfacePlotOptionsDlg::onInitDialog()
{
    Base3Dialog::onInitDialog();
    // Style 0 is lines and any other value painted, the same reading as in onOK. The buttons must
    // be set before updateControls, which decides from the checked state.
    setChecked(*this, ids::kStyleLines, style == 0);
    setChecked(*this, ids::kStylePainted, style != 0);
    for (int k = 0; k < 3; ++k)
        setChecked(*this, kTypeRadios[k], type == k);
    updateControls();
    return false;
}

void CSurfacePlotOptionsDlg::onCommand(int id, platform::Notification /*code*/)
{
    for (int k = 0; k < 3; ++k)
        if (id == kTypeRadios[k]) {
            // The type is taken over at the click, before the fields are checked, so it changes
            // even if updateControls then stops at a field that does not pass.
            type = k;
            updateControls();
        }
    if (id == ids::kBelowCheck)
        updateControls();
}

void CSurfacePlotOptionsDlg::updateControls()
{
    // A field that does not pass is reported at once, and the controls stay as they were.
    if (!updateData(true))
        return;
    // The contour fields are needed in two cases, a contoured surface or contours below it, and
    // are disabled when neither holds. A contoured surface with nothing below thus has its levels
    // open but its style buttons closed.
    const bool contoured = isChecked(*this, kTypeRadios[sp::kContoured]);
    const bool below = isChecked(*this, ids::kBelowCheck);
    for (int id : kContourControls)
        enableControl(*this, id, contoured || below);
    // A contoured surface is always painted: its style is chosen only for the contours below.
    for (int id : {ids::kStyleLines, ids::kStylePainted})
        enableControl(*this, id, below);
}

void CSurfacePlotOptionsDlg::onOK()
{
    // The fields are checked before the buttons are read, so a refused field leaves style as it
    // was and the dialog open.
    if (!updateData(true))
        return;
    // If none of the three buttons is checked, type keeps its value.
    for (int k = 0; k < 3; ++k)
        if (isChecked(*this, kTypeRadios[k]))
            type = k;
    style = isChecked(*this, ids::kStyleLines) ? 0 : 1;
    accept();
}

CContourPlotOptionsDlg::CContourPlotOptionsDlg() : Base3Dialog(sp::kContourOptionsDialog, sp::kContourOptionsHelp) {}

void CContourPlotOptionsDlg::doDataExchange(platform::DataExchange& dx)
{
    // Here the style is an ordinary radio set in the exchange, counted from the lines button, so
    // this dialog needs no code of its own for opening or closing.
    dx.radio(ids::kStyleLines, style);
    levels.exchange(dx);
    mf::ExchangeIntField(dx, ids::kContourPlotOptionsResolutionField, resolution);
    mf::ValidateIntRange(dx, resolution, sp::kResolutionLimits);
}

} // namespace tervale
