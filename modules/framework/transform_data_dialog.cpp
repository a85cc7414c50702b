#include "modules/framework/transform_data_dialog.h"

#include <string_view>

#include "datasheet/data_access.h"
#include "datasheet/expression_exports.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_state.h"
#include "platform/message_box.h"
#include "records/column_record.h"
#include "records/host_interfaces.h"

namespace modframework {
namespace {

constexpr int kTemplate = 314;
constexpr int kHelpContext = 6535;
constexpr int kExpressionField = 315;
constexpr int kDisplayButton = 316;
constexpr int kVariablesList = 318;
constexpr int kOperatorsList = 322;
constexpr int kDeleteButton = 298;
constexpr int kHelpButton = 314;
constexpr int kDecimalButton = 334;
constexpr int kFirstFunction = 1324;
constexpr int kLastFunction = 1414;
constexpr int kGenerateDataCaption = 3422;
constexpr int kEmptyExpression = 1035;

struct Key {
    int id;
    const char* text;
};
constexpr Key kKeys[] = {
    {333, "0"}, {330, "1"}, {331, "2"},  {332, "3"}, {327, "4"}, {328, "5"},  {329, "6"},  {324, "7"}, {325, "8"},
    {326, "9"}, {336, "+"}, {337, "-"},  {338, "*"}, {339, "/"}, {335, "^"},  {340, "&"},  {341, "|"}, {342, "("},
    {343, ")"}, {344, "="}, {347, "<>"}, {345, "<"}, {348, ">"}, {346, "<="}, {349, ">="},
};

void setApplicationHelp(int context)
{
    if (records::HostApplication* application = moduleState().application)
        application->setHelpContext(context);
}

} // namespace

CTransformDataDialog::CTransformDataDialog() : Dialog(moduleResources(), kTemplate) {}

bool CTransformDataDialog::onInitDialog()
{
    setApplicationHelp(kHelpContext);
    setHelpContext(kHelpContext);
    if (keepCaption == 0)
        setCaption(LoadResString(kGenerateDataCaption));
    Dialog::onInitDialog();
    if (platform::DialogItem* list = getDlgItem(kVariablesList))
        for (const std::string& name : variables)
            list->addString(name);
    if (platform::DialogItem* list = getDlgItem(kOperatorsList))
        for (int id = kFirstFunction; id <= kLastFunction; ++id)
            if (const std::string text = LoadResString(id); !text.empty())
                list->addString(text);
    if (const char decimal = moduleState().intl.decimal; decimal != '.')
        if (platform::DialogItem* key = getDlgItem(kDecimalButton))
            key->setText(std::string(1, decimal));
    if (platform::DialogItem* field = getDlgItem(kExpressionField))
        field->setText(expression);
    return true;
}

// The focus goes back to the expression with the caret where it was (a dialog's own move of
// the focus would select the whole text, and the next key would replace it).
static void focusKeepingCaret(platform::DialogItem& field)
{
    const auto [start, end] = field.editSelection();
    field.setFocus();
    field.setEditSelection(start, end);
}

void CTransformDataDialog::insertText(const std::string& text)
{
    if (platform::DialogItem* field = getDlgItem(kExpressionField)) {
        field->replaceSelection(text);
        focusKeepingCaret(*field);
    }
}

void CTransformDataDialog::onCommand(int id, platform::Notification code)
{
    if (code == platform::Notification::DoubleClicked) {
        platform::DialogItem* list = getDlgItem(id);
        if (!list || (id != kVariablesList && id != kOperatorsList) || list->curSel() < 0)
            return;
        const std::string text = list->itemText(list->curSel());
        insertText(id == kVariablesList ? TrimBlanks(text) : text);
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
        insertText(std::string(1, moduleState().intl.decimal));
        break;
    case kDeleteButton:
        if (platform::DialogItem* field = getDlgItem(kExpressionField)) {
            const auto [start, end] = field->editSelection();
            if (start == end && end < static_cast<int>(field->text().size()))
                field->setEditSelection(start, start + 1);
            field->replaceSelection("");
            focusKeepingCaret(*field);
        }
        break;
    case kDisplayButton:
        if (platform::DialogItem* field = getDlgItem(kExpressionField)) {
            const std::string text = field->text();
            if (IsBlankString(text))
                ShowWarningById(kEmptyExpression);
            else
                gridell::DisplayTheResults(text);
        }
        break;
    case kHelpButton:
        platform::showHelp(kHelpContext, &moduleResources());
        break;
    default:
        break;
    }
}

void CTransformDataDialog::onOK()
{
    platform::DialogItem* field = getDlgItem(kExpressionField);
    const std::string text = field ? field->text() : std::string();
    if (IsBlankString(text)) {
        ShowWarningById(kEmptyExpression);
        return;
    }
    const int accepted = target < 0 ? gridell::CheckTheSyntax(text) : gridell::CallTheParser(target, text);
    if (accepted == 0)
        return;
    expression = text;
    setApplicationHelp(0);
    endDialog(platform::kIdOk);
}

void CTransformDataDialog::onCancel()
{
    setApplicationHelp(0);
    Dialog::onCancel();
}

int OpenTransformDialog(std::string& buffer)
{
    CTransformDataDialog dialog;
    std::string names;
    const int count = gridell::GetNames(names);
    constexpr std::size_t kField = records::kColumnNameLength + 1;
    for (int k = 0; k < count && (static_cast<std::size_t>(k) + 1) * kField <= names.size(); ++k) {
        std::string name = names.substr(static_cast<std::size_t>(k) * kField, kField);
        name.resize(std::min(name.find('\0'), name.size()));
        dialog.variables.push_back(std::move(name));
    }
    dialog.expression = buffer;
    if (dialog.doModal() != platform::kIdOk)
        return 0;
    buffer = dialog.expression;
    return 1;
}

} // namespace modframework
