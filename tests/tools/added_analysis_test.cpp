// An analysis added by a descriptor and a compute function alone, defined here and nowhere
// else: registered, it is launched by its menu command through orvan-run's own run, its pane
// is built and printed like those of the program's analyses. Its module twin is declared in the
// test module alone (Midrange, a descriptor whose entries ORVAN_ANALYSIS_ENTRIES makes) and runs
// through the same path with no framework file knowing it.

#include <gtest/gtest.h>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <new>
#include <span>
#include <stdexcept>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/builtin/builtin_pane_text.h"
#include "analysis/builtin/graph_pane.h"
#include "analysis/framework/record_slots.h"
#include "analysis/framework/analysis_registry.h"
#include "kit/number_text.h"
#include "platform/exceptions.h"
#include "records/missing_value.h"
#include "resources/common/analysis_ids.h"
#include "tests/support/test_support.h"
#include "tests/tools/in_process_run.h"

namespace orvan::test {
namespace {

constexpr int kMidrangeCode = 2990;
constexpr int kMidrangeCommand = 33990;

// The compute step: plain values in, a result struct out.
struct MidrangeResult {
    int count = 0;
    double midrange = 0.0;
};

MidrangeResult computeMidrange(std::span<const double> values)
{
    MidrangeResult result;
    double low = 0.0;
    double high = 0.0;
    for (double v : values) {
        if (records::isMissing(v))
            continue;
        low = result.count == 0 ? v : std::min(low, v);
        high = result.count == 0 ? v : std::max(high, v);
        ++result.count;
    }
    result.midrange = (low + high) / 2;
    return result;
}

// The present step: the result as pane text.
int midrangePane(records::PaneView* view, int slot, int item)
{
    AnalysisRecord* record = analysisRecord(slot);
    const std::vector<double>* values = record ? record->variableTable[0].numbers() : nullptr;
    if (!values)
        return 0;
    const MidrangeResult result = computeMidrange(*values);
    PaneText text;
    text.append("Midrange of ").append(record->variableTable[0].expression).endLine();
    text.append("Count = ").appendInteger(result.count, 0).endLine();
    text.append("Midrange = ").append(FormatNumber(result.midrange, 12)).endLine();
    return FinishTextPane(view, slot, item, text);
}

// The pane computes from the loaded column; the begin has nothing more to do.
void midrangeCompute(int, int) {}

constexpr PaneBuilder kMidrangeBuilders[] = {midrangePane};
constexpr AnalysisDescriptor kMidrange{
    .name = "MidrangeForTest",
    .procCode = kMidrangeCode,
    .menuCommand = kMidrangeCommand,
    .textItems = 1,
    .graphItems = 0,
    .builders = kMidrangeBuilders,
    .steps = {.compute = midrangeCompute},
};

std::string mtcarsSample()
{
    return (std::filesystem::path(ORVAN_SOURCE_DIR) / "samples" / "mtcars.kd3").string();
}

// orvan-run's run of mtcars with the arguments; what it printed.
std::string runMtcars(std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), {"--data", mtcarsSample()});
    arguments.insert(arguments.end(), {"--commentator", "off"});
    return runInThisProcess(arguments);
}

TEST(AddedAnalysis, ADescriptorAndAComputeFunctionRunThroughOrvanRun)
{
    registerAnalysis(kMidrange);
    ASSERT_EQ(findAnalysisByCommand(kMidrangeCommand), &kMidrange);
    const std::string printed = runMtcars({"--command", std::to_string(kMidrangeCommand), "--field", "1=mpg"});
    // mpg runs from 10.4 to 33.9.
    EXPECT_NE(printed.find("=== item 1:"), std::string::npos) << printed;
    EXPECT_NE(printed.find("Midrange of mpg\nCount = 32\nMidrange = 22.15\n"), std::string::npos) << printed;
}

// The test module's Midrange, command 32912: the same result through the module's entries.
TEST(AddedAnalysis, ADescriptorInAModuleRunsThroughOrvanRun)
{
    const std::string printed = runMtcars({"--command", "32912", "--field", "1=mpg"});
    EXPECT_NE(printed.find("=== item 1:"), std::string::npos) << printed;
    EXPECT_NE(printed.find("Midrange of mpg\nCount = 32\nMidrange = 22.15\n"), std::string::npos) << printed;
}

// An analysis of two text items and a graph item, one of whose builders fails in the case that
// runs: the item and what it throws.
constexpr int kFailingCode = 2991;
constexpr int kFailingCommand = 33991;
int gFailingItem = 0;
std::exception_ptr gFailure;

