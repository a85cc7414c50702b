#pragma once

// The input dialog of an analysis that reads columns: the sheet's column names in a list, each
// field filled from it by its arrow button or a double click, Sort, Delete and Transform; OK
// checks the fields in order and keeps the dialog open at the first that fails.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "modules/framework/bitmap_push_button.h"
#include "modules/framework/value_dialogs.h"

namespace modframework {

// One field of an input dialog: its edit and arrow, and what CheckVariableField allows.
struct InputField {
    int edit;
    int arrow;
    bool blankAllowed;
    bool textAllowed;
    bool list = false; // one column or expression per line
    int maxLines = 0;  // of a list; 0: the dialogs' usual 128
    int maxChars = 0;  // 0: 64, or 960 for a list
    bool keepsBlanks = false; // OK leaves the blanks at its ends
};

// What a click on an arrow or a double click in the column list enters into the current field.
enum class ListPick : std::uint8_t {
    SelectedOrCurrent, // the selected names; none selected: the name under the list's caret
    Selected,          // the selected names; none: the field stays as it is
    Current,           // the name under the list's caret; none: the field stays as it is
    CurrentOrBlank,    // the name under the list's caret; none: the field is emptied
};

// How a dialog uses its column list.
struct ColumnListUse {
    ListPick arrow = ListPick::SelectedOrCurrent;
    ListPick doubleClick = ListPick::Current;
    bool opensSorted = false; // sorted when the dialog opens, whatever the Sort box says
    // The fields are read back (an overlong one says so, as on OK) before an arrow, a double
    // click, Delete or Transform acts.
    bool readsBack = false;
};

class ColumnInputDialog : public HelpedDialog {
public:
    ColumnInputDialog(int templateId, int helpContext, std::span<const InputField> fields, ColumnListUse use = {});

    std::vector<std::string> texts; // one per field, field 1 first
    int sort = 1;
    int skippedColumns = 0; // the sheet's first columns that the list leaves out

    std::span<const int> fieldControls() const override { return edits_; }
    // Makes field k (from 1) the one the arrows, Transform and Delete act on.
    void SetCurrentField(int field);
    int currentField() const { return current_; }

protected:
    // The field texts and the sort box, then the fields' lengths; a dialog with checks of its
    // own between the two calls the halves itself.
    void doDataExchange(platform::DataExchange& dx) override;
    void exchangeFieldTexts(platform::DataExchange& dx);
    void validateFieldLengths(platform::DataExchange& dx);
    bool onInitDialog() override;
    void onCommand(int id, platform::Notification code) override;
    void onOK() override;
    // The checks of the trimmed texts on OK, in field order; false keeps the dialog open (the
    // check said why). By default the fields' own checks, the focus going to the first that fails.
    virtual bool checkFields();
    // Transform on the current field: the caret's line of a list field, a single field's text.
    virtual void transform();
    // After fields were greyed: a greyed current field gives way to the first enabled one, so
    // that no name goes into a field the form does not read.
    void leaveGreyedField();

private:
    void fillList(bool sorted);
    // The first field whose edit is enabled (1 when none is).
    int firstEnabledField();
    void enterNames(ListPick pick);

    std::vector<InputField> fields_;
    ColumnListUse use_;
    std::vector<int> edits_;
    std::vector<modframework::CBitmapPushButton> arrows_;
    int current_ = 1;
};

} // namespace modframework
