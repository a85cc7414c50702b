// Tabular and Graphical Options driven through the dialog driver: which member opens, how its
// boxes are named and ticked, and what OK and Cancel leave in the analysis record.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>
#include <set>

#include "analysis/dialogs/item_options_dialog.h"
#include "analysis/framework/analysis_registry.h"
#include "analysis/framework/framework_state.h"
#include "platform/message_box.h"
#include "platform/resource_module.h"
#include "tests/analysis/dialog_fixture.h"

namespace {

using orvan::PaneChoice;
using Panes = std::array<std::int32_t, records::kPaneCount>;
using ItemOptions = orvan::test::DialogTest;

// Control id of the All button. A dialog with a single item has no such control, so looking it up
// there gives null.
constexpr int kAllButton = 376;
constexpr int kHelpButton = 57670;
// Item names are strings code + 1, code + 2, ...: a code whose strings are the numbered
// messages gives every box a known text.
constexpr int kNamedCode = 1040;

// Expected names come from the module's own string table, so the tests keep no second copy of the
// texts.
std::string wexlarString(int id)
{
    return platform::loadResourceModule("WEXLAR").loadString(id);
}

// Filled while the dialog is open and read after it has closed, when its controls can no longer be
// asked.
struct Seen {
    int templateId = 0;
    std::string title;
    std::vector<std::string> names;
    // Entry k is the state of box 107 + k, 1 for ticked and 0 for clear, as it was before `ticks`
    // changed anything.
    std::vector<int> checks;
    bool allButton = false;
    // Taken while the dialog is up, because the context may be a different one once it has closed.
    int helpContext = 0;
};

// Records what the open dialog shows, sets the boxes to `ticks` (items of the kind counted
// from 1) when given, and presses `button`.
std::function<void(platform::DialogSession&)> look(Seen& seen, int button,
                                                   std::optional<std::vector<int>> ticks = std::nullopt)
{
    // `seen` is held by reference and must outlive the driver; `button` and `ticks` are copied
    // because look() has returned long before the dialog runs this.
    return [&seen, button, ticks](platform::DialogSession& session) {
        // The cast to a reference throws if some other dialog opened, so the test fails instead of
        // reading the wrong controls.
        auto& dialog = dynamic_cast<orvan::CTabGraphOptionsDialog&>(session.dialog());
        seen.templateId = session.templateId();
        seen.title = dialog.title();
        // Names and states are appended, so a Seen used for two dialogs would hold the boxes of
        // both. Use a fresh one for each dialog.
        for (int k = 0; k < dialog.itemCount(); ++k) {
            seen.names.push_back(session.text(107 + k));
            seen.checks.push_back(session.check(107 + k));
        }
        // Boxes are numbered from 107 without a gap, and the id after the last must be unused:
        // with 3 items the boxes are 107 to 109 and 110 gives null.
        EXPECT_EQ(dialog.getDlgItem(107 + dialog.itemCount()), nullptr);
        seen.allButton = dialog.getDlgItem(kAllButton) != nullptr;
        seen.helpContext = orvan::framework().application->helpContext();
        // An empty list is not the same as no list: an empty one clears every box, while nullopt
        // leaves the boxes as the dialog opened them.
        if (ticks)
            for (int k = 0; k < dialog.itemCount(); ++k)
                session.setCheck(107 + k, std::find(ticks->begin(), ticks->end(), k + 1) != ticks->end());
        EXPECT_TRUE(session.press(button));
    };
}

TEST_F(ItemOptions, EachItemCountOpensItsMemberNamedAndTickedFromThePanes)
{
    // Indexed by item count less one and shared by both kinds: one item opens 108, two open 124
    // and seven open 129.
    const int templates[] = {108, 124, 125, 126, 127, 128, 129};
    for (int mode : {orvan::kTabularMode, orvan::kGraphicalMode}) {
        for (int items = 1; items <= 7; ++items) {
            SCOPED_TRACE(std::to_string(mode) + "/" + std::to_string(items));
            record->procCode = kNamedCode;
            // `mode` serves as a truth value here, which relies on the tabular mode being zero.
            // The other kind gets a fixed count, 5 or 2, so in all but one round of each mode a
            // dialog that took the wrong count would show the wrong number of boxes.
            record->tabularItemCount = mode ? 5 : items;
            record->graphicalItemCount = mode ? items : 2;
            // The first and the last item of the kind are shown.
            const int first = mode ? records::kFirstGraphItem : 1;
            (mode ? record->graphPaneItem : record->textPaneItem) = Panes{first + items - 1, first};
            (mode ? record->textPaneItem : record->graphPaneItem) = Panes{mode ? 1 : records::kFirstGraphItem};
            // Both pane lists are copied before the call so that Cancel can be shown to leave the
            // two kinds alone, not just the one being edited.
            const Panes textBefore = record->textPaneItem;
            const Panes graphBefore = record->graphPaneItem;

            Seen seen;
            // The driver is kept in a local so that it is still there while the call below runs
            // the dialog.
            const auto driver = driveWith(look(seen, platform::kIdCancel));
            const PaneChoice choice = mode ? orvan::ChooseGraphicalItems(*record) : orvan::ChooseTabularItems(*record);

            EXPECT_EQ(seen.templateId, templates[items - 1]);
            EXPECT_EQ(seen.title, mode ? "Graphical Options" : "Tabular Options");
            EXPECT_EQ(seen.allButton, items > 1);
            // Fatal on purpose: the loop below indexes by item count and would run past the end of
            // a shorter list.
            ASSERT_EQ(seen.names.size(), static_cast<std::size_t>(items));
            // With code 1040 the first tabular box expects string 1041, while the first graphical
            // box, after 5 tabular names, expects 1040 + 5 + 0 + 1 = 1046.
            for (int k = 0; k < items; ++k) {
                // Graphical names follow the tabular ones: string code + T + j.
                EXPECT_EQ(seen.names[static_cast<std::size_t>(k)],
                          wexlarString(kNamedCode + (mode ? record->tabularItemCount : 0) + k + 1));
                // The panes hold the last item in row 0 and the first in row 1, so ticks must
                // follow item numbers and not rows. With one item both rows name the same item and
                // its single box is ticked.
                EXPECT_EQ(seen.checks[static_cast<std::size_t>(k)], k == 0 || k == items - 1 ? 1 : 0);
            }
            // If the strings could not be read, both sides of the name comparison might be empty
            // and still agree; this catches that case.
            EXPECT_FALSE(seen.names.front().empty());
            EXPECT_FALSE(choice.changed);
            EXPECT_EQ(record->textPaneItem, textBefore);
            EXPECT_EQ(record->graphPaneItem, graphBefore);
            EXPECT_EQ(orvan::framework().currentRecord, record);
        }
    }
}

// The names are written out here rather than looked up, so an offset mistake shared by the dialog
// and the lookup would show.
TEST_F(ItemOptions, AnAnalysisOfAModuleNamesItsItems)
{
    // General Linear Models: seven tabular items, then seven graphical ones.
    record->procCode = 2714;
    record->tabularItemCount = 7;
    record->graphicalItemCount = 7;
    for (int mode : {orvan::kTabularMode, orvan::kGraphicalMode}) {
        Seen seen;
        const auto driver = driveWith(look(seen, platform::kIdCancel));
        mode ? orvan::ChooseGraphicalItems(*record) : orvan::ChooseTabularItems(*record);
        // Fatal because front() and back() must not be called on an empty list.
        ASSERT_EQ(seen.names.size(), 7u);
        EXPECT_EQ(seen.names.front(), mode ? "Scatterplot" : "Analysis Summary");
        EXPECT_EQ(seen.names.back(), mode ? "Residual Plots" : "Influential Points");
    }
}

// A box without a name, or two boxes of one name, leave the user guessing which pane they show.
TEST_F(ItemOptions, EveryProgramAnalysisNamesEachItemOfItsBoxesApart)
{
    (void)orvan::framework(); // registers the program's own analyses
    const auto analyses = orvan::registeredAnalyses();
    // With an empty registry the loop below would check nothing and the test would still pass.
    ASSERT_GT(analyses.size(), 10u);
    for (const orvan::AnalysisDescriptor* analysis : analyses) {
        record->procCode = analysis->procCode;
        record->tabularItemCount = analysis->textItems;
        record->graphicalItemCount = analysis->graphItems;
        for (int mode : {orvan::kTabularMode, orvan::kGraphicalMode}) {
            // A kind without items opens no dialog, so there would be no boxes to compare.
            if ((mode ? analysis->graphItems : analysis->textItems) == 0)
                continue;
            Seen seen;
            const auto driver = driveWith(look(seen, platform::kIdCancel));
            mode ? orvan::ChooseGraphicalItems(*record) : orvan::ChooseTabularItems(*record);
            // The set folds equal names together: seven boxes of which two share a name leave six
            // entries against seven names.
            const std::set<std::string> distinct(seen.names.begin(), seen.names.end());
            EXPECT_EQ(distinct.size(), seen.names.size()) << analysis->name << " mode " << mode;
            // A single blank name still counts as distinct, so blanks need a check of their own.
            EXPECT_EQ(distinct.count(""), 0u) << analysis->name << " mode " << mode;
        }
    }
}

TEST_F(ItemOptions, UncheckingRemovesAnItemAndCheckingOneMarksItForRebuilding)
{
    record->procCode = 1616;
    record->tabularItemCount = 4;
    record->graphicalItemCount = 3;
    // One array serves both kinds and is indexed by item number less one: item 3 is at [2], and
    // graphical item 9 is at [8].
    record->itemDirty.fill(0);
    record->itemDirty[2] = 1;  // item 3 not built yet
    record->textPaneItem = Panes{1, 3};
    record->graphPaneItem = Panes{8, 9};

    // Tabular: item 1 cleared, item 3 kept, item 4 ticked.
    Seen tabular;
    {
        const auto driver = driveWith(look(tabular, platform::kIdOk, std::vector<int>{3, 4}));
        const PaneChoice choice = orvan::ChooseTabularItems(*record);
        EXPECT_TRUE(choice.changed);
        EXPECT_EQ(record->textPaneItem, (Panes{3, 4}));
        // Item 3 moves up a row and takes its text along; item 4 is new and rebuilt.
        EXPECT_EQ(record->itemDirty[2], 0);
        EXPECT_EQ(record->itemDirty[3], 1);
        // Entry r names the old row whose text new row r takes over, or -1 for none. Item 3 was in
        // row 1 and is now in row 0, hence the leading 1; item 4 in row 1 has no earlier text.
        EXPECT_EQ(choice.textFromRow, (std::array<int, 7>{1, -1, -1, -1, -1, -1, -1}));
    }
    // These are the states before the new ticks were set, so they show the old panes, items 1 and
    // 3.
    EXPECT_EQ(tabular.checks, (std::vector<int>{1, 0, 1, 0}));
    // The dialog's own help context holds only while it is open; afterwards the application is
    // back at 0.
    EXPECT_EQ(tabular.helpContext, 6198);
    EXPECT_EQ(application.helpContext(), 0);

    // Graphical: item 8 cleared, item 10 ticked, item 9 kept.
    Seen graphical;
    {
        // Ticks count from 1 within the kind. Graphical items start at 8 in the record, so 2 and 3
        // stand for items 9 and 10.
        const auto driver = driveWith(look(graphical, platform::kIdOk, std::vector<int>{2, 3}));
        const PaneChoice choice = orvan::ChooseGraphicalItems(*record);
        EXPECT_TRUE(choice.changed);
        EXPECT_EQ(record->graphPaneItem, (Panes{9, 10}));
        EXPECT_EQ(record->itemDirty[8], 0);
        EXPECT_EQ(record->itemDirty[9], 1);
    }
    EXPECT_EQ(graphical.checks, (std::vector<int>{1, 1, 0}));
    EXPECT_EQ(graphical.helpContext, 5682);

    // Clearing every box empties the panes of the kind.
    Seen none;
    // The text panes still hold items 3 and 4 from the first dialog, so there are two rows to
    // empty, and the graphical panes must keep their 9 and 10.
    const auto driver = driveWith(look(none, platform::kIdOk, std::vector<int>{}));
    EXPECT_TRUE(orvan::ChooseTabularItems(*record).changed);
    EXPECT_EQ(record->textPaneItem, Panes{});
    EXPECT_EQ(record->graphPaneItem, (Panes{9, 10}));
}

TEST_F(ItemOptions, AllTicksEveryBoxButOnlyOkTakesIt)
{
    record->procCode = 1808;
    record->tabularItemCount = 3;
    record->textPaneItem = Panes{2};
    {
        const auto driver = driveWith([](platform::DialogSession& session) {
            session.press(kAllButton);
            // The ticks appear in the open dialog at once, although the record does not change
            // before OK.
            for (int box = 107; box <= 109; ++box)
                EXPECT_EQ(session.check(box), 1);
            session.press(platform::kIdCancel);
        });
        EXPECT_FALSE(orvan::ChooseTabularItems(*record).changed);
        EXPECT_EQ(record->textPaneItem, Panes{2});
    }
    const auto driver = driveWith([](platform::DialogSession& session) {
        session.press(kAllButton);
        session.press(platform::kIdOk);
    });
    const PaneChoice choice = orvan::ChooseTabularItems(*record);
    EXPECT_EQ(record->textPaneItem, (Panes{1, 2, 3}));
    // Item 2 moves from row 0 to row 1 and keeps its text, so entry 1 is 0. Items 1 and 3 are new
    // and have no row to take from.
    EXPECT_EQ(choice.textFromRow, (std::array<int, 7>{-1, 0, -1, -1, -1, -1, -1}));
}

TEST_F(ItemOptions, AnalysisWithoutItemsOfAKindGetsNoDialog)
{
    platform::MessageBoxRecorder boxes;
    // Any dialog that opens here fails the test.
    const auto driver = driveWith([](platform::DialogSession&) { ADD_FAILURE() << "no dialog expected"; });
    record->tabularItemCount = 0;
    record->graphicalItemCount = 0;
    record->textPaneItem = Panes{1};
    record->graphPaneItem = Panes{8};

    // Without graphical items the user gets message 1175 and the panes stay as they were, unlike
    // the tabular case below.
    EXPECT_FALSE(orvan::ChooseGraphicalItems(*record).changed);
    EXPECT_EQ(boxes.shownIds(), std::vector<int>{1175});
    EXPECT_EQ(record->graphPaneItem, Panes{8});

    // Tabular Options goes straight to applying: every text pane ends empty.
    EXPECT_TRUE(orvan::ChooseTabularItems(*record).changed);
    EXPECT_EQ(record->textPaneItem, Panes{});
    // Still the one id from the graphical call, so the tabular call raised no message.
    EXPECT_EQ(boxes.shownIds(), std::vector<int>{1175});
}

TEST_F(ItemOptions, CustomerProcedureShowsItsRecordsNamesAndHasNoHelp)
{
    // This record belongs to the framework's shared state, so names written here stay until the
    // reset at the end of the test.
    auto& customer = orvan::framework().customProcedures[2];
    std::strcpy(customer.graphItemNames[0], "Control Chart");
    std::strcpy(customer.graphItemNames[1], "Runs Chart");
    for (const int code : {2540, 2550}) {
        SCOPED_TRACE(code);
        record->procCode = code;
        record->tabularItemCount = 1;
        record->graphicalItemCount = 2;
        // A marker value: finding 77 again while the dialog is open shows that the dialog set no
        // context of its own.
        application.setHelpContext(77);
        platform::MessageBoxRecorder boxes;
        Seen seen;
        const auto driver = driveWith([&seen](platform::DialogSession& session) {
            seen.names = {session.text(107), session.text(108)};
            seen.helpContext = orvan::framework().application->helpContext();
            // Help is answered by a message box and the press returns false; the dialog stays
            // open, so Cancel has to end it.
            EXPECT_FALSE(session.press(kHelpButton));
            session.press(platform::kIdCancel);
        });
        orvan::ChooseGraphicalItems(*record);
        // A reserved code past the ten procedure records reads no record at all.
        if (code == 2540)
            EXPECT_EQ(seen.names, (std::vector<std::string>{"Control Chart", "Runs Chart"}));
        else
            EXPECT_EQ(seen.names, (std::vector<std::string>{wexlarString(2552), wexlarString(2553)}));
        EXPECT_EQ(seen.helpContext, 77);
        ASSERT_EQ(boxes.shown().size(), 1u);
        EXPECT_EQ(boxes.shown()[0].messageId, 1003);
        // The mask keeps just the icon bits, so the choice of buttons in the style does not
        // matter.
        EXPECT_EQ(boxes.shown()[0].style & platform::kMbIconMask, platform::kMbIconExclamation);
    }
    // Clears the names again so that they do not reach later tests through the shared state.
    customer = {};
}

TEST_F(ItemOptions, HelpOpensTheContextOfTheProcedureAndKind)
{
    record->procCode = 2730;
    record->tabularItemCount = 4;
    record->graphicalItemCount = 1;
    platform::MessageBoxRecorder boxes;
    // The same driver serves both calls below: Help is pressed while the dialog is open, then OK
    // closes it.
    const auto driver = driveWith([](platform::DialogSession& session) {
        session.press(kHelpButton);
        session.press(platform::kIdOk);
    });
    orvan::ChooseGraphicalItems(*record);
    // Read after each call, since the next Help press replaces it. One procedure code has a
    // separate context for each kind.
    EXPECT_EQ(platform::lastHelpContext(), 40205);
    orvan::ChooseTabularItems(*record);
    EXPECT_EQ(platform::lastHelpContext(), 40163);
    // The lookup is asked directly here, without a dialog; 0 is its answer for these pairs of code
    // and kind.
    EXPECT_EQ(orvan::itemOptionsHelpContext(2170, orvan::kGraphicalMode), 0);
    EXPECT_EQ(orvan::itemOptionsHelpContext(2362, orvan::kTabularMode), 0);
}

}  // namespace
