/*
 * Runs the dialogs that transform, describe, sort and recode data sheet columns, and the sort and
 * recode commands built on two of them. A command reads the sheet's selection, fills the dialog's
 * members, runs it modally and turns the members into a call on the sheet, but only after OK.
 * Inside a dialog, doDataExchange moves values between members and controls, and onOK checks what
 * single fields cannot show. The application help context is shared state: a dialog sets it when
 * it opens, and it must be back at 0 once the dialog is closed.
 */
#include "shell/sheet_data_dialogs.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "analysis/dialogs/program_dialog_support.h"
#include "analysis/framework/framework_state.h"
#include "kit/string_helpers.h"
#include "datasheet/column_exports.h"
#include "datasheet/data_access.h"
#include "datasheet/data_sheet.h"
#include "datasheet/sort_rows.h"
#include "platform/message_box.h"
#include "records/column_record.h"
#include "resources/WEXLAR/wexlar_ids.h"
#include "resources/common/analysis_ids.h"
#include "shell/application_services.h"

namespace orvan {
namespace {

namespace ids = resource_ids::wexlar;
namespace messages = resource_ids::analysis;

constexpr int kPrimaryList = 347;
constexpr int kSecondaryList = 348;
constexpr int kOrderGroup = 176;
constexpr int kScopeGroup = 178;
constexpr int kSelectedBlockButton = 181;
constexpr int kSortHelpContext = 6608;

constexpr int kExtendBox = 107;
constexpr int kClosureGroup = 176;
constexpr int kUnmatchedGroup = 182;
constexpr int kRecodeHelpContext = 13002;
// The three tables run in parallel, one entry per rule. The control numbers are not evenly spaced,
// the fourth rule having 150, 253 and 313, so they are looked up and not calculated.
constexpr int kFromFields[gridell::kRecodeRules] = {141, 144, 147, 150, 378, 381, 384};
constexpr int kToFields[gridell::kRecodeRules] = {142, 145, 148, 253, 379, 382, 385};
constexpr int kNewFields[gridell::kRecodeRules] = {143, 146, 149, 313, 380, 383, 386};
constexpr double kLargestTo = 99999999999999.98;

// The extra byte is the zero that ends a name in the buffer of GetNames.
constexpr int kNameFieldSize = records::kColumnNameLength + 1;

// GetNames packs the names into fields of equal size, so name k starts at k * kNameFieldSize. Each
// field is cut at its zero byte and trimmed. An empty name keeps its place, so an index in the
// result is also the index of the name in the sheet's list.
std::vector<std::string> sheetNames()
{
    std::string buffer;
    const int count = gridell::GetNames(buffer);
    std::vector<std::string> names;
    for (int k = 0; k < count; ++k) {
        const std::string_view field =
            std::string_view(buffer).substr(static_cast<std::size_t>(k) * kNameFieldSize, kNameFieldSize);
        names.push_back(TrimBlanks(field.substr(0, field.find('\0'))));
    }
    return names;
}

// A selected column beyond the sheet's columns becomes one of them.
void coverSelectedColumn(int column)
{
    if (column > gridell::GetNcols())
        gridell::SetMaxcols(column);
}

// An empty field is a missing value; anything else must be a number.
void exchangeNumber(platform::DataExchange& dx, int id, double& value)
{
    // The field is read as text first, because a blank one stands for a missing value and must not
    // reach the number check.
    if (dx.saving()) {
        std::string text;
        dx.text(id, text);
        if (TrimBlanks(text).empty())
            value = records::kMissing;
        else
            dx.number(id, value);
    } else if (!records::isMissing(value)) {
        // A missing value writes nothing, so its field is left as it is instead of showing the
        // internal marker.
        dx.number(id, value);
    }
}

constexpr int kNameField = 141;
constexpr int kCommentField = 142;
constexpr int kDecimalsField = 143;
constexpr int kFormulaField = 144;
constexpr int kWidthField = 145;
constexpr int kFormulaButton = 119;
constexpr int kModifyColumnHelpContext = 6559;
// The buttons and kTypeLetters share one order, and the position is the type number: button 181 is
// the fourth, so type 3 with letter 'D'. Changing one table means changing the other, as well as
// kFixedDecimalsType, kFormulaType and the range in dateOrTimeType.
constexpr int kTypeButtons[] = {176, 177, 178, 181, 182, 234, 235, 236, 237, 238};
constexpr char kTypeLetters[] = "NCIDMQTSFX";
constexpr int kFixedDecimalsType = 8;
constexpr int kFormulaType = 9;
constexpr std::size_t kCommentLength = 25;
constexpr std::size_t kFormulaFieldLength = 64;
constexpr std::size_t kOldFormatNameLength = 10;

// Types 3 to 7 are the letters D, M, Q, T and S.
bool dateOrTimeType(int type)
{
    return type >= 3 && type <= 7;
}

// The blank has to be allowed, since names are checked after padding. The cast matters because
// isalnum is undefined for negative char values.
bool nameCharacter(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) ||
           std::string_view(" _@#$%?.").find(c) != std::string_view::npos;
}

} // namespace

