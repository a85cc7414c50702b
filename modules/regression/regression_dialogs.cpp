/*
 * Puts an analysis record's stored options into dialogs and takes them back. Each Edit function
 * loads option words or values into a dialog's public members, runs it modally and stores the
 * members again only after OK, so a cancelled dialog leaves the record as it was. Within a dialog,
 * doDataExchange ties members to controls, while onInitDialog fills lists and enables controls.
 * The Multiple Regression dialog touches no record here: its shape and field list configure the
 * framework's column input dialog.
 */
#include "modules/regression/regression_dialogs.h"

#include <algorithm>
#include <string>

#include "datasheet/data_access.h"
#include "modules/framework/dialog_exchange.h"
#include "modules/framework/messages.h"
#include "kit/option_binding.h"
#include "modules/framework/module_context.h"
#include "records/glm_layout.h"
#include "modules/framework/variables.h"
#include "platform/message_box.h"
#include "records/analysis_record.h"
#include "records/column_record.h"
#include "records/host_interfaces.h"
#include "resources/PELNOR/pelnor_ids.h"

namespace briskel {
namespace {

namespace ids = resource_ids::pelnor;

namespace mf = modframework;
using platform::Notification;

// Residual Plots Options.
constexpr int kScatterControls[] = {ids::kLabel3, ids::kPlotVersusList};
// Each of these sets belongs to one plot type; enableFor switches a set as a whole.
constexpr int kProbabilityControls[] = {ids::kLabel4, ids::kRadio6, ids::kRadio7, ids::kLabel5,
                                        ids::kRadio8, ids::kRadio9, ids::kRadio10};
constexpr int kAutocorrelationControls[] = {ids::kLabel1, ids::kEdit1, ids::kLabel2, ids::kEdit2};

// Multiple Regression: the fields are read back before the list, Delete or Transform acts on
// them; an arrow takes only the selected names.
constexpr mf::ColumnListUse kMultipleRegressionListUse{mf::ListPick::Selected, mf::ListPick::CurrentOrBlank, true,
                                                      true};

// The order is that of CMultipleRegressionDlg::Field, by which SetUpMultipleRegression picks the
// texts out, so a field moved here must move in the enum too.
std::vector<mf::InputField> multipleRegressionFields(const MultipleRegressionShape& shape)
{
    // Only the independent variables carry a limit taken from the shape.
    return {{ids::kEntryField1, ids::kEntryArrow1, false, false},
            {ids::kEntryField2, ids::kEntryArrow2, false, false, true, shape.independentLimit},
            {ids::kSelectField, ids::kEntryArrow3, true, false},
            {ids::kEdit1, ids::kEntryArrow4, true, false}};
}

} // namespace

// The context goes to the dialog and to the module context alike, so that neither keeps the former
// one.
void RegressionDialog::publishHelp(int context)
{
    setHelpContext(context);
    mf::moduleContext().setHelpContext(context);
}

// ---------------------------------------------------------------------------------------------

CResidualPlotsOptionsDlg::CResidualPlotsOptionsDlg()
    : RegressionDialog(ids::kResidualPlotsOptionsTemplate, ids::kResidualPlotsOptionsHelp)
{
}

// Each range check directly follows its own field's exchange, so it tests the value just
// exchanged.
void CResidualPlotsOptionsDlg::doDataExchange(platform::DataExchange& dx)
{
    dx.listIndex(ids::kAxisList, axisIndex);
    dx.radio(ids::kResidualsRadio, residualKind);
    dx.integer(ids::kLagsField, lags);
    // The upper bound is the largest 32-bit integer, so in effect only lags below 1 are refused.
    dx.validateRange(lags, 1, 2147483647);
    mf::ExchangeDoubleField(dx, ids::kRegressionLevelField, level);
    // The bounds shut out 0 and 100 percent themselves: 95 passes, 100 does not.
    mf::ValidateDoubleRange(dx, level, 0.0001, 99.9999);
    dx.radio(ids::kScatterRadio, plotType);
    dx.radio(ids::kHorizontalRadio, direction);
    dx.radio(ids::kNoLineRadio, fittedLine);
}

// The base initialization runs while the axis list is still without its names, so the members are
// sent to the controls once more at the end.
bool CResidualPlotsOptionsDlg::onInitDialog()
{
    // A help context given by the analysis replaces the dialog's own; 0 keeps the one passed to
    // the constructor.
    if (help != 0)
        setHelpContext(help);
    RegressionDialog::onInitDialog();
    for (const int id : {ids::kKindGroup, ids::kResidualsRadio})
        if (platform::DialogItem* item = getDlgItem(id))
            item->enable(kindGroupEnabled != 0);
    // The studentized choice needs both conditions: the whole group enabled and the analysis
    // offering it.
    if (platform::DialogItem* item = getDlgItem(ids::kStudentizedRadio))
        item->enable(kindGroupEnabled != 0 && studentizedNotOffered == 0);
    // Position -1 appends, so a name's place in the list equals its index in axisNames, which
    // axisIndex relies on.
    if (platform::DialogItem* list = getDlgItem(ids::kAxisList))
        for (const std::string& name : axisNames)
            list->insertString(-1, name);
    enableFor(plotType);
    // Must follow the filling of the list: axisIndex can select a name only once that name is
    // there.
    updateData(false);
    return true;
}

// One set is enabled and the other two disabled on every call; a type other than 0 and 1 counts as
// autocorrelations. Controls that the dialog lacks are passed over.
void CResidualPlotsOptionsDlg::enableFor(int type)
{
    const auto enable = [this](const auto& ids, bool on) {
        for (const int id : ids)
            if (platform::DialogItem* item = getDlgItem(id))
                item->enable(on);
    };
    enable(kScatterControls, type == 0);
    enable(kProbabilityControls, type == 1);
    enable(kAutocorrelationControls, type != 0 && type != 1);
}

// The type comes from the button clicked and not from plotType, which still holds the earlier
// choice until the next data exchange.
void CResidualPlotsOptionsDlg::onCommand(int id, Notification code)
{
    if (code != Notification::Clicked)
        return;
    if (id == ids::kScatterRadio)
        enableFor(0);
    else if (id == ids::kProbabilityRadio)
        enableFor(1);
    else if (id == ids::kAutocorrelationRadio)
        enableFor(2);
}

// ---------------------------------------------------------------------------------------------

CResidualPlotOptionsDlg::CResidualPlotOptionsDlg()
    : RegressionDialog(ids::kResidualPlotOptionsTemplate, ids::kResidualPlotOptionsHelp)
{
}

void CResidualPlotOptionsDlg::doDataExchange(platform::DataExchange& dx)
{
    dx.listIndex(ids::kAxisList, index);
}

// The selection is set by hand after the entries are inserted, because the base initialization ran
// on a list that did not have them yet.
bool CResidualPlotOptionsDlg::onInitDialog()
{
    RegressionDialog::onInitDialog();
    if (scatterplot == 1)
        setCaption("Scatterplot Options");
    if (platform::DialogItem* list = getDlgItem(ids::kAxisList)) {
        // At most the first 128 entries are listed: of 200 factors, positions 0 to 127 can be
        // chosen.
        for (std::size_t k = 0; k < entries.size() && k < 128; ++k)
            list->insertString(-1, entries[k]);
        list->setCurSel(index);
    }
    return true;
}

// ---------------------------------------------------------------------------------------------

CReportsOptionsDlg::CReportsOptionsDlg(int variant)
    : RegressionDialog(ids::kReportsOptionsTemplate,
                       variant == 0 ? ids::kReportsOptionsHelp : ids::kReportsVariant1Help)
{
}

// The boxes pair with the elements of columns by position. The loop runs to the size of columns,
// so an eighth column would need an eighth box here.
void CReportsOptionsDlg::doDataExchange(platform::DataExchange& dx)
{
    constexpr int kBoxes[] = {ids::kCheck1, ids::kCheck2, ids::kCheck3, ids::kCheck4,
                              ids::kCheck5, ids::kCheck6, ids::kCheck7};
    for (std::size_t k = 0; k < columns.size(); ++k)
        dx.check(kBoxes[k], columns[k]);
}

// ---------------------------------------------------------------------------------------------

CConfidenceIntervalsDlg::CConfidenceIntervalsDlg(int selector)
    : RegressionDialog(ids::kConfidenceIntervalsTemplate, selector == 1   ? ids::kConfidenceSelector1Help
                                                          : selector == 2 ? ids::kConfidenceSelector2Help
                                                                          : ids::kConfidenceIntervalsHelp)
{
}

void CConfidenceIntervalsDlg::doDataExchange(platform::DataExchange& dx)
{
    mf::ExchangeDoubleField(dx, ids::kLevelField, level);
    mf::ValidateDoubleRange(dx, level, 0.0001, 99.9999);
}

// ---------------------------------------------------------------------------------------------

CMultipleRegressionDlg::CMultipleRegressionDlg(const MultipleRegressionShape& shape, int help)
    : mf::ColumnInputDialog(ids::kMultipleRegressionTemplate, help, multipleRegressionFields(shape),
                            kMultipleRegressionListUse),
      shape(shape)
{
}

// The base class's result is dropped. By the Windows convention, false from a dialog's
// initialization means that the focus is not to be moved to the default control.
bool CMultipleRegressionDlg::onInitDialog()
{
    setCaption(std::string(shape.caption));
    mf::ColumnInputDialog::onInitDialog();
    if (!shape.independentsLabel.empty())
        if (platform::DialogItem* label = getDlgItem(ids::kIndependentsLabel))
            label->setText(std::string(shape.independentsLabel));
    return false;
}

// ---------------------------------------------------------------------------------------------

// The residual plots' words, shared by the module's regression procedures.
using ResidualPlotsBinding = orvan::OptionBinding<CResidualPlotsOptionsDlg>;
// The third number of the axis binding is the offset between the stored word and the list
// position: a word of -1 shows as position 1, and position 2, the first variable, is stored as 0.
// The other words are kept as they are.
constexpr ResidualPlotsBinding kResidualPlotsBindings[] = {
    // The axis list starts with the predicted values (-2) and the row number (-1).
    ResidualPlotsBinding::Word{&CResidualPlotsOptionsDlg::axisIndex, records::glm::kOptResidualAxis, 2},
    ResidualPlotsBinding::Word{&CResidualPlotsOptionsDlg::residualKind, records::glm::kOptResidualKind},
    ResidualPlotsBinding::Word{&CResidualPlotsOptionsDlg::lags, records::glm::kOptResidualLags},
    ResidualPlotsBinding::Value{&CResidualPlotsOptionsDlg::level, records::glm::kValueResidualPlotLevel},
    ResidualPlotsBinding::Word{&CResidualPlotsOptionsDlg::plotType, records::glm::kOptResidualPlotType},
    ResidualPlotsBinding::Word{&CResidualPlotsOptionsDlg::direction, records::glm::kOptProbabilityVertical},
    ResidualPlotsBinding::Word{&CResidualPlotsOptionsDlg::fittedLine, records::glm::kOptProbabilityLine},
};

// The binding table does the loading and storing; prepare comes in between to make the loaded
// members fit the controls.
int EditResidualPlotOptions(records::CProcDoc& record, int help, const std::vector<std::string>& variables,
                            int studentizedNotOffered)
{
    // Works on members already loaded from the record. The names must be complete before axisIndex
    // is clamped, since their number is the upper limit: with three variables there are five
    // names, and an index of 9 becomes 4. After OK the adjusted values are what the record
    // receives, so a word out of range is replaced then.
    const auto prepare = [&](CResidualPlotsOptionsDlg& dialog) {
        dialog.axisNames = {"Predicted values", "Row number"};
        dialog.axisNames.insert(dialog.axisNames.end(), variables.begin(), variables.end());
        // Words out of their range show as the nearest choice.
        dialog.axisIndex = std::clamp(dialog.axisIndex, 0, static_cast<int>(dialog.axisNames.size()) - 1);
        // Any nonzero word counts as the second choice, so 5 shows as 1, studentized residuals.
        dialog.residualKind = dialog.residualKind != 0 ? 1 : 0;
        dialog.plotType = std::clamp(dialog.plotType, 0, 2);
        dialog.direction = dialog.direction != 0 ? 1 : 0;
        dialog.fittedLine = std::clamp(dialog.fittedLine, 0, 2);
        dialog.help = help;
        dialog.studentizedNotOffered = studentizedNotOffered;
    };
    return orvan::RunBoundDialog<CResidualPlotsOptionsDlg>(record, kResidualPlotsBindings, prepare,
                                                           [](const CResidualPlotsOptionsDlg&) {})
               ? 1
               : 0;
}

// The word holds a position in factors, so it stays meaningful only while their order does.
int EditScatterplotOptions(records::CProcDoc& record, int wordIndex, const std::vector<std::string>& factors)
{
    auto& words = record.optionBlock1;
    CResidualPlotOptionsDlg dialog;
    dialog.scatterplot = 1;
    dialog.entries = factors;
    // With three factors a stored 7 opens on position 2. The inner max keeps the upper limit at 0
    // for an empty list, where size minus 1 would be -1 and std::clamp would be given a lower
    // limit above its upper one.
    dialog.index =
        std::clamp(words[static_cast<std::size_t>(wordIndex)], 0, std::max(0, static_cast<int>(factors.size()) - 1));
    if (dialog.doModal() != platform::kIdOk)
        return 0;
    words[static_cast<std::size_t>(wordIndex)] = dialog.index;
    return 1;
}

// The variant only selects the help context; the same column words are edited for each variant.
int EditReportsOptions(records::CProcDoc& record, int variant)
{
    CReportsOptionsDlg dialog(variant);
    // Returns a reference so that the same lookup serves for reading and for storing; the columns
    // lie in consecutive words from the first one.
    const auto column = [&](std::size_t k) -> std::int32_t& {
        return record.optionBlock1[static_cast<std::size_t>(records::glm::kOptReportsFirstColumn) + k];
    };
    // Nonzero words become 1 because a check box takes 0 or 1; after OK the record holds the
    // reduced value.
    for (std::size_t k = 0; k < dialog.columns.size(); ++k)
        dialog.columns[k] = column(k) != 0 ? 1 : 0;
    if (dialog.doModal() != platform::kIdOk)
        return 0;
    for (std::size_t k = 0; k < dialog.columns.size(); ++k)
        column(k) = dialog.columns[k];
    return 1;
}

// The selector only chooses the help context, while valueIndex decides which stored level is
// edited, so callers must pass a matching pair.
int EditConfidenceLevel(records::CProcDoc& record, int selector, int valueIndex)
{
    CConfidenceIntervalsDlg dialog(selector);
    // Replaces the member's initial 0.0001 before the dialog opens, so the user sees the level in
    // force.
    dialog.level = record.optionValue(valueIndex);
    if (dialog.doModal() != platform::kIdOk)
        return 0;
    record.setOptionValue(valueIndex, dialog.level);
    return 1;
}

} // namespace briskel
