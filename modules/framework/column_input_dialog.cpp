/*
 * Fills the fields of an input dialog from a column list and checks them on OK. The hub is
 * current_, a field number from 1: onInitDialog sets it, focus and arrow clicks move it through
 * SetCurrentField, and the double click, Delete and Transform act on it. These actions change the
 * edit controls directly, so texts lags behind until updateData(true) runs the exchange. onOK
 * reads, trims and checks the texts and writes them back before it accepts.
 */
#include "modules/framework/column_input_dialog.h"

#include "kit/multiline_variable_field.h"
#include "modules/framework/dialog_exchange.h"
#include "modules/framework/messages.h"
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

// The per-field vectors get their size here and must keep it: the arrows cannot be copied, and
// attach hands out a handler that holds the address of its arrow.
ColumnInputDialog::ColumnInputDialog(int templateId, int helpContext, std::span<const InputField> fields,
                                     ColumnListUse use)
    : HelpedDialog(templateId, helpContext), texts(fields.size()), fields_(fields.begin(), fields.end()), use_(use),
      arrows_(fields.size())
{
    for (const InputField& field : fields)
        edits_.push_back(field.edit);
}

void ColumnInputDialog::doDataExchange(platform::DataExchange& dx)
{
    exchangeFieldTexts(dx);
    validateFieldLengths(dx);
}

void ColumnInputDialog::exchangeFieldTexts(platform::DataExchange& dx)
{
    dx.check(ids::kSortBox, sort);
    for (std::size_t k = 0; k < fields_.size(); ++k)
        dx.text(fields_[k].edit, texts[k]);
}

// A positive maxChars wins over the defaults: a list field with 0 may hold 960 characters, with
// 200 it may hold 200.
void ColumnInputDialog::validateFieldLengths(platform::DataExchange& dx)
{
    for (std::size_t k = 0; k < fields_.size(); ++k) {
        const int limit = fields_[k].list ? kListFieldLimit : kFieldLimit;
        ValidateMaxChars(dx, texts[k], fields_[k].maxChars > 0 ? fields_[k].maxChars : limit);
    }
}

bool ColumnInputDialog::onInitDialog()
{
    HelpedDialog::onInitDialog();
    fillList(use_.opensSorted || sort != 0);
    // A dialog that opens in a form greying its first fields starts at the first it enables.
    current_ = firstEnabledField();
    for (std::size_t k = 0; k < fields_.size(); ++k) {
        // The arrow must be attached first: without a dialog LoadButtonBitmap finds no control and
        // returns false.
        arrows_[k].attach(*this, fields_[k].arrow);
        if (static_cast<int>(k) + 1 == current_)
            arrows_[k].LoadButtonBitmap("RARROWD", "RARROWF");
        else
            arrows_[k].LoadButtonBitmap("RARROWU", "RARROWX");
    }
    gotoDlgCtrl(fields_[static_cast<std::size_t>(current_ - 1)].edit);
    return false;
}

// A missing control counts as greyed. The fallback of 1 keeps the result usable as a field number,
// but field 1 may then itself be greyed.
int ColumnInputDialog::firstEnabledField()
{
    for (std::size_t k = 0; k < fields_.size(); ++k)
        if (const platform::DialogItem* edit = getDlgItem(fields_[k].edit); edit && edit->isEnabled())
            return static_cast<int>(k) + 1;
    return 1;
}

void ColumnInputDialog::leaveGreyedField()
{
    const platform::DialogItem* edit = getDlgItem(fields_[static_cast<std::size_t>(current_ - 1)].edit);
    if (edit && !edit->isEnabled())
        SetCurrentField(firstEnabledField());
}

void ColumnInputDialog::fillList(bool sorted)
{
    FillColumnList(getDlgItem(ids::kColumnList), sorted, skippedColumns);
}

void ColumnInputDialog::SetCurrentField(int field)
{
    // This guard keeps current_ within the number of fields, which the other methods rely on when
    // they index with current_ - 1 unchecked.
    if (field < 1 || field > static_cast<int>(fields_.size()) || field == current_)
        return;
    arrows_[static_cast<std::size_t>(current_ - 1)].LoadButtonBitmap("RARROWU", "RARROWX");
    arrows_[static_cast<std::size_t>(field - 1)].LoadButtonBitmap("RARROWD", "RARROWF");
    current_ = field;
}