// ---- Transform Data -----------------------------------------------------------------------

CTransformDataDialog::CTransformDataDialog() : CExpressionDialog(programDialogResources()) {}

bool CTransformDataDialog::onInitDialog()
{
    // The caption is set here so that the general expression dialog shows the title of this
    // command.
    setCaption(LoadResString(ids::kTransformDataCaption));
    return CExpressionDialog::onInitDialog();
}

void CTransformDataDialog::setApplicationHelp(int context)
{
    SetApplicationHelpContext(context);
}

void CTransformDataDialog::showEmptyExpression()
{
    ShowWarningById(messages::kExpressionEmpty);
}

char CTransformDataDialog::decimalCharacter() const
{
    // The expression follows the locale's decimal character, not a fixed point.
    return platform::localeDecimalCharacter();
}

// ---- Modify Column ------------------------------------------------------------------------

CModifyColumnDialog::CModifyColumnDialog() : Dialog(programDialogResources(), ids::kModifyColumnDialog) {}

// A digit is the stored form of the fixed decimals type, so '3' gives 8 and 'Q' gives 5. 'F' is
// only that type's place in the table and gives 0, as do unknown and lower-case letters. The zero
// character is excluded because strchr would find the terminator of the table.
int CModifyColumnDialog::typeOfLetter(char letter)
{
    if (letter >= '0' && letter <= '9')
        return kFixedDecimalsType;
    const char* found = std::strchr(kTypeLetters, letter);
    return letter != '\0' && letter != 'F' && found ? static_cast<int>(found - kTypeLetters) : 0;
}

// Cuts a longer name as well as filling a shorter one with blanks.
void CModifyColumnDialog::PadName(std::string& name)
{
    name.resize(records::kColumnNameLength, ' ');
}

// Returns 0 for a name that is not allowed, 1 for one that another column has and 2 for a usable
// one. Padding comes first, so an empty name has a first character to test: it is a blank and
// gives 0.
int CModifyColumnDialog::ValidateName(std::string name, int skippedIndex)
{
    PadName(name);
    // Col_ names are the sheet's own names of unnamed columns.
    if (name.size() >= 4 && std::tolower(static_cast<unsigned char>(name[0])) == 'c' &&
        std::tolower(static_cast<unsigned char>(name[1])) == 'o' &&
        std::tolower(static_cast<unsigned char>(name[2])) == 'l' && name[3] == '_')
        return 0;
    const char first = name.front();
    if (!std::isalpha(static_cast<unsigned char>(first)) && first != '_' && first != '#')
        return 0;
    if (!std::all_of(name.begin() + 1, name.end(), nameCharacter))
        return 0;
    // Blanks and case do not tell names apart, so "My Var" clashes with "myvar". The column at
    // skippedIndex is left out, which lets a column keep its own name.
    const std::string wanted = RemoveBlanksOutsideQuotes(name);
    const std::vector<std::string> names = sheetNames();
    for (std::size_t k = 0; k < names.size(); ++k)
        if (static_cast<int>(k) != skippedIndex && sameIgnoringCase(RemoveBlanksOutsideQuotes(names[k]), wanted))
            return 1;
    return 2;
}

