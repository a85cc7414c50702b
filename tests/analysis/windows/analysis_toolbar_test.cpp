// The analysis window's toolbar and its commands on the analysis as a whole: the bar with its
// buttons, groups, sliders and value fields; Save Results and Exclude; a duplicate of the
// analysis; the window's title; graphics options and profiles.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QWidget>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "analysis/builtin/builtin_entries.h"
#include "analysis/builtin/entry_protocol.h"
#include "analysis/builtin/item_entry.h"
#include "analysis/builtin/builtin_pane_text.h"
#include "analysis/framework/record_slots.h"
#include "analysis/framework/framework_state.h"
#include "analysis/framework/procedure_codes.h"
#include "kit/number_text.h"
#include "analysis/onevariable/one_variable_analysis.h"
#include "shell/analysis_bar.h"
#include "shell/duplicate_analysis.h"
#include "shell/graphics_dialogs.h"
#include "shell/toolbar_dialogs.h"
#include "datasheet/column_exports.h"
#include "platform/dialog.h"
#include "platform/document_view.h"
#include "platform/message_box.h"
#include "platform/settings.h"
#include "platform/static_splitter.h"
#include "records/casebook_record.h"
#include "shell/casebook_document.h"
#include "shell/graph_interaction.h"
#include "shell/main_frame.h"
#include "shell/proc_frame.h"
#include "shell/proc_view_graph.h"
#include "shell/shell_state.h"
#include "tests/analysis/window_fixture.h"
#include "tests/shell/shell_fixture.h"

namespace orvan::test {
namespace {

namespace tb = toolbar;

constexpr int kIdOk = 1;
constexpr int kDuplicate = 32868;
constexpr int kRename = 32959;
constexpr int kGraphicsProfiles = 32869;
// These two are message numbers, not commands: the first is compared with the boxes shown, the
// second with a dialog session's last refusal.
constexpr int kFiveWindows = 1061;
constexpr int kIntegerRange = 964;

// A program analysis of the exclusion code 1632 that records the rows handed to its exclusion.
std::vector<int>& excludedRows()
{
    // The exclusion entry is a plain function pointer with no place for test state, so the rows
    // gather in a static list. SetUp empties it, or rows from an earlier test would remain.
    static std::vector<int> rows;
    return rows;
}

int summary(records::PaneView* view, int slot, int item)
{
    PaneText text;
    text.append("Toolbar Test").endLine();
    return FinishTextPane(view, slot, item, text);
}

int testItem(records::PaneView* view, int slot, int item)
{
    // One text item is enough here: the tests that install these entries open the window with item
    // 1 and do not call showAllItems, so the items without a builder are not put in a pane by
    // them.
    static constexpr PaneBuilder builders[] = {summary};
    return BuildItem(view, slot, item, builders, ErrorPanes::ItemShowsIt);
}

int testBegin(int slot)
{
    AnalysisRecord* record = analysisRecord(slot);
    if (!record)
        return 0;
    startBegin(*record, 0, 0);
    markBegun(*record);
    return 1;
}

void testExclude(int /*slot*/, int row)
{
    excludedRows().push_back(row);
}

// Its Save Results closes the analysis, as a failing command may.
void closingVsave(int slot)
{
    // The window is looked up by slot at the time of the call, and a slot without a window makes
    // the command do nothing.
    if (AnalysisWindow* window = analysisWindow(slot))
        window->closeAnalysis();
}

// Installed under the same analysis name as the entries from SetUp, so it takes their place and
// TearDown's removal covers both sets. The two last positions hold the Save Results and Exclude
// functions.
const BuiltInEntries kExcludingEntries{nullptr, testBegin, testBegin,
                                       testItem, nullptr, closingVsave, testExclude};

// Starts the program and registers the window test analysis for each test, then takes both down
// again. Tests that need other entries replace the registration before they open a window, since
// openBuiltInWindow looks the entries up while opening.
class AnalysisToolbarTest : public ShellTest {
protected:
    void SetUp() override
    {
        // A fatal failure here leaves SetUp at once, so nothing is installed for a program that
        // did not start.
        ASSERT_NE(start(), nullptr);
        installWindowTestAnalysis({1, 2, 3, 4, 5, 6, 7, 8}, {2, 3, 5, 4, 6, 8, 7, 9});
        excludedRows().clear();
    }
    void TearDown() override
    {
        // The program stops before the entries are removed, so no open window is left with a
        // registration that has gone. The graph interaction state is global and is reset last,
        // giving the next test a fresh one.
        stop();
        removeWindowTestAnalysis();
        graphInteraction() = {};
    }

    COrvanDoc& casebook() { return *shell().casebookDocument; }

    // The window test analysis with its graph panes shown and the first one enlarged.
    CProcFrame* openEnlarged()
    {
        // The order matters: the pane must hold a graph item and the events that bring up the
        // window must have run before the toggle enlarges it. A second toggle of the same pane
        // gives it back to the layout.
        CProcFrame* frame = openBuiltInWindow(kWindowTestCode, 2, 2);
        if (!frame)
            return nullptr;
        showAllItems(*frame);
        settleWindows();
        frame->toggleGraphPane(0);
        return frame;
    }