// The names the pick finds in the list into the current field: in place of a single field's
// text, each on a line of its own at the caret of a list field.
void ColumnInputDialog::enterNames(ListPick pick)
{
    platform::DialogItem* list = getDlgItem(ids::kColumnList);
    const InputField& field = fields_[static_cast<std::size_t>(current_ - 1)];
    platform::DialogItem* edit = getDlgItem(field.edit);
    if (!list || !edit)
        return;
    const bool selected = pick == ListPick::SelectedOrCurrent || pick == ListPick::Selected;
    std::vector<std::string> names;
    if (selected)
        for (int index : list->selectedIndexes())
            names.push_back(list->itemText(index));
    // With nothing selected, SelectedOrCurrent falls back to the name under the caret, while
    // Selected leaves names empty and returns below. CurrentOrBlank adds one empty name, which
    // passes the early return and sets a single field to empty text.
    if (names.empty() && pick != ListPick::Selected) {
        if (list->curSel() >= 0)
            names.push_back(list->itemText(list->curSel()));
        else if (pick == ListPick::CurrentOrBlank)
            names.emplace_back();
    }
    if (names.empty())
        return;
    // A single field takes one name: of three selected ones the first goes in and the others are
    // dropped.
    if (field.list)
        orvan::insertNamesAtCaret(*edit, names);
    else
        edit->setText(TrimBlanks(names.front()));
}

void ColumnInputDialog::transform()
{
    const InputField& field = fields_[static_cast<std::size_t>(current_ - 1)];
    platform::DialogItem* edit = getDlgItem(field.edit);
    if (!edit)
        return;
    std::string expression = (field.list ? orvan::caretLine(*edit) : edit->text()).substr(0, kFieldLimit);
    if (!OpenTransformDialog(expression))
        return;
    if (field.list)
        orvan::replaceCaretLine(*edit, expression);
    else
        edit->setText(expression);
}

void ColumnInputDialog::onCommand(int id, Notification code)
{
    for (std::size_t k = 0; k < fields_.size(); ++k) {
        const int field = static_cast<int>(k) + 1;
        if (id == fields_[k].edit && code == Notification::SetFocus) {
            SetCurrentField(field);
            return;
        }
        // The arrow's field becomes current first, since enterNames writes to the current field.
        // The result of the read back is not looked at, so the names go in even when it fails.
        if (id == fields_[k].arrow && code == Notification::Clicked) {
            SetCurrentField(field);
            if (use_.readsBack)
                updateData(true);
            enterNames(use_.arrow);
            return;
        }
    }
    const bool editing = (id == ids::kColumnList && code == Notification::DoubleClicked) ||
                         ((id == ids::kDeleteButton || id == ids::kTransformButton) && code == Notification::Clicked);
    if (editing && use_.readsBack)
        updateData(true);
    if (id == ids::kColumnList && code == Notification::DoubleClicked) {
        enterNames(use_.doubleClick);
    } else if (id == ids::kSortBox && code == Notification::Clicked) {
        // The box has already changed with the click.
        if (platform::DialogItem* box = getDlgItem(ids::kSortBox))
            sort = box->check() ? 1 : 0;
        fillList(sort != 0);
    } else if (id == ids::kDeleteButton && code == Notification::Clicked) {
        if (platform::DialogItem* edit = getDlgItem(fields_[static_cast<std::size_t>(current_ - 1)].edit))
            edit->cut();
    } else if (id == ids::kTransformButton && code == Notification::Clicked) {
        transform();
    }
}

void ColumnInputDialog::onOK()
{
    if (!updateData(true))
        return;
    // Trimming comes before the checks, so that a field of blanks alone is judged as empty. When a
    // check fails the edits still show what was typed, as updateData(false) runs after the checks
    // have passed.
    for (std::size_t k = 0; k < fields_.size(); ++k)
        if (!fields_[k].keepsBlanks)
            TrimBlanksInPlace(texts[k]);
    if (!checkFields())
        return;
    updateData(false);
    accept();
}

// Later fields go unchecked until the first failing one is mended. A dialog that replaces this
// method has to set the focus itself.
bool ColumnInputDialog::checkFields()
{
    for (std::size_t k = 0; k < fields_.size(); ++k) {
        const int number = static_cast<int>(k) + 1;
        const int blank = fields_[k].blankAllowed ? 1 : 0;
        const int text = fields_[k].textAllowed ? 1 : 0;
        const int lines = fields_[k].maxLines > 0 ? fields_[k].maxLines : kMaxListLines;
        if (fields_[k].list ? !ValidateVariableList(number, texts[k], blank, text, lines)
                            : !CheckVariableField(number, texts[k], blank, text)) {
            gotoDlgCtrl(fields_[k].edit);
            return false;
        }
    }
    return true;
}

} // namespace modframework
