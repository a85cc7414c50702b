/*
 * Runs the General Linear Models dialogs: the input variables, the model's effects, the error
 * terms and the options of the tables and plots. Their settings sit in public members that
 * doDataExchange ties to the controls. Opening a dialog fills its lists from those members,
 * commands adjust them or the controls, and OK reads the controls back where a dialog has its own
 * checks. Error-term codes link the model and options dialogs: 0 is none, 1 the residual, and from
 * 2 on the effects in model order. Lists of factors put the categorical ones before the
 * quantitative ones.
 */
#include "modules/regression/glm_dialogs.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "datasheet/data_access.h"
#include "kit/analysis_input.h"
#include "modules/framework/dialog_exchange.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/framework/number_format.h"
#include "modules/framework/transform_data_dialog.h"
#include "modules/framework/variables.h"
#include "modules/regression/response_dialogs.h"
#include "modules/regression/glm_input.h"
#include "modules/regression/glm_model_text.h"
#include "modules/regression/glm_module.h"
#include "modules/regression/regression_framework.h"
#include "modules/regression/record_values.h"
#include "records/column_record.h"
#include "platform/dialog_grid.h"
#include "platform/message_box.h"
#include "records/host_interfaces.h"
#include "resources/PELNOR/pelnor_ids.h"

namespace ids = resource_ids::pelnor;

