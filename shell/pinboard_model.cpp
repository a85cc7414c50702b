/*
 * Keeps the pages of a pinboard and the items in their cells, with a one-step undo made by copying
 * both lists into themselves. Entries with snapshot 0 are live and those with 1 are the undo copy,
 * so a command that can be undone calls SaveUndo before it touches the live entries. Live pages
 * stay in front of snapshot pages, which lets a page number serve as an index. Item copies share
 * graph numbers with their originals, so an ordinary edit kills a graph only when no item of
 * either kind uses it. Copy and cut fill a pending record, from which paste builds new items.
 */
#include "shell/pinboard_model.h"

#include <algorithm>
#include <utility>

namespace orvan {
namespace {

constexpr int kLastLayoutCode = 10;
constexpr int kCustomColumns = 9;
// A height fraction larger than any column: the cell takes the rest of its column.
constexpr double kRest = 2.0;

// Kinds 1 to 50 are undone by bringing back the whole snapshot of pages and items. Higher kinds
// are graph edits, which leave the snapshot alone, and 0 means there is nothing to undo.
constexpr int kUndoLayout = 1;
constexpr int kUndoPaste = 2;
constexpr int kUndoPasteLink = 3;
constexpr int kUndoCut = 4;
constexpr int kUndoCopy = 5;
constexpr int kUndoClearPinboard = 6;
constexpr int kUndoClearPage = 7;
constexpr int kUndoDeletePage = 8;
constexpr int kUndoInsertPage = 9;
constexpr int kLastPageUndo = 50;

// The first text is for a graph copy that could not be made, the second for a paste that went
// through but left no copy for the next one.
const char* const kGalleryFull = "The gallery is full.";
const char* const kGalleryNowFull = "The gallery is now full.";

// Cells are numbered row by row, three to a row, so cell 4 is the middle one. A height of 0 means
// that the layout does not show the cell.
struct Preset {
    int code;
    std::array<double, 3> columns;
    std::array<double, kPinboardCells> heights;
};

// Column-wise presets: column widths and the height of each cell in its column.
constexpr double kThird = 1.0 / 3.0;
// In code 5, cells 0 and 3 halve the left column while cell 1 fills the right one. A code without
// an entry here, other than the custom one, ends with all its column and cell fractions at 0.
const Preset kPresets[] = {
    {0, {0.5, 0.5, 0}, {0.5, 0.5, 0, 0.5, 0.5, 0, 0, 0, 0}},
    {1, {1.0, 0, 0}, {0.5, 0, 0, 0.5, 0, 0, 0, 0, 0}},
    {2, {0.5, 0.5, 0}, {1.0, 1.0, 0, 0, 0, 0, 0, 0, 0}},
    {5, {0.5, 0.5, 0}, {0.5, kRest, 0, 0.5, 0, 0, 0, 0, 0}},
    {6, {0.5, 0.5, 0}, {kRest, 0.5, 0, 0, 0.5, 0, 0, 0, 0}},
    {7, {kThird, kThird, kThird}, {kThird, kThird, kThird, kThird, kThird, kThird, kThird, kThird, kThird}},
    {8, {1.0, 0, 0}, {1.0, 0, 0, 0, 0, 0, 0, 0, 0}},
};

} // namespace

void SetLayoutFractions(PinboardPage& page)
{
    if (page.layoutCode > kLastLayoutCode)
        return;
    // Everything set below is cleared first, because a preset or custom layout fills in only the
    // cells it shows and old values would keep hidden cells visible.
    page.outerRowFraction = 1.0;
    page.outerColumnFraction = 0.0;
    page.columnFractions.fill(0.0);
    page.rowFractions.fill(0.0);
    page.cellWidthFractions.fill(0.0);
    page.cellHeightFractions.fill(0.0);
    for (const Preset& preset : kPresets) {
        if (preset.code != page.layoutCode)
            continue;
        page.columnFractions = preset.columns;
        page.cellHeightFractions = preset.heights;
        for (int cell = 0; cell < kPinboardCells; ++cell)
            if (preset.heights[static_cast<std::size_t>(cell)] != 0.0)
                page.cellWidthFractions[static_cast<std::size_t>(cell)] =
                    preset.columns[static_cast<std::size_t>(cell % 3)];
        return;
    }
    if (page.layoutCode != kCustomColumns)
        return;
    // Column 0 always counts. Only the columns that hold cells share the width, so that a
    // column left empty in the middle does not take the room of the one after it.
    int used = 1;
    for (int column = 1; column < 3; ++column)
        if (page.cellsPerColumn[static_cast<std::size_t>(column)] > 0)
            ++used;
    // With counts {2, 0, 1}, used is 2 and the width 0.5: cell 0 gets height 0.5, cell 3 the rest
    // of column 0, and cell 2 the whole of column 2.
    const double width = 1.0 / used;
    for (int column = 0; column < 3; ++column) {
        // There are only three rows, so a larger count would run past the nine cells.
        const int count = std::min(page.cellsPerColumn[static_cast<std::size_t>(column)], 3);
        if (column == 0 || count > 0)
            page.columnFractions[static_cast<std::size_t>(column)] = width;
        for (int row = 0; row < count; ++row) {
            const auto cell = static_cast<std::size_t>(row * 3 + column);
            page.cellHeightFractions[cell] = row == count - 1 ? kRest : 1.0 / count;
            page.cellWidthFractions[cell] = width;
        }
    }
}

std::string textLines(const std::string& text, int first, int last)
{
    std::string lines;
    int line = 1;
    for (const char c : text) {
        if (line >= first && line <= last)
            lines += c;
        if (c == '\n')
            ++line;
    }
    return lines;
}

PinboardModel::PinboardModel(PinboardHooks hooks) : hooks_(std::move(hooks))
{
    AddPage();
}

// The hooks are still called here, so whatever they refer to must outlive the model. The pending
// graph belongs to no item and has to be killed separately.
PinboardModel::~PinboardModel()
{
    removeItems(2, true);
    if (pending_.graphNumber >= kFirstPinboardGraph && hooks_.killGraph)
        hooks_.killGraph(pending_.graphNumber);
}

// ---- pages -----------------------------------------------------------------------------------

int PinboardModel::liveCount() const
{
    return static_cast<int>(
        std::count_if(pages_.begin(), pages_.end(), [](const PinboardPage& p) { return p.snapshot == 0; }));
}

int PinboardModel::GetPageCount() const
{
    return liveCount();
}

// Indexing by n - 1 works only while the live pages come first in pages_. An n out of range is
// clamped, but at least one page must exist, which is not so between RemoveEverything and the next
// load or ShowPage. The reference lasts only until pages_ changes.
PinboardPage& PinboardModel::page(int n)
{
    const int count = liveCount();
    return pages_[static_cast<std::size_t>(std::clamp(n, 1, std::max(count, 1)) - 1)];
}

PinboardPage PinboardModel::newPage() const
{
    PinboardPage page;
    SetLayoutFractions(page);
    return page;
}

// The snapshot goes first: the new page is appended, and behind snapshot pages it would break the
// rule that live pages lead. Adding a page therefore also ends any undo.
void PinboardModel::AddPage()
{
    removeItems(1, false);
    removePages(1);
    pages_.push_back(newPage());
}

// Asking for a page past the end creates the missing ones, and with them the undo record is lost.
// The layout of the page being left is not stored here; callers that need it call StorePageLayout
// first.
void PinboardModel::ShowPage(int n)
{
    n = std::max(n, 1);
    while (GetPageCount() < n)
        AddPage();
    currentPage_ = n;
    if (hooks_.showPageNumber)
        hooks_.showPageNumber(n);
    ApplyPageLayout(page(n));
}

void PinboardModel::StorePageLayout(PinboardPage& page)
{
    if (enlargedCell_ != -1)
        return;
    if (hooks_.storeGeometry)
        hooks_.storeGeometry(page);
}

void PinboardModel::ApplyPageLayout(const PinboardPage& page)
{
    if (hooks_.applyGeometry)
        hooks_.applyGeometry(page);
}

void PinboardModel::NextPage()
{
    // Stored before enlargedCell_ is reset: StorePageLayout skips its work while a cell is
    // enlarged, so the enlarged geometry never ends up in the page. The other page commands keep
    // the same order.
    StorePageLayout(page(currentPage_));
    enlargedCell_ = -1;
    // On the last page this goes one past the end, and ShowPage adds a new page.
    ShowPage(currentPage_ + 1);
    if (hooks_.hidePalette)
        hooks_.hidePalette();
}

void PinboardModel::PreviousPage()
{
    if (currentPage_ <= 1)
        return;
    StorePageLayout(page(currentPage_));
    enlargedCell_ = -1;
    ShowPage(currentPage_ - 1);
    if (hooks_.hidePalette)
        hooks_.hidePalette();
}

void PinboardModel::FirstPage()
{
    StorePageLayout(page(currentPage_));
    enlargedCell_ = -1;
    ShowPage(1);
    if (hooks_.hidePalette)
        hooks_.hidePalette();
}

void PinboardModel::LastPage()
{
    StorePageLayout(page(currentPage_));
    enlargedCell_ = -1;
    ShowPage(GetPageCount());
    if (hooks_.hidePalette)
        hooks_.hidePalette();
}

void PinboardModel::ClearPinboard()
{
    SaveUndo(kUndoClearPinboard);
    // The graphs stay with the undo record's copies.
    std::erase_if(items_, [](const PinboardItem& item) { return item.snapshot == 0; });
    std::erase_if(pages_, [](const PinboardPage& page) { return page.snapshot == 0; });
    // The new page must be in place before ShowPage runs. With no live page, ShowPage would call
    // AddPage, which drops the snapshot just taken. It goes in at the front to stay ahead of the
    // snapshot pages.
    pages_.insert(pages_.begin(), newPage());
    enlargedCell_ = -1;
    ShowPage(1);
    // Page 1 is shown now: the clearing stays undoable from there.
    undoPage_ = 1;
    modified();
}

void PinboardModel::NewPinboard()
{
    removeItems(0, true);
    removePages(0);
    enlargedCell_ = -1;
    // No live page is left, so ShowPage adds one, and AddPage removes the undo snapshot on the
    // way.
    ShowPage(1);
}

void PinboardModel::RemoveEverything()
{
    removeItems(2, true);
    removePages(2);
    undoKind_ = 0;
    enlargedCell_ = -1;
}

// Snapshot marks in the given data are reset, so all of it becomes live. Neither the page number
// nor the geometry hook is called, which leaves showing the page to the caller. The pending item
// survives a load.
void PinboardModel::LoadPinboard(std::vector<PinboardPage> pages, std::vector<PinboardItem> items)
{
    RemoveEverything();
    pages_ = std::move(pages);
    items_ = std::move(items);
    for (PinboardPage& page : pages_)
        page.snapshot = 0;
    for (PinboardItem& item : items_)
        item.snapshot = 0;
    currentPage_ = 1;
}

void PinboardModel::ClearPage()
{
    SaveUndo(kUndoClearPage);
    const int current = currentPage_;
    // No graph is released here, since the snapshot items just made still use the same numbers.
    std::erase_if(items_, [current](const PinboardItem& item) { return item.snapshot == 0 && item.page == current; });
    modified();
}

void PinboardModel::DeletePage()
{
    // ClearPage takes the snapshot before it empties the page, so one undo brings back both the
    // page and its items. Only the kind has to be changed afterwards. A sole page is emptied but
    // stays.
    ClearPage();
    undoKind_ = kUndoDeletePage;
    const int count = GetPageCount();
    if (count > 1) {
        pages_.erase(pages_.begin() + (currentPage_ - 1));
        // Items know their page by number, so those behind the gap move down: with page 2 of 3
        // deleted, items of page 3 now say 2. Snapshot items keep their numbers for the undo.
        for (PinboardItem& item : items_)
            if (item.snapshot == 0 && item.page > currentPage_)
                --item.page;
        // The last page gone, the one before it becomes current: never a page past the end.
        if (currentPage_ > count - 1) {
            currentPage_ = count - 1;
            // Undo works only on the page it was recorded for, so the record follows to the page
            // now shown. Deleting page 3 of 3 sets both numbers to 2.
            undoPage_ = currentPage_;
            ShowPage(currentPage_);
        } else {
            ApplyPageLayout(page(currentPage_));
        }
    }
    modified();
}

void PinboardModel::InsertPage()
{
    SaveUndo(kUndoInsertPage);
    // The new page takes the current number and the old one moves behind it: on page 2, items of
    // page 2 go to 3 while currentPage_ and undoPage_ both stay 2.
    pages_.insert(pages_.begin() + (currentPage_ - 1), newPage());
    for (PinboardItem& item : items_)
        if (item.snapshot == 0 && item.page >= currentPage_)
            ++item.page;
    ShowPage(currentPage_);
    modified();
}

void PinboardModel::SetPageLayout(int code, const std::array<std::int32_t, 3>& cellsPerColumn,
                                  const std::array<std::int32_t, 3>& cellsPerRow)
{
    SaveUndo(kUndoLayout);
    // Taken only after SaveUndo, which appends to pages_ and could leave an earlier reference
    // dangling.
    PinboardPage& current = page(currentPage_);
    current.layoutCode = code;
    current.cellsPerColumn = cellsPerColumn;
    current.cellsPerRow = cellsPerRow;
    SetLayoutFractions(current);
    ApplyPageLayout(current);
    modified();
}

// ---- undo ------------------------------------------------------------------------------------

void PinboardModel::SaveUndo(int kind)
{
    // The window's sizes are read into the page first, so that the snapshot holds what is on
    // screen. Then the former snapshot goes, since there is one undo step, and its graphs go with
    // it unless a live item uses them.
    StorePageLayout(page(currentPage_));
    removeItems(1, false);
    removePages(1);
    // The count is fixed before the loop because the list grows inside it; otherwise the copies
    // would be copied in turn. Each copy keeps its graphNumber, so no graph is duplicated.
    const std::size_t itemCount = items_.size();
    for (std::size_t i = 0; i < itemCount; ++i) {
        PinboardItem copy = items_[i];
        copy.snapshot = 1;
        items_.push_back(std::move(copy));
    }
    const std::size_t pageCount = pages_.size();
    for (std::size_t i = 0; i < pageCount; ++i) {
        PinboardPage copy = pages_[i];
        copy.snapshot = 1;
        pages_.push_back(copy);
    }
    // Set last, because removing the old snapshot has reset the kind to 0.
    undoKind_ = kind;
    undoPage_ = currentPage_;
}

// Needs a snapshot: without one, no page would be left. Live items go while the snapshot items are
// still there, so only graphs made since SaveUndo are released. The snapshot then turns live,
// which leaves nothing to redo.
void PinboardModel::RestoreUndo()
{
    undoKind_ = 0;
    removeItems(0, false);
    removePages(0);
    for (PinboardItem& item : items_)
        item.snapshot = 0;
    for (PinboardPage& page : pages_)
        page.snapshot = 0;
}

// Asking has an effect: on another page the record is dropped for good, and going back does not
// revive it.
int PinboardModel::undoKindForMenu()
{
    if (currentPage_ != undoPage_)
        undoKind_ = 0;
    return undoKind_;
}

void PinboardModel::Undo()
{
    if (undoKind_ > kLastPageUndo) {
        // These kinds are undone by writing the saved count back; the other graph edits go to
        // undoGraphEdit.
        const bool series = undoKind_ == 52 || undoKind_ == 54 || undoKind_ == 58 || undoKind_ == 60;
        if (!series) {
            if (hooks_.undoGraphEdit)
                hooks_.undoGraphEdit(undoKind_);
        } else if (hooks_.seriesCount) {
            // The word is looked up again by graph, section and index instead of through a kept
            // pointer, and nothing is written if the entry is gone.
            if (std::int32_t* count = hooks_.seriesCount(editGraph_, editSection_, editIndex_))
                *count = editSaved_;
        }
        undoKind_ = 0;
        modified();
        return;
    }
    if (undoKind_ == 0)
        return;
    if (undoPage_ != currentPage_) {
        undoKind_ = 0;
        return;
    }
    RestoreUndo();
    // Must follow RestoreUndo, since the count wanted is that of the restored pages.
    currentPage_ = std::clamp(currentPage_, 1, GetPageCount());
    enlargedCell_ = -1;
    ShowPage(currentPage_);
    modified();
}

// ---- items -----------------------------------------------------------------------------------

void PinboardModel::modified()
{
    if (hooks_.modified)
        hooks_.modified();
}

// Snapshot items count as well, and this is what keeps a removed item's graph alive for undo. The
// pending graph is not looked at.
int PinboardModel::IsGraphUsed(int graphNumber) const
{
    return std::any_of(items_.begin(), items_.end(),
                       [graphNumber](const PinboardItem& item) { return item.graphNumber == graphNumber; })
               ? 1
               : 0;
}

// The caller must already have removed or overwritten its own reference, or the graph still counts
// as used and stays.
void PinboardModel::releaseGraph(int graphNumber)
{
    if (graphNumber >= kFirstPinboardGraph && !IsGraphUsed(graphNumber) && hooks_.killGraph)
        hooks_.killGraph(graphNumber);
}

// With killAlways the graphs of the chosen items are killed even if others use them; otherwise
// releaseGraph decides. If a live item and its snapshot share 10004, removing the snapshot without
// killAlways leaves 10004 alone.
void PinboardModel::removeItems(int selector, bool killAlways)
{
    std::vector<int> released;
    std::erase_if(items_, [&](const PinboardItem& item) {
        const bool chosen = selector == 2 || item.snapshot == selector;
        if (chosen && item.graphNumber >= kFirstPinboardGraph)
            released.push_back(item.graphNumber);
        return chosen;
    });
    // Several items may share a graph, and each number should be handled once. This runs after the
    // erase, because releaseGraph searches the items that remain.
    std::sort(released.begin(), released.end());
    released.erase(std::unique(released.begin(), released.end()), released.end());
    for (const int graph : released) {
        if (killAlways) {
            if (hooks_.killGraph)
                hooks_.killGraph(graph);
        } else {
            releaseGraph(graph);
        }
    }
    // Selectors 1 and 2 take the snapshot away, so the kind must not go on offering an undo.
    if (selector != 0)
        undoKind_ = 0;
}

void PinboardModel::removePages(int selector)
{
    std::erase_if(pages_, [selector](const PinboardPage& page) { return selector == 2 || page.snapshot == selector; });
    if (selector != 0)
        undoKind_ = 0;
}

// The pending record takes over the graph and releases the one it held. Setting the same number
// again must not release it, hence the comparison.
void PinboardModel::SetPendingGraph(int slot, std::uint32_t creationTime, int item, int graphNumber)
{
    const int previous = pending_.graphNumber;
    pending_ = PinboardPending{slot, creationTime, item, graphNumber, 0, {}, 0, 0};
    if (previous != graphNumber)
        releaseGraph(previous);
}

void PinboardModel::SetPendingText(int slot, std::uint32_t creationTime, int item, int firstLine, int lastLine,
                                   std::string text)
{
    const int previous = pending_.graphNumber;
    pending_ = PinboardPending{slot, creationTime, item, 0, 1, std::move(text), firstLine, lastLine};
    releaseGraph(previous);
}

// Snapshot items are updated too, so an undo brings back current graphs. Each match gets its own
// copy: if an item and its snapshot share 10004, the first moves to a new graph, and 10004 is
// released only when the second has moved as well. If a copy fails, the loop stops, and the
// entries not yet reached keep their old graph.
void PinboardModel::UpdateLinkedGraphs(int slot, std::uint32_t creationTime, int item, int paneGraph)
{
    for (PinboardItem& entry : items_) {
        if (!entry.linked || entry.graph != 1 || entry.sourceTime != creationTime || entry.sourceItem != item)
            continue;
        const int copy = hooks_.copyGraph ? hooks_.copyGraph(paneGraph) : 0;
        if (copy == 0) {
            if (hooks_.warn)
                hooks_.warn(kGalleryFull);
            return;
        }
        const int previous = entry.graphNumber;
        entry.graphNumber = copy;
        // A restored Casebook may have given the analysis another slot: the link follows it.
        entry.sourceSlot = slot;
        releaseGraph(previous);
    }
}

void PinboardModel::UpdateLinkedText(int slot, std::uint32_t creationTime, int item, const std::string& text)
{
    for (PinboardItem& entry : items_)
        if (entry.linked && entry.graph == 0 && entry.sourceTime == creationTime && entry.sourceItem == item) {
            // Each entry cuts its own line range from the new full text, so two items from one
            // source can show different parts. Snapshot entries are refreshed as well.
            entry.text = textLines(text, entry.firstLine, entry.lastLine);
            entry.sourceSlot = slot;
        }
}

// Matching is by creation time, and the slot is ignored. Snapshot items count here because the
// update functions reach them too, while HasAnyLinkedItem looks at live ones alone.
int PinboardModel::HasLinkedItem(int /*slot*/, std::uint32_t creationTime, int item) const
{
    return std::any_of(items_.begin(), items_.end(),
                       [&](const PinboardItem& entry) {
                           return entry.linked && entry.sourceTime == creationTime && entry.sourceItem == item;
                       })
               ? 1
               : 0;
}

int PinboardModel::HasAnyLinkedItem() const
{
    return std::any_of(items_.begin(), items_.end(),
                       [](const PinboardItem& entry) { return entry.snapshot == 0 && entry.linked; })
               ? 1
               : 0;
}

bool PinboardModel::HasLinksToAnalysis(std::uint32_t creationTime) const
{
    return std::any_of(items_.begin(), items_.end(), [&](const PinboardItem& entry) {
        return entry.snapshot == 0 && entry.linked && entry.sourceTime == creationTime;
    });
}

// The snapshot keeps its links, so an undo after this brings them back.
void PinboardModel::UnlinkAnalysis(std::uint32_t creationTime)
{
    for (PinboardItem& entry : items_)
        if (entry.snapshot == 0 && entry.sourceTime == creationTime)
            entry.linked = 0;
}

// Adds without clearing the cell, which is how graphs come to lie over each other. After a
// SaveUndo the new item stands behind the snapshot items, so the item list, unlike the page list,
// has no live part in front, and searches for live items must test snapshot.
void PinboardModel::AddGraphItem(int page, int cell, int slot, std::uint32_t creationTime, int item, int linked,
                                 int graph)
{
    items_.push_back(PinboardItem{page, cell, slot, creationTime, item, linked, graph, 1, 0, 0, {}, 0});
    modified();
}

void PinboardModel::AddTextItem(int page, int cell, int slot, std::uint32_t creationTime, int item, int linked,
                                int first, int last, std::string text)
{
    items_.push_back(PinboardItem{page, cell, slot, creationTime, item, linked, 0, 0, first, last, std::move(text), 0});
    modified();
}

void PinboardModel::removeCellItems(int page, int cell)
{
    // The callers record an undo snapshot first, which keeps the graphs.
    std::vector<int> released;
    std::erase_if(items_, [&](const PinboardItem& item) {
        const bool chosen = item.snapshot == 0 && item.page == page && item.cell == cell;
        // Text items add their graph number too; releaseGraph ignores numbers below
        // kFirstPinboardGraph.
        if (chosen)
            released.push_back(item.graphNumber);
        return chosen;
    });
    for (const int graph : released)
        releaseGraph(graph);
}

// The cell is emptied before the new item exists, so a graph held only by this cell must not be
// passed in: it would be killed first.
void PinboardModel::PlaceGraph(int page, int cell, int slot, std::uint32_t creationTime, int item, int linked,
                               int graph)
{
    removeCellItems(page, cell);
    AddGraphItem(page, cell, slot, creationTime, item, linked, graph);
}

void PinboardModel::PlaceText(int page, int cell, int slot, std::uint32_t creationTime, int item, int linked, int first,
                              int last, std::string text)
{
    removeCellItems(page, cell);
    AddTextItem(page, cell, slot, creationTime, item, linked, first, last, std::move(text));
}

// Records no undo itself; CutCell does so before calling it.
void PinboardModel::ClearCell(int cell)
{
    removeCellItems(currentPage_, cell);
    modified();
}

void PinboardModel::UnlinkCell(int cell)
{
    for (PinboardItem& item : items_)
        if (item.snapshot == 0 && item.page == currentPage_ && item.cell == cell)
            item.linked = 0;
}

int PinboardModel::IsCellOccupied(int cell) const
{
    return std::any_of(items_.begin(), items_.end(),
                       [&](const PinboardItem& item) {
                           return item.snapshot == 0 && item.page == currentPage_ && item.cell == cell;
                       })
               ? 1
               : 0;
}

std::pair<int, int> PinboardModel::FirstFreeCell(int from) const
{
    for (int n = std::max(from, 1); n <= GetPageCount(); ++n) {
        const PinboardPage& shown = pages_[static_cast<std::size_t>(n - 1)];
        for (int cell = 0; cell < kPinboardCells; ++cell) {
            const auto k = static_cast<std::size_t>(cell);
            // A zero width or height marks a cell that the layout does not show. A custom page
            // with counts {2, 0, 1} offers cells 0, 2 and 3.
            if (shown.cellWidthFractions[k] == 0.0 || shown.cellHeightFractions[k] == 0.0)
                continue;
            const bool filled = std::any_of(items_.begin(), items_.end(), [&](const PinboardItem& item) {
                return item.snapshot == 0 && item.page == n && item.cell == cell;
            });
            if (!filled)
                return {n, cell};
        }
    }
    return {0, -1};
}

int PinboardModel::IsCellLinked(int cell) const
{
    return std::any_of(items_.begin(), items_.end(),
                       [&](const PinboardItem& item) {
                           return item.snapshot == 0 && item.page == currentPage_ && item.cell == cell && item.linked;
                       })
               ? 1
               : 0;
}

int PinboardModel::CellHasGraph(int page, int cell) const
{
    return std::any_of(items_.begin(), items_.end(),
                       [&](const PinboardItem& item) {
                           return item.snapshot == 0 && item.page == page && item.cell == cell && item.graph == 1;
                       })
               ? 1
               : 0;
}

int PinboardModel::GetCellGraph(int cell, int n) const
{
    // n goes down only when all the tests before it pass, so it counts the graphs of this cell in
    // the order they were added: 0 is the first and 1 the one laid over it. The result is 0 when
    // there are too few.
    for (const PinboardItem& item : items_)
        if (item.snapshot == 0 && item.page == currentPage_ && item.cell == cell && item.graph == 1 && n-- == 0)
            return item.graphNumber;
    return 0;
}

// ---- cell commands ---------------------------------------------------------------------------

void PinboardModel::takeIntoPending(const PinboardItem& item)
{
    pending_.slot = item.sourceSlot;
    pending_.creationTime = item.sourceTime;
    pending_.item = item.sourceItem;
    if (item.graph == 1) {
        pending_.kind = 0;
        const int previous = pending_.graphNumber;
        // The pending record gets a graph of its own, so the item can be cleared without taking it
        // along. The former pending graph is released only after its number has been replaced.
        pending_.graphNumber = hooks_.copyGraph ? hooks_.copyGraph(item.graphNumber) : 0;
        releaseGraph(previous);
        if (pending_.graphNumber == 0 && hooks_.warn)
            hooks_.warn(kGalleryFull);
    } else {
        const int previous = pending_.graphNumber;
        pending_.graphNumber = 0;
        releaseGraph(previous);
        pending_.kind = 1;
        pending_.firstLine = item.firstLine;
        pending_.lastLine = item.lastLine;
        pending_.text = item.text;
    }
}

void PinboardModel::CopyCell(int cell)
{
    SaveUndo(kUndoCopy);
    // Where graphs lie over each other, only the first item is taken.
    for (const PinboardItem& item : items_)
        if (item.snapshot == 0 && item.page == currentPage_ && item.cell == cell) {
            takeIntoPending(PinboardItem(item));
            break;
        }
    // A copy changes nothing that could be undone, so the kind is cleared. The snapshot itself
    // stays, unused, until the next one replaces it.
    undoKind_ = 0;
}

void PinboardModel::CutCell(int cell)
{
    SaveUndo(kUndoCut);
    for (const PinboardItem& item : items_)
        if (item.snapshot == 0 && item.page == currentPage_ && item.cell == cell) {
            // Must come before ClearCell, which removes the item. The pending graph is a separate
            // copy, so undoing the cut leaves it ready to paste.
            takeIntoPending(PinboardItem(item));
            break;
        }
    undoKind_ = kUndoCut;
    ClearCell(cell);
}

void PinboardModel::PasteCell(int cell, bool link, const std::function<int()>& askOverlay)
{
    // Time 0 means that nothing was copied. Text with the unlinkable time can still be pasted, but
    // not as a link.
    if (pending_.creationTime == 0 || (link && pending_.creationTime == kUnlinkableTime))
        return;
    const int linked = link ? 1 : 0;
    if (pending_.kind == 1) {
        PlaceText(currentPage_, cell, pending_.slot, pending_.creationTime, pending_.item, linked, pending_.firstLine,
                  pending_.lastLine, pending_.text);
        return;
    }
    int choice = 0;
    if (CellHasGraph(currentPage_, cell)) {
        // Asked before SaveUndo, so that cancelling keeps the earlier undo record. A cell holding
        // only text is not asked about: choice stays 0 and the text is replaced.
        choice = askOverlay ? askOverlay() : 0;
        if (choice < 0)
            return;
    }
    SaveUndo(link ? kUndoPasteLink : kUndoPaste);
    // The item receives the pending graph itself, not a copy. If 10007 was pending, the cell now
    // owns 10007, and the copy made from it below becomes the pending graph.
    if (choice == 0)
        PlaceGraph(currentPage_, cell, pending_.slot, pending_.creationTime, pending_.item, linked,
                   pending_.graphNumber);
    else
        AddGraphItem(currentPage_, cell, pending_.slot, pending_.creationTime, pending_.item, linked,
                     pending_.graphNumber);
    // A fresh copy stays pending, so that the next paste gets a graph of its own.
    pending_.graphNumber = hooks_.copyGraph ? hooks_.copyGraph(pending_.graphNumber) : 0;
    if (pending_.graphNumber == 0 && hooks_.warn)
        hooks_.warn(kGalleryNowFull);
}

void PinboardModel::UnlinkCellCommand(int cell)
{
    // Recorded under the paste kind; the undo works alike, since every kind up to 50 restores the
    // full snapshot.
    SaveUndo(kUndoPaste);
    UnlinkCell(cell);
}

// The sign of the count word tells shown from hidden: 5 becomes -5, a second call makes it 5
// again, and Undo writes back the value saved before the last call. Returns false and records
// nothing when there is no such entry.
bool PinboardModel::HideSeries(int cell, int section, int index, int kind)
{
    const int graph = GetCellGraph(cell, 0);
    // A cell without a graph gives graph 0, and the hook is still asked, so it must answer null
    // for that.
    std::int32_t* count = hooks_.seriesCount ? hooks_.seriesCount(graph, section, index) : nullptr;
    if (!count)
        return false;
    editGraph_ = graph;
    editSection_ = section;
    editIndex_ = index;
    editSaved_ = *count;
    *count = -*count;
    // A kind passed in should be 52, 54, 58 or 60; for other kinds above 50, Undo calls
    // undoGraphEdit and does not use the saved count.
    undoKind_ = kind != 0 ? kind : section == 1 ? 58 : section == 3 ? 52 : 60;
    undoPage_ = currentPage_;
    modified();
    return true;
}

// The kind must be 0 or above 50, since Undo takes 1 to 50 as a page change and would restore a
// snapshot.
void PinboardModel::RecordGraphEdit(int kind)
{
    undoKind_ = kind;
    undoPage_ = currentPage_;
}

// ---- enlarging -------------------------------------------------------------------------------

void PinboardModel::EnlargeCell(int cell)
{
    PinboardPage& current = page(currentPage_);
    savedPage_.cellsPerColumn = current.cellsPerColumn;
    savedPage_.cellsPerRow = current.cellsPerRow;
    savedPage_.layoutCode = current.layoutCode;
    // Has to run before enlargedCell_ is set, as StorePageLayout does nothing once a cell is
    // enlarged.
    StorePageLayout(savedPage_);
    // Kept with an offset of 100, so cell 4 is held as 104; -1 stands for no enlarged cell.
    enlargedCell_ = cell + 100;
}

void PinboardModel::RestoreEnlarged()
{
    if (enlargedCell_ == -1)
        return;
    // Only the layout code goes back into the page. The sizes go from savedPage_ straight to the
    // window, and enter the page when its layout is next stored.
    page(currentPage_).layoutCode = savedPage_.layoutCode;
    enlargedCell_ = -1;
    ApplyPageLayout(savedPage_);
    if (hooks_.hidePalette)
        hooks_.hidePalette();
}

} // namespace orvan
