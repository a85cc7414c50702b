#pragma once

// What the Pinboard holds, apart from its window: the pages with their proportions, the items
// placed in their cells, the pending item a copy leaves for the next paste, and the one-step
// undo record. The window reads and writes the panes' sizes through the hooks; the graphs of
// items are the engine's copies, numbered from 10000, and go when the last item using one goes.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "records/export.h"

namespace orvan {

inline constexpr int kPinboardCells = 9;
// Graphs numbered below this belong to analysis panes and are never released here.
inline constexpr int kFirstPinboardGraph = 10000;
// The source of texts that cannot be linked (the Casebook and Commentator windows).
inline constexpr std::uint32_t kUnlinkableTime = 1000;

struct PinboardPage {
    std::int32_t layoutCode = 0;
    double outerRowFraction = 0.0;
    double outerColumnFraction = 0.0;
    std::array<double, 3> columnFractions{};
    std::array<double, 3> rowFractions{};
    std::array<double, kPinboardCells> cellWidthFractions{};
    std::array<double, kPinboardCells> cellWidthInRowFractions{};
    std::array<double, kPinboardCells> cellHeightFractions{};
    std::array<double, kPinboardCells> cellHeightInRowFractions{};
    std::array<std::int32_t, 3> cellsPerColumn{3, 3, 3};
    std::array<std::int32_t, 3> cellsPerRow{3, 3, 3};
    std::int32_t snapshot = 0;

    bool operator==(const PinboardPage&) const = default;
};

struct PinboardItem {
    std::int32_t page = 1;
    std::int32_t cell = 0;
    std::int32_t sourceSlot = 0;
    std::uint32_t sourceTime = 0;
    std::int32_t sourceItem = 0;
    std::int32_t linked = 0;
    std::int32_t graphNumber = 0;
    std::int32_t graph = 0; // 1 graph item, 0 text item
    std::int32_t firstLine = 0;
    std::int32_t lastLine = 0;
    std::string text;
    std::int32_t snapshot = 0;

    bool operator==(const PinboardItem&) const = default;
};

// What a copy from a pane or a cell leaves for the next paste; no item while the time is 0.
struct PinboardPending {
    std::int32_t slot = -1;
    std::uint32_t creationTime = 0;
    std::int32_t item = 0;
    std::int32_t graphNumber = 0;
    std::int32_t kind = 0; // 0 graph, 1 text
    std::string text;
    std::int32_t firstLine = 0;
    std::int32_t lastLine = 0;
};

// Fills the page's fractions from its layout code and cells per column. A code above 10 leaves
// the page as it is; the custom code shares the width among the columns that hold cells.
ORVAN_EXPORT void SetLayoutFractions(PinboardPage& page);

// The lines first to last (from 1) of a text whose lines end in line feeds, with their feeds.
ORVAN_EXPORT std::string textLines(const std::string& text, int first, int last);

// The engine and window services the Pinboard uses; any left empty does nothing (copy gives 0).
struct PinboardHooks {
    std::function<int(int)> copyGraph;
    std::function<void(int)> killGraph;
    std::function<void(const std::string&)> warn;
    // Reads the window's geometry into the page, gives the page's geometry to the window.
    std::function<void(PinboardPage&)> storeGeometry;
    std::function<void(const PinboardPage&)> applyGeometry;
    std::function<void(int)> showPageNumber;
    std::function<void()> hidePalette;
    std::function<void()> modified;
    // The count word of a series entry of a graph (section 1, 3 or 11); null when there is none.
    std::function<std::int32_t*(int graph, int section, int index)> seriesCount;
    // Undo of a graph edit other than a series shown or hidden (the grid, an element's look).
    std::function<void(int kind)> undoGraphEdit;
};

class ORVAN_EXPORT PinboardModel {
public:
    explicit PinboardModel(PinboardHooks hooks = {});
    ~PinboardModel();
    PinboardModel(const PinboardModel&) = delete;
    PinboardModel& operator=(const PinboardModel&) = delete;

    PinboardHooks& hooks() { return hooks_; }

    // ---- pages
    int GetPageCount() const;
    int currentPage() const { return currentPage_; }
    // The live page n (from 1); n must lie between 1 and the page count.
    PinboardPage& page(int n);
    const std::vector<PinboardPage>& pages() const { return pages_; }
    void ShowPage(int n);
    void AddPage();
    // Reads the window's proportions into the page, except while a cell is enlarged.
    void StorePageLayout(PinboardPage& page);
    void ApplyPageLayout(const PinboardPage& page);
    void NextPage();
    void PreviousPage();
    void FirstPage();
    void LastPage();

