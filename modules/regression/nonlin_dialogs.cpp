/*
 * Runs the dialogs that collect a nonlinear model, its starting values and its estimation
 * settings. The input dialog checks the column fields first and then splits the names in the
 * function into independent variables and unknowns, which its caller reads after OK to label the
 * rows of the estimates dialog. The function may be edited in a transform dialog that lets names
 * unknown to the sheet pass. The estimates and options dialogs move their public members to and
 * from the controls in doDataExchange, so a caller fills those members before doModal and reads
 * them afterwards.
 */
#include "modules/regression/nonlin_dialogs.h"

#include <algorithm>

#include "datasheet/expression_exports.h"
#include "modules/framework/dialog_exchange.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/framework/transform_data_dialog.h"
#include "modules/framework/variables.h"
#include "modules/regression/nonlin_compute.h"
#include "modules/regression/nonlin_input.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "resources/PELNOR/pelnor_ids.h"

namespace briskel {
namespace {

namespace ids = resource_ids::pelnor;

namespace mf = modframework;
using platform::Notification;
using records::nonlin::kMaxIndependentCount;
using records::nonlin::kMaxUnknownCount;

// The input dialog: its fields as the analysis declares them. The function takes names on lines
// of their own and keeps its blanks; an arrow takes only the selected names.
static_assert(kNonlinInputControls.size() == CNonlinearRegressionDlg::kFieldCount);
// The rows stand in the order of the dialog's Field values, because transform() finds the
// function's edit control with kInputFields[kFunction].
constexpr mf::InputField kInputFields[] = {
    {kNonlinInputControls[0], ids::kEntryArrow1, false, false},
    {kNonlinInputControls[1], ids::kEntryArrow2, false, false, true, 0, 0, true},
    {kNonlinInputControls[2], ids::kEntryArrow3, true, false},
    {kNonlinInputControls[3], ids::kEntryArrow4, true, false}};
constexpr mf::ColumnListUse kListUse{mf::ListPick::Selected, mf::ListPick::Current, true};
constexpr std::size_t kFunctionTransformLimit = 500;

// The initial estimates: labels and values of rows 1 to 12.
constexpr int kEstimateLabels[] = {ids::kLabel1, ids::kLabel2,  ids::kLabel3,  ids::kLabel4,
                                   ids::kLabel5, ids::kLabel6,  ids::kLabel7,  ids::kLabel8,
                                   ids::kLabel9, ids::kLabel10, ids::kLabel11, ids::kLabel12};
// Runs parallel to kEstimateLabels: one index picks the label and the value of a row, so both
// arrays need CInitialEstimatesDlg::kRows entries.
constexpr int kEstimateFields[] = {ids::kEdit1, ids::kEdit2, ids::kEdit3, ids::kEdit4,  ids::kEdit5,  ids::kEdit6,
                                   ids::kEdit7, ids::kEdit8, ids::kEdit9, ids::kEdit10, ids::kEdit11, ids::kEdit12};

// The options.
constexpr int kMarquardtControls[] = {ids::kLabel1, ids::kLabel2, ids::kLabel3, ids::kLabel4,
                                      ids::kEdit5,  ids::kEdit6,  ids::kEdit7};

std::string withoutLineBreaks(std::string text)
{
    // The breaks go without a blank in their place, so "a*" and "x" on two lines become "a*x".
    text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }), text.end());
    return text;
}

} // namespace

CNonlinearRegressionDlg::CNonlinearRegressionDlg()
    : mf::ColumnInputDialog(kNonlinInput.dialog, kNonlinInput.help, kInputFields, kListUse)
{
}

// The function opens the module's Transform Data on its text in one line; the other fields the
// program's.
void CNonlinearRegressionDlg::transform()
{
    // currentField() counts from 1 and the Field values from 0, so the function, Field value 1, is
    // field 2.
    if (currentField() != kFunction + 1) {
        mf::ColumnInputDialog::transform();
        return;
    }
    platform::DialogItem* field = getDlgItem(kInputFields[kFunction].edit);
    if (!field)
        return;
    CNonlinTransformDialog dialog;
    dialog.variables = gridell::columnNameList();
    dialog.expression = withoutLineBreaks(field->text().substr(0, kFunctionTransformLimit));
    // Cancelling leaves the field's text as it was, line breaks included.
    if (dialog.doModal() == platform::kIdOk)
        field->setText(dialog.expression);
}

void CNonlinTransformDialog::onOK()
{
    platform::DialogItem* field = getDlgItem(ids::kExpressionField);
    const std::string text = field ? field->text() : std::string();
    if (mf::IsBlankString(text)) {
        mf::ShowWarningById(ids::kExpressionEmpty);
        return;
    }
    // With a target column the parser evaluates the text, and its answer 0 keeps the dialog open.
    // A negative target skips the parser, which is how a function with unknowns gets through.
    if (target >= 0 && gridell::CallTheParser(target, text) == 0)
        return;
    expression = text;
    mf::moduleContext().setHelpContext(0);
    endDialog(platform::kIdOk);
}

bool CNonlinearRegressionDlg::checkFields()
{
    // The tests run from left to right and stop at the first failure, so the function is examined
    // only after the three column fields have passed.
    return mf::CheckVariableField(1, texts[kDependent], 0, 0) && mf::CheckVariableField(3, texts[kWeights], 1, 0) &&
           mf::CheckVariableField(4, texts[kSelection], 1, 0) && functionAccepted();
}

