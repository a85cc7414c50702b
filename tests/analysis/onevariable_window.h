#pragma once

// One-Variable Analysis and the one-column plots in a window without windows: a column in the
// data sheet, the record set up as the launcher sets it up, fake panes over the framework's
// dispatchers, and the real graph builder and graphics engine, so that a graph item can be
// drawn onto a recording canvas.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "calllayer/grid_control.h"
#include "platform/canvas_recording.h"
#include "platform/canvas_widget.h"
#include "tests/analysis/dialog_fixture.h"
#include "tests/analysis/dispatch_fixture.h"

namespace orvan::test {

class OneVariableWindow : public FrameworkTest {
protected:
    static constexpr int kWidth = 400;
    static constexpr int kHeight = 300;

    void SetUp() override;
    void TearDown() override;

    // Appends a numeric column (-32768.0: an empty cell), or a text column of those cells.
    void addColumn(const std::string& name, const std::vector<double>& values);
    void addTextColumn(const std::string& name, const std::vector<std::string>& cells);

    // A window of the code (1616 or a one-column plot) on the expression, its option words set
    // as its launcher sets them, begun: every text and graph item in a pane of its own. The
    // begin's result.
    int open(int code, const std::string& expression);
    // Called by open just before the begin: fills what an analysis of more than one variable
    // reads besides the expression.
    std::function<void(AnalysisRecord& record)> beforeBegin;
    // A window of the code with that many text and graph items, every item in a pane of its own,
    // begun: `input` names the record's columns as the input dialog leaves them, `options` sets
    // its option words after the launch values are taken. The begin's result.
    int openWindow(int code, int textItems, int graphItems, const std::function<void(AnalysisRecord&)>& input,
                   const std::function<void(AnalysisRecord&)>& options);

    // Types the texts into the fields, checks and chooses the buttons, then presses OK, or Cancel
    // when asked or when the dialog refuses; `templates` keeps the dialogs opened and `refusal`
    // the last refusal.
    struct Answer {
        std::vector<std::pair<int, std::string>> texts{};
        std::vector<std::pair<int, int>> checks{};
        std::vector<int> radios{};
        bool cancel = false;
    };
    platform::ScopedDialogDriver answer(Answer a);
    std::vector<int> templates;
    int refusal = 0;

    AnalysisRecord& record() { return *analysisRecord(0); }
    // The item built again by the dispatcher on its pane: the text, or the pane's graph record.
    std::string text(int item);
    records::PaneGraphRecord& graph(int item);
    // The pane's present graph in the graphics engine, and its drawing in a 400 x 300 window.
    const records::GraphRecord& engineGraph(int item);
    std::vector<platform::Primitive> draw(int item);
    // The options command of the item's pane.
    int options(int item);

    tobrin::GridControl grid;
    HelpContextApplication application;
    std::unique_ptr<FakeWindow> window;
    platform::CanvasWidget canvasWindow;
};

// The device point of a position in the plot's frame in the 400 x 300 window.
platform::Point plotPoint(double x, double y);

} // namespace orvan::test
