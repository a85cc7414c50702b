// Every dialog of the windows tells the application its help context while it is open, and
// OK and Cancel take it back to 0, so that Help after a dialog closed opens the window's topic.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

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

constexpr int kIdOk = 1;
constexpr int kIdCancel = 2;

struct Case {
    const char* name;
    int context;
    std::function<std::unique_ptr<platform::Dialog>()> make;
};

template <class D> std::function<std::unique_ptr<platform::Dialog>()> made()
{
    return [] { return std::make_unique<D>(); };
}

// The dialogs of the analysis toolbar, the Pinboard and printing.
std::vector<Case> toolbarPinboardAndPrintDialogs()
{
    return {
        {"Jitter", 6549, made<CJitterDialog>()},
        {"Smoothing", 42581, made<CSmoothingDialog>()},
        {"Identify", 6573, [] { return std::make_unique<CColumnChoiceDialog>(0); }},
        {"Brush", 6508, [] { return std::make_unique<CColumnChoiceDialog>(1); }},
        {"Analysis title", 13001, made<CAnalysisTitleDialog>()},
        {"Pinboard layout", 13119, made<CGalleryLayoutDialog>()},
        {"Pinboard paste", 13118, made<CGalleryPasteDialog>()},
        {"Print data sheet", 11, made<CSheetPrintDialog>()},
        {"Print text", 10, made<CTextPrintDialog>()},
        {"Print analysis", 9, made<CAnalysisPrintDialog>()},
        {"Print graph", 13120, made<CGraphPrintDialog>()},
        {"Print Pinboard", 11, [] { return std::make_unique<CGalleryPrintDialog>(1); }},
    };
}

class DialogHelp : public DialogTest {};

TEST_F(DialogHelp, EachDialogAnnouncesItsHelpContextAndOkAndCancelTakeItBack)
{
    std::vector<Case> cases = {
        {"Transform Data", 6535, made<CTransformDataDialog>()},
        {"Modify Column", 6559, made<CModifyColumnDialog>()},
        {"Sort", 6608, made<CSortDataDialog>()},
        {"Recode", 13002, made<CRecodeDataDialog>()},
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
        {"Graphics Options", 42577, made<CGraphicsOptionsDialog>()},
        {"Graphics Profiles", 42578, made<CGraphicsProfileDialog>()},
    };
    for (Case& c : toolbarPinboardAndPrintDialogs())
        cases.push_back(std::move(c));
    for (const Case& c : cases)
        for (const int button : {kIdCancel, kIdOk}) {
            SCOPED_TRACE(std::string(c.name) + (button == kIdOk ? " OK" : " Cancel"));
            int whileOpen = -1;
            {
                platform::ScopedDialogDriver driver = driveWith([&](platform::DialogSession& session) {
                    whileOpen = application.helpContext();
                    if (!session.press(button))
                        session.press(kIdCancel);
                });
                c.make()->doModal();
            }
            EXPECT_EQ(whileOpen, c.context);
            EXPECT_EQ(application.helpContext(), 0);
        }
}

// The dialogs that close with the plain OK give the help context back before they read their
// fields: a refused field leaves the dialog open with the context already 0.
TEST_F(DialogHelp, APlainOkRefusalKeepsTheDialogOpenWithTheHelpContextAtZero)
{
    struct Refusal {
        const char* name;
        std::function<std::unique_ptr<platform::Dialog>()> make;
        int control;
        const char* text;
        int message;
    };
    const Refusal cases[] = {
        {"Graphics Options", made<CGraphicsOptionsDialog>(), 141, "21", 964},
        {"Axis labels", made<CGraphTextDialog>(), 141, "100000", 964},
        {"Page Setup", made<CPageSetupOptionsDialog>(), 146, "5", 964},
        {"Smoothing", made<CSmoothingDialog>(), 141, "0", 964},
        {"Recode", made<CRecodeDataDialog>(), 142, "x", 961},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.name);
        int whileOpen = -1;
        bool closed = true;
        int refusal = 0;
        {
            platform::ScopedDialogDriver driver = driveWith([&](platform::DialogSession& session) {
                session.setText(c.control, c.text);
                closed = session.press(kIdOk);
                refusal = session.lastRefusal();
                whileOpen = application.helpContext();
                session.press(kIdCancel);
            });
            c.make()->doModal();
        }
        EXPECT_FALSE(closed);
        EXPECT_EQ(refusal, c.message);
        EXPECT_EQ(whileOpen, 0);
    }
}

// The Help button of each dialog of the analysis toolbar, the Pinboard and printing opens the
// topic the dialog announced.
TEST_F(DialogHelp, HelpButtonsOfTheToolbarPinboardAndPrintDialogsOpenTheirTopics)
{
    constexpr int kHelpButton = 57670;
    for (const Case& c : toolbarPinboardAndPrintDialogs()) {
        SCOPED_TRACE(c.name);
        bool offered = false;
        int opened = -1;
        {
            platform::ScopedDialogDriver driver = driveWith([&](platform::DialogSession& session) {
                offered = session.dialog().getDlgItem(kHelpButton) != nullptr;
                if (offered) {
                    session.press(kHelpButton);
                    opened = platform::lastHelpContext();
                }
                session.press(kIdCancel);
            });
            c.make()->doModal();
        }
        EXPECT_TRUE(offered);
        EXPECT_EQ(opened, c.context);
    }
}

} // namespace
} // namespace orvan::test
