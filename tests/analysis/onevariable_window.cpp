/*
 * Runs the built-in analyses on a test's own columns and reads back what they produce. Columns go
 * cell by cell into the shared data sheet, an analysis record in slot 0 is filled with item
 * numbers, expressions and option words, and the analysis' begin entry is called on it. After
 * that, items are marked dirty and dispatched to fake panes, and graphs are looked up in the
 * graphics engine by the number kept in the pane's graph record. Columns belong before the opening
 * call, because the sheet's row count is copied into the casebook there.
 */
#include "tests/analysis/onevariable_window.h"

#include <cmath>
#include <sstream>

#include "analysis/builtin/builtin_entries.h"
#include "analysis/builtin/entry_protocol.h"
#include "analysis/charts/charts_analysis.h"
#include "analysis/crosstab/crosstab_analysis.h"
#include "analysis/framework/options_dispatch.h"
#include "analysis/framework/pane_dispatch.h"
#include "analysis/onevariable/one_column_plots.h"
#include "analysis/onevariable/one_column_scatter.h"
#include "analysis/onevariable/one_variable_analysis.h"
#include "analysis/paired/paired_sample.h"
#include "analysis/tabulation/tabulation_analysis.h"
#include "datasheet/column_exports.h"
#include "datasheet/data_access.h"
#include "datasheet/data_sheet.h"
#include "graphics/lumira.h"
#include "kit/analysis_input.h"
#include "platform/message_box.h"

