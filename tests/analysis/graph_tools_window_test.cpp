/*
 * Drives the graph tools, the help command and the metafile output of an analysis window through
 * its frame, and checks the table of help topics on its own. The window tests start the shell, put
 * a column on the data sheet and open a One-Variable Analysis on it. They then set toolbar fields
 * or record values by hand, call the command handler directly and read the outcome from the
 * record, the toolbar, the recorded messages or the file written.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "analysis/framework/analysis_record.h"
#include "analysis/onevariable/one_variable_analysis.h"
#include "analysis/window/analysis_bar.h"
#include "analysis/window/help_topics.h"
#include "platform/dialog.h"
#include "platform/file_dialog.h"
#include "platform/message_box.h"
#include "shell/graph_interaction.h"
#include "shell/proc_frame.h"
#include "shell/shell_state.h"
#include "tests/analysis/window_fixture.h"
#include "tests/shell/shell_fixture.h"

namespace orvan::test {
namespace {

namespace tb = toolbar;

// The shell runs from SetUp to TearDown, so windows are opened in between and callers must check
// the frame for null.
class GraphToolsWindowTest : public ShellTest {
protected:
    void SetUp() override { ASSERT_NE(start(), nullptr); }
    void TearDown() override { stop(); }

    // One-Variable Analysis of ten weights, every pane shown and the first graph pane enlarged.
    CProcFrame* openOneVariable()
    {
        // The column must exist before the window opens, because the record refers to it by name.
        // Its ten values also fix the number of rows that locating can mark.
        addSheetColumn("weight", {12.5, 14.0, 9.75, 11.0, 15.25, 13.0, 10.5, 12.0, 16.5, 11.75});
        CProcFrame* frame = openBuiltInWindow(kOneVarCode, kOneVarTextItems, kOneVarGraphItems, [](AnalysisRecord& r) {
            r.variableCount = 1;
            r.variableTable[0].expression = "weight";
            SetOneVarDefaults(r);
        });
        if (!frame)
            return nullptr;
        showAllItems(*frame);
        // Lets the windows finish with the panes just shown before the first graph pane is
        // enlarged.
        settleWindows();
        frame->toggleGraphPane(0);
        return frame;
    }

    // As a member it is in place before SetUp runs, so messages from starting the shell and
    // opening the window are recorded too.
    platform::MessageBoxRecorder boxes;
};

// Looks for one id among all those recorded, so further messages do not matter.
bool shows(const platform::MessageBoxRecorder& boxes, int id)
{
    const auto ids = boxes.shownIds();
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

TEST_F(GraphToolsWindowTest, LocateByRowReadsTheLeadingNumberAndRefusesRowZero)
{
    CProcFrame* frame = openOneVariable();
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(frame->toolbar(), nullptr);
    AnalysisRecord& current = *frame->record();
    ASSERT_TRUE(graphInteraction().mouseDown); // the engine is connected to the panes

    // Old text is put in the label field to show that locating by row empties it.
    frame->toolbar()->getDlgItem(tb::kLabelField)->setText("old");
    frame->toolbar()->getDlgItem(tb::kRowField)->setText("7abc");
    frame->OnLocateByRow();
    EXPECT_EQ(current.locatedRow, 7);
    EXPECT_EQ(frame->toolbar()->getDlgItem(tb::kLabelField)->text(), "");
    ASSERT_EQ(current.resultBlock.size(), 10u);
    // Rows are counted from 1 for the user and from 0 in the block, so row 7 marks index 6 and no
    // other.
    for (std::size_t row = 0; row < 10; ++row)
        EXPECT_EQ(current.resultBlock[row] != 0, row == 6) << row;

    // Neither entry gives a row from 1 up. Both are refused with message 1029, and the row located
    // earlier, 7, stays.
    for (const char* entry : {"0", "abc"}) {
        // Without this the message from the first entry would satisfy the check for the second.
        boxes.clear();
        frame->toolbar()->getDlgItem(tb::kRowField)->setText(entry);
        frame->OnLocateByRow();
        EXPECT_TRUE(shows(boxes, 1029)) << entry;
        EXPECT_EQ(current.locatedRow, 7) << entry;
    }
}

TEST_F(GraphToolsWindowTest, SmoothOnAThreeDimensionalGraphShowsTheRotationGroup)
{
    CProcFrame* frame = openOneVariable();
    ASSERT_NE(frame, nullptr);
    AnalysisRecord& current = *frame->record();
    const int item = current.graphPaneItem[0];
    // The pane records are indexed from the first graph item, so a smaller item number would make
    // the subtraction below negative.
    ASSERT_GE(item, records::kFirstGraphItem);
    // The flag is set by hand because it alone decides here whether the command brings up the
    // rotation controls in place of the row field.
    current.paneGraphRecords[static_cast<std::size_t>(item - records::kFirstGraphItem)]->threeDimensional = 1;
    frame->OnSmooth();
    EXPECT_EQ(current.toolMode, 3);
    EXPECT_TRUE(frame->toolbar()->getDlgItem(tb::kFirstAngleSlider)->isVisible());
    EXPECT_FALSE(frame->toolbar()->getDlgItem(tb::kRowField)->isVisible());

    // Reset viewpoint turns the graph back to the default angles.
    auto& graph = *current.paneGraphRecords[static_cast<std::size_t>(item - records::kFirstGraphItem)];
    // Both angles differ from 20 and from each other, so the reset must write the two of them.
    graph.Hviewpt = 50;
    graph.Vviewpt = 60;
    frame->OnResetViewpoint();
    EXPECT_EQ(graph.Hviewpt, 20);
    EXPECT_EQ(graph.Vviewpt, 20);
}

TEST_F(GraphToolsWindowTest, HelpOpensTheTopicOfTheActivePane)
{
    CProcFrame* frame = openOneVariable();
    ASSERT_NE(frame, nullptr);
    frame->record()->activeItem = 9;
    frame->ShowAnalysisHelp();
    EXPECT_EQ(platform::lastHelpContext(), 5774);
    frame->record()->activeItem = 0; // no pane had the focus: item 1
    frame->ShowAnalysisHelp();
    EXPECT_EQ(platform::lastHelpContext(), 6202);
}

TEST_F(GraphToolsWindowTest, MetafileOutputAsksAgainForAWrongExtensionAndWritesAPlaceableMetafile)
{
    CProcFrame* frame = openOneVariable();
    ASSERT_NE(frame, nullptr);
    // The process number in the name keeps test runs at the same time out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() / ("orvan_metafile_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string wrong = (folder / "graph.emf").string();
    // The extension in capitals must be accepted, so the comparison cannot depend on case.
    const std::string right = (folder / "graph.WMF").string();
    std::vector<std::string> answers = {wrong, right};
    std::vector<platform::FileDialogRequest> asked;
    const auto previous = platform::setFileDialogHook([&](const platform::FileDialogRequest& request) {
        asked.push_back(request);
        // Once the answers are used up an empty result is returned, as when the user cancels, so a
        // command that kept asking would still come to an end.
        std::optional<std::string> answer;
        if (!answers.empty()) {
            answer = answers.front();
            answers.erase(answers.begin());
        }
        return answer;
    });
    frame->OnMetafileOutput();
    // The hook refers to local variables and so has to be taken out before they go.
    platform::setFileDialogHook(previous);

    // Two requests show that the wrong name was refused once and the right one taken without
    // another question.
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_TRUE(asked[0].save);
    EXPECT_EQ(asked[0].defaultExtension, "wmf");
    EXPECT_TRUE(shows(boxes, 1066));
    EXPECT_FALSE(std::filesystem::exists(wrong));
    std::ifstream in(right, std::ios::binary);
    ASSERT_TRUE(in.good());
    unsigned char key[4] = {};
    in.read(reinterpret_cast<char*>(key), 4);
    // The key of a placeable metafile.
    EXPECT_EQ(key[0], 0xD7);
    EXPECT_EQ(key[1], 0xCD);
    EXPECT_EQ(key[2], 0xC6);
    EXPECT_EQ(key[3], 0x9A);
    in.close();
    std::filesystem::remove_all(folder);
}

TEST(HelpTopicTable, RowsDashesDesignClassAndCodesWithoutHelp)
{
    struct Case {
        int code, item, designClass;
        std::optional<int> topic;
    };
    // A topic of 0, as for 1664 item 3, is a row without a topic for that item, while no value at
    // all means that the code has no help. For 1616 the items 0 and 15 fall back to the topic of
    // item 1. The design class matters for 2426: item 1 gives 11195 with class 0 and 11209 with
    // class 1.
    const Case cases[] = {
        {1616, 9, 0, 5774},         {1648, 13, 0, 42543},       {1648, 14, 0, 42543},
        {2778, 9, 0, 40361},        {2778, 10, 0, 40361},       {1664, 3, 0, 0},
        {2426, 1, 0, 11195},        {2426, 1, 1, 11209},        {2426, 2, 0, 11196},
        {1616, 0, 0, 6202},         {1616, 15, 0, 6202},        {2538, 1, 0, std::nullopt},
        {2553, 3, 0, std::nullopt}, {2362, 1, 0, std::nullopt}, {9999, 1, 0, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(analysisHelpTopic(c.code, c.item, c.designClass), c.topic) << c.code << " item " << c.item;
    // Every other row gives each item a topic of its own.
    EXPECT_NE(analysisHelpTopic(1632, 2, 0), analysisHelpTopic(1632, 3, 0));
    // A missing topic is turned into 0, so it fails the check just as a topic of 0 does.
    EXPECT_GT(analysisHelpTopic(5764, 8, 0).value_or(0), 0);
}

} // namespace
} // namespace orvan::test