// Each check follows the exchange of its own field, so it sees the new value when saving. The name
// limit depends on m_bOldFormat, which has to be set before the dialog runs.
void CModifyColumnDialog::doDataExchange(platform::DataExchange& dx)
{
    dx.text(kCommentField, m_strComment);
    dx.validateMaxChars(m_strComment, kCommentLength);
    dx.integer(kDecimalsField, m_nDecimals);
    dx.validateRange(m_nDecimals, 0, 9);
    dx.text(kNameField, m_strName);
    dx.validateMaxChars(m_strName, m_bOldFormat ? kOldFormatNameLength : records::kColumnNameLength);
    dx.radio(kTypeButtons[0], m_nType);
    // A longer stored formula is shown whole and refused here until it is shortened.
    dx.text(kFormulaField, m_strFormula);
    dx.validateMaxChars(m_strFormula, kFormulaFieldLength);
    dx.integer(kWidthField, m_nWidth);
    dx.validateRange(m_nWidth, 1, 70);
}

// Decimals belong to type 8 and the formula to type 9. The formula button also needs the
// framework's editor hook, so it stays disabled where none is installed.
void CModifyColumnDialog::enableForType(int type)
{
    const auto enable = [this](int id, bool on) {
        if (platform::DialogItem* item = getDlgItem(id))
            item->enable(on);
    };
    enable(kDecimalsField, type == kFixedDecimalsType);
    enable(kFormulaField, type == kFormulaType);
    enable(kFormulaButton, type == kFormulaType && framework().editExpression != nullptr);
}

bool CModifyColumnDialog::onInitDialog()
{
    setHelpContext(kModifyColumnHelpContext);
    SetApplicationHelpContext(kModifyColumnHelpContext);
    const bool result = Dialog::onInitDialog();
    enableForType(m_nType);
    return result;
}

void CModifyColumnDialog::onCommand(int id, platform::Notification code)
{
    if (code != platform::Notification::Clicked)
        return;
    // The type comes from the clicked button's position, because m_nType is not updated until the
    // next data exchange.
    if (const auto* button = std::find(std::begin(kTypeButtons), std::end(kTypeButtons), id);
        button != std::end(kTypeButtons)) {
        enableForType(static_cast<int>(button - std::begin(kTypeButtons)));
        return;
    }
    if (id != kFormulaButton)
        return;
    platform::DialogItem* field = getDlgItem(kFormulaField);
    const auto& editExpression = framework().editExpression;
    if (!field || !editExpression)
        return;
    // The whole text goes to the editor and comes back whole: the field's own check refuses
    // a formula too long for it rather than cutting it.
    std::string formula = field->text();
    // When the editor returns false the field keeps its old text.
    if (editExpression(formula))
        field->setText(formula);
}

// Checks run from the fields to the whole column, and a refusal returns with the dialog still open
// and its help context in force. The results in m_cType and m_strPadded count only after the
// dialog has ended with OK, as a later check can still refuse them.
void CModifyColumnDialog::onOK()
{
    if (!updateData(true))
        return;
    // A date or time type may not turn into another one, so 3 to 5 is refused, while 3 to 0 passes
    // this check.
    if (dateOrTimeType(m_nOldType) && dateOrTimeType(m_nType) && m_nOldType != m_nType) {
        ShowWarningById(messages::kInvalidTypeChange);
        return;
    }
    // A type outside the table, such as -1 for no button, becomes 'N' instead of reading past the
    // letters.
    m_cType = m_nType >= 0 && m_nType <= kFormulaType ? kTypeLetters[m_nType] : 'N';
    m_strPadded = m_strName;
    PadName(m_strPadded);
    const std::string normalised = RemoveBlanksOutsideQuotes(m_strPadded);
    // ValidateName refuses every name starting with Col_, so the column's own default is let
    // through before it is asked: column 7 may be called Col_7 but not Col_8.
    if (!sameIgnoringCase(normalised, "Col_" + std::to_string(m_nColumn))) {
        const int verdict = ValidateName(normalised, m_nColumnIndex);
        if (verdict != 2) {
            ShowWarningById(verdict == 0 ? messages::kInvalidColumnName : messages::kDuplicateColumnName);
            return;
        }
    }
    // An old-format sheet is refused the types S, T and X.
    if (m_bOldFormat && (m_cType == 'S' || m_cType == 'T' || m_cType == 'X')) {
        ShowWarningById(ids::kTypeNeedsNewerFormat);
        return;
    }
    SetApplicationHelpContext(0);
    Dialog::onOK();
}

void CModifyColumnDialog::onCancel()
{
    SetApplicationHelpContext(0);
    Dialog::onCancel();
}

// ---- Sort ---------------------------------------------------------------------------------

