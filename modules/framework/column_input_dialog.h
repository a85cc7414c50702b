#pragma once

// The input dialog of an analysis that reads columns: the sheet's column names in a list, each
// field filled from it by its arrow button or a double click, Sort, Delete and Transform; OK
// checks the fields in order and keeps the dialog open at the first that fails.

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
};

class ColumnInputDialog : public HelpedDialog {
public:
    ColumnInputDialog(int templateId, int helpContext, std::span<const InputField> fields);

    std::vector<std::string> texts; // one per field, field 1 first
    int sort = 1;
    int skippedColumns = 0; // the sheet's first columns that the list leaves out

    std::span<const int> fieldControls() const override { return edits_; }
    // Makes field k (from 1) the one the arrows, Transform and Delete act on.
    void SetCurrentField(int field);
    int currentField() const { return current_; }

protected:
    void doDataExchange(platform::DataExchange& dx) override;
    bool onInitDialog() override;
    void onCommand(int id, platform::Notification code) override;
    void onOK() override;

private:
    void fillList();
    void enterSelectedNames(bool all);

    std::span<const InputField> fields_;
    std::vector<int> edits_;
    std::vector<modframework::CBitmapPushButton> arrows_;
    int current_ = 1;
};

} // namespace modframework
