/*
 * Fills each gage dialog from an analysis record, runs it, and writes the answers back only when
 * OK is accepted. RunGageOptions and RunRangeMethodOptions are the ways in: they find the record
 * in a slot, pick the dialog for the pane's item, and copy its option words and values into the
 * dialog's members and back. An accepted change marks the casebook modified, and one that belongs
 * to a text item also recomputes the study and flags the later panes for redrawing. Inside a
 * dialog, doDataExchange moves and checks the plain fields, while fields that may be blank are
 * shown by onInitDialog and read by onOK.
 */
#include "modules/quality/gage_dialogs.h"

#include <algorithm>

#include "modules/framework/dialog_exchange.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/framework/number_format.h"
#include "modules/quality/gage_analysis.h"
#include "platform/cursor.h"
#include "platform/message_box.h"
#include "records/casebook_record.h"
#include "records/gage_layout.h"
#include "records/missing_value.h"
#include "resources/SOVRIN/sovrin_ids.h"

namespace quental {
namespace {

namespace ids = resource_ids::sovrin;

namespace gg = records::gage;
namespace mf = modframework;

// Both ends are themselves accepted, and the warning quotes the same two constants, so a changed
// limit changes the message with it.
constexpr double kLowestGiven = 1e-9;
constexpr double kHighestGiven = 1e6;

// The set-up of the study picks the measurement's text by its position, so this order has to agree
// with the field table of the entries. Factor columns may hold text because they are coded into
// levels; the measurement must be numeric, and the selection alone may stay blank.
constexpr mf::InputField kStudyFields[] = {
    {.edit = gg::kOperatorField, .arrow = ids::kEntryArrow1, .blankAllowed = false, .textAllowed = true},
    {.edit = gg::kPartField, .arrow = ids::kEntryArrow2, .blankAllowed = false, .textAllowed = true},
    {.edit = gg::kTrialField, .arrow = ids::kEntryArrow3, .blankAllowed = false, .textAllowed = true},
    {.edit = gg::kMeasurementField, .arrow = ids::kEntryArrow4, .blankAllowed = false, .textAllowed = false},
    {.edit = gg::kSelectionField, .arrow = ids::kEntryArrow5, .blankAllowed = true, .textAllowed = false},
};
// Both operators' columns hold measurements, so neither takes text.
constexpr mf::InputField kRangeFields[] = {
    {.edit = gg::kOperatorAField, .arrow = ids::kEntryArrow1, .blankAllowed = false, .textAllowed = false},
    {.edit = gg::kOperatorBField, .arrow = ids::kEntryArrow2, .blankAllowed = false, .textAllowed = false},
    {.edit = gg::kSelectionField, .arrow = ids::kEntryArrow3, .blankAllowed = true, .textAllowed = false},
};
// The message numbers passed by onOK count along this list: the tolerance is field 1 and the
// process sigma field 3. Reordering the list means changing those numbers too.
constexpr int kStudyOptionFields[] = {gg::kToleranceField, gg::kStudyFactorField, gg::kProcessSigmaField,
                                      gg::kConfidenceField};
constexpr int kRangeOptionFields[] = {gg::kToleranceField, gg::kStudyFactorField};
constexpr int kSetupFields[] = {gg::kOperatorsField, gg::kPartsField, gg::kTrialsField};
// Entry k is the field of operator k, counted from 0. The names dialog indexes this up to
// kMostOperators, so the table needs an entry for each possible operator.
constexpr int kNameFields[] = {ids::kOperatorNameField1,  ids::kOperatorNameField2,  ids::kOperatorNameField3,
                               ids::kOperatorNameField4,  ids::kOperatorNameField5,  ids::kOperatorNameField6,
                               ids::kOperatorNameField7,  ids::kOperatorNameField8,  ids::kOperatorNameField9,
                               ids::kOperatorNameField10, ids::kOperatorNameField11, ids::kOperatorNameField12,
                               ids::kOperatorNameField13, ids::kOperatorNameField14, ids::kOperatorNameField15,
                               ids::kOperatorNameField16, ids::kOperatorNameField17, ids::kOperatorNameField18};

// Without a current casebook there is nothing to flag and the call does nothing.
void markCasebookModified()
{
    if (records::COrvanDoc* casebook = mf::moduleContext().currentCasebook())
        casebook->SetModifiedFlag(true);
}

// A blank optional field travels as the missing value, so this test tells "not given" from a
// number.
bool present(double value)
{
    return !records::isMissing(value);
}

// A given tolerance or process sigma: between 1e-9 and 1e6, or message 4201 naming the field.
bool givenAccepted(double value, int field)
{
    // A missing value passes, since both quantities are optional. The range is written as a
    // negated "inside" test, so a present value that fails either comparison is refused: 0 is
    // below 1e-9 and brings the warning, 1e6 itself passes.
    if (present(value) && !(value >= kLowestGiven && value <= kHighestGiven)) {
        mf::ShowWarningFormatted(ids::kFieldOutsideLimits, {field, kLowestGiven, kHighestGiven});
        return false;
    }
    return true;
}

void markDirtyFrom(records::CProcDoc& record, int first)
{
    // Items count from 1 and their flags from 0. With first = 2 the loop sets the flags from index
    // 1 up to kItemCount - 1 and leaves the flag of item 1 as it was.
    for (int item = first; item <= records::kItemCount; ++item)
        record.itemDirty[static_cast<std::size_t>(item - 1)] = 1;
}

// The operator and part plot's options (512): true where applied.
bool runOperatorPlotOptions(records::CProcDoc& record)
{
    // This is a reference into the record, so the assignments after OK change the record itself.
    // On Cancel the function returns before them and the stored words stay untouched.
    auto& words = record.optionBlock1;
    COperatorPartPlotDlg dialog;
    // A check box takes 0 or 1, so any nonzero stored word is shown as 1.
    dialog.points = words[gg::kWordPlotPoints] != 0 ? 1 : 0;
    dialog.lines = words[gg::kWordPlotLines] != 0 ? 1 : 0;
    dialog.rotate = words[gg::kWordRotatePartLabels] != 0 ? 1 : 0;
    if (dialog.doModal() != platform::kIdOk)
        return false;
    words[gg::kWordPlotPoints] = dialog.points;
    words[gg::kWordPlotLines] = dialog.lines;
    words[gg::kWordRotatePartLabels] = dialog.rotate;
    return true;
}

// The rotate-labels options of a graph (`variant` as CRotateLabelsDlg takes it) into option word
// `word`: true where applied.
bool runRotateOptions(records::CProcDoc& record, int word, int variant)
{
    // Bound by reference so that the one assignment after OK lands in the record's word. The
    // caller chooses the word, which lets several graphs share this dialog while each keeps its
    // own setting.
    auto& rotate = record.optionBlock1[static_cast<std::size_t>(word)];
    CRotateLabelsDlg dialog(variant);
    dialog.rotate = rotate != 0 ? 1 : 0;
    if (dialog.doModal() != platform::kIdOk)
        return false;
    rotate = dialog.rotate;
    return true;
}

// The box-and-whisker plot's options (117): true where applied; a change of direction lays the
// graph out afresh.
bool runBoxOptions(records::CProcDoc& record, int helpContext)
{
    auto& words = record.optionBlock1;
    CBoxWhiskerOptionsDlg dialog(helpContext);
    dialog.horizontal = words[gg::kWordBoxHorizontal] != 0 ? 1 : 0;
    dialog.notch = words[gg::kWordBoxMedianNotch];
    dialog.outliers = words[gg::kWordBoxOutlierSymbols];
    dialog.meanMarker = words[gg::kWordBoxMeanMarker];
    if (dialog.doModal() != platform::kIdOk)
        return false;
    // This compares the new direction with the stored one, so it has to run before the words are
    // overwritten below. With 1 stored and Vertical chosen, 0 differs from 1 and the kept scaling
    // is dropped, because the axes change places; a change of notch or markers alone keeps the
    // scaling.
    if (dialog.horizontal != words[gg::kWordBoxHorizontal])
        record.keepScaling = 0;
    words[gg::kWordBoxHorizontal] = dialog.horizontal;
    words[gg::kWordBoxMedianNotch] = dialog.notch;
    words[gg::kWordBoxOutlierSymbols] = dialog.outliers;
    words[gg::kWordBoxMeanMarker] = dialog.meanMarker;
    return true;
}

} // namespace

// ---- Input dialogs ------------------------------------------------------------------------------

CGageStudyInputDlg::CGageStudyInputDlg(int method)
    : ColumnInputDialog(gg::kInputDialog, method == gg::kAnova ? gg::kAnovaInputHelp : gg::kArInputHelp,
                        kStudyFields),
      method_(method)
{
}

bool CGageStudyInputDlg::onInitDialog()
{
    // Both methods use the same dialog template, so only the ANOVA method needs its own caption;
    // the other keeps the template's.
    if (method_ == gg::kAnova)
        setCaption(mf::LoadResString(gg::kAnovaInputCaption));
    return ColumnInputDialog::onInitDialog();
}

CRangeMethodInputDlg::CRangeMethodInputDlg()
    : ColumnInputDialog(gg::kRangeInputDialog, gg::kRangeInputHelp, kRangeFields)
{
}

// ---- Analysis options -----------------------------------------------------------------------------

CGageStudyOptionsDlg::CGageStudyOptionsDlg(int method)
    : ChartDialog(gg::kOptionsDialog, method == gg::kAnova ? gg::kAnovaOptionsHelp : gg::kArOptionsHelp),
      method_(method)
{
}

std::span<const int> CGageStudyOptionsDlg::fieldControls() const
{
    // The span points at a constant array of static storage, so it stays valid after the call
    // returns.
    return kStudyOptionFields;
}

bool CGageStudyOptionsDlg::onInitDialog()
{
    if (method_ == gg::kAnova)
        setCaption(mf::LoadResString(gg::kAnovaOptionsCaption));
    ChartDialog::onInitDialog();
    // doDataExchange does not handle these two fields, so they are filled here, after the base
    // class has set up the dialog.
    showOptional(gg::kToleranceField, tolerance);
    showOptional(gg::kProcessSigmaField, processSigma);
    return true;
}

// The sigma intervals and the confidence level; the tolerance and the process sigma, which may
// be blank, are read by OK.
void CGageStudyOptionsDlg::doDataExchange(platform::DataExchange& dx)
{
    mf::ExchangeDoubleField(dx, gg::kStudyFactorField, studyFactor);
    // These bounds keep the factor above zero and at most 20 standard deviations.
    mf::ValidateDoubleRange(dx, studyFactor, 1e-10, 20.0);
    mf::ExchangeDoubleField(dx, gg::kConfidenceField, confidence);
    // The confidence limits need a level strictly between 0 and 100 percent, so the range stops
    // just short of both ends.
    mf::ValidateDoubleRange(dx, confidence, 0.0001, 99.9999);
}

void CGageStudyOptionsDlg::onOK()
{
    // The optional fields are read into locals and checked first, then updateData checks the rest.
    // The members are assigned only after everything has passed, so a refused OK leaves the
    // earlier tolerance and process sigma in place and the dialog open.
    double newTolerance = 0, newSigma = 0;
    if (!readOptional(gg::kToleranceField, newTolerance) || !givenAccepted(newTolerance, 1))
        return;
    if (!readOptional(gg::kProcessSigmaField, newSigma) || !givenAccepted(newSigma, 3))
        return;
    if (!updateData(true))
        return;
    tolerance = newTolerance;
    processSigma = newSigma;
    accept();
}

CRangeMethodOptionsDlg::CRangeMethodOptionsDlg() : ChartDialog(gg::kRangeOptionsDialog, gg::kRangeOptionsHelp) {}

std::span<const int> CRangeMethodOptionsDlg::fieldControls() const
{
    return kRangeOptionFields;
}

bool CRangeMethodOptionsDlg::onInitDialog()
{
    ChartDialog::onInitDialog();
    // As in the study's options, the tolerance may be blank and is handled outside doDataExchange.
    showOptional(gg::kToleranceField, tolerance);
    return true;
}

void CRangeMethodOptionsDlg::doDataExchange(platform::DataExchange& dx)
{
    mf::ExchangeDoubleField(dx, gg::kStudyFactorField, studyFactor);
    // The upper bound is far wider here than the 20 allowed in the average-and-range and ANOVA
    // options.
    mf::ValidateDoubleRange(dx, studyFactor, 1e-10, 1e300);
}

void CRangeMethodOptionsDlg::onOK()
{
    double newTolerance = 0;
    if (!readOptional(gg::kToleranceField, newTolerance))
        return;
    // A blank tolerance passes; a given one only has to be above zero, with no upper limit. For 0
    // or -2 the warning names field 1, the focus returns to that field and the dialog stays open.
    if (present(newTolerance) && !(newTolerance > 0.0)) {
        mf::ShowWarningFormatted(ids::kFieldNotPositive, {1});
        gotoDlgCtrl(gg::kToleranceField);
        return;
    }
    if (!updateData(true))
        return;
    tolerance = newTolerance;
    accept();
}

// ---- Check-box dialogs --------------------------------------------------------------------------

CInteractionDlg::CInteractionDlg() : ChartDialog(gg::kInteractionDialog, gg::kInteractionHelp) {}

void CInteractionDlg::doDataExchange(platform::DataExchange& dx)
{
    dx.check(ids::kIncludeBox, include);
}

COperatorPartPlotDlg::COperatorPartPlotDlg() : ChartDialog(gg::kOperatorPlotDialog, gg::kOperatorPlotHelp) {}

void COperatorPartPlotDlg::doDataExchange(platform::DataExchange& dx)
{
    dx.check(ids::kPointsBox, points);
    dx.check(ids::kLinesBox, lines);
    dx.check(ids::kOperatorPartPlotRotateBox, rotate);
}

CBoxWhiskerOptionsDlg::CBoxWhiskerOptionsDlg(int helpContext) : ChartDialog(gg::kBoxPlotDialog, helpContext) {}

void CBoxWhiskerOptionsDlg::doDataExchange(platform::DataExchange& dx)
{
    // 176 Vertical, 177 Horizontal.
    int direction = horizontal != 0 ? 1 : 0;
    // The radio group works on a local index, 0 for Vertical and 1 for Horizontal. The member is
    // written back only while saving, so filling the dialog never alters it.
    dx.radio(ids::kDirectionRadio, direction);
    if (dx.saving())
        horizontal = direction == 0 ? 0 : 1;
    dx.check(ids::kNotchBox, notch);
    dx.check(ids::kOutliersBox, outliers);
    dx.check(ids::kMeanMarkerBox, meanMarker);
}

// ---- Data setup ---------------------------------------------------------------------------------

CGageSetupDlg::CGageSetupDlg() : ChartDialog(gg::kSetupDialog, gg::kSetupHelp) {}

std::span<const int> CGageSetupDlg::fieldControls() const
{
    return kSetupFields;
}

void CGageSetupDlg::doDataExchange(platform::DataExchange& dx)
{
    mf::ExchangeIntField(dx, gg::kOperatorsField, operators);
    // The upper bound matches the number of name fields and of stored names. Raising it alone
    // would let a study have operators without a place for their names.
    mf::ValidateIntRange(dx, operators, 2, gg::kMostOperators);
    mf::ExchangeIntField(dx, gg::kPartsField, parts);
    mf::ValidateIntRange(dx, parts, 2, 500);
    mf::ExchangeIntField(dx, gg::kTrialsField, trials);
    mf::ValidateIntRange(dx, trials, 2, 500);
    dx.check(gg::kRandomizeBox, randomize);
    dx.check(gg::kDefaultNamesBox, defaultNames);
}

// Clamping keeps count_ within the name table, so taking its first count_ entries and looping up
// to it cannot run past the end.
COperatorNamesDlg::COperatorNamesDlg(int count)
    : ChartDialog(gg::kNamesDialog, gg::kNamesHelp), count_(std::clamp(count, 0, gg::kMostOperators))
{
}

std::span<const int> COperatorNamesDlg::fieldControls() const
{
    return std::span<const int>(kNameFields).first(static_cast<std::size_t>(count_));
}

bool COperatorNamesDlg::onInitDialog()
{
    ChartDialog::onInitDialog();
    // With three operators, fields 4 to 18 are greyed out. A control that is not found is skipped.
    for (int k = count_; k < gg::kMostOperators; ++k)
        if (platform::DialogItem* item = getDlgItem(kNameFields[k]))
            item->enable(false);
    return true;
}

void COperatorNamesDlg::doDataExchange(platform::DataExchange& dx)
{
    // All 18 fields are exchanged, the disabled ones too, so names beyond the count keep their
    // contents. Only the length is checked here; onOK looks for empty names.
    for (std::size_t k = 0; k < names.size(); ++k) {
        dx.text(kNameFields[k], names[k]);
        mf::ValidateMaxChars(dx, names[k], gg::kOperatorNameWidth);
    }
}

void COperatorNamesDlg::onOK()
{
    if (!updateData(true))
        return;
    // Names are trimmed before the test, so one made only of blanks counts as empty. The first
    // such name brings the warning, gets the focus and keeps the dialog open; names beyond the
    // count are not tested.
    for (int k = 0; k < count_; ++k) {
        std::string& name = names[static_cast<std::size_t>(k)];
        name = mf::TrimBlanks(name);
        if (name.empty()) {
            mf::ShowWarningById(ids::kOperatorNameMissing);
            gotoDlgCtrl(kNameFields[k]);
            return;
        }
    }
    accept();
}

// ---- Options entries -----------------------------------------------------------------------------

int RunGageOptions(int slot, int item)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record)
        return 0;
    // The method comes from the record, because the same item number stands for different panes in
    // the two methods.
    const int method = GageMethodOf(*record);
    auto& words = record->optionBlock1;
    // The options kind of the item: the text items share the analysis options but the ANOVA
    // table's; the ANOVA method's graphs are numbered from the box plot.
    int kind = item;
    if (method == gg::kAverageRange && item == gg::kArReportItem)
        kind = gg::kArSummaryItem;
    // ANOVA items are translated to the average-and-range item with the same dialog. The ANOVA
    // table has no counterpart there, so it gets its item number negated, which cannot clash with
    // a real item.
    if (method == gg::kAnova) {
        if (item == gg::kAnovaReportItem)
            kind = gg::kArSummaryItem;
        else if (item == gg::kAnovaBoxPlotItem)
            kind = gg::kArBoxPlotItem;
        else if (item == gg::kAnovaRRPlotItem)
            kind = gg::kArRRPlotItem;
        else if (item == gg::kAnovaTableItem)
            kind = -gg::kAnovaTableItem;
    }
    // A study that ended in an error opens only the analysis options; for the other panes the call
    // returns 0 before any dialog appears.
    if (kind != gg::kArSummaryItem && record->errorMessageId != 0)
        return 0;
    bool accepted = false;
    if (kind == gg::kArSummaryItem) {
        CGageStudyOptionsDlg dialog(method);
        dialog.tolerance = record->optionValue(gg::kValueTolerance);
        dialog.studyFactor = record->optionValue(gg::kValueStudyFactor);
        dialog.processSigma = record->optionValue(gg::kValueProcessSigma);
        dialog.confidence = record->optionValue(gg::kValueConfidence);
        accepted = dialog.doModal() == platform::kIdOk;
        // The four values are stored together and only after OK, ahead of the recomputation below.
        if (accepted) {
            record->setOptionValue(gg::kValueTolerance, dialog.tolerance);
            record->setOptionValue(gg::kValueStudyFactor, dialog.studyFactor);
            record->setOptionValue(gg::kValueProcessSigma, dialog.processSigma);
            record->setOptionValue(gg::kValueConfidence, dialog.confidence);
        }
    } else if (kind == -gg::kAnovaTableItem) {
        CInteractionDlg dialog;
        dialog.include = words[gg::kWordIncludeInteraction] != 0 ? 1 : 0;
        accepted = dialog.doModal() == platform::kIdOk;
        if (accepted)
            words[gg::kWordIncludeInteraction] = dialog.include;
    } else if (kind == gg::kArOperatorPlotItem) {
        accepted = runOperatorPlotOptions(*record);
    } else if ((kind == gg::kArOperatorRangeItem || kind == gg::kArPartRangeItem || kind == gg::kArRRPlotItem) &&
               (method == gg::kAverageRange || kind == gg::kArRRPlotItem)) {
        // Each graph keeps its label rotation in its own word. The range charts belong to the
        // average-and-range method alone, while the R&R plot serves both methods and passes
        // variant 2 to the dialog instead of 1.
        const int word = kind == gg::kArOperatorRangeItem ? gg::kWordRotateOperatorRangeLabels
                         : kind == gg::kArPartRangeItem   ? gg::kWordRotatePartRangeLabels
                                                          : gg::kWordRotateRRPlotLabels;
        accepted = runRotateOptions(*record, word, kind == gg::kArRRPlotItem ? 2 : 1);
    } else if (kind == gg::kArBoxPlotItem) {
        accepted = runBoxOptions(*record, gg::kBoxPlotHelp);
    } else {
        // Returning here with 1 skips the modified flag and the recomputation, since nothing was
        // changed.
        mf::ShowInfoById(ids::kNoPaneOptions);
        return 1;
    }
    if (!accepted)
        return 0;
    markCasebookModified();
    // The test uses the original item and not the translated kind. Text items, the ANOVA table
    // among them, change the study's numbers, so it is computed again under a wait cursor that
    // lasts to the end of the block. Graph options only change the drawing.
    if (item < records::kFirstGraphItem) {
        const platform::WaitCursor wait;
        ComputeGageRecord(*record);
        markDirtyFrom(*record, 2);
    }
    return 1;
}

