// The Commentator window and commands: the welcome text, the switch that appends its text to
// text panes (stored, told to the modules, read back), copying to the Pinboard, its font, help
// and the commands it sends on.

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <utility>

#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QTextCursor>

#include <optional>

#include "analysis/framework/framework_state.h"
#include "commentary/library_state.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "platform/plugin_library.h"
#include "platform/settings.h"
#include "shell/casebook_frames.h"
#include "shell/casebook_view.h"
#include "shell/command_forwarding.h"
#include "shell/data_sheet_window.h"
#include "shell/commentator_window.h"
#include "shell/main_frame.h"
#include "shell/pinboard_window.h"
#include "shell/shell_fonts.h"
#include "shell/shell_state.h"
#include "records/module_analyses.h"
#include "tests/shell/shell_fixture.h"

namespace orvan::test {
namespace {

constexpr int kToggleCommentator = 32938;
constexpr int kShowCommentator = 32937;

std::string storedStatus()
{
    return platform::profile().getString("Commentator", "Status", "");
}

TEST_F(ShellTest, TheCommentatorWindowStartsMinimisedWithItsWelcome)
{
    ASSERT_TRUE(start());
    const ShellState& state = shell();
    ASSERT_NE(state.commentatorView, nullptr);
    EXPECT_TRUE(state.commentatorFrame->isMinimized());
    EXPECT_FALSE(state.commentatorView->windowText().empty());
    EXPECT_EQ(notarin::libraryState().view, state.commentatorView);

    activate(state.dataSheetFrame);
    ASSERT_TRUE(command(kShowCommentator));
    EXPECT_FALSE(state.commentatorFrame->isMinimized());
    EXPECT_TRUE(state.commentatorFrame->isVisible());
}

TEST_F(ShellTest, SwitchingTheCommentatorIsStoredAndReadBackAtTheNextStart)
{
    ASSERT_TRUE(start());
    CMainFrame* main = shell().mainFrame;
    EXPECT_EQ(main->commandState(kToggleCommentator).check(), 1);
    ASSERT_TRUE(command(kToggleCommentator));
    EXPECT_EQ(framework().appendFlag, 0);
    EXPECT_EQ(storedStatus(), "0");
    EXPECT_EQ(main->commandState(kToggleCommentator).check(), 0);
    stop();

    ASSERT_TRUE(start());
    EXPECT_EQ(framework().appendFlag, 0);
    ASSERT_TRUE(command(kToggleCommentator));
    EXPECT_EQ(storedStatus(), "1");
    stop();
    ASSERT_TRUE(start());
    EXPECT_EQ(framework().appendFlag, 1);
}

TEST_F(ShellTest, OnlyTheCasebooksSwitchTellsTheLoadedModules)
{
    useModules({"quental"});
    ASSERT_TRUE(start());
    // An open analysis window would hold the module like this.
    platform::PluginLibrary held = platform::PluginLibrary::openModule("quental.dll");
    auto* told = held.entry<int()>("ProbeModuleToldFlag");
    ASSERT_NE(told, nullptr);

    shell().casebookView->onCmdMsg(kToggleCommentator, nullptr);
    EXPECT_EQ(framework().appendFlag, 0);
    EXPECT_EQ(told(), 0);

    shell().commentatorView->onCmdMsg(kToggleCommentator, nullptr);
    EXPECT_EQ(framework().appendFlag, 1);
    EXPECT_EQ(storedStatus(), "1");
    EXPECT_EQ(told(), 0);

    // Twice each, so that a module told by the second would hold 1.
    shell().dataSheetView->onCmdMsg(kToggleCommentator, nullptr);
    shell().dataSheetView->onCmdMsg(kToggleCommentator, nullptr);
    shell().pinboardFrame->onCmdMsg(kToggleCommentator, nullptr);
    shell().pinboardFrame->onCmdMsg(kToggleCommentator, nullptr);
    EXPECT_EQ(framework().appendFlag, 1);
    EXPECT_EQ(told(), 0);
}

TEST_F(ShellTest, CopyingToThePinboardTakesTheSelectedLines)
{
    ASSERT_TRUE(start());
    CNotarinView& view = *shell().commentatorView;
    view.setWindowText("one\r\ntwo\r\nthree");
    struct Case {
        int selectionStart;
        int selectionEnd;
        std::string text;
        int first;
        int last;
    };
    const Case cases[] = {
        {0, 0, "one\ntwo\nthree\n", 1, 3},  // nothing selected: every line
        {5, 10, "two\nthree\n", 2, 3},      // from the middle of line 2 to the middle of line 3
        {4, 8, "two\n", 2, 2},              // ending at the start of line 3 leaves it out
    };
    for (const Case& c : cases) {
        QTextCursor cursor = view.textCursor();
        cursor.setPosition(c.selectionStart);
        cursor.setPosition(c.selectionEnd, QTextCursor::KeepAnchor);
        view.setTextCursor(cursor);
        ASSERT_TRUE(view.onCmdMsg(32958, nullptr));
        const auto& pending = shell().pinboardFrame->pending();
        ASSERT_EQ(pending.kind, 1);
        EXPECT_EQ(pending.text, c.text);
        EXPECT_EQ(pending.firstLine, c.first);
        EXPECT_EQ(pending.lastLine, c.last);
        EXPECT_EQ(pending.slot, 1);
        EXPECT_EQ(pending.creationTime, 1000u);
        EXPECT_EQ(pending.item, 0);
    }
}

TEST_F(ShellTest, AChosenCommentatorFontIsStoredAndHandedOn)
{
    ASSERT_TRUE(start());
    records::LogicalFont font;
    font.height = -14;
    font.weight = 700;
    font.pitchAndFamily = 0x31;
    std::copy_n("DejaVu Sans Mono", 16, font.faceName.begin());
    shell().commentatorView->applyCommentatorFont(font, 0x00FF00);
    auto& profile = platform::profile();
    EXPECT_EQ(profile.getInt("CommentatorFont", "Height", 0), -14);
    EXPECT_EQ(profile.getInt("CommentatorFont", "Weight", 0), 700);
    EXPECT_EQ(profile.getString("CommentatorFont", "FaceName", ""), "DejaVu Sans Mono");
    EXPECT_EQ(profile.getInt("CommentatorFont", "Color", 0), 0x00FF00);
    EXPECT_EQ(shell().textColour, 0x00FF00);
    EXPECT_STREQ(notarin::libraryState().font.faceName.data(), "DejaVu Sans Mono");
}

// The Commentator's and the data sheet's font commands, with a fresh profile whose "Courier New"
// need not be installed.
TEST_F(ShellTest, TheFontDialogsOpenOnTheFontTheirWindowShowsAndOkKeepsIt)
{
    constexpr int kFontCommand = 32856;
    ASSERT_TRUE(start());
    ShellState& state = shell();
    struct Case {
        const char* name;
        platform::MdiChildFrame* frame;
        records::LogicalFont* font;
    };
    const Case cases[] = {{"Commentator", state.commentatorFrame, &state.commentatorFont},
                          {"data sheet", state.dataSheetFrame, &state.dataSheetFont}};
    FixedPitchFontChooser& chooser = fixedPitchFontChooser();
    struct Restore {
        FixedPitchFontChooser& chooser;
        const FixedPitchFontChooser real;
        ~Restore() { chooser = real; }
    } restore{chooser, chooser};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const records::LogicalFont before = *c.font;
        const QFontInfo shown(fontObject(before));
        std::optional<QFont> opened;
        chooser = [&](const QFont& initial, QWidget*) {
            opened = initial;
            return std::optional<QFont>(initial);
        };
        activate(c.frame);
        ASSERT_TRUE(command(kFontCommand));
        ASSERT_TRUE(opened.has_value());
        EXPECT_EQ(opened->family(), shown.family());
        EXPECT_EQ(opened->pointSize(), shown.pointSize());
        EXPECT_FALSE(opened->bold());
        EXPECT_EQ(c.font->height, before.height);
        EXPECT_EQ(c.font->weight, before.weight);
        EXPECT_STREQ(c.font->faceName.data(), before.faceName.data());

        // The dialog itself finds that font among the fixed-pitch ones and starts on it.
        QFontDialog dialog;
        dialog.setOptions(QFontDialog::MonospacedFonts);
        dialog.setCurrentFont(*opened);
        EXPECT_EQ(dialog.currentFont().family(), shown.family());
        EXPECT_EQ(dialog.currentFont().pointSize(), shown.pointSize());
        EXPECT_FALSE(dialog.currentFont().bold());
        EXPECT_FALSE(dialog.currentFont().italic());
        EXPECT_TRUE(sameFontChoice(dialog.currentFont(), *opened));
    }