CSortDataDialog::CSortDataDialog() : Dialog(programDialogResources(), ids::kSortDataDialog) {}

// The primary list is exchanged both as text and as an index. The indices count from the first
// name put into the lists, not from the sheet's first column; runSortCommand adds the offset.
void CSortDataDialog::doDataExchange(platform::DataExchange& dx)
{
    dx.text(kPrimaryList, m_strPrimary);
    dx.radio(kOrderGroup, m_nOrder);
    dx.radio(kScopeGroup, m_nScope);
    dx.comboIndex(kPrimaryList, m_nPrimary);
    dx.comboIndex(kSecondaryList, m_nSecondary);
}

// The caller sets m_names, m_nScope, m_nFirst and m_nLast beforehand. The incoming scope tells
// whether there is a selected block, and it is used up here before it becomes the state of the
// scope buttons.
bool CSortDataDialog::onInitDialog()
{
    if (platform::DialogItem* block = getDlgItem(kSelectedBlockButton))
        block->enable(m_nScope == 1);
    const int names = static_cast<int>(m_names.size());
    if (m_nScope == 1) {
        // The selection may reach past the named columns. With no names the range becomes 0 to -1
        // and the lists stay without columns; the inner max keeps clamp's upper bound from falling
        // below its lower one.
        m_nFirst = std::clamp(m_nFirst, 0, std::max(names - 1, 0));
        m_nLast = std::min(m_nLast, names - 1);
    }
    platform::DialogItem* primary = getDlgItem(kPrimaryList);
    platform::DialogItem* secondary = getDlgItem(kSecondaryList);
    for (int k = std::max(m_nFirst, 0); k <= m_nLast && k < names; ++k) {
        primary->addString(m_names[static_cast<std::size_t>(k)]);
        secondary->addString(m_names[static_cast<std::size_t>(k)]);
    }
    m_strPrimary = primary->count() > 0 ? primary->itemText(0) : std::string();
    // The blank entry: no secondary column.
    secondary->addString(" ");
    // The blank entry is last and preselected. With three columns it has index 3, one past the
    // last column, which is how runSortCommand recognises it.
    m_nSecondary = secondary->count() - 1;
    m_nPrimary = primary->count() > 0 ? 0 : -1;
    // The dialog opens with the first scope button chosen, even when a block is selected.
    m_nScope = 0;
    setHelpContext(kSortHelpContext);
    SetApplicationHelpContext(kSortHelpContext);
    return Dialog::onInitDialog();
}

void CSortDataDialog::onOK()
{
    if (!updateData(true))
        return;
    // This test comes first: with no primary column the index is -1, and the comparison below
    // could not give the right message.
    if (m_nPrimary < 0) {
        ShowWarningById(messages::kSelectPrimaryColumn);
        return;
    }
    // Both lists were filled in the same order, so equal indices mean the same column. The blank
    // entry lies beyond the primary list and cannot match.
    if (m_nSecondary == m_nPrimary) {
        ShowWarningById(messages::kPrimarySecondarySame);
        return;
    }
    SetApplicationHelpContext(0);
    Dialog::onOK();
}

// ---- Recode -------------------------------------------------------------------------------

CRecodeDataDialog::CRecodeDataDialog() : Dialog(programDialogResources(), ids::kRecodeDataDialog)
{
    // Missing values make the fields of unused rules start out blank.
    m_from.fill(records::kMissing);
    m_to.fill(records::kMissing);
    m_new.fill(records::kMissing);
}

void CRecodeDataDialog::doDataExchange(platform::DataExchange& dx)
{
    for (std::size_t i = 0; i < gridell::kRecodeRules; ++i) {
        if (m_nNumeric) {
            exchangeNumber(dx, kFromFields[i], m_from[i]);
            exchangeNumber(dx, kToFields[i], m_to[i]);
            // A blank upper bound is left unchecked; one that is given may not be below the lower
            // bound of its rule.
            if (!records::isMissing(m_to[i]))
                dx.validateRange(m_to[i], m_from[i], kLargestTo);
            exchangeNumber(dx, kNewFields[i], m_new[i]);
        } else {
            dx.text(kFromFields[i], m_strFrom[i]);
            dx.text(kToFields[i], m_strTo[i]);
            dx.text(kNewFields[i], m_strNew[i]);
        }
    }
    dx.check(kExtendBox, m_nExtend);
    dx.radio(kClosureGroup, m_nClosure);
    dx.radio(kUnmatchedGroup, m_nUnmatched);
}

