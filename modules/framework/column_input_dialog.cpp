#include "modules/framework/column_input_dialog.h"

#include "modules/framework/dialog_exchange.h"
#include "modules/framework/messages.h"
#include "modules/framework/module_context.h"
#include "modules/framework/transform_data_dialog.h"
#include "modules/framework/variables.h"
#include "platform/message_box.h"
#include "resources/common/framework_ids.h"

namespace modframework {
namespace {

namespace ids = resource_ids::framework;
using platform::Notification;

constexpr int kFieldLimit = 64;
constexpr int kListFieldLimit = 960;
constexpr int kMaxListLines = 128;

} // namespace

ColumnInputDialog::ColumnInputDialog(int templateId, int helpContext, std::span<const InputField> fields)
    : HelpedDialog(templateId, helpContext), texts(fields.size()), fields_(fields), arrows_(fields.size())
{
    for (const InputField& field : fields)
        edits_.push_back(field.edit);
}

void ColumnInputDialog::doDataExchange(platform::DataExchange& dx)
{
    dx.check(ids::kSortBox, sort);
    for (std::size_t k = 0; k < fields_.size(); ++k) {
        dx.text(fields_[k].edit, texts[k]);
        ValidateMaxChars(dx, texts[k], fields_[k].list ? kListFieldLimit : kFieldLimit);
    }
}

bool ColumnInputDialog::onInitDialog()
{
    HelpedDialog::onInitDialog();
    fillList();
    for (std::size_t k = 0; k < fields_.size(); ++k) {
        arrows_[k].attach(*this, fields_[k].arrow);
        if (k == 0)
            arrows_[k].LoadButtonBitmap("RARROWD", "RARROWF");
        else
            arrows_[k].LoadButtonBitmap("RARROWU", "RARROWX");
    }
    current_ = 1;
    gotoDlgCtrl(fields_[0].edit);
    return false;
}

void ColumnInputDialog::fillList()
{
    FillColumnList(getDlgItem(ids::kColumnList), sort != 0, skippedColumns);
}

void ColumnInputDialog::SetCurrentField(int field)
{
    if (field < 1 || field > static_cast<int>(fields_.size()) || field == current_)
        return;
    arrows_[static_cast<std::size_t>(current_ - 1)].LoadButtonBitmap("RARROWU", "RARROWX");
    arrows_[static_cast<std::size_t>(field - 1)].LoadButtonBitmap("RARROWD", "RARROWF");
    current_ = field;
}

// The selected names (all of them, or the one under the caret) into the current field: in place
// of a single field's text, each on a line of its own at the caret of a list field.
void ColumnInputDialog::enterSelectedNames(bool all)
{
    platform::DialogItem* list = getDlgItem(ids::kColumnList);
    const InputField& field = fields_[static_cast<std::size_t>(current_ - 1)];
    platform::DialogItem* edit = getDlgItem(field.edit);
    if (!list || !edit)
        return;
    std::vector<int> chosen = all ? list->selectedIndexes() : std::vector<int>{};
    if (chosen.empty() && list->curSel() >= 0)
        chosen.push_back(list->curSel());
    if (chosen.empty())
        return;
    if (!field.list) {
        edit->setText(TrimBlanks(list->itemText(chosen.front())));
        return;
    }
    for (int index : chosen)
        edit->replaceSelection(TrimBlanks(list->itemText(index)) + "\r\n");
}

void ColumnInputDialog::onCommand(int id, Notification code)
{
    for (std::size_t k = 0; k < fields_.size(); ++k) {
        const int field = static_cast<int>(k) + 1;
        if (id == fields_[k].edit && code == Notification::SetFocus) {
            SetCurrentField(field);
            return;
        }
        if (id == fields_[k].arrow && code == Notification::Clicked) {
            SetCurrentField(field);
            enterSelectedNames(true);
            return;
        }
    }
    platform::DialogItem* edit = getDlgItem(fields_[static_cast<std::size_t>(current_ - 1)].edit);
    if (id == ids::kColumnList && code == Notification::DoubleClicked) {
        enterSelectedNames(false);
    } else if (id == ids::kSortBox && code == Notification::Clicked) {
        // The box has already changed with the click.
        if (platform::DialogItem* box = getDlgItem(ids::kSortBox))
            sort = box->check() ? 1 : 0;
        fillList();
    } else if (id == ids::kDeleteButton && code == Notification::Clicked) {
        if (edit)
            edit->cut();
    } else if (id == ids::kTransformButton && code == Notification::Clicked && edit) {
        std::string expression = edit->text().substr(0, kFieldLimit);
        if (OpenTransformDialog(expression))
            edit->setText(expression);
    }
}

void ColumnInputDialog::onOK()
{
    if (!updateData(true))
        return;
    for (std::string& text : texts)
        TrimBlanksInPlace(text);
    for (std::size_t k = 0; k < fields_.size(); ++k) {
        const int number = static_cast<int>(k) + 1;
        const int blank = fields_[k].blankAllowed ? 1 : 0;
        const int text = fields_[k].textAllowed ? 1 : 0;
        const int lines = fields_[k].maxLines > 0 ? fields_[k].maxLines : kMaxListLines;
        if (fields_[k].list ? !ValidateVariableList(number, texts[k], blank, text, lines)
                            : !CheckVariableField(number, texts[k], blank, text)) {
            gotoDlgCtrl(fields_[k].edit);
            return;
        }
    }
    updateData(false);
    moduleContext().setHelpContext(0);
    endDialog(platform::kIdOk);
}

} // namespace modframework
