// A value typed into an options dialog of an analysis window that the computation cannot use:
// the program says so and goes on, the window and the user's work with it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "analysis/framework/record_slots.h"
#include "platform/dialog.h"
#include "platform/message_box.h"
#include "records/program_commands.h"
#include "shell/casebook_document.h"
#include "shell/proc_frame.h"
#include "shell/proc_view_graph.h"
#include "shell/shell_state.h"
#include "tests/shell/shell_fixture.h"

namespace orvan::test {
namespace {

constexpr int kAnalyzeExperiment = 32904;
constexpr int kSurfaceItem = 12;
constexpr int kFactorsButton = 119;
constexpr int kFactorsDialog = 601;
constexpr int kThirdFactorHold = 149;

class DialogValues : public ShellTest {};

// The surface of an experiment with its third factor held at 1e300 has no scale: the popup
// menu's Pane Options of the surface pane, as a user chooses it, leaves the program running with
// the analysis open.
TEST_F(DialogValues, AHoldValueNoAxisCanScaleLeavesTheProgramRunning)
{
    setenv("ORVAN_MODULE_DIR", ORVAN_DESIGN_MODULE_DIR, 1);
    ASSERT_TRUE(start("\"" + (testDataDir() / "design" / "steepest_ascent.kdx").string() + "\""));
    {
        platform::DialogDriver driver;
        driver.drive = [](platform::DialogSession& session) {
            session.setText(116, "y");
            session.press(platform::kIdOk);
        };
        const platform::ScopedDialogDriver scoped(driver);
        ASSERT_TRUE(command(kAnalyzeExperiment));
    }
    AnalysisRecord* record = analysisRecord(0);
    auto* window = dynamic_cast<CProcFrame*>(analysisWindow(0));
    ASSERT_TRUE(record && window);
    // The first graph pane shows the surface, as the user's choice of item makes it.
    record->graphPaneItem[0] = kSurfaceItem;
    CProcViewg* pane = window->graphView(0);
    ASSERT_NE(pane, nullptr);

    platform::MessageBoxRecorder boxes;
    int held = 0;
    platform::DialogDriver driver;
    driver.drive = [&held](platform::DialogSession& session) {
        if (session.templateId() == kFactorsDialog) {
            session.setText(kThirdFactorHold, "1e300");
            ++held;
        } else {
            session.press(kFactorsButton);
        }
        session.press(platform::kIdOk);
    };
    {
        const platform::ScopedDialogDriver scoped(driver);
        pane->onCmdMsg(commands::graph_pane::kPaneOptions, nullptr);
        settle();
    }
    EXPECT_EQ(held, 1);
    EXPECT_EQ(analysisRecord(0), record);
    EXPECT_EQ(analysisWindow(0), window);
    EXPECT_EQ(record->graphPaneItem[0], kSurfaceItem);
    EXPECT_EQ(shell().casebookDocument->openAnalysisCount, 1);
}

} // namespace
} // namespace orvan::test
