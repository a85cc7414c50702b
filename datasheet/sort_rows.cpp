#include "datasheet/sort_rows.h"

#include <algorithm>
#include <new>
#include <numeric>
#include <string>
#include <string_view>
#include <vector>

#include "calllayer/call_layer.h"
#include "datasheet/cell_text.h"
#include "datasheet/data_access.h"
#include "datasheet/data_sheet.h"
#include "datasheet/sheet_messages.h"
#include "records/sheet_value.h"
#include "resources/ADELMO/adelmo_ids.h"

namespace gridell {
namespace {

namespace ids = resource_ids::adelmo;

constexpr int kRepaintSetting = 8;

// The last sort: its block and, for every position of the block after the sort, the
// position (from 0) the row's cells came from. Empty once the sort cannot be taken back.
struct LastSort {
    tobrin::CellBlock block;
    std::vector<int> sourceOf;
};

LastSort& lastSort()
{
    static LastSort sort;
    return sort;
}

tobrin::CellBlock sortBlock(bool selection, const ColumnStore& columns)
{
    tobrin::CellBlock block{0, 0, 0, 0};
    if (selection) {
        tobrin::CellRef first;
        tobrin::CellRef last;
        tobrin::NTSSGetSelectBlock(first, last);
        block = {first.column, first.row, last.column, last.row};
    }
    // A whole row or column selected (0 or -1), or the whole sheet.
    if (block.firstColumn < 1)
        block.firstColumn = 1;
    if (block.lastColumn < 1 || block.lastColumn > columns.columnCount())
        block.lastColumn = columns.columnCount();
    if (block.firstRow < 1)
        block.firstRow = 1;
    if (block.lastRow < 1 || block.lastRow > columns.rowCount())
        block.lastRow = columns.rowCount();
    return block;
}

// One stable pass over the order by the key column (from 1): the order's entries are block
// positions, and each key is read once.
void sortPass(std::vector<int>& order, int keyColumn, int firstRow, bool descending)
{
    const ColumnStore& columns = dataSheet().columns;
    const int index = columns.recordOf(keyColumn);
    if (index < 0)
        return; // a column without a record holds no values to order by
    const records::ColumnRecord& record = columns.record(index);
    const auto n = order.size();
    if (record.typeLetter == 'C') {
        std::vector<std::string> keys(n);
        for (std::size_t k = 0; k < n; ++k) {
            tobrin::NTSSGetData(keyColumn, firstRow + static_cast<int>(k), keys[k]);
            if (IsBlankText(keys[k]))
                keys[k].clear();
        }
        // The empty key is greater than every other; char_traits compares bytes as unsigned.
        const auto greater = [&](int a, int b) {
            const std::string& x = keys[static_cast<std::size_t>(a)];
            const std::string& y = keys[static_cast<std::size_t>(b)];
            if (x.empty() || y.empty())
                return x.empty() && !y.empty();
            return x.compare(y) > 0;
        };
        if (descending)
            std::stable_sort(order.begin(), order.end(), greater);
        else
            std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return greater(b, a); });
        return;
    }
    std::vector<double> keys(n);
    for (std::size_t k = 0; k < n; ++k)
        keys[k] = readSheetCell(record, keyColumn, firstRow + static_cast<int>(k)).number;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const double x = keys[static_cast<std::size_t>(a)];
        const double y = keys[static_cast<std::size_t>(b)];
        const bool xMissing = records::isMissing(x);
        const bool yMissing = records::isMissing(y);
        if (xMissing || yMissing)
            return !xMissing && yMissing; // missing keys last in both directions
        return descending ? x > y : x < y;
    });
}

