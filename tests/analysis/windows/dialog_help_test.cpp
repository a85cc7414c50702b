// Every dialog of the windows tells the application its help context while it is open, and
// OK and Cancel take it back to 0, so that Help after a dialog closed opens the window's topic.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/dialog.h"
#include "shell/graphics_dialogs.h"
#include "shell/page_setup.h"
#include "shell/pinboard_dialogs.h"
#include "shell/print_dialogs.h"
#include "shell/sheet_data_dialogs.h"
#include "shell/style_dialogs.h"
#include "shell/toolbar_dialogs.h"
#include "tests/analysis/dialog_fixture.h"

namespace orvan::test {
namespace {

// Opens dialogs from tables of factories and compares the application's help context while each is
// open and after it has closed. A driver installed before doModal supplies the script that runs
// inside the modal call; the script stores what it sees in locals, and the expectations follow
// once the dialog is gone. The second test presses a Help button and reads which topic was opened
// last.
constexpr int kIdOk = 1;
constexpr int kIdCancel = 2;

// The name only labels failures; context is the value expected while the dialog that make builds
// is open.
struct Case {
    const char* name;
    int context;
    std::function<std::unique_ptr<platform::Dialog>()> make;
};

// Gives a factory for D, so that no dialog exists until its row is run. D needs a default
// constructor; dialogs that take an argument, such as CColumnChoiceDialog, have their own lambda
// in the table.
template <class D> std::function<std::unique_ptr<platform::Dialog>()> made()
{
    return [] { return std::make_unique<D>(); };
}

class DialogHelp : public DialogTest {};

TEST_F(DialogHelp, EachDialogAnnouncesItsHelpContextAndOkAndCancelTakeItBack)
{
    const Case cases[] = {
        {"Transform Data", 6535, made<CTransformDataDialog>()},
        {"Modify Column", 6559, made<CModifyColumnDialog>()},
        {"Sort", 6608, made<CSortDataDialog>()},
        {"Recode", 13002, made<CRecodeDataDialog>()},
        {"Jitter", 6549, made<CJitterDialog>()},
        {"Smoothing", 42581, made<CSmoothingDialog>()},
        {"Identify", 6573, [] { return std::make_unique<CColumnChoiceDialog>(0); }},
        {"Brush", 6508, [] { return std::make_unique<CColumnChoiceDialog>(1); }},
        {"Analysis title", 13001, made<CAnalysisTitleDialog>()},
        {"Line style", 6551, made<CLineStyleDialog>()},
        {"Point style", 6574, made<CPointStyleDialog>()},
        {"Fill pattern", 6528, made<CFillPatternDialog>()},
        {"Grid style", 6537, made<CGridStyleDialog>()},
        {"Graph style", 6505, made<CMarkerStyleDialog>()},
        {"Font face", 6613, made<CFontFaceDialog>()},
        {"Text entries", 6632, made<CTextEntriesDialog>()},
        {"Axis scaling", 42579, made<CAxisScalingDialog>()},
        {"Axis labels", 42580, made<CGraphTextDialog>()},
        {"Page Setup", 6570, made<CPageSetupOptionsDialog>()},
        {"Pinboard layout", 13119, made<CGalleryLayoutDialog>()},
        {"Pinboard paste", 13118, made<CGalleryPasteDialog>()},
        {"Graphics Options", 42577, made<CGraphicsOptionsDialog>()},
        {"Graphics Profiles", 42578, made<CGraphicsProfileDialog>()},
        {"Print data sheet", 11, made<CSheetPrintDialog>()},
        {"Print text", 10, made<CTextPrintDialog>()},
        {"Print analysis", 9, made<CAnalysisPrintDialog>()},
        {"Print graph", 13120, made<CGraphPrintDialog>()},
        {"Print Pinboard", 11, [] { return std::make_unique<CGalleryPrintDialog>(1); }},
    };
    // Each row runs twice with a new dialog, first closed by Cancel and then by OK, so neither run
    // sees state left in the other's object.
    for (const Case& c : cases)
        for (const int button : {kIdCancel, kIdOk}) {
            SCOPED_TRACE(std::string(c.name) + (button == kIdOk ? " OK" : " Cancel"));
            // No row uses -1, so a script that never ran fails the comparison.
            int whileOpen = -1;
            {
                // The driver must exist before doModal, which blocks until the script closes the
                // dialog. The inner block ends its life before the expectations and before the
                // next run installs another.
                platform::ScopedDialogDriver driver = driveWith([&](platform::DialogSession& session) {
                    whileOpen = application.helpContext();
                    // Some dialogs may not close on OK with nothing filled in; Cancel then ends
                    // the modal call, which would otherwise not return.
                    if (!session.press(button))
                        session.press(kIdCancel);
                });
                // The dialog is a temporary and is destroyed at the end of this statement, so the
                // check for 0 below runs after its destructor.
                c.make()->doModal();
            }
            EXPECT_EQ(whileOpen, c.context);
            EXPECT_EQ(application.helpContext(), 0);
        }
}

// The Help button of the data sheet's dialogs opens the dialog's own topic.
TEST_F(DialogHelp, HelpButtonOpensTheDialogsTopic)
{
    struct HelpCase {
        const char* name;
        int button;
        int context;
        std::function<std::unique_ptr<platform::Dialog>()> make;
    };
    // The Help button's control id differs between the dialogs, 314 in one and 57670 in the other,
    // so each row carries its own.
    const HelpCase cases[] = {
        {"Transform Data", 314, 6535, made<CTransformDataDialog>()},
        {"Modify Column", 57670, 6559, made<CModifyColumnDialog>()},
    };
    for (const HelpCase& c : cases) {
        SCOPED_TRACE(c.name);
        bool hasButton = false;
        int opened = -1;
        {
            platform::ScopedDialogDriver driver = driveWith([&](platform::DialogSession& session) {
                // Recorded separately, so that a missing button can be told apart from a button
                // that opens the wrong topic.
                hasButton = session.dialog().getDlgItem(c.button) != nullptr;
                session.press(c.button);
                // Read while the dialog is still open, before Cancel ends the session.
                opened = platform::lastHelpContext();
                session.press(kIdCancel);
            });
            c.make()->doModal();
        }
        EXPECT_TRUE(hasButton);
        EXPECT_EQ(opened, c.context);
    }
}

} // namespace
} // namespace orvan::test
