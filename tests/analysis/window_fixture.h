#pragma once

// Analysis windows opened in the running program as the launchers open them: the test module's
// procedure, One-Variable Analysis of a sheet column, and a small analysis of the program's own
// whose two graph items are drawn by the graphics engine.

#include <functional>
#include <string>
#include <vector>

namespace orvan {
class AnalysisRecord;
class CProcFrame;
}  // namespace orvan

namespace orvan::test {

// Two text items (a summary and the points) and two graph items (the points, and a line
// through them) of the points installed; code 1632 reaches it.
inline constexpr int kWindowTestCode = 1632;
void installWindowTestAnalysis(std::vector<double> xs, std::vector<double> ys);
void removeWindowTestAnalysis();

// A numeric column of the data sheet.
void addSheetColumn(const std::string& name, const std::vector<double>& values);

// Opens a window for a program analysis as its launcher does: the Casebook's hand-over values,
// the window, the record's code, item counts and variables (setUp), the analysis' begin, and
// item 1 in the first text pane. Null when no window opened.
CProcFrame* openBuiltInWindow(int code, int textItems, int graphItems,
                              const std::function<void(AnalysisRecord&)>& setUp = {});

// The test module's procedure, launched as the customer launcher does.
CProcFrame* openModuleWindow(int textItems, int graphItems);

// Every text row shows its item and every graph row its item; both sides laid out.
void showAllItems(CProcFrame& frame);

// Runs pending events, deferred deletions and library releases included.
void settleWindows();

}  // namespace orvan::test