    void ClearPinboard();
    // A new Pinboard file: live items (their graphs killed) and live pages go, page 1 is shown.
    void NewPinboard();
    // What a file holds in place of everything, the undo record included; page 1 is current.
    void LoadPinboard(std::vector<PinboardPage> pages, std::vector<PinboardItem> items);
    // Empties pages, items and undo before a file's graphs are made, so that they find room.
    void RemoveEverything();
    void ClearPage();
    void DeletePage();
    void InsertPage();
    // The layout dialog's result for the current page: recorded for undo, then applied.
    void SetPageLayout(int code, const std::array<std::int32_t, 3>& cellsPerColumn,
                       const std::array<std::int32_t, 3>& cellsPerRow);

    // ---- undo
    void SaveUndo(int kind);
    void RestoreUndo();
    // The Undo command; with a graph edit recorded, the saved series count goes back.
    void Undo();
    // The undo kind as the Undo command's state sees it: lost once another page is shown.
    int undoKindForMenu();
    int undoKind() const { return undoKind_; }
    int undoPage() const { return undoPage_; }

    // ---- items
    const std::vector<PinboardItem>& items() const { return items_; }
    const PinboardPending& pending() const { return pending_; }
    void SetPendingGraph(int slot, std::uint32_t creationTime, int item, int graphNumber);
    void SetPendingText(int slot, std::uint32_t creationTime, int item, int firstLine, int lastLine, std::string text);
    // Links are found by the analysis' creation time, which a Casebook keeps when its restore
    // gives the analysis another slot.
    void UpdateLinkedGraphs(int slot, std::uint32_t creationTime, int item, int paneGraph);
    void UpdateLinkedText(int slot, std::uint32_t creationTime, int item, const std::string& text);
    int HasLinkedItem(int slot, std::uint32_t creationTime, int item) const;
    int HasAnyLinkedItem() const;
    // Whether a live item is linked to a pane of the analysis of that creation time, and the
    // links of those items let go (they keep what they show).
    bool HasLinksToAnalysis(std::uint32_t creationTime) const;
    void UnlinkAnalysis(std::uint32_t creationTime);
    void AddGraphItem(int page, int cell, int slot, std::uint32_t creationTime, int item, int linked, int graph);
    void AddTextItem(int page, int cell, int slot, std::uint32_t creationTime, int item, int linked, int first,
                     int last, std::string text);
    void PlaceGraph(int page, int cell, int slot, std::uint32_t creationTime, int item, int linked, int graph);
    void PlaceText(int page, int cell, int slot, std::uint32_t creationTime, int item, int linked, int first, int last,
                   std::string text);
    void ClearCell(int cell);
    void UnlinkCell(int cell);
    int IsCellOccupied(int cell) const;
    // The first cell that the page's layout shows and no item fills, from page `from` on, in
    // reading order: {page, cell}, or {0, -1} when every page is full.
    std::pair<int, int> FirstFreeCell(int from) const;
    int IsCellLinked(int cell) const;
    int CellHasGraph(int page, int cell) const;
    int GetCellGraph(int cell, int n) const;
    int IsGraphUsed(int graphNumber) const;

    // ---- the cell commands; overlay is asked only when the pasted graph meets one in the cell
    // (it gives -1 for Cancel, 0 to replace, 1 to lay the new graph over).
    void CopyCell(int cell);
    void CutCell(int cell);
    void PasteCell(int cell, bool link, const std::function<int()>& askOverlay);
    void UnlinkCellCommand(int cell);
    // Hides a shown series of the cell's first graph or shows a hidden one (section 1 bar and
    // wedge series, 3 point series, 11 facet series); Undo gives back the count it had.
    // kind, when given, is the undo kind recorded (a point series hidden through its line).
    bool HideSeries(int cell, int section, int index, int kind = 0);
    // A graph edit of the current page that the window keeps the data of; 0 forgets any undo.
    void RecordGraphEdit(int kind);

    // ---- enlarging (the window's double click)
    int enlargedCell() const { return enlargedCell_; }
    // The page's code and counts are kept, and its geometry stored, before the cell fills the page.
    void EnlargeCell(int cell);
    void RestoreEnlarged();
    const PinboardPage& savedPage() const { return savedPage_; }

private:
    PinboardPage newPage() const;
    void releaseGraph(int graphNumber);
    // selector 0 live, 1 snapshot, 2 all
    void removeItems(int selector, bool killAlways);
    void removePages(int selector);
    void removeCellItems(int page, int cell);
    void takeIntoPending(const PinboardItem& item);
    void modified();
    int liveCount() const;

    PinboardHooks hooks_;
    std::vector<PinboardItem> items_;
    std::vector<PinboardPage> pages_;
    PinboardPending pending_;
    int currentPage_ = 1;
    int undoKind_ = 0;
    int undoPage_ = 0;
    PinboardPage savedPage_;
    int enlargedCell_ = -1;
    // Graph-edit undo: the graph, the section and entry, and the count word before the edit.
    int editGraph_ = 0;
    int editSection_ = 0;
    int editIndex_ = 0;
    std::int32_t editSaved_ = 0;
};

} // namespace orvan