// A function without unknowns passes (its estimation fails later); one without independent
// variables, or with more than twelve of either, keeps the dialog open.
bool CNonlinearRegressionDlg::functionAccepted()
{
    // The text is kept as typed, even when it names a character column; the resolved text serves
    // just to collect the names. The three members are filled before the checks, so they also
    // change when the function is refused.
    function = withoutLineBreaks(texts[kFunction]);
    const std::string resolved = ResolveFormulaText(function);
    const std::vector<std::string> columns = mf::SheetColumnNames();
    variables = CollectIndependentVariables(resolved, columns);
    unknowns = CollectUnknowns(resolved, columns);
    if (unknowns.count == 0)
        mf::ShowWarning("Function has no unknowns.");
    else if (unknowns.count > kMaxUnknownCount)
        mf::ShowWarning("Function has more than 12 unknowns.");
    // Tested apart from the unknowns, so a function with neither kind of name brings up both
    // warnings, one after the other.
    if (variables.count == 0) {
        mf::ShowWarning("Function has no independent variables.");
        return false;
    }
    if (variables.count > kMaxIndependentCount) {
        mf::ShowWarning("Function has more than 12 independent variables.");
        return false;
    }
    // Turns the warnings about unknowns into the answer: 0 unknowns give true, 13 give false.
    return unknowns.count <= kMaxUnknownCount;
}

// ---------------------------------------------------------------------------------------------

CInitialEstimatesDlg::CInitialEstimatesDlg()
    : RegressionDialog(ids::kInitialEstimatesTemplate, ids::kInitialEstimatesHelp)
{
}

void CInitialEstimatesDlg::doDataExchange(platform::DataExchange& dx)
{
    // Keeps the row index inside the arrays of kRows elements. With a rowCount of 3, rows 0 to 2
    // are exchanged here and onInitDialog disables rows 3 to 11.
    const int rows = std::clamp(rowCount, 0, kRows);
    for (int k = 0; k < rows; ++k) {
        dx.text(kEstimateLabels[k], names[static_cast<std::size_t>(k)]);
        mf::ExchangeDoubleField(dx, kEstimateFields[k], values[static_cast<std::size_t>(k)]);
    }
}

bool CInitialEstimatesDlg::onInitDialog()
{
    RegressionDialog::onInitDialog();
    for (int k = std::clamp(rowCount, 0, kRows); k < kRows; ++k)
        for (const int id : {kEstimateLabels[k], kEstimateFields[k]})
            if (platform::DialogItem* item = getDlgItem(id))
                item->enable(false);
    updateData(false);
    return true;
}

// ---------------------------------------------------------------------------------------------

CNonlinearRegressionOptionsDlg::CNonlinearRegressionOptionsDlg()
    : RegressionDialog(ids::kNonlinearRegressionOptionsTemplate, ids::kNonlinearRegressionOptionsHelp)
{
}

void CNonlinearRegressionOptionsDlg::doDataExchange(platform::DataExchange& dx)
{
    constexpr double kLargest = 999999999999.99;
    // Each range check follows the exchange of its own field, since it tests the member that the
    // exchange may just have filled.
    mf::ExchangeDoubleField(dx, ids::kSumOfSquaresCriterionField, sumOfSquaresCriterion);
    mf::ValidateDoubleRange(dx, sumOfSquaresCriterion, 0.0, 1.0);
    mf::ExchangeDoubleField(dx, ids::kParameterCriterionField, parameterCriterion);
    mf::ValidateDoubleRange(dx, parameterCriterion, 0.0, 1.0);
    mf::ExchangeIntField(dx, ids::kMaxIterationsField, maxIterations);
    mf::ValidateIntRange(dx, maxIterations, 1, 1000);
    mf::ExchangeIntField(dx, ids::kMaxFunctionCallsField, maxFunctionCalls);
    mf::ValidateIntRange(dx, maxFunctionCalls, 1, 10000);
    mf::ExchangeDoubleField(dx, ids::kMarquardtInitialField, marquardtInitial);
    mf::ValidateDoubleRange(dx, marquardtInitial, 1e-10, kLargest);
    mf::ExchangeDoubleField(dx, ids::kMarquardtScalingField, marquardtScaling);
    mf::ValidateDoubleRange(dx, marquardtScaling, 1e-10, kLargest);
    mf::ExchangeDoubleField(dx, ids::kMarquardtMaximumField, marquardtMaximum);
    mf::ValidateDoubleRange(dx, marquardtMaximum, 1e-10, kLargest);
    mf::ExchangeDoubleField(dx, ids::kNonlinearRegressionOptionsConfidenceField, confidence);
    mf::ValidateDoubleRange(dx, confidence, 0.0001, 99.9999);
    // The group starts at the Marquardt button, so method 0 is Marquardt, the value onInitDialog
    // tests for.
    dx.radio(ids::kMarquardtRadio, method);
}

bool CNonlinearRegressionOptionsDlg::onInitDialog()
{
    RegressionDialog::onInitDialog();
    updateData(false);
    enableMarquardt(method == 0);
    return true;
}

void CNonlinearRegressionOptionsDlg::enableMarquardt(bool on)
{
    for (const int id : kMarquardtControls)
        if (platform::DialogItem* item = getDlgItem(id))
            item->enable(on);
}

void CNonlinearRegressionOptionsDlg::onCommand(int id, Notification code)
{
    if (code != Notification::Clicked)
        return;
    // Goes by the button clicked and not by method, which keeps its old value until the next data
    // exchange.
    if (id == ids::kMarquardtRadio)
        enableMarquardt(true);
    else if (id == ids::kGaussNewtonRadio || id == ids::kSteepestRadio)
        enableMarquardt(false);
}

} // namespace briskel
