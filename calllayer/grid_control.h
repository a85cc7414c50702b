#pragma once

// The grid control that holds the data sheet's cells: a headless, columnar cell model. It
// carries every behaviour the call layer and the data sheet rely on (cell texts, column
// widths and cell types, colours, locks, the selected block, the active cell, the visible
// range, row and column insertion and deletion, saved blocks, the system clipboard, its own
// file format and the repaint switch). Windows show it through GridTableModel and GridView,
// which observe it; without a window it works the same, with a notional visible range.
//
// Columns and rows count from 1. -1 (kAll) stands for every column or every row; row
// kHeaderRow is the column-header row. Texts are Windows-1252.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas.h"
#include "records/export.h"

namespace tobrin {

// Colours (0x00BBGGRR) and font descriptions are the platform's.
using platform::Colour;
using platform::kBlack;
using platform::kWhite;
using platform::rgb;
using CellFont = platform::Font;

inline constexpr int kAll = -1;
inline constexpr int kHeaderRow = -32767;
// What one grid can hold; the data sheet stays far below.
inline constexpr int kGridRowLimit = 1 << 20;
inline constexpr int kGridColumnLimit = 1 << 14;
inline constexpr std::size_t kCellTextLimit = 65535;

struct CellRef {
    std::int32_t column = -1;
    std::int32_t row = -1;
    friend bool operator==(const CellRef&, const CellRef&) = default;
};

// A block of cells, corners included. A first row of 0 or below means whole columns, a first
// column of 0 or below whole rows; all -1 is no block.
struct CellBlock {
    std::int32_t firstColumn = -1;
    std::int32_t firstRow = -1;
    std::int32_t lastColumn = -1;
    std::int32_t lastRow = -1;
    friend bool operator==(const CellBlock&, const CellBlock&) = default;
};

struct ColourPair {
    Colour background = kWhite;
    Colour text = kBlack;
    friend bool operator==(const ColourPair&, const ColourPair&) = default;
};

enum class CellKind { Edit, Integer, Float, Date };

// How the cells of a column take typed text.
struct CellType {
    CellKind kind = CellKind::Edit;
    std::int32_t flags = 0;
    std::int32_t maxLength = 0;  // edit cells: the most characters the user may type; 0 no limit
    double low = 0.0;            // integer and float cells: the accepted range
    double high = 0.0;
    std::int32_t settingA = 0;   // float cells: the two settings the caller gave
    std::int32_t settingB = 0;
};

// The characters the grid uses in numbers; byte 1 of the four-byte record is the decimal point.
struct NumberFormat {
    char thousands = ',';
    char decimal = '.';
    char list = ',';
    char reserved = 0;
};

// The texts of a block of cells, row after row, kept to be put back where they came from.
struct SavedBlock {
    CellBlock corners;
    std::vector<std::string> texts;
};

// Position codes of showCell.
enum ShowPosition : int { kShowAtTop = 0, kShowAtBottom = 6, kShowWhereVisible = 9 };

// Setting numbers of setSetting; setting 8 at 0 stops repainting until it is 1 again.
inline constexpr int kSettingRepaint = 8;

// What the grid tells its owner while the user edits a cell.
enum GridNotification : int {
    kNotifyEditStarted = 0x502,
    kNotifyEditEnded = 0x503,
    kNotifyEditRequested = 0x504,  // before the editor opens: the owner may lock the cell
    kNotifyTextChanged = 0x508,
};

// Windows that show the grid. Structural changes are announced before and after, so that a
// table model can keep its views consistent; cell changes only after.
class GridObserver {
public:
    virtual ~GridObserver() = default;
    virtual void rowsAboutToBeInserted(int /*first*/, int /*count*/) {}
    virtual void rowsInserted() {}
    virtual void rowsAboutToBeRemoved(int /*first*/, int /*count*/) {}
    virtual void rowsRemoved() {}
    virtual void columnsAboutToBeInserted(int /*first*/, int /*count*/) {}
    virtual void columnsInserted() {}
    virtual void columnsAboutToBeRemoved(int /*first*/, int /*count*/) {}
    virtual void columnsRemoved() {}
    // Texts, colours or locks of the block changed (resolved to grid coordinates).
    virtual void cellsChanged(const CellBlock& /*block*/) {}
    virtual void headerChanged(int /*column*/) {}
    virtual void columnWidthChanged(int /*column*/) {}
    virtual void fontChanged() {}
    // The selected block or the active cell was set by a caller.
    virtual void selectionChanged() {}
    virtual void scrollRequested(const CellRef& /*cell*/, int /*position*/) {}
    virtual void gridDestroyed() {}
};

class ORVAN_EXPORT GridControl {
public:
    GridControl();
    ~GridControl();
    GridControl(const GridControl&) = delete;
    GridControl& operator=(const GridControl&) = delete;

    // Size.
    void setMaxRows(int rows);
    int maxRows() const { return maxRows_; }
    void setMaxColumns(int columns);
    int maxColumns() const { return static_cast<int>(columns_.size()); }

    // Column widths in characters.
    void setColumnWidth(int column, double width);
    double columnWidth(int column) const;