// Without an exception, the failing pane finds no room and says so itself, as many do.
int failingTextPane(records::PaneView* view, int slot, int item)
{
    if (item == gFailingItem && gFailure)
        std::rethrow_exception(gFailure);
    if (item == gFailingItem) {
        PaneText text;
        text.appendString(resource_ids::analysis::kOutOfMemory).endLine();
        return FinishTextPane(view, slot, item, text);
    }
    return midrangePane(view, slot, item);
}

int failingGraphPane(records::PaneView* view, int slot, int item)
{
    if (item == gFailingItem && gFailure)
        std::rethrow_exception(gFailure);
    BuildMessageGraph(view, slot, item, item == gFailingItem ? int{resource_ids::analysis::kOutOfMemory} : 1101);
    return 1;
}

constexpr PaneBuilder kFailingBuilders[] = {failingTextPane, failingTextPane, nullptr, nullptr,
                                            nullptr,         nullptr,         nullptr, failingGraphPane};
constexpr AnalysisDescriptor kFailing{
    .name = "FailingPaneForTest",
    .procCode = kFailingCode,
    .menuCommand = kFailingCommand,
    .textItems = 2,
    .graphItems = 1,
    .builders = kFailingBuilders,
    .steps = {.compute = midrangeCompute},
};

// A pane whose build fails (memory ran out in it, a resource is missing, the program failed)
// shows the data-error text, as a pane of bad data does, and a pane that found no room may say
// "Out of memory." itself: the run says so by its status and stops once the analysis is written,
// before the Casebook it was to save. The text and the graph panes' failures count, and so do
// those of an analysis a reopened Casebook recomputes. A pane whose data the guarded arithmetic
// refused is no failure: the run ends as it would have, its Casebook saved.
TEST(AddedAnalysis, APaneThatCouldNotBeBuiltEndsTheRunWithItsStatus)
{
    registerAnalysis(kFailing);
    const TempDir folder;
    const std::filesystem::path casebook = folder.path() / "saved.vxp";
    const std::string graphs = (folder.path() / "graphs").string();
    const std::string data = mtcarsSample();
    const std::vector<std::string> launch{"--data",          data,
                                          "--command",       std::to_string(kFailingCommand),
                                          "--field",         "1=mpg",
                                          "--graphs",        graphs,
                                          "--save-casebook", casebook.string(),
                                          "--commentator",   "off"};
    struct Case {
        int item;
        std::exception_ptr failure;
        const char* message; // on the error stream
        int status;
    };
    const Case cases[] = {
        {2, std::make_exception_ptr(std::bad_alloc()), "message 1073:", run::kRunPaneNotBuilt},
        {8, std::make_exception_ptr(std::bad_alloc()), "message 1073:", run::kRunPaneNotBuilt},
        {2, std::make_exception_ptr(platform::ResourceError("no pane")), "message 1088:", run::kRunPaneNotBuilt},
        {2, std::make_exception_ptr(std::out_of_range("index")), "message 1089:", run::kRunPaneNotBuilt},
        {2, nullptr, "not enough memory", run::kRunPaneNotBuilt},
        {8, nullptr, "not enough memory", run::kRunPaneNotBuilt},
        {2, std::make_exception_ptr(platform::UserError("root of a negative number")), "message 1089:", run::kRunDone},
        {0, nullptr, "", run::kRunDone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("item " + std::to_string(c.item) + ", " + c.message);
        gFailingItem = c.item;
        gFailure = c.failure;
        const InProcessRun ran = runInProcess(launch);
        EXPECT_EQ(ran.status, c.status) << ran.err;
        EXPECT_NE(ran.err.find(c.message), std::string::npos) << ran.err;
        EXPECT_EQ(std::filesystem::exists(casebook), c.status == run::kRunDone);
        EXPECT_NE(ran.out.find("=== item 2: "), std::string::npos) << "the panes are written first";
    }
    ASSERT_TRUE(std::filesystem::exists(casebook));
    gFailingItem = 2;
    gFailure = std::make_exception_ptr(std::bad_alloc());
    const InProcessRun reopened =
        runInProcess({"--casebook", casebook.string(), "--graphs", graphs, "--commentator", "off"});
    EXPECT_EQ(reopened.status, run::kRunPaneNotBuilt) << reopened.err;
    EXPECT_NE(reopened.err.find("message 1073:"), std::string::npos) << reopened.err;
    gFailingItem = 0;
}

} // namespace
} // namespace orvan::test
