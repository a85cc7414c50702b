#include "modules/regression/regression_dialogs.h"

#include <algorithm>
#include <string>

#include "datasheet/data_access.h"
#include "modules/framework/dialog_exchange.h"
#include "modules/framework/messages.h"
#include "kit/option_binding.h"
#include "modules/framework/module_context.h"
#include "records/glm_layout.h"
#include "modules/framework/transform_data_dialog.h"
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
constexpr int kProbabilityControls[] = {ids::kLabel4, ids::kRadio6, ids::kRadio7, ids::kLabel5,
                                        ids::kRadio8, ids::kRadio9, ids::kRadio10};
constexpr int kAutocorrelationControls[] = {ids::kLabel1, ids::kEdit1, ids::kLabel2, ids::kEdit2};

// Multiple Regression.
constexpr std::array<int, CArrowFieldsDialog::kFieldCount> kInputFields = {ids::kEntryField1, ids::kEntryField2,
                                                                       ids::kSelectField, ids::kEdit1};
constexpr int kFieldArrows[] = {ids::kEntryArrow1, ids::kEntryArrow2, ids::kEntryArrow3, ids::kEntryArrow4};
constexpr int kFieldLimits[] = {64, 960, 64, 64};
constexpr std::size_t kTransformLimit = 64;
constexpr std::size_t kRebuiltLimit = 1023;

struct LineAt {
    std::size_t start = 0;
    std::size_t end = 0;
};
LineAt lineAt(const std::string& text, std::size_t position)
{
    position = std::min(position, text.size());
    const auto before = position == 0 ? std::string::npos : text.rfind('\n', position - 1);
    LineAt line;
    line.start = before == std::string::npos ? 0 : before + 1;
    line.end = std::min(text.find('\r', line.start), text.size());
    return line;
}

} // namespace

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

void CResidualPlotsOptionsDlg::doDataExchange(platform::DataExchange& dx)
{
    dx.listIndex(ids::kAxisList, axisIndex);
    dx.radio(ids::kResidualsRadio, residualKind);
    dx.integer(ids::kLagsField, lags);
    dx.validateRange(lags, 1, 2147483647);
    mf::ExchangeDoubleField(dx, ids::kRegressionLevelField, level);
    mf::ValidateDoubleRange(dx, level, 0.0001, 99.9999);
    dx.radio(ids::kScatterRadio, plotType);
    dx.radio(ids::kHorizontalRadio, direction);
    dx.radio(ids::kNoLineRadio, fittedLine);
}

bool CResidualPlotsOptionsDlg::onInitDialog()
{
    if (help != 0)
        setHelpContext(help);
    RegressionDialog::onInitDialog();
    for (const int id : {ids::kKindGroup, ids::kResidualsRadio})
        if (platform::DialogItem* item = getDlgItem(id))
            item->enable(kindGroupEnabled != 0);
    if (platform::DialogItem* item = getDlgItem(ids::kStudentizedRadio))
        item->enable(kindGroupEnabled != 0 && studentizedNotOffered == 0);
    if (platform::DialogItem* list = getDlgItem(ids::kAxisList))
        for (const std::string& name : axisNames)
            list->insertString(-1, name);
    enableFor(plotType);
    updateData(false);
    return true;
}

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