    // Message ids gather from the start of the test until clear() is called, so a test that
    // compares the full list has to know what came before.
    platform::MessageBoxRecorder boxes;
};

// One-Variable Analysis of a sheet column of ten weights, with its default options.
CProcFrame* openOneVariable()
{
    addSheetColumn("weight", {12.5, 14.0, 9.75, 11.0, 15.25, 13.0, 10.5, 12.0, 16.5, 11.75});
    // This runs between takeLaunchValues and begin, so begin finds the variable and the options in
    // place. The expression names the column added above, which must therefore exist first.
    return openBuiltInWindow(kOneVarCode, kOneVarTextItems, kOneVarGraphItems, [](AnalysisRecord& r) {
        r.variableCount = 1;
        r.variableTable[0].expression = "weight";
        SetOneVarDefaults(r);
    });
}

// An id the bar has no item for counts as not shown, so callers need no null check.
bool shown(CAnalysisBar& bar, int id)
{
    platform::DialogItem* item = bar.getDlgItem(id);
    return item && item->isVisible();
}

bool enabled(CAnalysisBar& bar, int id)
{
    platform::DialogItem* item = bar.getDlgItem(id);
    return item && item->isEnabled();
}

// Runs the dialog of the next doModal with the driver's actions.
platform::DialogDriver driving(std::function<void(platform::DialogSession&)> drive)
{
    // The actions run inside doModal, so locals they capture by reference have to outlive the
    // dialog call. The tests declare those locals before the scoped driver.
    platform::DialogDriver driver;
    driver.drive = std::move(drive);
    return driver;
}

TEST_F(AnalysisToolbarTest, BarComesWithTheShownWindowWithItsPicturesAndGoesWhenTheWindowIsMinimised)
{
    CProcFrame* frame = openBuiltInWindow(kWindowTestCode, 2, 2);
    ASSERT_NE(frame, nullptr);
    // The toolbar is looked up after the pending events have run, not straight after opening.
    settleWindows();
    CAnalysisBar* bar = frame->toolbar();
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->childWindow(), nullptr);
    EXPECT_TRUE(bar->childWindow()->isVisible());
    // Both edges are mapped into the frame's coordinates, as they belong to different parents. The
    // bottom of the bar may touch the top of the splitter but not pass it.
    EXPECT_LE(bar->childWindow()->mapTo(frame, QPoint(0, bar->childWindow()->height())).y(),
              frame->outerSplitter().mapTo(frame, QPoint(0, 0)).y())
        << "docked above the panes";
    // The index into kButtons is also the prompt index, so table order and button order must stay
    // the same.
    for (std::size_t k = 0; k < tb::kButtons.size(); ++k) {
        const auto& button = bar->buttons()[k];
        ASSERT_TRUE(button.has_value()) << k;
        EXPECT_EQ(button->promptIndex(), static_cast<int>(k));
        EXPECT_EQ(button->item().id(), tb::kButtons[k].command);
        // Enabled buttons show the raised picture, disabled ones the greyed one.
        const std::string name(tb::kButtons[k].picture);
        EXPECT_EQ(button->item().shownBitmap(), name + (button->item().isEnabled() ? "U" : "X")) << name;
        EXPECT_EQ(button->item().widget()->size(), QSize(24, 22)) << "sized to its picture";
        EXPECT_FALSE(button->item().widget()->toolTip().isEmpty()) << name;
    }
    // A new bar starts with the locate group; the controls of the brushing and rotation groups
    // stay hidden until ShowBarGroup asks for them.
    for (int id : {tb::kLabelField, tb::kRowField, tb::kLocateByLabel, tb::kLocateByRow})
        EXPECT_TRUE(shown(*bar, id)) << id;
    for (int id : {tb::kLowerSlider, tb::kUpperField, tb::kFirstAngleSlider, tb::kSpinVertically})
        EXPECT_FALSE(shown(*bar, id)) << id;

    // Pressing a button shows its command's prompt; releasing it the window's.
    CToolbarButton& results = const_cast<CToolbarButton&>(*bar->buttons()[3]);
    // The handlers are called directly, without a mouse. Index 3 is the Save Results button, and
    // -1 after release means that no button prompt is current.
    results.pressed();
    EXPECT_EQ(results.currentPrompt(), 3);
    EXPECT_EQ(shell().mainFrame->messageText(), "Save results of the analysis in the data sheet");
    results.released();
    EXPECT_EQ(results.currentPrompt(), -1);
    EXPECT_EQ(shell().mainFrame->messageText(), "Choose a pane or a tool of the analysis window");