namespace orvan::test {

// Maps plot coordinates to pixels, with y turned over because device rows grow downwards; adding
// 0.5 before the floor rounds to the nearest pixel. (0, 0) gives 89.39 and 233.83, so the point
// (89, 233); (1, 1) gives (311, 67). The 400 and 300 repeat kWidth and kHeight and must change
// with them.
platform::Point plotPoint(double x, double y)
{
    // The default plot port runs from -0.4 to 1.4 of the plot in both directions.
    return {static_cast<int>(std::floor((x + 0.4) / 1.8 * 400 + 0.5)),
            static_cast<int>(std::floor((1.0 - (y + 0.4) / 1.8) * 300 + 0.5))};
}

void OneVariableWindow::SetUp()
{
    gridell::dataSheet().attachSheetWindow(&grid, nullptr);
    gridell::dataSheet().newUntitledSheet();
    framework().application = &application;
    lumira::startGraphicsEngine();
    lumira::SetFirstDefaults(nullptr, 0);
    lumira::SetGraphicsGlobals({0, 0, 0, 0, 0, 0, 0});
    canvasWindow.resize(kWidth, kHeight);
}

void OneVariableWindow::TearDown()
{
    // The fake window goes first, while the framework still points at the application and the
    // current records.
    window.reset();
    FrameworkTest::TearDown();
    // The application and the grid are members of this fixture, so pointers to them left in the
    // framework or the data sheet would dangle once the test object is destroyed.
    framework().application = nullptr;
    framework().currentRecord = nullptr;
    framework().currentGraphRecord = nullptr;
    gridell::dataSheet().attachSheetWindow(nullptr, nullptr);
}

void OneVariableWindow::addColumn(const std::string& name, const std::vector<double>& values)
{
    ASSERT_EQ(gridell::AddColumn(name, 'N', 13, 0), 1);
    // AddColumn returns a status, not an index; the new column is the last one, so the column
    // count is its number.
    const int column = gridell::GetNcols();
    gridell::TieFile(0);
    ASSERT_EQ(gridell::SetLength(column, static_cast<int>(values.size()), 0), 1);
    for (std::size_t row = 0; row < values.size(); ++row) {
        std::ostringstream cell;
        // 17 significant digits bring any finite double back unchanged when the cell's text is
        // parsed: 0.1 is written as 0.10000000000000001.
        cell.precision(17);
        // A missing value writes nothing to the stream, so the cell receives an empty string.
        if (values[row] != records::kMissing)
            cell << values[row];
        gridell::MySSSetData(column, static_cast<int>(row) + 1, cell.str());
    }
    gridell::UntieFile();
}

// Fills the record in the launcher's place: counts and item numbers first, then the launch values,
// then the options of the analysis, then the test's own changes, and last the begin.
int OneVariableWindow::open(int code, const std::string& expression)
{
    casebook.launchSlot = 0;
    casebook.launchRows = gridell::GetNrows();
    casebook.launchLengthChanged = 0;
    AnalysisRecord* r = openAnalysisRecord(casebook);
    r->procCode = code;
    // The paired comparison shows One-Variable Analysis' items; its columns come by beforeBegin.
    const bool oneVariable = code == kOneVarCode || code == kPairedCode;
    const bool crosstab = code == records::crosstab::kProcCode;
    const bool tabulation = code == records::tabulation::kProcCode;
    const bool chart = code == records::charts::kBarchartCode || code == records::charts::kPiechartCode;
    // A code that matches none of the four families is taken for a one-column plot, so a new
    // analysis needs its own branch here, in the graph counts and in the defaults below.
    r->tabularItemCount = oneVariable  ? kOneVarTextItems
                          : crosstab   ? records::crosstab::kTextItems
                          : tabulation ? records::tabulation::kTextItems
                          : chart      ? records::charts::kTextItems
                                       : kOneColumnPlotTextItems;
    r->graphicalItemCount = oneVariable                  ? kOneVarGraphItems
                            : crosstab                   ? records::crosstab::kGraphItems
                            : tabulation                 ? records::tabulation::kGraphItems
                            : chart                      ? records::charts::kGraphItems
                            : code == kOneColScatterCode ? 2
                                                         : kOneColumnPlotGraphItems;
    r->variableCount = 1;
    r->variableTable[0].expression = expression;
    // Text items are numbered from 1 and graph items from kFirstGraphItem, so row 0 holds item 1
    // in one table and kFirstGraphItem in the other.
    for (int row = 0; row < r->tabularItemCount; ++row)
        r->textPaneItem[static_cast<std::size_t>(row)] = row + 1;
    for (int row = 0; row < r->graphicalItemCount; ++row)
        r->graphPaneItem[static_cast<std::size_t>(row)] = records::kFirstGraphItem + row;
    takeLaunchValues(*r);
    if (oneVariable) {
        SetOneVarDefaults(*r);
    } else if (crosstab) {
        // The column tabulated against itself.
        r->variableCount = records::crosstab::kEntryCount;
        // The expression moves from the variable table, where it was put for every code, to the
        // column table.
        r->columnCount = 2;
        r->columnTable[0].expression = expression;
        r->columnTable[1].expression = expression;
        r->variableTable[0].expression.clear();
        SetCrosstabDefaults(*r);
    } else if (code == kOneColScatterCode) {
        // The scatterplot's option words are written directly here, with no defaults function
        // called.
        r->optionBlock1[21] = 50;
        r->optionBlock1[kWordRowPlotMarkers] = 1;
        r->optionBlock1[kWordRowPlotLines] = 1;
    } else if (tabulation) {
        r->variableCount = records::tabulation::kEntryCount;
        r->columnCount = 1;
        r->columnTable[0].expression = expression;
        r->variableTable[0].expression.clear();
        SetTabulationDefaults(*r);
    } else if (chart) {
        // The values alone: bars or slices labelled by their row numbers.
        if (code == records::charts::kBarchartCode)
            NewAnalysisInput(*r, barchartAnalysis(), std::vector<std::string>{expression});
        else
            NewAnalysisInput(*r, piechartAnalysis(), std::vector<std::string>{expression});
    } else {
        SetOneColumnPlotDefaults(*r, code);
    }
    // Runs after all defaults, so it can override any of them. It stays set, and a second open in
    // the same test calls it again.
    if (beforeBegin)
        beforeBegin(*r);
    // The pane counts are read from the record only now, so a change made by beforeBegin counts.
    window = std::make_unique<FakeWindow>(0, r->tabularItemCount, r->graphicalItemCount);
    return builtInEntries(code)->begin(0);
}

void OneVariableWindow::addTextColumn(const std::string& name, const std::vector<std::string>& cells)
{
    ASSERT_EQ(gridell::AddColumn(name, 'C', 20, 0), 1);
    const int column = gridell::GetNcols();
    gridell::SetType(column, 'C', 20, 0);
    gridell::TieFile(0);
    gridell::SetLength(column, static_cast<int>(cells.size()), 0);
    for (std::size_t row = 0; row < cells.size(); ++row)
        gridell::MySSSetData(column, static_cast<int>(row) + 1, cells[row]);
    gridell::UntieFile();
}

// Unlike open, this sets no defaults and does not call beforeBegin: whatever the analysis needs
// beyond the counts and item numbers must come from the two callbacks.
int OneVariableWindow::openWindow(int code, int textItems, int graphItems,
                                  const std::function<void(AnalysisRecord&)>& input,
                                  const std::function<void(AnalysisRecord&)>& options)
{
    casebook.launchSlot = 0;
    casebook.launchRows = gridell::GetNrows();
    casebook.launchLengthChanged = 0;
    AnalysisRecord* r = openAnalysisRecord(casebook);
    r->procCode = code;
    r->tabularItemCount = textItems;
    r->graphicalItemCount = graphItems;
    input(*r);
    for (int row = 0; row < textItems; ++row)
        r->textPaneItem[static_cast<std::size_t>(row)] = row + 1;
    for (int row = 0; row < graphItems; ++row)
        r->graphPaneItem[static_cast<std::size_t>(row)] = records::kFirstGraphItem + row;
    takeLaunchValues(*r);
    options(*r);
    window = std::make_unique<FakeWindow>(0, textItems, graphItems);
    return builtInEntries(code)->begin(0);
}

platform::ScopedDialogDriver OneVariableWindow::answer(Answer a)
{
    // The answer is copied into the callback, so a temporary may be passed, but the callback also
    // writes to this fixture. Each dialog it drives gets the same answer.
    return driveDialogs([this, a](platform::DialogSession& session) {
        templates.push_back(session.templateId());
        for (const auto& [id, text] : a.texts)
            session.setText(id, text);
        for (const auto& [id, state] : a.checks)
            session.setCheck(id, state);
        for (const int id : a.radios)
            session.chooseRadio(id);
        // With cancel set, OK is not pressed at all. An accepted OK leaves refusal as it was, so
        // it may still hold the value of an earlier dialog.
        if (a.cancel || !session.press(platform::kIdOk)) {
            refusal = session.lastRefusal();
            session.press(platform::kIdCancel);
        }
    });
}

std::string OneVariableWindow::text(int item)
{
    // Dirty flags are indexed by item number less 1 for text and graph items alike, while panes
    // are indexed by row within their own kind.
    record().itemDirty[static_cast<std::size_t>(item - 1)] = 1;
    FakePane& pane = *window->textPanes.at(static_cast<std::size_t>(item - 1));
    DispatchTextItem(pane, 0);
    return pane.text;
}

records::PaneGraphRecord& OneVariableWindow::graph(int item)
{
    // The row counts from the first graph item and picks the pane and its graph record; the dirty
    // flag below still goes by the item number.
    const auto row = static_cast<std::size_t>(item - records::kFirstGraphItem);
    record().itemDirty[static_cast<std::size_t>(item - 1)] = 1;
    window->paint(static_cast<int>(row));
    return *record().paneGraphRecords[row];
}

const records::GraphRecord& OneVariableWindow::engineGraph(int item)
{
    // Nothing is rebuilt here: the number comes from the pane's existing graph record, so the item
    // must have been built before.
    const int number =
        record().paneGraphRecords[static_cast<std::size_t>(item - records::kFirstGraphItem)]->graphNumber;
    const lumira::Graph* drawn = lumira::GetGraphPointer(number);
    // Throws because a fatal gtest assertion needs a function returning void, and there is no
    // record to refer to.
    if (!drawn)
        throw std::runtime_error("item " + std::to_string(item) + " has no graph");
    return drawn->record;
}

std::vector<platform::Primitive> OneVariableWindow::draw(int item)
{
    const int number =
        record().paneGraphRecords[static_cast<std::size_t>(item - records::kFirstGraphItem)]->graphNumber;
    // A fresh canvas for each call, so the primitives returned are those of this drawing alone.
    platform::RecordingCanvas canvas(platform::DeviceCaps::forSize(kWidth, kHeight));
    lumira::Redraw(number, &canvasWindow, canvas, 1.0, 0, nullptr, 0);
    return canvas.primitives();
}

int OneVariableWindow::options(int item)
{
    const bool graphItem = item >= records::kFirstGraphItem;
    // Both lookups use at(), so an item without a pane throws instead of reading past the end.
    FakePane& pane = graphItem ? *window->graphPanes.at(static_cast<std::size_t>(item - records::kFirstGraphItem))
                               : *window->textPanes.at(static_cast<std::size_t>(item - 1));
    return builtInEntries(record().procCode)->opts(&pane, 0, item);
}

} // namespace orvan::test
