// An analysis added by a descriptor and a compute function alone, defined here and nowhere
// else: registered, it is launched by its menu command through orvan-run's own run, its pane
// is built and printed like those of the program's analyses. Its module twin is declared in the
// test module alone (Midrange, a descriptor whose entries ORVAN_ANALYSIS_ENTRIES makes) and runs
// through the same path with no framework file knowing it.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/builtin/builtin_pane_text.h"
#include "analysis/framework/record_slots.h"
#include "analysis/framework/analysis_registry.h"
#include "kit/number_text.h"
#include "records/missing_value.h"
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

// orvan-run's run of mtcars with the arguments; what it printed.
std::string runMtcars(std::vector<std::string> arguments)
{
    const std::string data = (std::filesystem::path(ORVAN_SOURCE_DIR) / "samples" / "mtcars.kd3").string();
    arguments.insert(arguments.begin(), {"--data", data});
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

} // namespace
} // namespace orvan::test