    // Minimising takes the toolbar away, so the pointer held above must not be used from here on;
    // the restored window has to be asked for its bar again.
    frame->showWindow(platform::ShowState::Minimize);
    settleWindows();
    EXPECT_EQ(frame->toolbar(), nullptr);
    frame->showWindow(platform::ShowState::Restore);
    settleWindows();
    ASSERT_NE(frame->toolbar(), nullptr);
    EXPECT_TRUE(shown(*frame->toolbar(), tb::kRowField)) << "each restore starts with the locate group";
}

TEST(AnalysisToolbarRules, ButtonsAreEnabledByTheEnlargedPaneItsFeaturesAndTheLengthChangedFlag)
{
    constexpr std::uint32_t kAll = 0xFFFFFFFFu;
    const auto bit = [](int n) { return std::uint32_t{1} << n; };
    struct Case {
        int command;
        // In order: whether a graph pane is enlarged, the pane's feature bits, the length-changed
        // flag, a condition needed for locating by label, and whether results can be saved.
        tb::ButtonState state;
        bool expected;
    };
    // A changed length blocks brushing, identifying and locating by row, but not jitter, exclusion
    // or horizontal spinning. Bit 3 or bit 23 enables smoothing by itself, while bit 23 does not
    // enable vertical spinning. Save Results follows the last field alone and ignores the other
    // four.
    const Case cases[] = {
        {tb::kSaveResults, {false, 0, false, false, true}, true},
        {tb::kSaveResults, {true, kAll, false, true, false}, false},
        {tb::kAddedText, {true, 0, false, false, false}, true},
        {tb::kAddedText, {false, kAll, false, false, false}, false},
        {tb::kBrush, {true, bit(0), false, false, false}, true},
        {tb::kBrush, {true, bit(0), true, false, false}, false},
        {tb::kBrush, {false, bit(0), false, false, false}, false},
        {tb::kJitter, {true, bit(1), true, false, false}, true},
        {tb::kSmooth, {true, bit(3), false, false, false}, true},
        {tb::kSmooth, {true, bit(23), false, false, false}, true},
        {tb::kSmooth, {true, bit(0) | bit(1), false, false, false}, false},
        {tb::kIdentify, {true, bit(4), false, false, false}, true},
        {tb::kIdentify, {true, bit(4), true, false, false}, false},
        {tb::kExclude, {true, bit(22), true, false, false}, true},
        {tb::kExclude, {true, kAll & ~bit(22), false, false, false}, false},
        {tb::kLocateByLabel, {true, bit(2), false, false, false}, false},
        {tb::kLocateByLabel, {true, bit(2), false, true, false}, true},
        {tb::kLocateByRow, {true, bit(2), false, false, false}, true},
        {tb::kLocateByRow, {true, bit(2), true, true, false}, false},
        {tb::kSpinHorizontally, {true, bit(3), true, false, false}, true},
        {tb::kSpinVertically, {true, bit(23), false, false, false}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // The comparison is with a filled optional, so an empty answer fails the case even where
        // false is expected.
        EXPECT_EQ(tb::buttonEnabled(c.command, c.state), std::optional<bool>(c.expected));
    }
    // An empty optional means the rule gives no verdict for these three commands, which is
    // different from answering true.
    for (int always : {tb::kInput, tb::kTabularOptions, tb::kGraphicalOptions})
        EXPECT_EQ(tb::buttonEnabled(always, {}), std::nullopt);
}

TEST_F(AnalysisToolbarTest, EnablingPassFollowsTheEnlargedPanesFeatureWord)
{
    CProcFrame* frame = openEnlarged();
    ASSERT_NE(frame, nullptr);
    CAnalysisBar& bar = *frame->toolbar();
    AnalysisRecord& record = *frame->record();
    // The mask belongs to the item number shown in the pane, not to the pane's index. Bit 0 allows
    // brushing and bit 22 exclusion; bit 1 is left out, so jitter must stay disabled.
    frame->setPaneFeatureMask(record.graphPaneItem[0], (1u << 0) | (1u << 22));
    bar.updateButtons();
    EXPECT_TRUE(enabled(bar, tb::kBrush));
    EXPECT_TRUE(enabled(bar, tb::kExclude));
    EXPECT_TRUE(enabled(bar, tb::kAddedText));
    EXPECT_TRUE(enabled(bar, tb::kSaveResults)) << "the code of the test analysis saves results";
    EXPECT_FALSE(enabled(bar, tb::kJitter));
    EXPECT_EQ(bar.getDlgItem(tb::kBrush)->shownBitmap(), "BRUSHU");

    // The flag overrides the brushing bit, which is still set in the mask. Exclusion does not
    // depend on the flag and keeps its button.
    record.lengthChangedAtSetup = 1;
    bar.updateButtons();
    EXPECT_FALSE(enabled(bar, tb::kBrush));
    EXPECT_EQ(bar.getDlgItem(tb::kBrush)->shownBitmap(), "BRUSHX");
    EXPECT_TRUE(enabled(bar, tb::kExclude));

    // This second toggle gives the pane back. The mask is unchanged, yet its bits count for
    // nothing while no pane is enlarged.
    frame->toggleGraphPane(0);
    bar.updateButtons();
    EXPECT_FALSE(enabled(bar, tb::kExclude)) << "no graph pane is enlarged";
    EXPECT_FALSE(enabled(bar, tb::kAddedText));
}

// While the bar brushes, its lower slider serves an enlarged graph that can be brushed; given
// back to the normal layout, the window brushes all its panes again.
TEST_F(AnalysisToolbarTest, BrushingLowerSliderFollowsTheEnlargedGraphAndTheNormalLayout)
{
    CProcFrame* frame = openEnlarged();
    ASSERT_NE(frame, nullptr);
    CAnalysisBar& bar = *frame->toolbar();
    AnalysisRecord& record = *frame->record();
    frame->ShowBarGroup(tb::kBrushGroup);
    // Tool mode 2 stands for brushing in this test and is set by hand after the group is shown;
    // mode 1 at the end is a mode outside brushing.
    record.toolMode = 2;
    ASSERT_TRUE(enabled(bar, tb::kLowerSlider));

    frame->toggleGraphPane(0);
    EXPECT_FALSE(enabled(bar, tb::kLowerSlider)) << "given back from its enlargement";
    frame->OnNormalLayout();
    EXPECT_TRUE(enabled(bar, tb::kLowerSlider));

    struct Case {
        std::uint32_t mask;
        bool enabled;
    };
    // The first mask lacks bit 0 and so cannot be brushed; the second has it. The mask is set
    // before the toggle because enlarging is what makes the slider follow it, and the closing
    // toggle returns the pane for the next case.
    for (const Case c : {Case{1u << 22, false}, Case{(1u << 0) | (1u << 22), true}}) {
        frame->setPaneFeatureMask(record.graphPaneItem[1], c.mask);
        frame->toggleGraphPane(1);
        EXPECT_EQ(enabled(bar, tb::kLowerSlider), c.enabled) << c.mask;
        frame->toggleGraphPane(1);
    }

    // Outside brushing the slider is left as it is.
    frame->OnNormalLayout();
    // The slider was enabled by the normal layout just before. A mask of 0 would disable it while
    // brushing, so finding it still enabled shows that the toggle left it alone.
    record.toolMode = 1;
    frame->setPaneFeatureMask(record.graphPaneItem[1], 0);
    frame->toggleGraphPane(1);
    EXPECT_TRUE(enabled(bar, tb::kLowerSlider));
}

TEST_F(AnalysisToolbarTest, BrushingSlidersAndValueFieldsSetTheBoundsHandedToTheEngine)
{
    CProcFrame* frame = openEnlarged();
    ASSERT_NE(frame, nullptr);
    CAnalysisBar& bar = *frame->toolbar();
    AnalysisRecord& record = *frame->record();
    // A range of 20 over 100 slider positions makes 0.2 for each position: 50 stands for 20, 75
    // for 25 and 100 for 30.
    record.brushEntry.minimum = 10.0;
    record.brushEntry.maximum = 30.0;
    // Both positions share one word, lower plus 1000 times upper, so 50000 means lower 0 and upper
    // 50.
    record.brushPosition = 0 + 1000 * 50;
    std::vector<std::pair<double, double>> brushed;
    // The hook stands in for the engine call and keeps each pair of bounds. It is set before the
    // group is shown, and the count of 1 after the first scroll proves that showing the group
    // brushes nothing.
    bar.brushPoints = [&](double lower, double upper) { brushed.emplace_back(lower, upper); };

    frame->ShowBarGroup(tb::kBrushGroup);
    EXPECT_EQ(bar.m_nSlot, record.slot);
    EXPECT_EQ(bar.getDlgItem(tb::kLowerSlider)->pos(), 0);
    EXPECT_EQ(bar.getDlgItem(tb::kUpperSlider)->pos(), 50);
    for (int id : {tb::kLowerSlider, tb::kUpperSlider, tb::kLowerField, tb::kUpperField})
        EXPECT_TRUE(shown(bar, id)) << id;
    for (int id : {tb::kRowField, tb::kLocateByRow, tb::kFirstAngleSlider, tb::kSpinHorizontally})
        EXPECT_FALSE(shown(bar, id)) << id;

    // A page step from 2 clamps at 0, whose bound lies 1.0 below the minimum.
    bar.getDlgItem(tb::kLowerSlider)->setPos(2);
    bar.OnHScroll(tb::Scroll::PageLeft, 0, tb::kLowerSlider);
    EXPECT_EQ(bar.getDlgItem(tb::kLowerSlider)->pos(), 0);
    ASSERT_EQ(brushed.size(), 1u);
    EXPECT_DOUBLE_EQ(brushed.back().first, 9.0);
    EXPECT_DOUBLE_EQ(brushed.back().second, 20.0);
    EXPECT_EQ(bar.getDlgItem(tb::kLowerField)->text(), FormatNumber(9.0, 16));

    // Dragging the thumb changes nothing until it is released.
    bar.OnHScroll(tb::Scroll::ThumbTrack, 75, tb::kUpperSlider);
    EXPECT_EQ(bar.getDlgItem(tb::kUpperSlider)->pos(), 50);
    EXPECT_EQ(brushed.size(), 1u);
    bar.OnHScroll(tb::Scroll::ThumbPosition, 75, tb::kUpperSlider);
    // Moving the upper slider rewrites its part of the word and keeps the lower position: 0 + 1000
    // * 75 = 75000.
    EXPECT_EQ(record.brushPosition, 0 + 1000 * 75);
    EXPECT_DOUBLE_EQ(brushed.back().second, 25.0);
    // A line step moves by one position, from 75 to 76.
    bar.OnHScroll(tb::Scroll::LineRight, 0, tb::kUpperSlider);
    EXPECT_EQ(bar.getDlgItem(tb::kUpperSlider)->pos(), 76);

    // A value above the maximum moves the slider to the end and brushes up to the maximum; the
    // field keeps what was typed.
    bar.getDlgItem(tb::kUpperField)->setText("45");
    bar.OnValueFieldLeft(tb::kUpperField);
    EXPECT_EQ(bar.getDlgItem(tb::kUpperSlider)->pos(), 100);
    EXPECT_DOUBLE_EQ(brushed.back().second, 30.0);
    EXPECT_EQ(bar.getDlgItem(tb::kUpperField)->text(), "45");
    EXPECT_EQ(record.brushPosition, 0 + 1000 * 100);
    EXPECT_TRUE(boxes.shownIds().empty()) << "the empty lower field is not read";

    // Text that is no number is refused and changes nothing.
    const std::size_t before = brushed.size();
    // The pair count was taken just before, so an unchanged count shows that no bounds were handed
    // over. The one message box is the first of this test.
    bar.getDlgItem(tb::kUpperField)->setText("abc");
    bar.OnValueFieldLeft(tb::kUpperField);
    EXPECT_EQ(brushed.size(), before);
    EXPECT_EQ(boxes.shownIds().size(), 1u);

    // A brushing variable whose values are all equal has no range: its sliders stay at 0.
    record.brushEntry.maximum = record.brushEntry.minimum;
    // With minimum and maximum both 10, a position cannot be found by dividing by the range.
    // Position 0 is used instead, and its bound is again 1.0 below the minimum: 10 - 1 = 9.
    bar.getDlgItem(tb::kLowerField)->setText("10");
    bar.OnValueFieldLeft(tb::kLowerField);
    EXPECT_EQ(bar.getDlgItem(tb::kLowerSlider)->pos(), 0);
    EXPECT_DOUBLE_EQ(brushed.back().first, 9.0);
}

TEST_F(AnalysisToolbarTest, RotationSlidersTurnTheEnlargedGraphFromPlusToMinus180Degrees)
{
    CProcFrame* frame = openEnlarged();
    ASSERT_NE(frame, nullptr);
    CAnalysisBar& bar = *frame->toolbar();
    AnalysisRecord& record = *frame->record();
    records::PaneGraphRecord& graph = *record.paneGraphRecords[0];
    // The sliders run backwards, position = (180 - angle) / 3.6, so 90 degrees lies at 25 and -90
    // at 75.
    graph.Hviewpt = 90;
    graph.Vviewpt = -90;
    int handedOver = 0;
    // The address check makes sure the hook gets the pane's own record and not a copy; the counter
    // shows how often it was called.
    bar.viewpointChanged = [&](records::PaneGraphRecord& changed) {
        EXPECT_EQ(&changed, &graph);
        ++handedOver;
    };
    frame->ShowBarGroup(tb::kRotateGroup);
    EXPECT_EQ(bar.getDlgItem(tb::kFirstAngleSlider)->pos(), 25);
    EXPECT_EQ(bar.getDlgItem(tb::kSecondAngleSlider)->pos(), 75);
    EXPECT_TRUE(shown(bar, tb::kSpinHorizontally));
    EXPECT_FALSE(shown(bar, tb::kLowerField));

    // The flag is cleared after the group is shown, so finding it set at the end can be put down
    // to the slider moves.
    casebook().SetModifiedFlag(false);
    for (const auto& [position, angle] : {std::pair{0, 180}, std::pair{100, -180}, std::pair{50, 0}}) {
        bar.OnHScroll(tb::Scroll::ThumbPosition, position, tb::kFirstAngleSlider);
        EXPECT_EQ(graph.Hviewpt, angle) << position;
    }
    // The end of the slider is position 100, which is -180 degrees. With the three thumb moves
    // above this makes four calls of the hook.
    bar.OnHScroll(tb::Scroll::ToEnd, 0, tb::kSecondAngleSlider);
    EXPECT_EQ(graph.Vviewpt, -180);
    EXPECT_EQ(handedOver, 4);
    EXPECT_TRUE(casebook().IsModified());
}

TEST_F(AnalysisToolbarTest, RotationSlidersShowAnAngleBeyondOneTurnWhereItsViewStands)
{
    CProcFrame* frame = openEnlarged();
    ASSERT_NE(frame, nullptr);
    CAnalysisBar& bar = *frame->toolbar();
    records::PaneGraphRecord& graph = *frame->record()->paneGraphRecords[0];
    // A spun graph's angles count on past 180 degrees and a file may hold any word: a whole turn
    // more or less is the same view.
    struct Case {
        std::int32_t angle;
        int position;
    };
    // 200 degrees is the view of -160, or 340 / 3.6 = 94.4, shown at 95; -200 is the view of 160,
    // or 5.6, shown at 6. INT32_MAX leaves 127 after whole turns, or 14.7, shown at 15. 180 and
    // -180 are the same view but keep their own ends of the slider.
    for (const Case c : {Case{180, 0}, Case{-180, 100}, Case{200, 95}, Case{-200, 6}, Case{540, 0},
                         Case{INT32_MAX, 15}, Case{INT32_MIN, 86}}) {
        graph.Hviewpt = c.angle;
        graph.Vviewpt = c.angle;
        // The group is shown again for each case because that is when the sliders take their
        // positions from the record.
        frame->ShowBarGroup(tb::kRotateGroup);
        EXPECT_EQ(bar.getDlgItem(tb::kFirstAngleSlider)->pos(), c.position) << c.angle;
        EXPECT_EQ(bar.getDlgItem(tb::kSecondAngleSlider)->pos(), c.position) << c.angle;
    }
}

TEST_F(AnalysisToolbarTest, ExcludeHandsTheLeadingDigitsOfTheRowFieldToTheExclusion)
{
    // This must come before the window opens, as begin is taken from the entries registered at
    // that time.
    installBuiltInEntries(builtInAnalysisName(kWindowTestCode), &kExcludingEntries);
    CProcFrame* frame = openBuiltInWindow(kWindowTestCode, 2, 2);
    ASSERT_NE(frame, nullptr);
    settleWindows();
    ASSERT_NE(frame->toolbar(), nullptr);
    platform::DialogItem& row = *frame->toolbar()->getDlgItem(tb::kRowField);
    // Reading skips a leading blank and stops at the first character that is no digit. An empty
    // field still reaches the exclusion, as row 0.
    for (const auto& [typed, expected] : {std::pair{"12abc", 12}, std::pair{"", 0}, std::pair{" 7", 7}}) {
        row.setText(typed);
        ASSERT_TRUE(frame->routeCommand(tb::kExclude));
        ASSERT_FALSE(excludedRows().empty());
        EXPECT_EQ(excludedRows().back(), expected) << typed;
    }
}

// A customer procedure offers Save Results when its record names a Save Results entry; a module
// without that entry makes the command end quietly.
TEST_F(AnalysisToolbarTest, SaveResultsOfACustomerProcedureIsOfferedWhenItsRecordNamesAnEntry)
{
    CProcFrame* frame = openModuleWindow(2, 1);
    ASSERT_NE(frame, nullptr);
    settleWindows();
    CAnalysisBar& bar = *frame->toolbar();
    bar.updateButtons();
    EXPECT_TRUE(enabled(bar, tb::kSaveResults));
    // The click is delivered as a notification to the bar, so the command runs without a press on
    // the real button. No message box may appear.
    bar.notify(tb::kSaveResults, platform::Notification::Clicked);
    EXPECT_TRUE(boxes.shownIds().empty());

    // The reference matters: the edit has to reach the framework's own record. A zero as first
    // character makes the name an empty string, which the next pass takes as no Save Results
    // entry.
    auto& names = framework().customProcedures[0].entryNames;
    for (auto& name : names)
        if (std::string_view(name) == "TestVsave")
            name[0] = '\0';
    bar.updateButtons();
    EXPECT_FALSE(enabled(bar, tb::kSaveResults));
}

TEST_F(AnalysisToolbarTest, AButtonWhoseCommandClosesTheWindowTakesTheToolbarWithIt)
{
    installBuiltInEntries(builtInAnalysisName(kWindowTestCode), &kExcludingEntries);
    CProcFrame* frame = openBuiltInWindow(kWindowTestCode, 2, 2);
    ASSERT_NE(frame, nullptr);
    settleWindows();
    // The slot number is kept because the frame will be gone after the click; the later lookups
    // must not go through the frame pointer.
    const int slot = frame->slot();
    frame->toolbar()->updateButtons();
    // The real Qt button is clicked so that the window closes from inside the button's own click
    // handling. The bar and button must survive until that call has returned; settling the windows
    // then finishes the removal.
    auto* button = qobject_cast<QAbstractButton*>(frame->toolbar()->getDlgItem(tb::kSaveResults)->widget());
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isEnabled());
    button->click();
    settleWindows();
    EXPECT_EQ(procFrame(slot), nullptr);
    EXPECT_EQ(analysisRecord(slot), nullptr);
}

TEST_F(AnalysisToolbarTest, SaveResultsReachesTheSaveResultsDialogOfOneVariableAnalysis)
{
    CProcFrame* frame = openOneVariable();
    ASSERT_NE(frame, nullptr);
    showAllItems(*frame);
    settleWindows();
    CAnalysisBar& bar = *frame->toolbar();
    bar.updateButtons();
    EXPECT_TRUE(enabled(bar, tb::kSaveResults));
    std::string caption;
    // The caption is read while the dialog is open, and button 2 cancels it, so nothing is saved.
    // An empty caption afterwards would mean that the dialog was not reached.
    platform::ScopedDialogDriver driver(driving([&](platform::DialogSession& session) {
        caption = session.dialog().dialogTemplate().caption;
        session.press(2);
    }));
    bar.notify(tb::kSaveResults, platform::Notification::Clicked);
    EXPECT_EQ(caption, "Save Results Options");
}

TEST_F(AnalysisToolbarTest, DuplicateOpensMinimisedAndRestoresWithTheSamePanesAndTheMovedText)
{
    CProcFrame* frame = openOneVariable();
    ASSERT_NE(frame, nullptr);
    showAllItems(*frame);
    settleWindows();
    AnalysisRecord& record = *frame->record();
    records::PaneGraphRecord& graph = *record.paneGraphRecords[0];
    // Elements are read by index below, so both the block and its first entry have to exist.
    ASSERT_TRUE(graph.elementCoordinates && !graph.elementCoordinates->empty());
    // The user moved the graph's title.
    const double movedX = (*graph.elementCoordinates)[0].x + 0.125;
    (*graph.elementCoordinates)[0].x = movedX;
    // The launch command is kept by slot in the Casebook, not in the record, so a duplicate needs
    // its own copy; the test looks for the same number under the new slot.
    casebook().launchCommand[static_cast<std::size_t>(record.slot)] = 32790;
    const int highWater = casebook().slotHighWater;
    ASSERT_EQ(casebook().openAnalysisCount, 1);
    casebook().SetModifiedFlag(false);

    ASSERT_TRUE(frame->routeCommand(kDuplicate));
    settleWindows();
    // The duplicate is expected in the slot at the old high-water mark, which then rises by one.
    const int slot = highWater;
    CProcFrame* copy = procFrame(slot);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->isMinimised());
    EXPECT_EQ(copy->toolbar(), nullptr);
    EXPECT_EQ(casebook().slotHighWater, highWater + 1);
    EXPECT_EQ(casebook().openAnalysisCount, 1) << "the minimised duplicate is not counted, nor uncounted twice";
    EXPECT_EQ(casebook().launchCommand[static_cast<std::size_t>(slot)], 32790);
    EXPECT_TRUE(casebook().IsModified());
    EXPECT_EQ(copy->activeDocument()->title(), frame->activeDocument()->title());
    // Passing a CommandUi asks whether the command is available instead of carrying it out, so
    // this line makes no second duplicate.
    platform::CommandUi duplicateUi(kDuplicate);
    copy->routeCommand(kDuplicate, &duplicateUi);
    EXPECT_FALSE(duplicateUi.enabled()) << "not while minimised";

