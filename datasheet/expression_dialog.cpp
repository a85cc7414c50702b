/*
 * Runs a dialog that builds an expression by inserting column names, function templates and key
 * texts at the caret of one edit field. The caller fills the public members before the dialog
 * opens, onInitDialog puts them into the controls, and onCommand turns clicks and double-clicks
 * into insertions through insertText. OK copies the field back into the expression and closes the
 * dialog only when the syntax check or, with a target column, the evaluation into that column
 * succeeds. A free function at the end cuts the buffer filled by GetNames into separate names.
 */
#include "datasheet/expression_dialog.h"

#include <algorithm>

#include "datasheet/data_access.h"
#include "datasheet/expression_exports.h"
#include "platform/message_box.h"
#include "platform/resource_module.h"
#include "records/column_record.h"

namespace gridell {
namespace {

constexpr int kTemplate = 314;
constexpr int kHelpContext = 6535;
constexpr int kExpressionField = 315;
constexpr int kDisplayButton = 316;
constexpr int kVariablesList = 318;
constexpr int kFunctionsList = 322;
constexpr int kDeleteButton = 298;
// Equal to kTemplate without a clash: that one selects the dialog template, this one a control
// inside it.
constexpr int kHelpButton = 314;
constexpr int kDecimalButton = 334;
constexpr int kFirstFunction = 1324;
constexpr int kLastFunction = 1414;

// A keypad button and the text its click inserts. The decimal key has no entry because its text
// depends on decimalCharacter().
struct Key {
    int id;
    const char* text;
};
constexpr Key kKeys[] = {
    {333, "0"}, {330, "1"}, {331, "2"},  {332, "3"}, {327, "4"}, {328, "5"},  {329, "6"},  {324, "7"}, {325, "8"},
    {326, "9"}, {336, "+"}, {337, "-"},  {338, "*"}, {339, "/"}, {335, "^"},  {340, "&"},  {341, "|"}, {342, "("},
    {343, ")"}, {344, "="}, {347, "<>"}, {345, "<"}, {348, ">"}, {346, "<="}, {349, ">="},
};

// Strips blanks but not tabs: "  ab  " gives first = 2 and a length of 3 - 2 + 1 = 2. A text of
// blanks alone returns early, since substr would throw on npos.
std::string withoutBlanksAround(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// An empty text counts as blank too, since all_of holds over no characters.
bool blank(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t'; });
}

// The focus goes back to the expression with the caret where it was (a dialog's own move of
// the focus would select the whole text, and the next key would replace it).
void focusKeepingCaret(platform::DialogItem& field)
{
    const auto [start, end] = field.editSelection();
    field.setFocus();
    field.setEditSelection(start, end);
}

} // namespace

CExpressionDialog::CExpressionDialog(const platform::ResourceModule& module) : Dialog(module, kTemplate) {}

bool CExpressionDialog::onInitDialog()
{
    setApplicationHelp(kHelpContext);
    setHelpContext(kHelpContext);
    Dialog::onInitDialog();
    if (platform::DialogItem* list = getDlgItem(kVariablesList))
        for (const std::string& name : variables)
            list->addString(name);
    // Both ends of the id range are tried, and an id whose string loads empty adds no line to the
    // list.
    if (platform::DialogItem* list = getDlgItem(kFunctionsList))
        for (int id = kFirstFunction; id <= kLastFunction; ++id)
            if (const std::string text = module().loadString(id); !text.empty())
                list->addString(text);
    if (const char decimal = decimalCharacter(); decimal != '.')
        if (platform::DialogItem* key = getDlgItem(kDecimalButton))
            key->setText(std::string(1, decimal));
    if (platform::DialogItem* field = getDlgItem(kExpressionField))
        field->setText(expression);
    return true;
}

void CExpressionDialog::insertText(const std::string& text)
{
    if (platform::DialogItem* field = getDlgItem(kExpressionField)) {
        field->replaceSelection(text);
        focusKeepingCaret(*field);
    }
}

void CExpressionDialog::onCommand(int id, platform::Notification code)
{
    // Double-clicks end here whatever the control: only the two lists act on one, and only with a
    // line selected.
    if (code == platform::Notification::DoubleClicked) {
        platform::DialogItem* list = getDlgItem(id);
        if (!list || (id != kVariablesList && id != kFunctionsList) || list->curSel() < 0)
            return;
        const std::string text = list->itemText(list->curSel());
        insertText(id == kVariablesList ? withoutBlanksAround(text) : text);
        return;
    }
    if (code != platform::Notification::Clicked)
        return;
    for (const Key& key : kKeys)
        if (key.id == id) {
            insertText(key.text);
            return;
        }
    switch (id) {
    case kDecimalButton:
        insertText(std::string(1, decimalCharacter()));
        break;
    case kDeleteButton:
        if (platform::DialogItem* field = getDlgItem(kExpressionField)) {
            const auto [start, end] = field->editSelection();
            // Without a selection the character after the caret is selected first, so that the
            // replacement below removes it; at the end of the text nothing is selected and nothing
            // is removed.
            if (start == end && end < static_cast<int>(field->text().size()))
                field->setEditSelection(start, start + 1);
            field->replaceSelection("");
            focusKeepingCaret(*field);
        }
        break;
    case kDisplayButton:
        if (platform::DialogItem* field = getDlgItem(kExpressionField)) {
            const std::string text = field->text();
            if (blank(text))
                showEmptyExpression();
            else
                DisplayTheResults(text);
        }
        break;
    case kHelpButton:
        platform::showHelp(kHelpContext, &module());
        break;
    default:
        break;
    }
}

void CExpressionDialog::onOK()
{
    platform::DialogItem* field = getDlgItem(kExpressionField);
    const std::string text = field ? field->text() : std::string();
    // The text as the user left it stays in the field after a refusal.
    expression = text;
    if (blank(text)) {
        showEmptyExpression();
        return;
    }
    // CallTheParser returns -1 when the column was filled without undo, which closes the dialog
    // just as 1 does; only 0 keeps it open.
    const int accepted = target < 0 ? CheckTheSyntax(text) : CallTheParser(target, text);
    if (accepted == 0)
        return;
    setApplicationHelp(0);
    endDialog(platform::kIdOk);
}

void CExpressionDialog::onCancel()
{
    setApplicationHelp(0);
    Dialog::onCancel();
}

std::vector<std::string> columnNameList()
{
    std::string buffer;
    const int count = GetNames(buffer);
    constexpr std::size_t kField = records::kColumnNameLength + 1;
    std::vector<std::string> names;
    // Name k starts at byte k * kField. The second condition stops the loop when the buffer has no
    // whole field left, even if the count promises more.
    for (int k = 0; k < count && (static_cast<std::size_t>(k) + 1) * kField <= buffer.size(); ++k) {
        std::string name = buffer.substr(static_cast<std::size_t>(k) * kField, kField);
        // The name ends at the first NUL of its field; without one find gives npos, and the
        // minimum keeps the whole field.
        name.resize(std::min(name.find('\0'), name.size()));
        names.push_back(std::move(name));
    }
    return names;
}

} // namespace gridell
