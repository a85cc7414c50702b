#pragma once

// What the program's dialogs that name columns share: the bitmap push button, and the
// arrow-field dialog: a list of the data sheet's column names, one arrow button per field that
// moves names into it, the active field that receives them, the Sort, Delete and Transform
// buttons, and the check of every field on OK.

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/dialogs/input_dialog_fields.h"
#include "platform/dialog.h"
#include "records/export.h"

namespace orvan {

// Controls every arrow-field dialog has.
inline constexpr int kColumnList = 114;
inline constexpr int kSortBox = 115;
inline constexpr int kTransformButton = 118;
inline constexpr int kDeleteButton = 298;
inline constexpr int kFieldLabel1 = 306;
inline constexpr int kFieldLabel2 = 307;
// The arrow button of field k is entry k - 1.
inline constexpr std::array<int, 5> kArrowButtons{119, 120, 121, 244, 248};

// A button drawn from bitmaps of the program's resource module: normal, selected (pressed),
// focused and disabled, their greys in the system's three-dimensional colours. It remembers
// the names it loaded and loads them again when the system colours change.
class ORVAN_EXPORT CBitmapPushButton {
public:
    // Takes over the button control of that id of the open dialog; false when it has none.
    bool SubclassDlgItem(int id, platform::Dialog& parent);
    // 1 when every given bitmap loaded; a normal bitmap that does not load ends the loading.
    // The button takes the size of its normal bitmap.
    int LoadButtonBitmap(std::string_view normal, std::string_view selected = {}, std::string_view focused = {},
                         std::string_view disabled = {});
    // Takes over the control and loads the bitmaps named by its caption followed by U, D, F
    // and X; 1 when the normal one loaded.
    int LoadCaptionBitmaps(int id, platform::Dialog& parent);
    // Loads the remembered bitmaps again (after the system colours changed).
    void ReloadButtonBitmaps();

    // The names of the bitmaps loaded: normal, selected, focused, disabled; empty when none.
    const std::array<std::string, 4>& bitmapNames() const { return names_; }

private:
    platform::Dialog* parent_ = nullptr;
    platform::DialogItem* button_ = nullptr;
    std::array<std::string, 4> names_;
};

// The check of an input field through the Casebook view's variable check: 1 accepted, 0 refused
// after its message. Until that check is installed only a required blank field is refused
// (message 1019).
ORVAN_EXPORT int CheckInputField(int field, const std::string& text, bool blankAllowed, bool charactersAllowed);

// A modal dialog whose fields receive column names from the list by the arrow buttons; its
// fields, their controls and checks are those of its template's shape. Fields are numbered
// from 1 in the order of the arrow buttons.
class ORVAN_EXPORT CArrowFieldDialog : public platform::Dialog {
public:
    // The text of a field: set by the caller before doModal, trimmed and checked after IDOK.
    std::string& field(int number);
    const std::string& field(int number) const;
    int fieldCount() const { return static_cast<int>(fields_.size()); }
    std::span<const int> fieldControls() const override { return fieldControls_; }

    int m_bSort = 1; // 1: the column list in alphabetical order, 0: in data-sheet order

    // The input form the dialog offers a choice of; 0 when it offers none.
    virtual int inputForm() const { return 0; }
    virtual void setInputForm(int) {}

    int activeField() const { return activeField_; }
    int columnCount() const { return columnCount_; }

    // Makes the field the one that receives names; its arrow shows the filled head.
    virtual void SetActiveField(int number);
    // Moves the name selected in the list into the active field, replacing its text; with no
    // name selected the field is emptied.
    void PickColumnName();
    // Moves every selected name into the active field: a list field receives them as lines at
    // its caret, a single field the first of them. Nothing happens when none is selected.
    virtual void MoveSelectionToField();

protected:
    // A dialog whose help context does not change passes it here.
    explicit CArrowFieldDialog(int templateId, int helpContext = 0);

    // The help context the dialog announces while it is open, and the one its Help opens.
    virtual int openingHelpContext() const { return helpContext_; }
    virtual int helpButtonContext() const { return openingHelpContext(); }
    // The dialog's own caption and labels, once the members are in the controls.
    virtual void setLabels() {}
    // Whether a field accepts a character column when it is checked on OK.
    virtual bool charactersAllowed(int number) const;
    // A check of the fields together, after each passed its own: true accepts.
    virtual bool checkFieldsTogether() { return true; }

    void doDataExchange(platform::DataExchange& dx) override;
    bool onInitDialog() override;
    void onOK() override;
    void onCancel() override;
    void onHelp() override;
    void onCommand(int id, platform::Notification code) override;

    const InputField& fieldShape(int number) const;
    platform::DialogItem* fieldControl(int number);
    // Rewrites the active field (a list field's caret line) through the expression editor:
    // true when the editor was closed with OK.
    bool transform();

private:
    // Reads the controls before a name moves, only to announce a field that is too long, and
    // returns the field that was active when the user acted: the name goes there even when
    // the announcement moved the focus to another field.
    int readBeforeMove();
    int fieldOfControl(int id) const;
    int fieldOfArrow(int id) const;
    void fillColumnList();
    void toggleSort();
    void nameDoubleClicked();
    void cutSelection();
    bool checkField(int number);

    const InputDialogShape& shape_;
    std::vector<int> fieldControls_;
    int helpContext_;
    std::vector<std::string> fields_;
    int activeField_ = 1;
    int columnCount_ = 0;
    std::vector<CBitmapPushButton> arrows_;
};

} // namespace orvan