    // The restored window is counted, which takes the open count from 1 to 2, and its panes are
    // compared from here on. Minimising it at the end brings the count back to 1.
    copy->showWindow(platform::ShowState::Restore);
    settleWindows();
    EXPECT_EQ(casebook().openAnalysisCount, 2);
    AnalysisRecord& duplicate = *copy->record();
    EXPECT_EQ(duplicate.procCode, kOneVarCode);
    EXPECT_EQ(duplicate.textPaneItem, record.textPaneItem);
    EXPECT_EQ(duplicate.graphPaneItem, record.graphPaneItem);
    EXPECT_EQ(duplicate.optionBlock1, record.optionBlock1);
    EXPECT_EQ(copy->textPane(1)->paneText(), frame->textPane(1)->paneText());
    // The duplicate must have built a graph of its own: a number of 0 would mean none, and an
    // equal number would mean that both windows share one.
    ASSERT_NE(duplicate.graphNumbers[0], 0);
    EXPECT_NE(duplicate.graphNumbers[0], record.graphNumbers[0]);
    const records::PaneGraphRecord& copied = *duplicate.paneGraphRecords[0];
    ASSERT_TRUE(copied.elementCoordinates && !copied.elementCoordinates->empty());
    EXPECT_DOUBLE_EQ((*copied.elementCoordinates)[0].x, movedX);
    EXPECT_NE(copy->toolbar(), nullptr);

