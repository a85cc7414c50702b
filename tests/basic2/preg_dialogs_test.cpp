// The polynomial regression's input dialog driven as a user would: what an arrow and a double
// click enter when the list has no selected name.

#include <gtest/gtest.h>

#include <string>

#include "modules/basic2/preg_dialogs.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "tests/support/module_dialog_sheet.h"

namespace duvale {
namespace {

using orvan::test::runDialog;

class PregInputDialog : public orvan::test::ModuleDialogSheet {
protected:
    PregInputDialog() : ModuleDialogSheet("KIPLAR", {{"y", 'N'}, {"x", 'N'}, {"w", 'N'}}) {}
};

// With no name selected the field the arrow belongs to (or the current field, for a double click)
// is emptied and becomes the current field; with a name selected the name goes in.
TEST_F(PregInputDialog, WithNoNameSelectedAnArrowOrADoubleClickEmptiesTheField)
{
    constexpr int kList = 114, kWeightField = 261, kWeightArrow = 121, kSelectField = 117;
    CPregInputDlg dialog;
    runDialog(dialog, [&](platform::DialogSession& session) {
        session.setText(kWeightField, "kept");
        session.press(kWeightArrow);
        EXPECT_EQ(session.text(kWeightField), "");
        EXPECT_EQ(dialog.currentField(), 3);

        session.focus(kSelectField);
        session.setText(kSelectField, "kept");
        session.doubleClickItem(kList, -1);
        EXPECT_EQ(session.text(kSelectField), "");

        platform::DialogItem* list = session.dialog().getDlgItem(kList);
        session.selectItem(kList, list->findStringExact("w"));
        session.press(kWeightArrow);
        EXPECT_EQ(session.text(kWeightField), "w");
        session.press(platform::kIdCancel);
    });
}

} // namespace
} // namespace duvale