    // Cell texts. A text is stored whole whatever the column's cell type; the type limits only
    // what the user types. Writing outside the grid, or more than kCellTextLimit characters,
    // is refused.
    bool setCellText(int column, int row, std::string_view text);
    // Texts of rows first, first + 1, ... of a column at once, as setCellText would write each
    // that is not empty; false for a column outside the grid.
    bool setColumnTexts(int column, int first, std::span<const std::string> texts);
    // The same for texts packed into one: text i is texts[ends[i - 1], ends[i]), the first from 0.
    bool setColumnTexts(int column, int first, std::string_view texts, std::span<const std::uint32_t> ends);
    std::string cellText(int column, int row) const;
    // The same without a copy, good until the grid next changes.
    std::string_view cellTextView(int column, int row) const;
    // The stamp of the column's cell texts: it changes whenever any of them does, and no other
    // texts ever had it (0 for a column outside the grid).
    std::uint64_t textStamp(int column) const;
    // One more than the last row of the column that may hold text (0 when it holds none).
    int textExtent(int column) const;

    void setCellType(int column, const CellType& type);
    CellType cellType(int column) const;
    // Whether the user may enter the text in a cell of the column.
    bool acceptsText(int column, std::string_view text) const;

    // Clearing: data only, or cells with their colours, locks and types (kAll allowed).
    void clearData(int column, int row);
    void clearDataRange(const CellBlock& block);
    void clearCells(int column, int row);

    // Insertion and deletion move the cells after the place and make the grid one larger or
    // smaller. At the grid's limit an insertion drops the last row or column.
    void insertRow(int row);
    void deleteRow(int row);
    void insertColumn(int column);
    void deleteColumn(int column);

    void setSetting(int setting, int value);
    int setting(int setting) const;
    bool repaintEnabled() const { return setting(kSettingRepaint) != 0; }

    NumberFormat numberFormat() const { return numberFormat_; }
    void setNumberFormat(const NumberFormat& format) { numberFormat_ = format; }

    void setFont(const CellFont& font);
    const CellFont& font() const { return font_; }

    // Colours: what a caller set for the cell, or the default colours.
    ColourPair colours(int column, int row) const;
    void setColours(int column, int row, const ColourPair& colours);
    void setRangeColours(const CellBlock& block, const ColourPair& colours);
    ColourPair defaultColours() const { return defaultColours_; }
    void setLockColours(const ColourPair& colours);
    // What a window paints: the cell's own colours, else the lock colours of a locked cell.
    ColourPair displayColours(int column, int row) const;

    void setLocked(int column, int row, bool locked);
    void setRangeLocked(const CellBlock& block, bool locked);
    bool isLocked(int column, int row) const;

    CellBlock selection() const { return selection_; }
    void setSelection(const CellRef& first, const CellRef& last);
    void clearSelection();
    CellRef activeCell() const { return activeCell_; }
    void setActiveCell(int column, int row);

    // The first and last visible cell. A window reports what it shows; showCell scrolls.
    CellRef topLeftCell() const { return topLeft_; }
    CellRef bottomRightCell() const { return bottomRight_; }
    void setVisibleRange(const CellRef& topLeft, const CellRef& bottomRight);
    void showCell(int column, int row, int position);

    // Saved blocks: nullopt when the block lies outside the grid. restoreBlock puts the texts
    // back at the saved corners and is refused when they no longer fit.
    std::optional<SavedBlock> saveBlock(const CellBlock& block) const;
    bool restoreBlock(const SavedBlock& block);

    // Tab-separated lines, each ended by CR LF.
    std::optional<std::string> blockText(const CellBlock& block) const;
    // Writes tab-separated lines from the cell on; refused when they do not fit.
    bool pasteText(const CellRef& at, std::string_view text);

    // The system clipboard, on the selected block (or the active cell). Locked cells are
    // neither cut nor pasted over.
    bool copySelection() const;
    bool cutSelection();
    bool pasteSelection();

    // The grid's own file format (texts, headers, widths). A failed load leaves the grid as
    // it was; a save replaces the file only once it is completely written.
    bool saveToFile(const std::filesystem::path& file) const;
    bool loadFromFile(const std::filesystem::path& file);

    using NotificationHandler = std::function<void(int notification)>;
    void setNotificationHandler(NotificationHandler handler) { notificationHandler_ = std::move(handler); }
    void notify(int notification) const;

    // Whether a column holds numbers, as the grid's owner knows it: a number too wide for such a
    // column's cell is shown rounded to the cell's width.
    using NumberColumnQuery = std::function<bool(int column)>;
    void setNumberColumnQuery(NumberColumnQuery query) { numberColumnQuery_ = std::move(query); }
    bool holdsNumbers(int column) const { return numberColumnQuery_ && numberColumnQuery_(column); }

    void addObserver(GridObserver* observer);
    void removeObserver(GridObserver* observer);

    // The block with kAll and whole rows or columns spelled out and clipped to the grid;
    // nullopt when nothing of it lies in the grid.
    std::optional<CellBlock> resolve(const CellBlock& block) const;

private:
    struct Column;
    Column* column(int column);
    const Column* column(int column) const;
    std::unique_ptr<Column> freshColumn() const;
    template <class Fn>
    void forEachColumn(int column, Fn&& fn);
    void cellsChanged(const CellBlock& block);
    void rowsInsertedAt(int row, int count);
    void rowsRemovedAt(int row, int count);

    std::vector<std::unique_ptr<Column>> columns_;
    int maxRows_ = 0;
    std::map<int, int> settings_;
    NumberFormat numberFormat_;
    CellFont font_;
    ColourPair defaultColours_;
    std::optional<ColourPair> lockColours_;
    CellBlock selection_;
    CellRef activeCell_{1, 1};
    CellRef topLeft_{1, 1};
    CellRef bottomRight_{8, 20};
    NotificationHandler notificationHandler_;
    NumberColumnQuery numberColumnQuery_;
    std::vector<GridObserver*> observers_;
};

}  // namespace tobrin