namespace briskel {
namespace {

namespace mf = modframework;
using platform::Notification;

constexpr int kHelpButton = 9;
// Arrows are matched to the analysis's fields by position, so the order here must follow the order
// in which the fields are declared.
constexpr int kInputArrows[] = {ids::kEntryArrow1, ids::kEntryArrow2, ids::kEntryArrow3, ids::kEntryArrow4,
                                ids::kEntryArrow5};
constexpr int kListFieldLimit = 960;
// This limits the categorical factors alone and also the categorical and quantitative factors
// together.
constexpr int kMaxCategorical = 26;

constexpr int kModelFields[] = {ids::kEffectsField};
// The order is the arrow, the star, the opening and the closing parenthesis. The pictures in
// makeCurrent and the branches in onCommand go by these positions.
constexpr int kModelButtons[] = {ids::kEntryArrow1, ids::kEntryArrow2, ids::kEntryArrow3, ids::kEntryArrow4};

// The fields the analysis declares, each with its arrow; OK's checks are the dialog's own.
std::vector<mf::InputField> inputFields(const orvan::AnalysisInput& input)
{
    std::vector<mf::InputField> fields;
    // The loop ends at the shorter of the two lists, so a field beyond the fifth, for which there
    // is no arrow, would be left out.
    for (std::size_t k = 0; k < std::min(input.fields.size(), std::size(kInputArrows)); ++k)
        fields.push_back(
            {input.fields[k].control, kInputArrows[k], input.fields[k].optional, false, input.fields[k].list});
    return fields;
}

} // namespace

// ---------------------------------------------------------------------------------------------

CGlmInputDlg::CGlmInputDlg() : CGlmInputDlg(kGlmInput) {}

CGlmInputDlg::CGlmInputDlg(const orvan::AnalysisInput& input, mf::ColumnListUse use)
    : mf::ColumnInputDialog(input.dialog, input.help, inputFields(input), use)
{
}

// The checks run in field order and stop at the first that fails. The leading numbers 1 to 5 are
// the fields' positions in the dialog.
bool CGlmInputDlg::checkFields()
{
    // Lines of the categorical field, the last one may lack its line end.
    const int categoricalLines = static_cast<int>(textLines(texts[kCategorical]).size());
    // Quantitative factors get what the categorical ones leave of 26, up to their own limit: 20
    // categorical lines leave at most 6. More than 26 lines would make this negative, hence the
    // floor of 0 where it is used.
    const int quantitativeLimit = std::min(kMaxCategorical - categoricalLines, kMaxQuantitativeInPlots);
    return mf::ValidateVariableList(1, texts[kDependents], 0, 0, 10) &&
           mf::ValidateVariableList(2, texts[kCategorical], 1, 1, kMaxCategorical) &&
           mf::ValidateVariableList(3, texts[kQuantitative], 1, 0, std::max(quantitativeLimit, 0)) &&
           mf::CheckVariableField(4, texts[kWeights], 1, 0) && mf::CheckVariableField(5, texts[kSelection], 1, 0);
}

// ---------------------------------------------------------------------------------------------

CGlmModelDlg::CGlmModelDlg() : GlmDialogBase(ids::kGlmModelTemplate, ids::kGlmModelHelp) {}

std::span<const int> CGlmModelDlg::fieldControls() const
{
    return kModelFields;
}

void CGlmModelDlg::doDataExchange(platform::DataExchange& dx)
{
    dx.text(ids::kEffectsField, effects);
    // The text is held to 960 characters as part of the exchange, so onOK has this check behind it
    // when it starts on the model text.
    mf::ValidateMaxChars(dx, effects, kListFieldLimit);
}

bool CGlmModelDlg::onInitDialog()
{
    GlmDialogBase::onInitDialog();
    if (platform::DialogItem* list = getDlgItem(ids::kFactorsList))
        for (const std::string& entry : entries)
            list->insertString(-1, entry);
    // The buttons are paired with their control ids by position, so there may not be more buttons
    // than ids in kModelButtons.
    for (std::size_t k = 0; k < buttons_.size(); ++k)
        buttons_[k].attach(*this, kModelButtons[k]);
    makeCurrent(1);
    return true;
}

// The buttons keep their look whichever is current.
void CGlmModelDlg::makeCurrent(int button)
{
    current_ = button;
    // Each row holds the two picture names of one button, in the order of kModelButtons.
    static const char* const kPictures[4][2] = {
        {"RARROWD", "RARROWF"}, {"STARD", "STARF"}, {"PAREN(D", "PAREN(F"}, {"PAREN)D", "PAREN)F"}};
    for (std::size_t k = 0; k < buttons_.size(); ++k)
        buttons_[k].LoadButtonBitmap(kPictures[k][0], kPictures[k][1]);
}

void CGlmModelDlg::insert(const std::string& text)
{
    // The text goes in at the caret or takes the place of what is selected in the field.
    if (platform::DialogItem* field = getDlgItem(ids::kEffectsField))
        field->replaceSelection(text);
}

void CGlmModelDlg::onCommand(int id, Notification code)
{
    platform::DialogItem* list = getDlgItem(ids::kFactorsList);
    // A factor is written into the model by the first character of its list entry. The list is
    // used here without a test, so callers must make sure it exists.
    const auto letterOf = [&](int index) { return mf::TrimBlanks(list->itemText(index).substr(0, 1)); };
    if (id == ids::kEffectsField && code == Notification::SetFocus) {
        makeCurrent(1);
        return;
    }
    // A double click inserts the one current entry, with no line end; the arrow button below
    // handles several entries at once.
    if (code == Notification::DoubleClicked && id == ids::kFactorsList && list && list->curSel() >= 0) {
        insert(letterOf(list->curSel()));
        return;
    }
    if (code != Notification::Clicked)
        return;
    if (id == kModelButtons[0]) {
        makeCurrent(1);
        if (!list)
            return;
        std::string text;
        // Several selected factors become one effect per line: entries starting with A and C
        // insert A, a line end and C. The line end goes between entries only, so none follows the
        // last.
        for (int index : list->selectedIndexes()) {
            if (!text.empty())
                text += "\r\n";
            text += letterOf(index);
        }
        if (!text.empty())
            insert(text);
    } else if (id == kModelButtons[1] || id == kModelButtons[2] || id == kModelButtons[3]) {
        // Button numbers count from 1, with 1 being the arrow, so these three are 2, 3 and 4.
        const int button = id == kModelButtons[1] ? 2 : id == kModelButtons[2] ? 3 : 4;
        makeCurrent(button);
        insert(button == 2 ? "*" : button == 3 ? "(" : ")");
    } else if (id == ids::kEnterButton) {
        insert("\r\n");
    } else if (id == ids::kDeleteButton) {
        if (platform::DialogItem* field = getDlgItem(ids::kEffectsField))
            field->cut();
    }
}

// Reads the field, checks the model text and then carries the error-term codes over line by line.
// Codes are touched only after the text has passed, so a refused model leaves them as they were.
void CGlmModelDlg::onOK()
{
    if (!updateData(true))
        return;
    const int factors = static_cast<int>(entries.size());
    // A factor is categorical where its flag is 1.
    const int categoricalCount = static_cast<int>(std::count(categorical.begin(), categorical.end(), 1));
    const ModelTextCheck check = CheckModelText(effects, factors, categoricalCount);
    // Unrecognized lines bring a warning each but do not by themselves keep the dialog open; the
    // three findings tested next do.
    for (const std::string& line : check.unrecognized)
        mf::ShowWarningFormatted(ids::kEffectTypeUnknown, {line});
    if (!check.badToken.empty() || !check.malformed.empty() || !check.selfRepeated.empty()) {
        // One finding is shown at a time, in this order: an invalid name, a malformed effect, a
        // factor repeated within an effect. The user is then put back in the field.
        if (!check.badToken.empty())
            mf::ShowWarningFormatted(ids::kEffectNameInvalid, {check.badToken});
        else if (!check.malformed.empty())
            mf::ShowWarningFormatted(ids::kEffectTypeUnknown, {check.malformed});
        else
            mf::ShowWarningFormatted(ids::kEffectFactorRepeated, {check.selfRepeated});
        gotoDlgCtrl(ids::kEffectsField);
        return;
    }
    // An empty line keeps the code it had.
    std::size_t n = 0;
    // The text is cut at each carriage return and line feeds are skipped. Blank lines advance the
    // counter too, so in A, blank, B the code of B goes to place 2 and place 1 is left alone.
    std::string line;
    const auto next = [&] {
        // Both code lists limit the copy: neither is made longer here, and lines beyond either one
        // are passed over.
        if (n < codes.size() && n < check.codes.size() && !mf::IsBlankString(line))
            codes[n] = check.codes[n];
        ++n;
        line.clear();
    };
    for (char ch : effects) {
        if (ch == '\r')
            next();
        else if (ch != '\n')
            line.push_back(ch);
    }
    // The last line may have no line end and still needs its code.
    if (!line.empty())
        next();
    accept();
}

// ---------------------------------------------------------------------------------------------

CGlmOptionsDlg::CGlmOptionsDlg() : GlmDialogBase(ids::kGlmOptionsTemplate, ids::kGlmOptionsHelp) {}

// Code 4 names the third effect, at index 4 - 2 = 2. A code beyond the last effect gives an empty
// text, and so does a negative one, which turns into a very large index.
std::string CGlmOptionsDlg::termName(int code) const
{
    if (code == 0)
        return mf::LoadResString(ids::kNone);
    if (code == 1)
        return mf::LoadResString(ids::kResidual);
    const auto effect = static_cast<std::size_t>(code - 2);
    return effect < effectNames.size() ? effectNames[effect] : std::string();
}

// Each effect takes exactly one line, in model order. onCommand counts on this when it looks for
// the line to replace. An effect without a code is shown with code 1, the residual.
std::string CGlmOptionsDlg::selectionsText() const
{
    std::string text;
    for (std::size_t e = 0; e < effectNames.size(); ++e)
        text += effectNames[e] + "  -  " + termName(e < codes.size() ? codes[e] : 1) + "\r\n";
    return text;
}

// The error-term codes are not exchanged here; onCommand stores them as soon as a term is chosen.
void CGlmOptionsDlg::doDataExchange(platform::DataExchange& dx)
{
    dx.radio(ids::kTypeRadio, type);
    dx.comboIndex(ids::kResponseCombo, response);
    dx.check(ids::kConstantBox, constant);
    dx.check(ids::kMultivariateBox, multivariate);
}

bool CGlmOptionsDlg::onInitDialog()
{
    if (platform::DialogItem* box = getDlgItem(ids::kConstantBox))
        box->enable(constantEnabled != 0);
    if (platform::DialogItem* display = getDlgItem(ids::kResponseCombo))
        for (const std::string& name : responseNames)
            display->insertString(-1, name);
    // Effects that have no code yet get 1, the residual, and codes past the last effect are
    // dropped. From here on there is one code for each effect name.
    codes.resize(effectNames.size(), 1);
    platform::DialogItem* factors = getDlgItem(ids::kFactorList);
    platform::DialogItem* terms = getDlgItem(ids::kErrorTermList);
    if (factors && terms) {
        // None, the residual and then the effects are added in the order of their codes, so a
        // position in this list is the code itself. That is why codes go straight into setCurSel
        // and curSel comes back as a code.
        terms->insertString(-1, termName(0));
        terms->insertString(-1, termName(1));
        for (const std::string& name : effectNames) {
            factors->insertString(-1, name);
            terms->insertString(-1, name);
        }
        effect = 0;
        if (!effectNames.empty()) {
            factors->setCurSel(0);
            terms->setCurSel(codes[0]);
        }
    }
    if (platform::DialogItem* selections = getDlgItem(ids::kSelectionsField))
        selections->setText(selectionsText());
    return GlmDialogBase::onInitDialog();
}

void CGlmOptionsDlg::onCommand(int id, Notification code)
{
    if (code != Notification::SelChange)
        return;
    platform::DialogItem* factors = getDlgItem(ids::kFactorList);
    platform::DialogItem* terms = getDlgItem(ids::kErrorTermList);
    if (!factors || !terms)
        return;
    if (id == ids::kFactorList) {
        // Choosing an effect only shows the term stored for it; no code changes.
        effect = factors->curSel();
        if (effect >= 0 && static_cast<std::size_t>(effect) < codes.size())
            terms->setCurSel(codes[static_cast<std::size_t>(effect)]);
    } else if (id == ids::kErrorTermList) {
        effect = factors->curSel();
        errorTerm = terms->curSel();
        // Either list may have nothing selected, which gives a negative index, and then there is
        // nothing to store.
        if (effect < 0 || static_cast<std::size_t>(effect) >= codes.size() || errorTerm < 0)
            return;
        codes[static_cast<std::size_t>(effect)] = errorTerm;
        // Only the chosen effect's line of the Selections field changes.
        if (platform::DialogItem* selections = getDlgItem(ids::kSelectionsField)) {
            std::string text = selections->text();
            std::size_t start = 0;
            // The start of the line is found by passing one line feed per effect before it: for
            // effect 2, two of them. If the field has fewer lines the search ends without a place,
            // and the text is left unchanged although the code is already stored.
            for (int line = 0; line < effect && start != std::string::npos; ++line) {
                start = text.find('\n', start);
                if (start != std::string::npos)
                    ++start;
            }
            if (start == std::string::npos)
                return;
            // The replacement stops before the carriage return, so the line end stays and the
            // lines below keep their places.
            std::size_t end = text.find('\r', start);
            if (end == std::string::npos)
                end = text.size();
            text.replace(start, end - start,
                         effectNames[static_cast<std::size_t>(effect)] + "  -  " + termName(errorTerm));
            selections->setText(text);
        }
    }
}

// ---------------------------------------------------------------------------------------------

CModelCoefficientsOptionsDlg::CModelCoefficientsOptionsDlg()
    : GlmDialogBase(ids::kModelCoefficientsOptionsTemplate, ids::kModelCoefficientsOptionsHelp)
{
}

void CModelCoefficientsOptionsDlg::doDataExchange(platform::DataExchange& dx)
{
    dx.radio(ids::kIntervalTypeRadio, intervalType);
    mf::ExchangeDoubleField(dx, ids::kConfidenceField, confidence);
    // The bounds keep the level strictly between 0 and 100 percent.
    mf::ValidateDoubleRange(dx, confidence, 0.0001, 99.9999);
    dx.check(ids::kCorrelationsBox, correlations);
}

// ---------------------------------------------------------------------------------------------

CHypothesisMatrixDlg::CHypothesisMatrixDlg() : GlmDialogBase(ids::kHypothesisMatrixTemplate, ids::kHypothesisMatrixHelp)
{
}

CHypothesisMatrixDlg::~CHypothesisMatrixDlg() = default;

bool CHypothesisMatrixDlg::onInitDialog()
{
    GlmDialogBase::onInitDialog();
    // The grid covers the frame that the template reserves for it.
    platform::DialogItem* frame = getDlgItem(ids::kHypothesisGridFrame);
    // Without the frame there is no grid. The dialog still opens, and OK then closes it without
    // touching the matrix.
    grid_ = frame ? platform::placeDialogGrid(*frame) : nullptr;
    if (!grid_)
        return true;
    // The grid takes the column before the row, both counted from 1 for the cells; row 0 holds the
    // column headings.
    grid_->setSize(columns, rows);
    for (int j = 1; j <= columns; ++j)
        grid_->setCellText(j, 0, std::to_string(j));
    // The matrix is stored row by row: with 4 columns, row 2, column 3 is element (2 - 1) * 4 + (3
    // - 1) = 6. Without a matrix the cells show 0.
    for (int i = 1; i <= rows; ++i)
        for (int j = 1; j <= columns; ++j)
            grid_->setCellText(j, i,
                               matrix ? mf::FormatNumber(matrix[(i - 1) * columns + (j - 1)], 16) : std::string("0"));
    grid_->setEditCells(79);
    return true;
}

void CHypothesisMatrixDlg::onOK()
{
    for (int i = 1; i <= rows && grid_; ++i)
        for (int j = 1; j <= columns; ++j) {
            std::string text = grid_->cellText(j, i);
            // A blank cell is not taken as 0: it becomes the active cell, a warning gives its
            // column and row, and the dialog stays open.
            if (mf::IsBlankString(text)) {
                grid_->setActiveCell(j, i);
                mf::ShowWarningFormatted(ids::kEffectCellBlank, {j, i});
                return;
            }
            if (matrix)
                matrix[(i - 1) * columns + (j - 1)] = mf::ParseLocaleNumber(text);
        }
    accept();
}

} // namespace briskel