    copy->showWindow(platform::ShowState::Minimize);
    settleWindows();
    EXPECT_EQ(casebook().openAnalysisCount, 1);
}

// A graph record read from a Casebook may carry element counts whose blocks never came: the copy
// keeps no count its blocks cannot back.
TEST(DuplicateGraphRecord, CopiesTheElementBlocksAndNoCountBeyondThem)
{
    // The blocks hold 2 headers, 3 texts and 3 coordinates. The coordinate count claims 5, so the
    // copy has to cut it to 3, while the other two counts match their blocks and pass unchanged.
    records::PaneGraphRecord source;
    source.graphNumber = 12;
    source.Hviewpt = 35;
    source.elementHeaders.emplace(2);
    source.elementTexts.emplace(3);
    source.elementCoordinates.emplace(3);
    (*source.elementCoordinates)[1].x = 0.75;
    source.elementHeaderCount = 2;
    source.elementTextCount = 3;
    source.elementCoordinateCount = 5;
    records::PaneGraphRecord copy;
    CopyPaneGraphRecord(source, copy);
    EXPECT_EQ(copy.graphNumber, 0) << "the duplicate builds its own graph";
    EXPECT_EQ(copy.Hviewpt, 35);
    ASSERT_TRUE(copy.elementCoordinates);
    EXPECT_EQ((*copy.elementCoordinates)[1].x, 0.75);
    // Different addresses show that the copy has its own block, so moving an element in one
    // analysis leaves the other alone.
    EXPECT_NE(&*copy.elementCoordinates, &*source.elementCoordinates);
    EXPECT_EQ(copy.elementHeaderCount, 2);
    EXPECT_EQ(copy.elementTextCount, 3);
    EXPECT_EQ(copy.elementCoordinateCount, 3);

    // Four of everything is claimed and no block exists, so the counts must become 0. The target
    // still holds blocks from the first copy, which also checks that old blocks are dropped and
    // not kept beside the new counts.
    records::PaneGraphRecord countsOnly;
    countsOnly.elementHeaderCount = countsOnly.elementTextCount = countsOnly.elementCoordinateCount = 4;
    CopyPaneGraphRecord(countsOnly, copy);
    EXPECT_EQ(copy.elementHeaderCount + copy.elementTextCount + copy.elementCoordinateCount, 0);
    EXPECT_FALSE(copy.elementHeaders);
}