int RunRangeMethodOptions(int slot, int item)
{
    records::CProcDoc* record = mf::recordOf(slot);
    if (!record)
        return 0;
    // Only the summary's options can be opened while the study holds an error.
    if (item != gg::kRangeSummaryItem && record->errorMessageId != 0)
        return 0;
    bool accepted = false;
    if (item == gg::kRangeSummaryItem) {
        CRangeMethodOptionsDlg dialog;
        dialog.tolerance = record->optionValue(gg::kValueTolerance);
        dialog.studyFactor = record->optionValue(gg::kValueStudyFactor);
        accepted = dialog.doModal() == platform::kIdOk;
        if (accepted) {
            record->setOptionValue(gg::kValueTolerance, dialog.tolerance);
            record->setOptionValue(gg::kValueStudyFactor, dialog.studyFactor);
        }
    } else if (item == gg::kRangeOperatorPlotItem) {
        accepted = runOperatorPlotOptions(*record);
    } else if (item == gg::kRangeChartItem) {
        // The range chart keeps its rotation in the same word as the average-and-range method's
        // part range chart, in a record of its own.
        accepted = runRotateOptions(*record, gg::kWordRotatePartRangeLabels, 1);
    } else if (item == gg::kRangeBoxPlotItem) {
        accepted = runBoxOptions(*record, gg::kRangeBoxPlotHelp);
    } else {
        mf::ShowInfoById(ids::kNoPaneOptions);
        return 1;
    }
    if (!accepted)
        return 0;
    markCasebookModified();
    // The summary is the one text pane with options here, so it alone leads to a recomputation;
    // the graphs keep the computed results.
    if (item == gg::kRangeSummaryItem) {
        const platform::WaitCursor wait;
        ComputeRangeRecord(*record);
        markDirtyFrom(*record, 2);
    }
    return 1;
}

} // namespace quental