bool CResidualPlotOptionsDlg::onInitDialog()
{
    RegressionDialog::onInitDialog();
    if (scatterplot == 1)
        setCaption("Scatterplot Options");
    if (platform::DialogItem* list = getDlgItem(ids::kAxisList)) {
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

CArrowFieldsDialog::CArrowFieldsDialog(int templateId, int helpContext, std::span<const int, kFieldCount> fields,
                                       int listField)
    : RegressionDialog(templateId, helpContext), fields_(fields), listField_(listField)
{
}

void CArrowFieldsDialog::initFields()
{
    // Sorted on opening whatever the flag.
    if (platform::DialogItem* list = getDlgItem(ids::kVariablesList))
        for (const std::string& name : mf::SheetColumnNames())
            list->addString(name);
    for (int k = 0; k < kFieldCount; ++k) {
        arrows_[static_cast<std::size_t>(k)].attach(*this, kFieldArrows[k]);
        arrows_[static_cast<std::size_t>(k)].LoadButtonBitmap(k == 0 ? "RARROWD" : "RARROWU",
                                                              k == 0 ? "RARROWF" : "RARROWX");
    }
    current_ = 0;
    // A name typed at once goes into the first field.
    gotoDlgCtrl(fields_[0]);
}

void CArrowFieldsDialog::setCurrentField(int field)
{
    if (field == current_)
        return;
    if (current_ >= 0)
        arrows_[static_cast<std::size_t>(current_)].LoadButtonBitmap("RARROWU", "RARROWX");
    arrows_[static_cast<std::size_t>(field)].LoadButtonBitmap("RARROWD", "RARROWF");
    current_ = field;
}

void CArrowFieldsDialog::enter(const std::vector<std::string>& names)
{
    platform::DialogItem* field = currentFieldItem();
    if (!field || names.empty())
        return;
    if (current_ != listField_) {
        field->setText(mf::TrimBlanks(names.front()));
        return;
    }
    for (const std::string& name : names)
        field->replaceSelection(mf::TrimBlanks(name) + "\r\n");
}

bool CArrowFieldsDialog::onFieldCommand(int id, Notification code)
{
    platform::DialogItem* list = getDlgItem(ids::kVariablesList);
    for (int k = 0; k < kFieldCount; ++k) {
        if (id == fields_[static_cast<std::size_t>(k)] && code == Notification::SetFocus) {
            setCurrentField(k);
            return true;
        }
        if (id == kFieldArrows[k] && code == Notification::Clicked) {
            setCurrentField(k);
            beforeFieldEdit();
            std::vector<std::string> names;
            if (list)
                for (int index : list->selectedIndexes())
                    names.push_back(list->itemText(index));
            enter(names);
            return true;
        }
    }
    if (id == ids::kSortBox && code == Notification::Clicked) {
        // The box has already changed with the click.
        if (platform::DialogItem* box = getDlgItem(ids::kSortBox))
            sort = box->check() ? 1 : 0;
        mf::FillColumnList(list, sort != 0);
    } else if (id == ids::kDeleteButton && code == Notification::Clicked) {
        beforeFieldEdit();
        if (platform::DialogItem* field = currentFieldItem())
            field->cut();
    } else if (id == ids::kTransformButton && code == Notification::Clicked) {
        beforeFieldEdit();
        transform();
    } else {
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------

CMultipleRegressionDlg::CMultipleRegressionDlg(const MultipleRegressionShape& shape, int help)
    : CArrowFieldsDialog(ids::kMultipleRegressionTemplate, help, kInputFields, kIndependents), shape(shape)
{
}

std::span<const int> CMultipleRegressionDlg::fieldControls() const
{
    return kInputFields;
}

void CMultipleRegressionDlg::doDataExchange(platform::DataExchange& dx)
{
    dx.check(ids::kSortBox, sort);
    for (int k = 0; k < kFieldCount; ++k)
        dx.text(kInputFields[k], texts[static_cast<std::size_t>(k)]);
    for (int k = 0; k < kFieldCount; ++k)
        mf::ValidateMaxChars(dx, texts[static_cast<std::size_t>(k)], kFieldLimits[k]);
}

bool CMultipleRegressionDlg::onInitDialog()
{
    RegressionDialog::onInitDialog();
    setCaption(std::string(shape.caption));
    if (!shape.independentsLabel.empty())
        if (platform::DialogItem* label = getDlgItem(ids::kIndependentsLabel))
            label->setText(std::string(shape.independentsLabel));
    initFields();
    return false;
}

void CMultipleRegressionDlg::onCommand(int id, Notification code)
{
    if (onFieldCommand(id, code))
        return;
    platform::DialogItem* list = getDlgItem(ids::kVariablesList);
    if (id == ids::kVariablesList && code == Notification::DoubleClicked && list) {
        updateData(true);
        chosenName = list->curSel() >= 0 ? list->itemText(list->curSel()) : std::string();
        enter({chosenName});
    }
}

// Transform works on the caret's line of the list field, or on the whole text of a single field;
// the expression it gives back is whole, however long.
void CMultipleRegressionDlg::transform()
{
    platform::DialogItem* field = currentFieldItem();
    if (!field)
        return;
    std::string text = field->text();
    if (current_ != kIndependents) {
        std::string expression = text.substr(0, kTransformLimit - 1);
        if (mf::OpenTransformDialog(expression))
            field->setText(expression);
        return;
    }
    text = text.substr(0, kRebuiltLimit);
    const LineAt line = lineAt(text, static_cast<std::size_t>(std::max(field->editSelection().second, 0)));
    std::string expression = text.substr(line.start, std::min(line.end - line.start, kTransformLimit));
    if (!mf::OpenTransformDialog(expression))
        return;
    std::string after = line.end < text.size() ? text.substr(line.end) : std::string();
    if (after.rfind("\r\n", 0) == 0)
        after.erase(0, 2);
    text = text.substr(0, line.start) + expression + "\r\n" + after;
    field->setText(text);
    const auto returns = static_cast<int>(std::count(text.begin(), text.end(), '\r'));
    if (returns > 5)
        field->lineScroll(returns - 5);
}

void CMultipleRegressionDlg::onOK()
{
    if (!updateData(true))
        return;
    for (const Field k : {kDependent, kIndependents, kWeights, kSelection})
        mf::TrimBlanksInPlace(texts[k]);
    const bool accepted = mf::CheckVariableField(1, texts[kDependent], 0, 0) &&
                          mf::ValidateVariableList(2, texts[kIndependents], 0, 0, shape.independentLimit) &&
                          mf::CheckVariableField(3, texts[kSelection], 1, 0) &&
                          mf::CheckVariableField(4, texts[kWeights], 1, 0);
    if (!accepted)
        return;
    updateData(false);
    accept();
}

// ---------------------------------------------------------------------------------------------

// The residual plots' words, shared by the module's regression procedures.
using ResidualPlotsBinding = orvan::OptionBinding<CResidualPlotsOptionsDlg>;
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

int EditResidualPlotOptions(records::CProcDoc& record, int help, const std::vector<std::string>& variables,
                            int studentizedNotOffered)
{
    const auto prepare = [&](CResidualPlotsOptionsDlg& dialog) {
        dialog.axisNames = {"Predicted values", "Row number"};
        dialog.axisNames.insert(dialog.axisNames.end(), variables.begin(), variables.end());
        // Words out of their range show as the nearest choice.
        dialog.axisIndex = std::clamp(dialog.axisIndex, 0, static_cast<int>(dialog.axisNames.size()) - 1);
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

int EditScatterplotOptions(records::CProcDoc& record, int wordIndex, const std::vector<std::string>& factors)
{
    auto& words = record.optionBlock1;
    CResidualPlotOptionsDlg dialog;
    dialog.scatterplot = 1;
    dialog.entries = factors;
    dialog.index =
        std::clamp(words[static_cast<std::size_t>(wordIndex)], 0, std::max(0, static_cast<int>(factors.size()) - 1));
    if (dialog.doModal() != platform::kIdOk)
        return 0;
    words[static_cast<std::size_t>(wordIndex)] = dialog.index;
    return 1;
}

int EditReportsOptions(records::CProcDoc& record, int variant)
{
    CReportsOptionsDlg dialog(variant);
    const auto column = [&](std::size_t k) -> std::int32_t& {
        return record.optionBlock1[static_cast<std::size_t>(records::glm::kOptReportsFirstColumn) + k];
    };
    for (std::size_t k = 0; k < dialog.columns.size(); ++k)
        dialog.columns[k] = column(k) != 0 ? 1 : 0;
    if (dialog.doModal() != platform::kIdOk)
        return 0;
    for (std::size_t k = 0; k < dialog.columns.size(); ++k)
        column(k) = dialog.columns[k];
    return 1;
}

int EditConfidenceLevel(records::CProcDoc& record, int selector, int valueIndex)
{
    CConfidenceIntervalsDlg dialog(selector);
    dialog.level = record.optionValue(valueIndex);
    if (dialog.doModal() != platform::kIdOk)
        return 0;
    record.setOptionValue(valueIndex, dialog.level);
    return 1;
}

} // namespace briskel