TEST_F(AnalysisToolbarTest, DuplicateIsRefusedWhileFiveWindowsAreOpen)
{
    std::vector<CProcFrame*> frames;
    for (int k = 0; k < 5; ++k) {
        frames.push_back(openBuiltInWindow(kWindowTestCode, 2, 2));
        ASSERT_NE(frames.back(), nullptr);
    }
    settleWindows();
    ASSERT_EQ(casebook().openAnalysisCount, 5);
    const int highWater = casebook().slotHighWater;
    // Clears whatever opening the windows may have shown, because the list is compared as a whole
    // below.
    boxes.clear();
    frames.back()->routeCommand(kDuplicate);
    settleWindows();
    EXPECT_EQ(boxes.shownIds(), std::vector<int>{kFiveWindows});
    // The refusal must come before a slot is taken: no frame stands at the old high-water mark,
    // and the mark itself has not moved.
    EXPECT_EQ(procFrame(highWater), nullptr);
    EXPECT_EQ(casebook().slotHighWater, highWater);
}

TEST_F(AnalysisToolbarTest, RenameTakesANewTitleAndLeavesTheCasebookAloneForTheSameOne)
{
    CProcFrame* frame = openBuiltInWindow(kWindowTestCode, 2, 2);
    ASSERT_NE(frame, nullptr);
    const std::string title = frame->activeDocument()->title();
    casebook().SetModifiedFlag(false);
    std::string shownTitle;
    {
        // The block limits the driver's life, so the second rename below gets its own driver. Here
        // the title is accepted as shown, which must set neither the user title nor the modified
        // flag.
        platform::ScopedDialogDriver driver(driving([&](platform::DialogSession& session) {
            shownTitle = session.text(141);
            session.press(kIdOk);
        }));
        frame->routeCommand(kRename);
    }
    EXPECT_EQ(shownTitle, title);
    EXPECT_FALSE(casebook().IsModified());
    EXPECT_TRUE(frame->record()->userTitle.empty());
    {
        platform::ScopedDialogDriver driver(driving([](platform::DialogSession& session) {
            session.setText(141, "Weights of the second batch");
            session.press(kIdOk);
        }));
        frame->routeCommand(kRename);
    }
    EXPECT_EQ(frame->activeDocument()->title(), "Weights of the second batch");
    EXPECT_EQ(frame->record()->userTitle, "Weights of the second batch");
    EXPECT_TRUE(casebook().IsModified());
}