bool CRecodeDataDialog::onInitDialog()
{
    setHelpContext(kRecodeHelpContext);
    SetApplicationHelpContext(kRecodeHelpContext);
    return Dialog::onInitDialog();
}

void CRecodeDataDialog::onOK()
{
    SetApplicationHelpContext(0);
    Dialog::onOK();
}

// Passes on both the numeric and the text rules; the numeric flag tells which set was filled in.
// With no button chosen, an index of -1 becomes closure 0 and leaves unmatched values as they are
// not set to missing.
gridell::RecodeRules CRecodeDataDialog::rules() const
{
    gridell::RecodeRules rules;
    rules.numeric = m_nNumeric != 0;
    rules.extendPattern = m_nExtend != 0;
    rules.unmatchedToMissing = m_nUnmatched > 0;
    rules.closure = std::clamp(m_nClosure, 0, 3);
    rules.from = m_from;
    rules.to = m_to;
    rules.newValue = m_new;
    rules.fromText = m_strFrom;
    rules.toText = m_strTo;
    rules.newText = m_strNew;
    return rules;
}

// ---- The commands -------------------------------------------------------------------------

bool runSortCommand()
{
    const int selected = gridell::GetSelectedColumn();
    const int count = gridell::GetSelectedColumnCount();
    // Done before the names are read, since it can add columns to the sheet.
    coverSelectedColumn(selected);
    CSortDataDialog dialog;
    dialog.m_names = sheetNames();
    const int records = static_cast<int>(dialog.m_names.size());
    dialog.m_nOrder = 0;
    // The selection is negative for none, 0 for a block of all columns, or a column number counted
    // from 1. The range counts from 0, so column 3 with a count of 2 gives first 2 and last 3.
    if (selected < 0) {
        dialog.m_nScope = 0;
        dialog.m_nFirst = 0;
        dialog.m_nLast = records - 1;
    } else if (selected == 0) {
        dialog.m_nScope = 1;
        dialog.m_nFirst = 0;
        dialog.m_nLast = records - 1;
    } else {
        dialog.m_nScope = 1;
        dialog.m_nFirst = selected - 1;
        dialog.m_nLast = selected - 1 + count - 1;
    }
    const int result = dialog.doModal();
    // Also covers Cancel, for which the sort dialog does not reset the context itself.
    SetApplicationHelpContext(0);
    if (result != platform::kIdOk)
        return false;
    // Read back from the dialog because its initialisation may have moved the range. With a first
    // of 2, list entry 1 is column index 3.
    const int first = dialog.m_nFirst;
    const int primary = dialog.m_nPrimary + first;
    int secondary = dialog.m_nSecondary < 0 ? -1 : dialog.m_nSecondary + first;
    // The blank entry lands one past the range: for 2 to 3 it is entry 2, so 4, and becomes -1 for
    // no secondary column.
    if (secondary > dialog.m_nLast)
        secondary = -1;
    // A radio group without a choice gives -1, which is passed on as 0.
    gridell::SortData(primary, secondary, std::max(dialog.m_nOrder, 0), std::max(dialog.m_nScope, 0));
    return true;
}

bool runRecodeCommand()
{
    // Recoding needs a single column to work on, so no selection and the value 0 both end the
    // command without a dialog.
    const int column = gridell::GetSelectedColumn();
    if (column < 1)
        return false;
    coverSelectedColumn(column);
    const gridell::ColumnStore& columns = gridell::dataSheet().columns;
    const int index = columns.recordOf(column);
    // Checked before the dialog opens, because the column's record decides which kind of rules it
    // asks for.
    if (index < 0)
        return false;
    CRecodeDataDialog dialog;
    // Type 'C' takes text rules; the other types take numeric ones.
    dialog.m_nNumeric = columns.record(index).typeLetter == 'C' ? 0 : 1;
    dialog.m_nExtend = 0;
    const int result = dialog.doModal();
    SetApplicationHelpContext(0);
    if (result != platform::kIdOk)
        return false;
    // The command reports success only when RecodeColumn returns a nonzero result, so OK alone is
    // not enough.
    return gridell::RecodeColumn(column, dialog.rules()) != 0;
}

} // namespace orvan