    // A font chosen is stored as the record of what was chosen.
    chooser = [](const QFont& initial, QWidget*) {
        QFont bold = initial;
        bold.setPointSize(12);
        bold.setBold(true);
        return std::optional<QFont>(bold);
    };
    activate(state.commentatorFrame);
    ASSERT_TRUE(command(kFontCommand));
    EXPECT_EQ(state.commentatorFont.weight, 700);
    EXPECT_EQ(platform::profile().getInt("CommentatorFont", "Weight", 0), 700);
    EXPECT_LT(state.commentatorFont.height, -11);
}

// Every installed family, upright or slanted, light or bold, opens the font dialog on the style it
// is drawn in, and the dialog's answer for it is that font: also a family whose upright style is
// called neither "Normal" nor "Regular" ("Roman", "Book"), which by weight and slant alone opened
// on the family's first style, slanted or bold, so that OK without a change stored that style.
TEST(FontDialogs, EveryFamilyOpensOnTheStyleItIsDrawnIn)
{
    for (const QString& family : QFontDatabase::families()) {
        for (const int style : {0, 1, 2, 3}) {
            QFont object(family);
            object.setPixelSize(13);
            object.setBold((style & 1) != 0);
            object.setItalic((style & 2) != 0);
            const QFont shown = dialogFontOf(object);
            QFontDialog dialog;
            dialog.setCurrentFont(shown);
            const std::string name = family.toStdString() + " " + std::to_string(style);
            EXPECT_EQ(dialog.currentFont().styleName(), shown.styleName()) << name;
            EXPECT_TRUE(sameFontChoice(dialog.currentFont(), shown)) << name;
        }
    }
}

TEST_F(ShellTest, HelpOpensTheTopicOfTheHelpContext)
{
    ASSERT_TRUE(start());
    COrvanApp& app = *shell().application;
    struct Case {
        platform::View* view;
        int context;
        int topic;
    };
    const Case cases[] = {
        {shell().commentatorView, 0, 13116}, {shell().casebookView, 0, 1},
        {shell().casebookView, 3, 6567},     {shell().commentatorView, 5591, 5591},
    };
    for (const Case& c : cases) {
        platform::MessageBoxRecorder boxes;
        app.setHelpContext(c.context);
        ASSERT_TRUE(c.view->onCmdMsg(32962, nullptr));
        EXPECT_EQ(platform::lastHelpContext(), c.topic) << c.context;
    }
    app.setHelpContext(0);
    platform::MessageBoxRecorder boxes;
    ASSERT_TRUE(app.onCmdMsg(32833, nullptr));
    EXPECT_EQ(platform::lastHelpContext(), 2);
}

TEST_F(ShellTest, StandingWindowsSendOnTheCommandsOfOtherWindows)
{
    struct Case {
        int command;
        std::optional<CommandHome> home;
        int sendAs;
        bool heldEverywhere;
    };
    const Case cases[] = {
        {32858, CommandHome::CasebookFrame, 32828, false}, {57617, CommandHome::CasebookFrame, 57617, false},
        {32982, CommandHome::CasebookFrame, 32982, true},  {32769, CommandHome::DataSheetView, 32769, false},
        {32997, CommandHome::PinboardFrame, 32997, false}, {32788, CommandHome::CasebookView, 32788, false},
        {32915, CommandHome::CasebookView, 32915, false},  {32984, CommandHome::CasebookView, 32984, true},
        {57634, std::nullopt, 0, false},                   {32938, std::nullopt, 0, false},
    };
    for (const Case& c : cases) {
        const auto forwarded = forwardedCommand(c.command);
        ASSERT_EQ(forwarded.has_value(), c.home.has_value()) << c.command;
        if (!forwarded)
            continue;
        EXPECT_EQ(forwarded->home, *c.home) << c.command;
        EXPECT_EQ(forwarded->sendAs, c.sendAs) << c.command;
        EXPECT_EQ(forwarded->whileDragging == records::WhileDragging::Held, c.heldEverywhere) << c.command;
    }
}


// While a drag on a graph holds the mouse, an analysis window sends on only the launchers of the
// quality charts, time series, designs, multivariate, customer and later analyses, Paired
// Samples, the multiple box plot, the Commentator and the Pinboard's file commands; the standing
// windows drop only Graphics Options, the graphics profiles, Row-Wise Statistics and Subset
// Analysis. Every command any window sends on, built-in and module analyses alike; a module
// analysis' command, wherever its number lies, as its line in the list says.
TEST_F(ShellTest, ADragOnAGraphHoldsTheCommandsThatWaitForIt)
{
    const std::pair<int, int> sentFromAnalysisWindows[] = {{32786, 32786}, {32877, 32933}, {32935, 32937},
                                                           {32963, 32969}, {32976, 32979}, {32996, 32999}};
    const std::set<int> heldInStandingWindows = {32869, 32980, 32982, 32984};
    const auto listed = [](int id) -> const records::ModuleAnalysis* {
        for (const records::ModuleAnalysis* analysis : records::kModuleAnalyses)
            if (analysis->command == id)
                return analysis;
        return nullptr;
    };
    const auto within = [](int id, const auto& ranges) {
        return std::any_of(std::begin(ranges), std::end(ranges),
                           [id](const auto& r) { return id >= r.first && id <= r.second; });
    };
    int forwardedCount = 0;
    for (const auto& [first, last] : {std::pair{32768, 33999}, std::pair{57344, 61999}})
        for (int id = first; id <= last; ++id) {
            const auto forwarded = forwardedCommand(id);
            if (!forwarded)
                continue;
            ++forwardedCount;
            const records::ModuleAnalysis* analysis = listed(id);
            const auto line = analysis ? analysis->launch.whileDragging : records::WhileDragging::SentOn;
            const bool sentOn = analysis ? line == records::WhileDragging::SentOn : within(id, sentFromAnalysisWindows);
            const bool heldEverywhere =
                analysis ? line == records::WhileDragging::Held : heldInStandingWindows.contains(id);
            EXPECT_EQ(droppedWhileDragging(*forwarded, std::nullopt), !sentOn) << id;
            for (const CommandHome self :
                 {CommandHome::DataSheetView, CommandHome::CommentatorView, CommandHome::PinboardFrame})
                EXPECT_EQ(droppedWhileDragging(*forwarded, self), heldEverywhere) << id;
        }
    EXPECT_GT(forwardedCount, 100);
    for (const records::ModuleAnalysis* analysis : records::kModuleAnalyses) {
        if (analysis->command == 0)
            continue;
        const auto forwarded = forwardedCommand(analysis->command);
        ASSERT_TRUE(forwarded) << analysis->command;
        EXPECT_EQ(forwarded->home, CommandHome::CasebookView) << analysis->command;
    }
}

}  // namespace
}  // namespace orvan::test

