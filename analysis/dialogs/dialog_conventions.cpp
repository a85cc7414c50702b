/*
 * Runs the dialogs in which the user names data columns for an analysis. The template's shape
 * fixes the number and kind of fields, and the constructor sizes the texts and arrows from it. On
 * opening, the column list is filled and field 1 becomes active; onCommand then follows focus and
 * clicks, and picked names go to the control of activeField_. updateData brings control texts into
 * fields_, where onOK trims and checks them before closing. CBitmapPushButton supplies the arrow
 * pictures that show which field is active.
 */
#include "analysis/dialogs/dialog_conventions.h"

#include <algorithm>
#include <stdexcept>

#include "analysis/builtin/variable_lists.h"
#include "analysis/dialogs/program_dialog_support.h"
#include "analysis/framework/framework_state.h"
#include "analysis/framework/program_context.h"
#include "kit/multiline_variable_field.h"
#include "kit/string_helpers.h"
#include "datasheet/data_access.h"
#include "platform/message_box.h"
#include "resources/WEXLAR/wexlar_ids.h"

namespace orvan {
namespace {

namespace ids = resource_ids::wexlar;

// The arrow of a field: outlined head for the others, filled head for the active field; raised
// while up, sunken while pressed.
constexpr std::string_view kArrowUp = "RARROWU";
constexpr std::string_view kArrowDown = "RARROWX";
constexpr std::string_view kActiveArrowUp = "RARROWD";
constexpr std::string_view kActiveArrowDown = "RARROWF";

constexpr std::size_t kNameRecord = 33; // 32 blank-padded characters and a zero
constexpr int kMostColumns = 256;

// The constructor calls this while initialising, so an unknown template throws and no dialog is
// made. shape_ must be initialised before fields_ and arrows_, which take their sizes from it.
const InputDialogShape& shapeOf(int templateId)
{
    const InputDialogShape* shape = findInputDialogShape(templateId);
    if (!shape)
        throw std::logic_error("template " + std::to_string(templateId) + " is no variable-input dialog");
    return *shape;
}

} // namespace

// ---- CBitmapPushButton -----------------------------------------------------------------------

bool CBitmapPushButton::SubclassDlgItem(int id, platform::Dialog& parent)
{
    parent_ = &parent;
    button_ = parent.getDlgItem(id);
    if (!button_ || button_->kind() != platform::ControlKind::BitmapButton)
        return false;
    // The handler captures this object's address, so the button object must stay where it is while
    // the control can call it. The arrows meet this by living in a vector sized once in the
    // constructor.
    button_->setSystemColourHandler([this] { ReloadButtonBitmaps(); });
    return true;
}

int CBitmapPushButton::LoadButtonBitmap(std::string_view normal, std::string_view selected, std::string_view focused,
                                        std::string_view disabled)
{
    // The names are cleared first so that a failed load leaves names_[0] empty, which
    // ReloadButtonBitmaps takes to mean that there is nothing to reload.
    names_ = {};
    if (!button_)
        return 0;
    // The pictures' greys are drawn in the system's three-dimensional colours.
    const bool all = button_->loadBitmaps(normal, selected, focused, disabled, true);
    const platform::ResourceModule& module = parent_->module();
    if (!module.findPicture(normal))
        return 0;
    const std::string_view given[] = {normal, selected, focused, disabled};
    // Only pictures that were given and found are remembered; the normal one is required, the
    // other three may be missing.
    for (std::size_t i = 0; i < names_.size(); ++i)
        if (!given[i].empty() && module.findPicture(given[i]))
            names_[i] = std::string(given[i]);
    return all ? 1 : 0;
}

int CBitmapPushButton::LoadCaptionBitmaps(int id, platform::Dialog& parent)
{
    if (!SubclassDlgItem(id, parent))
        return 0;
    // The caption is the stem of the picture names: a button captioned "OK" looks for OKU, OKD,
    // OKF and OKX. The result depends on the normal picture alone.
    const std::string caption = button_->control().text;
    LoadButtonBitmap(caption + "U", caption + "D", caption + "F", caption + "X");
    return names_[0].empty() ? 0 : 1;
}

void CBitmapPushButton::ReloadButtonBitmaps()
{
    if (names_[0].empty() || !button_)
        return;
    button_->reloadBitmaps();
}

// ---- field check -----------------------------------------------------------------------------

int CheckInputField(int field, const std::string& text, bool blankAllowed, bool charactersAllowed)
{
    return CheckInputField(programContext(), field, text, blankAllowed, charactersAllowed);
}

// ---- CArrowFieldDialog -----------------------------------------------------------------------

CArrowFieldDialog::CArrowFieldDialog(int templateId, int helpContext)
    : platform::Dialog(programDialogResources(), templateId), shape_(shapeOf(templateId)), helpContext_(helpContext),
      fields_(shape_.fields.size()), arrows_(shape_.fields.size())
{
    for (const InputField& field : shape_.fields)
        fieldControls_.push_back(field.control);
}

std::string& CArrowFieldDialog::field(int number)
{
    // Fields are numbered from 1, so 0, the "no field" answer of fieldOfControl and fieldOfArrow,
    // is refused here along with numbers past the last.
    if (number < 1 || number > fieldCount())
        throw std::out_of_range("input dialog field " + std::to_string(number));
    return fields_[static_cast<std::size_t>(number - 1)];
}

const std::string& CArrowFieldDialog::field(int number) const
{
    // Borrows the range check of the other overload, which only looks the text up and changes
    // nothing.
    return const_cast<CArrowFieldDialog*>(this)->field(number);
}

const InputField& CArrowFieldDialog::fieldShape(int number) const
{
    if (number < 1 || number > fieldCount())
        throw std::out_of_range("input dialog field " + std::to_string(number));
    return shape_.fields[static_cast<std::size_t>(number - 1)];
}

platform::DialogItem* CArrowFieldDialog::fieldControl(int number)
{
    return getDlgItem(fieldShape(number).control);
}

int CArrowFieldDialog::fieldOfControl(int id) const
{
    for (int k = 1; k <= fieldCount(); ++k)
        if (fieldShape(k).control == id)
            return k;
    return 0;
}

int CArrowFieldDialog::fieldOfArrow(int id) const
{
    // Arrow k - 1 belongs to field k, so kArrowButtons needs at least as many entries as the
    // largest shape has fields, in field order.
    for (int k = 1; k <= fieldCount(); ++k)
        if (kArrowButtons[static_cast<std::size_t>(k - 1)] == id)
            return k;
    return 0;
}

bool CArrowFieldDialog::charactersAllowed(int number) const
{
    return fieldShape(number).charactersAllowed;
}

void CArrowFieldDialog::doDataExchange(platform::DataExchange& dx)
{
    for (int k = 1; k <= fieldCount(); ++k) {
        const InputField& shape = fieldShape(k);
        std::string& text = field(k);
        dx.text(shape.control, text);
        // The limit is checked right after its own field is transferred, and it comes from the
        // field's shape, so fields of one dialog can differ.
        dx.validateMaxChars(text, static_cast<std::size_t>(fieldCharacterLimit(shape)));
    }
    dx.check(kSortBox, m_bSort);
}

bool CArrowFieldDialog::onInitDialog()
{
    // The help context is application-wide; onOK and onCancel set it back to 0, and another way of
    // closing would have to do the same.
    SetApplicationHelpContext(openingHelpContext());
    platform::Dialog::onInitDialog();
    setLabels();
    fillColumnList();
    for (std::size_t k = 0; k < arrows_.size(); ++k) {
        arrows_[k].SubclassDlgItem(kArrowButtons[k], *this);
        // The first arrow gets the active pictures, matching activeField_ = 1 below; the two must
        // change together, as SetActiveField does nothing when asked for the field already active.
        if (k == 0)
            arrows_[k].LoadButtonBitmap(kActiveArrowUp, kActiveArrowDown);
        else
            arrows_[k].LoadButtonBitmap(kArrowUp, kArrowDown);
    }
    activeField_ = 1;
    // Transform hands the field to the data sheet's expression editor; without one the
    // button is greyed rather than doing nothing.
    if (platform::DialogItem* button = getDlgItem(kTransformButton); button && !framework().editExpression)
        button->enable(false);
    return true;
}

void CArrowFieldDialog::fillColumnList()
{
    platform::DialogItem* list = getDlgItem(kColumnList);
    if (!list)
        return;
    list->resetContent();
    std::string names;
    // The names arrive as one string of 33-character records, so column 3 (k = 2) starts at 66.
    // The count is held to 0 to 256, and a negative count simply gives an empty list.
    columnCount_ = std::clamp(gridell::GetNames(names), 0, kMostColumns);
    for (int k = 0; k < columnCount_; ++k) {
        const std::size_t at = static_cast<std::size_t>(k) * kNameRecord;
        if (at >= names.size())
            break;
        std::string name = names.substr(at, kNameRecord);
        // Cuts at the zero if there is one; without one, find gives npos, min turns it into the
        // size and nothing is erased. The padding blanks stay, which is why single-line fields
        // trim the name they receive.
        name.erase(std::min(name.find('\0'), name.size()));
        // Inserting at -1 appends and so keeps the order of GetNames, while addString leaves the
        // position to the list.
        if (m_bSort)
            list->addString(name);
        else
            list->insertString(-1, name);
    }
}

void CArrowFieldDialog::SetActiveField(int number)
{
    if (number == activeField_ || number < 1 || number > fieldCount())
        return;
    // The old arrow is found through activeField_, so the member may change only after both
    // pictures are loaded.
    arrows_[static_cast<std::size_t>(activeField_ - 1)].LoadButtonBitmap(kArrowUp, kArrowDown);
    arrows_[static_cast<std::size_t>(number - 1)].LoadButtonBitmap(kActiveArrowUp, kActiveArrowDown);
    activeField_ = number;
}

int CArrowFieldDialog::readBeforeMove()
{
    // The target is noted before reading because a focus change during updateData would reach
    // SetActiveField and alter activeField_. The reading's result is not used: a move goes ahead
    // even when a field is refused.
    const int target = activeField_;
    updateData(true);
    return target;
}

void CArrowFieldDialog::PickColumnName()
{
    const int target = readBeforeMove();
    platform::DialogItem* list = getDlgItem(kColumnList);
    const int selected = list ? list->curSel() : -1;
    // With nothing selected the name is empty, so the field is cleared. Only the control changes
    // here; fields_ follows at the next updateData.
    const std::string name = selected >= 0 ? TrimBlanks(list->itemText(selected)) : std::string();
    if (platform::DialogItem* control = fieldControl(target))
        control->setText(name);
}

void CArrowFieldDialog::MoveSelectionToField()
{
    const int target = readBeforeMove();
    platform::DialogItem* list = getDlgItem(kColumnList);
    platform::DialogItem* control = fieldControl(target);
    if (!list || !control)
        return;
    std::vector<std::string> names;
    // Bounds the loop by both counts, so that no row beyond the list's own is asked for when fewer
    // names were added than columnCount_ says.
    const int loaded = std::min(columnCount_, list->count());
    for (int k = 0; k < loaded; ++k)
        if (list->isSelected(k))
            names.push_back(list->itemText(k));
    // Unlike PickColumnName, an empty selection leaves the field as it was.
    if (names.empty())
        return;
    // A single-line field has room for one name, so of several selected only the first in list
    // order is used.
    if (fieldShape(target).kind == FieldKind::MultiLine)
        insertNamesAtCaret(*control, names);
    else
        control->setText(TrimBlanks(names.front()));
}

void CArrowFieldDialog::nameDoubleClicked()
{
    if (!shape_.multiColumn) {
        PickColumnName();
        return;
    }
    const int target = readBeforeMove();
    platform::DialogItem* list = getDlgItem(kColumnList);
    platform::DialogItem* control = fieldControl(target);
    if (!list || !control)
        return;
    // Takes the current row alone, whatever else is selected, since a double click means one name.
    const int current = list->curSel();
    const std::string name = current >= 0 ? list->itemText(current) : std::string();
    if (fieldShape(target).kind != FieldKind::MultiLine)
        control->setText(TrimBlanks(name));
    else if (shape_.insertAtCaret)
        insertNamesAtCaret(*control, std::span(&name, 1));
    else
        appendName(*control, name);
}

void CArrowFieldDialog::toggleSort()
{
    updateData(true);
    // The box has already changed with the click; a refused reading may have left the member
    // behind it.
    if (platform::DialogItem* box = getDlgItem(kSortBox))
        m_bSort = box->check() ? 1 : 0;
    // The list is rebuilt from the data sheet's names rather than reordered, so the order without
    // sorting comes back when the box is cleared.
    fillColumnList();
}

void CArrowFieldDialog::cutSelection()
{
    const int target = readBeforeMove();
    if (platform::DialogItem* control = fieldControl(target))
        control->cut();
}

// The expression is handed over and taken back whole: a field too long for its limit is then
// refused on OK rather than cut.
bool CArrowFieldDialog::transform()
{
    const int target = readBeforeMove();
    const auto& editExpression = framework().editExpression;
    platform::DialogItem* control = fieldControl(target);
    if (!editExpression || !control)
        return false;
    // In a multi-line field only the line with the caret is edited: with three lines and the caret
    // on the second, the first and third stay. If the editor returns false, neither kind of field
    // is changed.
    if (fieldShape(target).kind == FieldKind::MultiLine) {
        std::string expression = caretLine(*control);
        if (!editExpression(expression))
            return false;
        replaceCaretLine(*control, expression);
        return true;
    }
    std::string expression = control->text();
    if (!editExpression(expression))
        return false;
    control->setText(expression);
    return true;
}

void CArrowFieldDialog::onCommand(int id, platform::Notification code)
{
    if (code == platform::Notification::SetFocus) {
        // Focus on the list, an arrow or a button gives 0 and leaves the active field alone;
        // otherwise clicking a column name would lose the field it is meant for.
        if (const int number = fieldOfControl(id))
            SetActiveField(number);
        return;
    }
    if (id == kColumnList && code == platform::Notification::DoubleClicked) {
        nameDoubleClicked();
        return;
    }
    if (code != platform::Notification::Clicked)
        return;
    if (const int number = fieldOfArrow(id)) {
        // The field must be made active first, because both moves below take their target from
        // activeField_.
        SetActiveField(number);
        if (shape_.multiColumn)
            MoveSelectionToField();
        else
            PickColumnName();
        return;
    }
    switch (id) {
    case kSortBox:
        toggleSort();
        break;
    case kDeleteButton:
        cutSelection();
        break;
    case kTransformButton:
        transform();
        break;
    default:
        break;
    }
}

bool CArrowFieldDialog::checkField(int number)
{
    const InputField& shape = fieldShape(number);
    const std::string& text = field(number);
    const bool characters = charactersAllowed(number);
    if (shape.kind != FieldKind::MultiLine)
        return CheckInputField(number, text, shape.blankAllowed, characters) == 1;
    // Blank lines do not count: with a minimum of 2, one name followed by an empty line counts as
    // 1 and is refused. This comes before the list check, so a field with too few lines gets this
    // message first.
    if (shape.minEntries > 1 && countNonBlankLines(text) < shape.minEntries) {
        programContext().showWarningFormatted(ids::kFieldNeedsTwoEntries, {number});
        return false;
    }
    return ValidateVariableList(number, text, shape.blankAllowed, characters, shape.maxEntries) == 1;
}

// A refused field leaves the dialog open with the user's text as it was typed; only when every
// field passed are the trimmed texts shown and the dialog closed.
void CArrowFieldDialog::onOK()
{
    if (!updateData(true))
        return;
    // Trimming changes only fields_, not the controls, which is what keeps the typed text on
    // screen after a refusal.
    for (std::string& text : fields_)
        text = TrimBlanks(text);
    for (int k = 1; k <= fieldCount(); ++k)
        if (!checkField(k))
            return;
    // The joint check runs last, so it can rely on each field having passed on its own.
    if (!checkFieldsTogether())
        return;
    updateData(false);
    SetApplicationHelpContext(0);
    endDialog(platform::kIdOk);
}

void CArrowFieldDialog::onCancel()
{
    // Earlier moves may already have read control texts into fields_, and cancelling does not
    // restore them; callers should use the fields only after OK.
    SetApplicationHelpContext(0);
    endDialog(platform::kIdCancel);
}

void CArrowFieldDialog::onHelp()
{
    ShowDialogHelp(helpButtonContext());
}

} // namespace orvan