namespace briskel {

namespace {

// A button's position here is the value of its method in ComparisonMethod, which is also the
// number the radio group exchanges.
constexpr int kMethodButtons[] = {ids::kRadio1, ids::kRadio2, ids::kRadio3, ids::kRadio4,
                                  ids::kRadio5, ids::kRadio6, ids::kRadio7, ids::kRadio8};
// These values index both kMethodButtons and the table of enabled buttons in applyType, so a new
// or moved method has to change in all three places.
enum ComparisonMethod {
    kLsdMethod,
    kTukeyMethod,
    kScheffeMethod,
    kBonferroniMethod,
    kMultivariateTMethod,
    kNewmanKeulsMethod,
    kDuncanMethod,
    kDunnettMethod
};
// Positions are the comparison types: 0 for all pairs, 1 for comparisons with a control and 2 for
// the user's contrasts.
constexpr int kTypeButtons[] = {ids::kRadio9, ids::kRadio10, ids::kRadio11};
constexpr int kIntervalButtons[] = {ids::kRadio1, ids::kRadio2, ids::kRadio3, ids::kRadio4, ids::kRadio5};

} // namespace

CMultipleComparisonsOptionsDlg::CMultipleComparisonsOptionsDlg()
    : GlmDialogBase(ids::kMultipleComparisonsOptionsTemplate, ids::kMultipleComparisonsOptionsHelp)
{
}

void CMultipleComparisonsOptionsDlg::doDataExchange(platform::DataExchange& dx)
{
    dx.radio(kTypeButtons[0], type);
    dx.listIndex(ids::kFactorList, factor);
    dx.radio(kMethodButtons[0], method);
    mf::ExchangeIntField(dx, ids::kControlField, control);
    mf::ValidateIntRange(dx, control, 1, maxControl);
    mf::ExchangeDoubleField(dx, ids::kConfidenceField, confidence);
    mf::ValidateDoubleRange(dx, confidence, 0.0001, 99.9999);
}

bool CMultipleComparisonsOptionsDlg::onInitDialog()
{
    if (platform::DialogItem* list = getDlgItem(ids::kFactorList))
        for (const std::string& name : names)
            list->insertString(-1, name);
    GlmDialogBase::onInitDialog();
    // The members are the source when the dialog opens, so nothing is read back from the controls.
    // A type outside 0 to 2 is brought to the nearest valid one.
    applyType(std::clamp(type, 0, 2), false);
    gotoDlgCtrl(kTypeButtons[std::clamp(type, 0, 2)]);
    // The focus was set on the chosen type's button just above, and by the Windows convention for
    // dialog initialization false says so.
    return false;
}

void CMultipleComparisonsOptionsDlg::onCommand(int id, Notification code)
{
    if (code != Notification::Clicked)
        return;
    for (int t = 0; t < 3; ++t)
        if (id == kTypeButtons[t])
            applyType(t, true);
}

// Switches the dialog to a comparison type: it picks the methods that the type allows, moves a
// method that is not allowed to one that is, and shows the result. The method must always be one
// whose button is enabled.
void CMultipleComparisonsOptionsDlg::applyType(int newType, bool readBack)
{
    // The fields are read first because the closing updateData(false) writes them all again;
    // without this, what the user had typed would be lost. If reading fails, type and method stay
    // as they were.
    if (readBack && !updateData(true))
        return;
    type = newType;
    // One flag per method, in the order of ComparisonMethod.
    std::array<bool, 8> enabled{};
    bool controlEnabled = false;
    if (type == 0) {
        // For all pairs, Dunnett's method gives way to Duncan's and the multivariate t to
        // Bonferroni's; those two are the methods switched off for this type.
        if (method == kDunnettMethod)
            method = kDuncanMethod;
        if (method == kMultivariateTMethod)
            method = kBonferroniMethod;
        enabled = {true, true, true, true, false, true, true, false};
    } else if (type == 1) {
        // Against a control, the multivariate t, Newman-Keuls and Duncan's methods are off, and
        // each falls back to Bonferroni's. Only this type uses the control field.
        if (method == kMultivariateTMethod || method == kNewmanKeulsMethod || method == kDuncanMethod)
            method = kBonferroniMethod;
        enabled = {true, true, true, true, false, false, false, true};
        controlEnabled = true;
    } else {
        // For contrasts, the three methods that are off fall back to the multivariate t, which no
        // other type allows. Going on to all pairs then turns it into Bonferroni's.
        if (method == kNewmanKeulsMethod || method == kDuncanMethod || method == kDunnettMethod)
            method = kMultivariateTMethod;
        enabled = {true, true, true, true, true, false, false, false};
    }
    for (std::size_t m = 0; m < enabled.size(); ++m)
        if (platform::DialogItem* button = getDlgItem(kMethodButtons[m]))
            button->enable(enabled[m]);
    for (int id : {ids::kControlLabel, ids::kControlField})
        if (platform::DialogItem* item = getDlgItem(id))
            item->enable(controlEnabled);
    // This moves the radio mark to the method that may have been substituted above.
    updateData(false);
}

// ---------------------------------------------------------------------------------------------

CGlmMeansPlotOptionsDlg::CGlmMeansPlotOptionsDlg()
    : GlmDialogBase(ids::kGlmMeansPlotOptionsTemplate, ids::kGlmMeansPlotOptionsHelp)
{
}

void CGlmMeansPlotOptionsDlg::doDataExchange(platform::DataExchange& dx)
{
    dx.radio(kIntervalButtons[0], type);
    dx.listIndex(ids::kFactorList, factor);
    mf::ExchangeDoubleField(dx, ids::kConfidenceField, confidence);
    mf::ValidateDoubleRange(dx, confidence, 0.0001, 99.9999);
}

bool CGlmMeansPlotOptionsDlg::onInitDialog()
{
    if (platform::DialogItem* list = getDlgItem(ids::kFactorList))
        for (const std::string& name : names)
            list->insertString(-1, name);
    GlmDialogBase::onInitDialog();
    // The enabled state depends on the list's selection, so this comes after the names are in the
    // list and the base class has set up the dialog.
    selectionChanged();
    return true;
}

void CGlmMeansPlotOptionsDlg::onCommand(int id, Notification code)
{
    if (id == ids::kFactorList && code == Notification::SelChange)
        selectionChanged();
    else if (id == ids::kHoldButton && code == Notification::Clicked)
        holdOthers();
}

// The list holds the categorical factors first, so with 2 of them entry 3 is the second
// quantitative factor. Interval types apply to categorical factors only, and the hold button needs
// a quantitative factor with at least one other beside it. No selection counts as entry 0.
void CGlmMeansPlotOptionsDlg::selectionChanged()
{
    platform::DialogItem* list = getDlgItem(ids::kFactorList);
    selected = list ? std::max(list->curSel(), 0) : 0;
    const bool quantitativeFactor = selected >= categorical;
    for (int id : kIntervalButtons)
        if (platform::DialogItem* button = getDlgItem(id))
            button->enable(!quantitativeFactor);
    if (platform::DialogItem* group = getDlgItem(ids::kIntervalGroup))
        group->enable(!quantitativeFactor);
    if (platform::DialogItem* hold = getDlgItem(ids::kHoldButton))
        hold->enable(quantitativeFactor && quantitative > 1);
}

void CGlmMeansPlotOptionsDlg::holdOthers()
{
    // The other quantitative factors, in factor order; the selected one keeps its value.
    std::vector<std::string> others;
    std::vector<double> values;
    // Remembers which quantitative factor each line handed to the dialog stands for. With 2
    // categorical and 3 quantitative factors and entry 3 selected, factor 1 is skipped and this
    // holds 0 and 2.
    std::vector<std::size_t> at;
    for (int k = 0; k < quantitative; ++k) {
        if (categorical + k == selected)
            continue;
        const auto name = static_cast<std::size_t>(categorical + k);
        others.push_back(name < names.size() ? names[name] : std::string());
        // A factor for which no value has been kept yet starts at -32768.0, the same filler that
        // the resize below uses.
        values.push_back(static_cast<std::size_t>(k) < holdValues.size() ? holdValues[static_cast<std::size_t>(k)]
                                                                         : -32768.0);
        at.push_back(static_cast<std::size_t>(k));
    }
    // If the dialog is not accepted, the held values stay exactly as they were.
    if (!RunHoldAtDialog(others, values))
        return;
    // The list grows to one value per quantitative factor before values are put back by factor
    // number; the selected factor's place is not written.
    holdValues.resize(static_cast<std::size_t>(quantitative), -32768.0);
    for (std::size_t i = 0; i < at.size() && i < values.size(); ++i)
        holdValues[at[i]] = values[i];
}

// ---------------------------------------------------------------------------------------------

CInteractionPlotOptionsDlg::CInteractionPlotOptionsDlg()
    : GlmDialogBase(ids::kInteractionPlotOptionsTemplate, ids::kInteractionPlotOptionsHelp)
{
}

void CInteractionPlotOptionsDlg::doDataExchange(platform::DataExchange& dx)
{
    dx.radio(ids::kIntervalTypeRadio, intervalType);
    // The chosen interaction is exchanged as its position in the list, so names must keep the
    // order that the caller uses to look it up.
    dx.listIndex(ids::kFactorList, interaction);
    mf::ExchangeDoubleField(dx, ids::kConfidenceField, confidence);
    mf::ValidateDoubleRange(dx, confidence, 0.0001, 99.9999);
    dx.radio(ids::kAxisRadio, axis);
}

bool CInteractionPlotOptionsDlg::onInitDialog()
{
    // The names are added in order at the end of the list, which keeps each list position equal to
    // its index in names.
    if (platform::DialogItem* list = getDlgItem(ids::kFactorList))
        for (const std::string& name : names)
            list->insertString(-1, name);
    return GlmDialogBase::onInitDialog();
}

} // namespace briskel