TEST_F(AnalysisToolbarTest, GraphicsOptionsStoreTheSpinStepAndRateInOneWordAndRefuseAStepOf46)
{
    // One word holds both values as step times 1000 plus rate: 3020 is step 3 in field 143 and
    // rate 20 in field 142. The accepted values give 45 * 1000 + 999 = 45999.
    casebook().spinSpeed = 3020;
    std::vector<std::string> shownValues;
    int refusal = 0;
    platform::ScopedDialogDriver driver(driving([&](platform::DialogSession& session) {
        shownValues = {session.text(142), session.text(143)};
        session.setText(143, "46");
        // A refused press returns false and leaves the dialog open, which lets the same session
        // correct the step and press again.
        EXPECT_FALSE(session.press(kIdOk));
        refusal = session.lastRefusal();
        session.setText(143, "45");
        session.setText(142, "999");
        session.press(kIdOk);
    }));
    RunGraphicsOptions(casebook());
    EXPECT_EQ(shownValues, (std::vector<std::string>{"20", "3"}));
    EXPECT_EQ(refusal, kIntegerRange);
    EXPECT_EQ(casebook().spinSpeed, 45999);
    // The word goes to the stored settings as well as to the Casebook, so both places have to
    // agree.
    EXPECT_EQ(platform::profile().getInt("Page Setup", "Spinspeed", 0), 45999);
}

TEST_F(AnalysisToolbarTest, GraphicsProfilesLoadAsDefaultRenameAndNeverSaveOrRenameSystem)
{
    CProcFrame* frame = openBuiltInWindow(kWindowTestCode, 2, 2);
    ASSERT_NE(frame, nullptr);
    casebook().defaultProfile = 0;
    std::vector<std::string> names;
    {
        platform::ScopedDialogDriver driver(driving([&](platform::DialogSession& session) {
            // The list holds System at index 0 and ten user profiles after it, so an index is also
            // the profile's number.
            platform::DialogItem& list = *session.dialog().getDlgItem(347);
            for (int k = 0; k < list.count(); ++k)
                names.push_back(list.itemText(k));
            EXPECT_FALSE(session.dialog().getDlgItem(178)->isEnabled()) << "System has no settings to save";
            EXPECT_FALSE(session.dialog().getDlgItem(181)->isEnabled());
            // Radio 177 loads the chosen profile and makes it the default, so index 3 must turn up
            // both in the Casebook and in the stored settings.
            session.selectItem(347, 3);
            session.chooseRadio(177);
            session.press(kIdOk);
        }));
        frame->routeCommand(kGraphicsProfiles);
    }
    ASSERT_EQ(names.size(), 11u);
    EXPECT_EQ(names.front(), "System");
    EXPECT_EQ(names[3], "User #3");
    EXPECT_EQ(names.back(), "User #10");
    EXPECT_EQ(casebook().defaultProfile, 3);
    EXPECT_EQ(platform::profile().getInt("Page Setup", "Defaultprofile", 0), 3);
    EXPECT_EQ(boxes.shownIds().back(), 1112);

    {
        platform::ScopedDialogDriver driver(driving([](platform::DialogSession& session) {
            // Profile 10 is stored in the section ending in the tenth letter, J, as 1 is in A and
            // 2 in B. The blanks around the typed name are cut off before it is stored.
            session.selectItem(347, 10);
            session.chooseRadio(181);
            EXPECT_TRUE(session.dialog().getDlgItem(141)->isEnabled());
            session.setText(141, "  Posters  ");
            session.press(kIdOk);
        }));
        frame->routeCommand(kGraphicsProfiles);
    }
    EXPECT_EQ(platform::profile().getString("GraphicsJ", "Username", ""), "Posters");
    EXPECT_EQ(graphicsProfileNames().back(), "Posters");

    // Rename or save chosen, then "System": the button is greyed but stays chosen, and the
    // command changes nothing and says so.
    for (const int action : {181, 178}) {
        boxes.clear();
        platform::ScopedDialogDriver driver(driving([action](platform::DialogSession& session) {
            // A user profile is selected first because the two actions are greyed for System and
            // could not be chosen there. Going back to System afterwards creates the state under
            // test, in which radio 176 must not take over the choice.
            session.selectItem(347, 2);
            session.chooseRadio(action);
            session.setText(141, "Nobody");
            session.selectItem(347, 0);
            EXPECT_FALSE(session.dialog().getDlgItem(action)->isEnabled());
            EXPECT_EQ(session.check(action), 1);
            EXPECT_EQ(session.check(176), 0);
            session.press(kIdOk);
        }));
        frame->routeCommand(kGraphicsProfiles);
        EXPECT_EQ(boxes.shownIds(), std::vector<int>{1146}) << action;
    }
    // Neither action may write a name for System, whose section would have no letter. The name
    // typed for User #2 must not be stored either, so the lookup falls back to its default.
    EXPECT_FALSE(platform::profile().read("Graphics", "Username"));
    EXPECT_EQ(platform::profile().getString("GraphicsB", "Username", "User #2"), "User #2");

    // Saving without an enlarged graph pane: nothing to save.
    {
        platform::ScopedDialogDriver driver(driving([](platform::DialogSession& session) {
            session.selectItem(347, 1);
            session.chooseRadio(178);
            session.press(kIdOk);
        }));
        frame->routeCommand(kGraphicsProfiles);
    }
    EXPECT_EQ(boxes.shownIds().back(), 1146);
    EXPECT_FALSE(platform::profile().read("GraphicsA", "Gridtype"));
}

