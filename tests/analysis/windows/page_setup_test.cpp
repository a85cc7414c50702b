// The Casebook view's Page Setup and graphics commands, and the print dialogs' choices.

#include <gtest/gtest.h>

#include <QWidget>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "shell/print_dialogs.h"
#include "platform/dialog.h"
#include "platform/settings.h"
#include "records/casebook_record.h"
#include "shell/casebook_document.h"
#include "shell/casebook_view.h"
#include "shell/shell_state.h"
#include "tests/shell/shell_fixture.h"

namespace orvan::test {
namespace {

constexpr int kIdOk = 1;
constexpr int kIdCancel = 2;
constexpr int kPageSetup = 57605;
constexpr int kGraphicsOptions = 32982;
// Prompts given on refusal: this one for decimal fields such as the margins, the next for
// whole-number fields such as the sizes.
constexpr int kNumberRange = 962;
constexpr int kIntegerRange = 964;

// Wraps a callback as a driver; a ScopedDialogDriver then keeps it in force for the dialogs opened
// within its block.
platform::DialogDriver driving(std::function<void(platform::DialogSession&)> drive)
{
    platform::DialogDriver driver;
    driver.drive = std::move(drive);
    return driver;
}

class PageSetupTest : public ShellTest {
protected:
    // A fatal failure in SetUp skips the test body, so casebook() is not reached without a
    // document.
    void SetUp() override { ASSERT_NE(start(), nullptr); }
    void TearDown() override
    {
        // The decimal sign lives in the Windows settings, outside the shell, so it is put back
        // here even when a test has failed halfway.
        platform::winIni().writeString("Intl", "sDecimal", ".");
        stop();
    }
    COrvanDoc& casebook() { return *shell().casebookDocument; }
    // The command runs its dialog before returning, so the driver has to be installed first.
    void command(int id) { shell().casebookView->onCmdMsg(id, nullptr); }
};

TEST_F(PageSetupTest, MarginTypedWithALocaleCommaIsStoredAndWrittenWithAPoint)
{
    // Set before the dialog opens, because the margins are already shown with the locale's sign:
    // 0.5 appears as "0,5".
    platform::winIni().writeString("Intl", "sDecimal", ",");
    std::string shownTop;
    {
        platform::ScopedDialogDriver driver(driving([&](platform::DialogSession& session) {
            shownTop = session.text(141);
            session.setText(141, "0,75");
            session.setText(145, "Plant 4");
            // This radio button is what sets multiplePanes to 1.
            session.chooseRadio(177);
            session.setText(147, "40");
            session.press(kIdOk);
        }));
        command(kPageSetup);
    }
    EXPECT_EQ(shownTop, "0,5");
    EXPECT_DOUBLE_EQ(casebook().topMargin, 0.75);
    EXPECT_EQ(casebook().header, "Plant 4");
    EXPECT_EQ(casebook().multiplePanes, 1);
    EXPECT_EQ(casebook().verticalSize, 40);
    const platform::Settings& profile = platform::profile();
    // The comma is still the locale's sign at this point, so the point in the stored text shows
    // that the profile's format does not depend on the locale.
    EXPECT_EQ(profile.getString("Page Setup", "TopMargin", ""), "0.75");
    // Nobody typed in this field; OK writes untouched margins as well.
    EXPECT_EQ(profile.getString("Page Setup", "LeftMargin", ""), "0.1");
    EXPECT_EQ(profile.getString("Page Setup", "Header", ""), "Plant 4");
    EXPECT_EQ(profile.getInt("Page Setup", "Multiplepanes", 0), 1);
}

TEST_F(PageSetupTest, OutOfRangeSizeAndMarginAreRefusedAndCancelChangesNothing)
{
    struct Case {
        int control;
        const char* value;
        int prompt;
    };
    // One size below its range and one above, then one margin above and one below. Sizes are
    // refused with the whole-number prompt, margins with the decimal one.
    for (const Case& c : {Case{146, "5", kIntegerRange}, Case{147, "101", kIntegerRange}, Case{141, "12", kNumberRange},
                          Case{144, "-1", kNumberRange}}) {
        int refusal = 0;
        {
            platform::ScopedDialogDriver driver(driving([&](platform::DialogSession& session) {
                session.setText(c.control, c.value);
                EXPECT_FALSE(session.press(kIdOk));
                // A refused OK keeps the dialog open, so the prompt is read first and Cancel then
                // ends the dialog.
                refusal = session.lastRefusal();
                session.press(kIdCancel);
            }));
            command(kPageSetup);
        }
        EXPECT_EQ(refusal, c.prompt) << c.control << " = " << c.value;
    }
    // Still the values from before the four dialogs, none of which got past OK.
    EXPECT_EQ(casebook().horizontalSize, 100);
    EXPECT_EQ(casebook().verticalSize, 50);
    EXPECT_DOUBLE_EQ(casebook().topMargin, 0.5);
    // The fallback text comes back only if the key is absent, so nothing was written to the
    // profile.
    EXPECT_EQ(platform::profile().getString("Page Setup", "TopMargin", "unwritten"), "unwritten");
}

TEST_F(PageSetupTest, GraphicsOptionsRunFromTheCasebookWindow)
{
    {
        platform::ScopedDialogDriver driver(driving([](platform::DialogSession& session) {
            session.setText(143, "4");
            session.setText(142, "5");
            session.press(kIdOk);
        }));
        command(kGraphicsOptions);
    }
    // Both fields are packed into one number, the first in the thousands: 4 * 1000 + 5 = 4005.
    EXPECT_EQ(casebook().spinSpeed, 4005);
    EXPECT_EQ(platform::profile().getInt("Page Setup", "SpinSpeed", 0), 4005);
}

TEST_F(PageSetupTest, AnalysisPrintDialogOpensWithTheChoicesOfItsLastUse)
{
    std::vector<int> opened;
    // Runs the dialog once and returns its scope. The opening state is noted before `act` changes
    // it, and each use overwrites the one before.
    auto use = [&](std::function<void(platform::DialogSession&)> act) {
        platform::ScopedDialogDriver driver(driving([&](platform::DialogSession& session) {
            opened = {session.check(1059), session.check(107)};
            act(session);
        }));
        // A new object for each use, so remembered choices must be kept outside the dialog itself.
        CAnalysisPrintDialog dialog;
        dialog.doModal();
        return dialog.m_nScope;
    };
    EXPECT_EQ(use([](platform::DialogSession& s) {
                  s.chooseRadio(1059);
                  s.setCheck(107, 1);
                  s.press(kIdOk);
              }),
              3);
    // Nothing is chosen this time; the 3 comes from the first use.
    EXPECT_EQ(use([](platform::DialogSession& s) { s.press(kIdOk); }), 3);
    // Holds the opening state of the second use: scope button 1059 and box 107 as the first use
    // left them.
    EXPECT_EQ(opened, (std::vector<int>{1, 1}));

    // Every scope button can be chosen and gives its scope.
    struct ScopeCase {
        int button, scope;
    };
    // The ids do not run in step with the scopes: 1059 gives 3 and 110 gives 4, so each pair is
    // spelled out.
    for (const ScopeCase& c : {ScopeCase{1056, 1}, ScopeCase{1057, 2}, ScopeCase{1059, 3}, ScopeCase{110, 4}}) {
        bool enabled = false;
        EXPECT_EQ(use([&](platform::DialogSession& s) {
                      enabled = s.dialog().getDlgItem(c.button)->isEnabled();
                      s.press(c.button);
                      s.press(kIdOk);
                  }),
                  c.scope);
        EXPECT_TRUE(enabled) << c.button;
    }
}

TEST_F(PageSetupTest, SheetPrintDialogReadsARowRangeWithinTheSheet)
{
    CSheetPrintDialog dialog;
    // The upper bound for the range. It counts rows here, despite the name: 40 is refused against
    // 32.
    dialog.m_nMaxPage = 32;
    dialog.m_nTo = 32;
    int refusal = 0;
    platform::ScopedDialogDriver driver(driving([&](platform::DialogSession& session) {
        // Button 1058 selects the range, whose ends are typed into 1152 and 1153.
        session.chooseRadio(1058);
        session.setText(1152, "5");
        session.setText(1153, "40");
        EXPECT_FALSE(session.press(kIdOk));
        refusal = session.lastRefusal();
        // Correcting the end in the same dialog is enough; the 5 typed as the start survives the
        // refusal.
        session.setText(1153, "9");
        session.press(kIdOk);
    }));
    ASSERT_EQ(dialog.doModal(), kIdOk);
    EXPECT_EQ(refusal, kIntegerRange);
    // Range 2 is the typed range; the text dialogs below show 0 for everything and 1 for the
    // selection.
    EXPECT_EQ(dialog.m_nRange, 2);
    EXPECT_EQ(dialog.m_nFrom, 5);
    EXPECT_EQ(dialog.m_nTo, 9);
}

// Each window kind's print dialog: its caption, what its first button says and what it opens
// with, and the range it hands back.
TEST_F(PageSetupTest, PrintDialogsOfTheWindowKindsShowTheirOwnCaptionsAndRanges)
{
    struct Seen {
        std::string caption, allButton;
        int selectionChecked = 0;
    };
    // The dialog is taken by reference so that the caller can read the chosen range from it
    // afterwards.
    auto run = [](CPrintDialogBase& dialog, std::function<void(platform::DialogSession&)> act) {
        Seen seen;
        platform::ScopedDialogDriver driver(driving([&](platform::DialogSession& session) {
            // The caption belongs to the top-level window, which is reached here through the OK
            // button's widget.
            seen.caption = session.dialog().getDlgItem(kIdOk)->widget()->window()->windowTitle().toStdString();
            seen.allButton = session.text(1056);
            seen.selectionChecked = session.check(1057);
            act(session);
        }));
        EXPECT_EQ(dialog.doModal(), kIdOk);
        return seen;
    };
    auto ok = [](platform::DialogSession& s) { s.press(kIdOk); };

    CTextPrintDialog commentator;
    commentator.m_nCaptionMode = 1;
    // Allowing a selection also makes it the opening choice, so a plain OK gives range 1.
    commentator.m_bSelectionAllowed = true;
    const Seen text = run(commentator, ok);
    EXPECT_EQ(text.caption, "Print Commentator Text");
    EXPECT_EQ(text.selectionChecked, 1) << "selected text is what prints unless the user says otherwise";
    EXPECT_EQ(commentator.m_nRange, 1);
    EXPECT_FALSE(commentator.printsAll());

    // The same class with another caption mode and no selection allowed: it opens on everything,
    // range 0.
    CTextPrintDialog pane;
    pane.m_nCaptionMode = 2;
    EXPECT_EQ(run(pane, ok).caption, "Print Analysis Pane");
    EXPECT_EQ(pane.m_nRange, 0);

    CGraphPrintDialog graph;
    graph.m_nCaptionMode = 2;
    EXPECT_EQ(run(graph, ok).caption, "Print Graph Pane");

    CSheetPrintDialog sheet;
    EXPECT_EQ(run(sheet, ok).allButton, "&All rows");
    CAnalysisPrintDialog analysis;
    EXPECT_EQ(run(analysis, ok).allButton, "&All panes");
    // The opening scope depends on the last use, so printsAll() is compared with the scope found
    // and not with a fixed answer.
    EXPECT_EQ(analysis.printsAll(), analysis.m_nScope == 1);

    // The Pinboard's current page, or a range of its pages.
    struct PageCase {
        int button;
        const char *from, *to;
        int first, last;
    };
    for (const PageCase& c :
         {PageCase{1056, "", "", 1, 5}, PageCase{1057, "", "", 3, 3}, PageCase{1058, "2", "4", 2, 4}}) {
        // The argument is the current page: button 1057 gives pages 3 to 3, while 1056 gives 1 to
        // 5 from the limits set below.
        CGalleryPrintDialog pinboard(3);
        pinboard.m_nMaxPage = 5;
        pinboard.m_nTo = 5;
        run(pinboard, [&](platform::DialogSession& s) {
            s.chooseRadio(c.button);
            // An empty start means the case types no range, and the page fields are left alone.
            if (*c.from) {
                s.setText(1152, c.from);
                s.setText(1153, c.to);
            }
            s.press(kIdOk);
        });
        EXPECT_EQ(pinboard.firstPage(), c.first) << c.button;
        EXPECT_EQ(pinboard.lastPage(), c.last) << c.button;
    }
}

} // namespace
} // namespace orvan::test
