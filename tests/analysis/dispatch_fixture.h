#pragma once

// An analysis window without windows: fake panes and a fake frame over the dispatchers, a fake
// graph builder and interpretive text, and a small built-in analysis, so that the dispatchers
// can be driven for a module's analysis and for one of the program's own alike.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "analysis/framework/analysis_window.h"
#include "analysis/framework/module_binding.h"
#include "records/pane_view.h"
#include "tests/analysis/framework_fixture.h"
#include "tests/support/testmodule/test_module_state.h"

namespace orvan::test {

class FakePane : public records::PaneView {
public:
    void setPaneText(const std::string& text) override { this->text = text; }
    platform::Window* paneWindow() override { return nullptr; }
    void invalidatePane() override { ++invalidations; }

    std::string text;
    int invalidations = 0;
};

struct Redraw {
    int graphNumber;
    double scale;
    int spinning;
};

class FakeDevice : public GraphDevice {
public:
    void redraw(int graphNumber, double scale, int spinning) override
    {
        redraws.push_back({graphNumber, scale, spinning});
    }
    std::vector<Redraw> redraws;
};

class FakeWindow : public AnalysisWindow {
public:
    FakeWindow(int slot, int textRows, int graphRows);
    ~FakeWindow() override;

    int slot() const override { return slot_; }
    bool isMinimised() const override { return minimised; }
    const AnalysisModule& module() const override { return analysisModule; }
    int textRowOf(const records::PaneView& view) const override;
    int graphRowOf(const records::PaneView& view) const override;
    records::PaneView* graphPane(int row) override;
    records::PaneView* textPaneView(int row) override
    {
        return row >= 0 && row < static_cast<int>(textPanes.size()) ? textPanes[static_cast<std::size_t>(row)].get()
                                                                     : nullptr;
    }
    int enlargedGraphRow() const override { return -1; }
    int graphRowHeight(int row) const override { return row == 0 ? 150 : 50; }
    int outerRowHeight() const override { return 300; }
    bool isSpinning() const override { return false; }
    void updatePanes() override;
    void printPanes(GraphDevice&, int, int) override {}
    void closeAnalysis() override;
    void setPaneFeatureMask(int item, std::uint32_t mask) override
    {
        featureMasks.at(static_cast<std::size_t>(item)) = mask;
    }
    std::uint32_t paneFeatureMask(int item) const override { return featureMasks.at(static_cast<std::size_t>(item)); }

    // Paints a graph pane as its window would; the device says what was drawn.
    FakeDevice paint(int row);

    std::vector<std::unique_ptr<FakePane>> textPanes;
    std::vector<std::unique_ptr<FakePane>> graphPanes;
    AnalysisModule analysisModule;
    bool minimised = false;
    bool closed = false;
    std::array<std::uint32_t, 15> featureMasks{};

private:
    int slot_;
};

// What the fake graph builder was asked to do.
struct GraphCalls {
    std::vector<std::pair<int, int>> starts;         // keep scaling, data rows
    std::vector<std::pair<std::string, int>> texts;  // text, kind
    int finishes = 0;
};

// What the small built-in analysis saw.
struct BuiltInCalls {
    std::array<int, 15> itemCalls{};
    int beginAgainCalls = 0;
    int vsaveCalls = 0;
    int excludedRow = 0;
};

// The program's own analysis of the tests, installed under code 1632's analysis: two text
// items and one graph item. Option word 0 counts option changes of item 1 (shown in its text);
// option word 1 names an item whose builder fails; option word 2 set makes the begin-again find
// a variable gone (message 1025).
inline constexpr int kBuiltInCode = 1632;
inline constexpr int kBuiltInCommand = 32793;
inline constexpr int kModuleCode = 2538;

class DispatchTest : public FrameworkTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The analysis of the code in slot 0, in a window of two text and two graph rows showing
    // items 1 and 2 and item 8, computed as when it is first shown.
    FakeWindow& open(int code);

    AnalysisRecord& record() { return *analysisRecord(0); }
    testmodule::CallState& moduleCalls();

    std::unique_ptr<FakeWindow> window;
};

GraphCalls& graphCalls();
BuiltInCalls& builtInCalls();

}  // namespace orvan::test