TEST_F(AnalysisToolbarTest, JitterTrackbarsStepByTenAndTwentyAndSmoothingRefusesASpanOutside1To99)
{
    CJitterDialog jitter;
    jitter.m_nFirst = 14;
    jitter.m_nSecond = 95;
    // The moves go through Qt's slider actions, so the steps set on the controls are what is
    // tested. A page step of 20 takes 14 to -6, held at 0; a single step of 10 takes 95 to 105,
    // held at 100.
    platform::ScopedDialogDriver moving(driving([](platform::DialogSession& session) {
        auto* first = qobject_cast<QAbstractSlider*>(session.dialog().getDlgItem(757)->widget());
        auto* second = qobject_cast<QAbstractSlider*>(session.dialog().getDlgItem(758)->widget());
        EXPECT_EQ(first->value(), 14);
        first->triggerAction(QAbstractSlider::SliderPageStepSub);
        second->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        session.press(kIdOk);
    }));
    ASSERT_EQ(jitter.doModal(), kIdOk);
    EXPECT_EQ(jitter.m_nFirst, 0);
    EXPECT_EQ(jitter.m_nSecond, 100);

    // Tries the values just outside both ends of the range and the highest one allowed.
    for (const auto& [span, accepted] : {std::pair{"0", false}, std::pair{"100", false}, std::pair{"99", true}}) {
        SCOPED_TRACE(span);
        CSmoothingDialog smoothing;
        int refusal = 0;
        // The init-capture gives the lambda its own copy, since a structured binding cannot be
        // captured by a default capture in C++17.
        platform::ScopedDialogDriver typing(driving([&, span = span](platform::DialogSession& session) {
            EXPECT_EQ(session.text(141), "50");
            session.setText(141, span);
            session.chooseRadio(179);
            if (!session.press(kIdOk)) {
                refusal = session.lastRefusal();
                // A refused dialog stays open, so it has to be cancelled here for doModal to
                // return.
                session.press(2);
            }
        }));
        const int result = smoothing.doModal();
        EXPECT_EQ(result == kIdOk, accepted);
        if (accepted) {
            EXPECT_EQ(smoothing.m_nSpan, 99);
            // Radio 179 reads back as method 3, so the member holds a method number and not the
            // control's id.
            EXPECT_EQ(smoothing.m_nMethod, 3);
        } else {
            EXPECT_EQ(refusal, kIntegerRange);
        }
    }
}

TEST_F(AnalysisToolbarTest, ColumnChoiceTakesCharacterColumnsOnlyForLabelsAndKeepsALongExpressionWhole)
{
    addSheetColumn("weight", {12.5, 14.0, 9.75});
    // The type letter makes the difference: addSheetColumn creates columns of type N, while this
    // one holds characters and may serve as a label but not for brushing.
    gridell::AddColumn("city", 'C', 10, 0);
    struct Case {
        int mode;
        std::string text;
        bool accepted;
    };
    // The prefix has 7 characters and 93 digits follow, which makes 100. The dialog has to show
    // them uncut and refuse the text when OK is pressed.
    const std::string longExpression = "weight+" + std::string(93, '1');
    // An empty choice is accepted for brushing, so leaving the field blank is a valid answer and
    // not an input error.
    const Case cases[] = {
        {CColumnChoiceDialog::kIdentify, "city", true},          {CColumnChoiceDialog::kBrush, "city", false},
        {CColumnChoiceDialog::kBrush, "weight", true},           {CColumnChoiceDialog::kBrush, "", true},
        {CColumnChoiceDialog::kIdentify, longExpression, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CColumnChoiceDialog dialog(c.mode);
        // The text is placed in the dialog before it opens, so the field's first content shows
        // whether it was taken over whole.
        dialog.choice() = c.text;
        std::string shownText;
        std::string label;
        bool closed = false;
        platform::ScopedDialogDriver driver(driving([&](platform::DialogSession& session) {
            shownText = session.text(116);
            label = session.dialog().getDlgItem(306)->text();
            closed = session.press(kIdOk);
            // Ends a session whose text was refused; the result is kept beforehand, so this press
            // does not change what is compared.
            if (!closed)
                session.press(2);
        }));
        dialog.doModal();
        EXPECT_EQ(shownText, c.text) << "the field shows the whole text";
        EXPECT_EQ(closed, c.accepted);
        EXPECT_EQ(label, c.mode == CColumnChoiceDialog::kIdentify ? "&Label variable:" : "&Brushing variable:");
    }
}

} // namespace
} // namespace orvan::test