// Writes the cells of the column so that position k gets the text of position sourceOf[k].
// The column's texts are read first, so a failure leaves the column as it was.
void permuteColumn(int column, int firstRow, const std::vector<int>& sourceOf, std::vector<std::string>& texts)
{
    const int n = static_cast<int>(sourceOf.size());
    for (int k = 0; k < n; ++k)
        tobrin::NTSSGetData(column, firstRow + k, texts[static_cast<std::size_t>(k)]);
    for (int k = 0; k < n; ++k) {
        const int source = sourceOf[static_cast<std::size_t>(k)];
        if (source != k)
            tobrin::NTSSSetData(column, firstRow + k, texts[static_cast<std::size_t>(source)]);
    }
}

// Moves the block's rows by the order, every column or (after a failure) none.
bool moveRows(const tobrin::CellBlock& block, const std::vector<int>& sourceOf)
{
    std::vector<int> inverse(sourceOf.size());
    std::vector<std::string> texts(sourceOf.size());
    for (std::size_t k = 0; k < sourceOf.size(); ++k)
        inverse[static_cast<std::size_t>(sourceOf[k])] = static_cast<int>(k);
    int column = block.firstColumn;
    try {
        for (; column <= block.lastColumn; ++column)
            permuteColumn(column, block.firstRow, sourceOf, texts);
        return true;
    } catch (const std::bad_alloc&) {
        // The columns already moved go back; the one that failed was not written.
        for (int moved = block.firstColumn; moved < column; ++moved)
            permuteColumn(moved, block.firstRow, inverse, texts);
        return false;
    }
}

} // namespace

int SortData(int firstKey, int secondKey, int direction, int selection)
{
    DataSheet& sheet = dataSheet();
    ColumnStore& columns = sheet.columns;
    SheetBusy busy(columns);
    const tobrin::CellBlock block = sortBlock(selection != 0, columns);
    sheet.dropUndo();
    lastSort() = LastSort{};
    const int rows = block.lastRow - block.firstRow + 1;
    if (rows < 1 || block.lastColumn < block.firstColumn || firstKey < 0)
        return 1;
    tobrin::NTSSSetBool(kRepaintSetting, 0);
    bool moved = false;
    std::vector<int> sourceOf;
    try {
        sourceOf.resize(static_cast<std::size_t>(rows));
        std::iota(sourceOf.begin(), sourceOf.end(), 0);
        const bool descending = direction != 0;
        if (secondKey >= 0)
            sortPass(sourceOf, secondKey + 1, block.firstRow, descending);
        sortPass(sourceOf, firstKey + 1, block.firstRow, descending);
        moved = moveRows(block, sourceOf);
    } catch (const std::bad_alloc&) {
        moved = false;
    }
    tobrin::NTSSSetBool(kRepaintSetting, 1);
    if (!moved) {
        WarnById(ids::kNoImportMemory);
        return 1;
    }
    sheet.undo.kind = kUndoSort;
    columns.setModified(true);
    columns.keepSortUndo();
    lastSort() = LastSort{block, std::move(sourceOf)};
    return 1;
}

void UndoSort()
{
    DataSheet& sheet = dataSheet();
    ColumnStore& columns = sheet.columns;
    LastSort& sort = lastSort();
    // Any change since the sort frees what it kept; the cells no longer stand where it left them.
    if (!columns.hasSortUndo() || sheet.undo.kind != kUndoSort || sort.sourceOf.empty()) {
        sort = LastSort{};
        return;
    }
    bool undone = false;
    {
        SheetBusy busy(columns);
        tobrin::NTSSSetBool(kRepaintSetting, 0);
        try {
            std::vector<int> inverse(sort.sourceOf.size());
            for (std::size_t k = 0; k < sort.sourceOf.size(); ++k)
                inverse[static_cast<std::size_t>(sort.sourceOf[k])] = static_cast<int>(k);
            undone = moveRows(sort.block, inverse);
        } catch (const std::bad_alloc&) {
            undone = false;
        }
        tobrin::NTSSSetBool(kRepaintSetting, 1);
    }
    if (!undone) {
        WarnById(ids::kNoImportMemory);
        return;
    }
    sort = LastSort{};
    SetChangeFlag(1);
    sheet.dropUndo();
}

} // namespace gridell
