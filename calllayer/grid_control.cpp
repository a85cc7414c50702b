#include "calllayer/grid_control.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>
#include <fstream>
#include <system_error>

#include "calllayer/cell_texts.h"
#include "calllayer/row_interval_map.h"
#include "platform/clipboard.h"
#include "platform/plain_numbers.h"

namespace tobrin {
namespace {

constexpr double kDefaultColumnWidth = 9.0;
constexpr std::string_view kFileSignature = "ORVAN-GRID 1";

struct Span {
    int first;
    int last;
};

bool isBlank(std::string_view text)
{
    return text.find_first_not_of(' ') == std::string_view::npos;
}

std::string_view trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Lines of a tab-separated block; a final line end does not start another row.
std::vector<std::vector<std::string>> splitBlockText(std::string_view text)
{
    std::vector<std::vector<std::string>> rows;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        std::vector<std::string> cells;
        std::size_t start = 0;
        while (true) {
            const std::size_t tab = line.find('\t', start);
            cells.emplace_back(line.substr(start, tab - start));
            if (tab == std::string_view::npos)
                break;
            start = tab + 1;
        }
        rows.push_back(std::move(cells));
    }
    return rows;
}

std::string escaped(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        default: out += c;
        }
    }
    return out;
}

std::optional<std::string> unescaped(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
            continue;
        }
        if (++i == text.size())
            return std::nullopt;
        switch (text[i]) {
        case '\\': out += '\\'; break;
        case 't': out += '\t'; break;
        case 'r': out += '\r'; break;
        case 'n': out += '\n'; break;
        default: return std::nullopt;
        }
    }
    return out;
}

// The next blank-separated word of a file line.
std::string_view nextWord(std::string_view& line)
{
    const std::size_t end = line.find(' ');
    const std::string_view word = line.substr(0, end);
    line = end == std::string_view::npos ? std::string_view() : line.substr(end + 1);
    return word;
}

std::optional<int> wordToInt(std::string_view word)
{
    int value = 0;
    const auto result = std::from_chars(word.data(), word.data() + word.size(), value);
    if (result.ec != std::errc() || result.ptr != word.data() + word.size())
        return std::nullopt;
    return value;
}

}  // namespace

struct GridControl::Column {
    CellTexts texts;
    std::string header;
    double width = kDefaultColumnWidth;
    CellType type;
    RowIntervalMap<ColourPair> colours;
    RowIntervalMap<bool> locks;  // a run's presence locks its rows
};

GridControl::GridControl() = default;

GridControl::~GridControl()
{
    const auto observers = observers_;
    for (GridObserver* observer : observers)
        observer->gridDestroyed();
}

GridControl::Column* GridControl::column(int column)
{
    if (column < 1 || column > maxColumns())
        return nullptr;
    return columns_[static_cast<std::size_t>(column - 1)].get();
}

const GridControl::Column* GridControl::column(int column) const
{
    if (column < 1 || column > maxColumns())
        return nullptr;
    return columns_[static_cast<std::size_t>(column - 1)].get();
}

std::unique_ptr<GridControl::Column> GridControl::freshColumn() const
{
    return std::make_unique<Column>();
}

template <class Fn>
void GridControl::forEachColumn(int column, Fn&& fn)
{
    if (column == kAll) {
        for (int c = 1; c <= maxColumns(); ++c)
            fn(c, *columns_[static_cast<std::size_t>(c - 1)]);
    } else if (Column* one = this->column(column)) {
        fn(column, *one);
    }
}

std::optional<CellBlock> GridControl::resolve(const CellBlock& block) const
{
    CellBlock out;
    if (block.firstColumn <= 0) {
        out.firstColumn = 1;
        out.lastColumn = maxColumns();
    } else {
        out.firstColumn = block.firstColumn;
        out.lastColumn = std::min(block.lastColumn <= 0 ? block.firstColumn : block.lastColumn, maxColumns());
    }
    if (block.firstRow <= 0) {
        out.firstRow = 1;
        out.lastRow = maxRows_;
    } else {
        out.firstRow = block.firstRow;
        out.lastRow = std::min(block.lastRow <= 0 ? block.firstRow : block.lastRow, maxRows_);
    }
    if (out.firstColumn > out.lastColumn || out.firstRow > out.lastRow)
        return std::nullopt;
    return out;
}

void GridControl::cellsChanged(const CellBlock& block)
{
    if (!repaintEnabled())
        return;
    for (GridObserver* observer : observers_)
        observer->cellsChanged(block);
}

void GridControl::setMaxRows(int rows)
{
    rows = std::clamp(rows, 0, kGridRowLimit);
    if (rows > maxRows_) {
        const int first = maxRows_ + 1;
        for (GridObserver* observer : observers_)
            observer->rowsAboutToBeInserted(first, rows - maxRows_);
        maxRows_ = rows;
        for (GridObserver* observer : observers_)
            observer->rowsInserted();
    } else if (rows < maxRows_) {
        for (GridObserver* observer : observers_)
            observer->rowsAboutToBeRemoved(rows + 1, maxRows_ - rows);
        for (auto& each : columns_)
            each->texts.truncate(static_cast<std::size_t>(rows));
        maxRows_ = rows;
        for (GridObserver* observer : observers_)
            observer->rowsRemoved();
    }
}

void GridControl::setMaxColumns(int columns)
{
    columns = std::clamp(columns, 0, kGridColumnLimit);
    const int old = maxColumns();
    if (columns > old) {
        for (GridObserver* observer : observers_)
            observer->columnsAboutToBeInserted(old + 1, columns - old);
        while (maxColumns() < columns)
            columns_.push_back(freshColumn());
        for (GridObserver* observer : observers_)
            observer->columnsInserted();
    } else if (columns < old) {
        for (GridObserver* observer : observers_)
            observer->columnsAboutToBeRemoved(columns + 1, old - columns);
        columns_.resize(static_cast<std::size_t>(columns));
        for (GridObserver* observer : observers_)
            observer->columnsRemoved();
    }
}

void GridControl::setColumnWidth(int column, double width)
{
    if (!(width >= 0.0))
        width = 0.0;
    forEachColumn(column, [&](int c, Column& each) {
        each.width = width;
        for (GridObserver* observer : observers_)
            observer->columnWidthChanged(c);
    });
}

double GridControl::columnWidth(int column) const
{
    const Column* one = this->column(column);
    return one ? one->width : 0.0;
}

bool GridControl::setCellText(int column, int row, std::string_view text)
{
    Column* one = this->column(column);
    if (!one || text.size() > kCellTextLimit)
        return false;
    if (row == kHeaderRow) {
        one->header = std::string(text);
        for (GridObserver* observer : observers_)
            observer->headerChanged(column);
        return true;
    }
    if (row < 1 || row > maxRows_)
        return false;
    one->texts.setText(static_cast<std::size_t>(row - 1), text);
    cellsChanged({column, row, column, row});
    return true;
}

bool GridControl::setColumnTexts(int column, int first, std::span<const std::string> texts)
{
    Column* one = this->column(column);
    if (!one || first < 1)
        return false;
    // Rows past the grid, and texts over the limit, are refused one by one.
    const auto rows = static_cast<std::size_t>(std::max(maxRows_ - first + 1, 0));
    texts = texts.first(std::min(texts.size(), rows));
    const bool fit = std::all_of(texts.begin(), texts.end(),
                                 [](const std::string& text) { return text.size() <= kCellTextLimit; });
    if (!fit) {
        for (std::size_t i = 0; i < texts.size(); ++i)
            if (!texts[i].empty())
                setCellText(column, first + static_cast<int>(i), texts[i]);
        return true;
    }
    one->texts.setTexts(static_cast<std::size_t>(first - 1), texts);
    if (!texts.empty())
        cellsChanged({column, first, column, first + static_cast<int>(texts.size()) - 1});
    return true;
}

bool GridControl::setColumnTexts(int column, int first, std::string_view texts, std::span<const std::uint32_t> ends)
{
    Column* one = this->column(column);
    if (!one || first < 1)
        return false;
    const auto rows = static_cast<std::size_t>(std::max(maxRows_ - first + 1, 0));
    ends = ends.first(std::min(ends.size(), rows));
    // The cells' texts are short; a longer one is refused on its own.
    std::uint32_t begin = 0;
    const bool fit = std::all_of(ends.begin(), ends.end(), [&](std::uint32_t end) {
        return std::exchange(begin, end) + kCellTextLimit >= end;
    });
    if (!fit) {
        begin = 0;
        for (std::size_t i = 0; i < ends.size(); ++i) {
            const std::string_view text = texts.substr(begin, ends[i] - begin);
            begin = ends[i];
            if (!text.empty())
                setCellText(column, first + static_cast<int>(i), text);
        }
        return true;
    }
    one->texts.setPackedTexts(static_cast<std::size_t>(first - 1), texts, ends);
    if (!ends.empty())
        cellsChanged({column, first, column, first + static_cast<int>(ends.size()) - 1});
    return true;
}

std::string GridControl::cellText(int column, int row) const
{
    const Column* one = this->column(column);
    if (!one)
        return {};
    if (row == kHeaderRow)
        return one->header;
    if (row < 1 || row > maxRows_)
        return {};
    return std::string(one->texts.text(static_cast<std::size_t>(row - 1)));
}

std::string_view GridControl::cellTextView(int column, int row) const
{
    const Column* one = this->column(column);
    if (!one || row < 1 || row > maxRows_)
        return {};
    return one->texts.text(static_cast<std::size_t>(row - 1));
}

std::uint64_t GridControl::textStamp(int column) const
{
    const Column* one = this->column(column);
    return one ? one->texts.stamp() : 0;
}

int GridControl::textExtent(int column) const
{
    const Column* one = this->column(column);
    return one ? static_cast<int>(one->texts.extent()) : 0;
}

void GridControl::setCellType(int column, const CellType& type)
{
    forEachColumn(column, [&](int, Column& each) { each.type = type; });
}

CellType GridControl::cellType(int column) const
{
    const Column* one = this->column(column);
    return one ? one->type : CellType{};
}

bool GridControl::acceptsText(int column, std::string_view text) const
{
    const Column* one = this->column(column);
    if (!one)
        return false;
    if (isBlank(text))
        return true;
    const CellType& type = one->type;
    switch (type.kind) {
    case CellKind::Edit:
        return type.maxLength <= 0 || text.size() <= static_cast<std::size_t>(type.maxLength);
    case CellKind::Integer:
    case CellKind::Float: {
        std::string number(trimmed(text));
        if (type.kind == CellKind::Integer && number.find_first_not_of("+-0123456789") != std::string::npos)
            return false;
        if (numberFormat_.decimal != '.' && number.find('.') != std::string::npos)
            return false;
        std::replace(number.begin(), number.end(), numberFormat_.decimal, '.');
        const auto value = platform::parseDouble(number);
        return value && *value >= type.low && *value <= type.high;
    }
    case CellKind::Date:
        return true;
    }
    return true;
}

void GridControl::clearData(int column, int row)
{
    clearDataRange({column, row, column, row});
}

void GridControl::clearDataRange(const CellBlock& block)
{
    const auto range = resolve(block);
    if (!range)
        return;
    for (int c = range->firstColumn; c <= range->lastColumn; ++c) {
        CellTexts& texts = column(c)->texts;
        if (range->firstRow == 1 && range->lastRow == maxRows_) {
            texts.clear();
            continue;
        }
        const int last = std::min(range->lastRow, static_cast<int>(texts.extent()));
        for (int r = range->firstRow; r <= last; ++r)
            texts.setText(static_cast<std::size_t>(r - 1), {});
    }
    cellsChanged(*range);
}

namespace {

// Rows that colours and locks apply to: a whole column reaches rows the grid may grow into.
Span attributeRows(const CellBlock& block, const CellBlock& resolved)
{
    if (block.firstRow <= 0)
        return {1, kGridRowLimit};
    return {resolved.firstRow, resolved.lastRow};
}

}  // namespace

void GridControl::clearCells(int column, int row)
{
    const CellBlock block{column, row, column, row};
    const auto range = resolve(block);
    if (!range)
        return;
    const Span rows = attributeRows(block, *range);
    for (int c = range->firstColumn; c <= range->lastColumn; ++c) {
        Column& each = *this->column(c);
        each.colours.assign(rows.first, rows.last, std::nullopt);
        each.locks.assign(rows.first, rows.last, std::nullopt);
        if (row == kAll)
            each.type = CellType{};
    }
    clearDataRange(block);
}

void GridControl::rowsInsertedAt(int row, int count)
{
    for (auto& each : columns_) {
        each->texts.insertRows(static_cast<std::size_t>(row - 1), static_cast<std::size_t>(count));
        each->colours.insertRows(row, count);
        each->locks.insertRows(row, count);
    }
}

void GridControl::rowsRemovedAt(int row, int count)
{
    for (auto& each : columns_) {
        each->texts.removeRows(static_cast<std::size_t>(row - 1), static_cast<std::size_t>(count));
        each->colours.removeRows(row, count);
        each->locks.removeRows(row, count);
    }
}

void GridControl::insertRow(int row)
{
    if (row < 1 || row > maxRows_ + 1)
        return;
    if (maxRows_ == kGridRowLimit) {
        if (row == maxRows_ + 1)
            return;
        deleteRow(maxRows_);
    }
    for (GridObserver* observer : observers_)
        observer->rowsAboutToBeInserted(row, 1);
    rowsInsertedAt(row, 1);
    ++maxRows_;
    for (GridObserver* observer : observers_)
        observer->rowsInserted();
}

void GridControl::deleteRow(int row)
{
    if (row < 1 || row > maxRows_)
        return;
    for (GridObserver* observer : observers_)
        observer->rowsAboutToBeRemoved(row, 1);
    rowsRemovedAt(row, 1);
    --maxRows_;
    for (GridObserver* observer : observers_)
        observer->rowsRemoved();
}

void GridControl::insertColumn(int column)
{
    if (column < 1 || column > maxColumns() + 1)
        return;
    if (maxColumns() == kGridColumnLimit) {
        if (column == maxColumns() + 1)
            return;
        deleteColumn(maxColumns());
    }
    for (GridObserver* observer : observers_)
        observer->columnsAboutToBeInserted(column, 1);
    columns_.insert(columns_.begin() + (column - 1), freshColumn());
    for (GridObserver* observer : observers_)
        observer->columnsInserted();
}

void GridControl::deleteColumn(int column)
{
    if (column < 1 || column > maxColumns())
        return;
    for (GridObserver* observer : observers_)
        observer->columnsAboutToBeRemoved(column, 1);
    columns_.erase(columns_.begin() + (column - 1));
    for (GridObserver* observer : observers_)
        observer->columnsRemoved();
}

void GridControl::setSetting(int setting, int value)
{
    const int old = this->setting(setting);
    settings_[setting] = value;
    if (setting == kSettingRepaint && old == 0 && value != 0)
        cellsChanged({kAll, kAll, kAll, kAll});
}

int GridControl::setting(int setting) const
{
    const auto it = settings_.find(setting);
    if (it != settings_.end())
        return it->second;
    return setting == kSettingRepaint ? 1 : 0;
}

void GridControl::setFont(const CellFont& font)
{
    font_ = font;
    for (GridObserver* observer : observers_)
        observer->fontChanged();
}

ColourPair GridControl::colours(int column, int row) const
{
    const Column* one = this->column(column);
    if (!one)
        return defaultColours_;
    return one->colours.find(row).value_or(defaultColours_);
}

void GridControl::setColours(int column, int row, const ColourPair& colours)
{
    setRangeColours({column, row, column, row}, colours);
}

void GridControl::setRangeColours(const CellBlock& block, const ColourPair& colours)
{
    const auto range = resolve(block);
    if (!range)
        return;
    const Span rows = attributeRows(block, *range);
    // The default colours need no entry, and leave locked cells their lock colours.
    const std::optional<ColourPair> value =
        colours == defaultColours_ ? std::nullopt : std::optional<ColourPair>(colours);
    for (int c = range->firstColumn; c <= range->lastColumn; ++c)
        column(c)->colours.assign(rows.first, rows.last, value);
    cellsChanged(*range);
}

void GridControl::setLockColours(const ColourPair& colours)
{
    lockColours_ = colours;
    cellsChanged({kAll, kAll, kAll, kAll});
}

ColourPair GridControl::displayColours(int column, int row) const
{
    const Column* one = this->column(column);
    if (!one)
        return defaultColours_;
    if (const auto own = one->colours.find(row))
        return *own;
    if (lockColours_ && one->locks.find(row))
        return *lockColours_;
    return defaultColours_;
}

void GridControl::setLocked(int column, int row, bool locked)
{
    setRangeLocked({column, row, column, row}, locked);
}

void GridControl::setRangeLocked(const CellBlock& block, bool locked)
{
    const auto range = resolve(block);
    if (!range)
        return;
    const Span rows = attributeRows(block, *range);
    for (int c = range->firstColumn; c <= range->lastColumn; ++c)
        column(c)->locks.assign(rows.first, rows.last, locked ? std::optional<bool>(true) : std::nullopt);
    cellsChanged(*range);
}

bool GridControl::isLocked(int column, int row) const
{
    const Column* one = this->column(column);
    return one && one->locks.find(row).has_value();
}

void GridControl::setSelection(const CellRef& first, const CellRef& last)
{
    selection_ = {first.column, first.row, last.column, last.row};
    for (GridObserver* observer : observers_)
        observer->selectionChanged();
}

void GridControl::clearSelection()
{
    setSelection({}, {});
}

void GridControl::setActiveCell(int column, int row)
{
    if (!this->column(column) || row < 1 || row > maxRows_)
        return;
    activeCell_ = {column, row};
    for (GridObserver* observer : observers_)
        observer->selectionChanged();
}

void GridControl::setVisibleRange(const CellRef& topLeft, const CellRef& bottomRight)
{
    topLeft_ = topLeft;
    bottomRight_ = bottomRight;
}

void GridControl::showCell(int column, int row, int position)
{
    // Without a window the visible range keeps its size and moves like a window's would.
    const int pageRows = std::max(1, bottomRight_.row - topLeft_.row + 1);
    const int pageColumns = std::max(1, bottomRight_.column - topLeft_.column + 1);
    int top = topLeft_.row;
    if (row >= 1 && row <= maxRows_) {
        if (position == kShowAtTop)
            top = row;
        else if (position == kShowAtBottom)
            top = row - pageRows + 1;
        else if (row < top)
            top = row;
        else if (row > top + pageRows - 1)
            top = row - pageRows + 1;
    }
    int left = topLeft_.column;
    if (this->column(column)) {
        if (column < left)
            left = column;
        else if (column > left + pageColumns - 1)
            left = column - pageColumns + 1;
    }
    top = std::max(1, top);
    left = std::max(1, left);
    topLeft_ = {left, top};
    bottomRight_ = {left + pageColumns - 1, top + pageRows - 1};
    for (GridObserver* observer : observers_)
        observer->scrollRequested({column, row}, position);
}

std::optional<SavedBlock> GridControl::saveBlock(const CellBlock& block) const
{
    const auto range = resolve(block);
    if (!range)
        return std::nullopt;
    SavedBlock saved{*range, {}};
    saved.texts.reserve(static_cast<std::size_t>(range->lastColumn - range->firstColumn + 1) *
                        static_cast<std::size_t>(range->lastRow - range->firstRow + 1));
    for (int r = range->firstRow; r <= range->lastRow; ++r)
        for (int c = range->firstColumn; c <= range->lastColumn; ++c)
            saved.texts.push_back(cellText(c, r));
    return saved;
}

bool GridControl::restoreBlock(const SavedBlock& block)
{
    const CellBlock& corners = block.corners;
    if (resolve(corners) != corners)
        return false;
    const auto width = static_cast<std::size_t>(corners.lastColumn - corners.firstColumn + 1);
    const auto height = static_cast<std::size_t>(corners.lastRow - corners.firstRow + 1);
    if (block.texts.size() != width * height)
        return false;
    auto text = block.texts.begin();
    for (int r = corners.firstRow; r <= corners.lastRow; ++r)
        for (int c = corners.firstColumn; c <= corners.lastColumn; ++c)
            column(c)->texts.setText(static_cast<std::size_t>(r - 1), *text++);
    cellsChanged(corners);
    return true;
}

std::optional<std::string> GridControl::blockText(const CellBlock& block) const
{
    const auto range = resolve(block);
    if (!range)
        return std::nullopt;
    std::string text;
    for (int r = range->firstRow; r <= range->lastRow; ++r) {
        for (int c = range->firstColumn; c <= range->lastColumn; ++c) {
            if (c > range->firstColumn)
                text += '\t';
            text += column(c)->texts.text(static_cast<std::size_t>(r - 1));
        }
        text += "\r\n";
    }
    return text;
}

bool GridControl::pasteText(const CellRef& at, std::string_view text)
{
    const auto rows = splitBlockText(text);
    std::size_t width = 0;
    for (const auto& cells : rows)
        width = std::max(width, cells.size());
    if (rows.empty() || !column(at.column) || at.row < 1 ||
        at.column - 1 + static_cast<long long>(width) > maxColumns() ||
        at.row - 1 + static_cast<long long>(rows.size()) > maxRows_)
        return false;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int r = at.row + static_cast<int>(i);
        for (std::size_t j = 0; j < rows[i].size(); ++j) {
            const int c = at.column + static_cast<int>(j);
            if (!isLocked(c, r) && rows[i][j].size() <= kCellTextLimit)
                column(c)->texts.setText(static_cast<std::size_t>(r - 1), rows[i][j]);
        }
    }
    cellsChanged({at.column, at.row, at.column + static_cast<int>(width) - 1, at.row + static_cast<int>(rows.size()) - 1});
    return true;
}

namespace {

CellBlock selectedOrActive(const CellBlock& selection, const CellRef& active)
{
    if (selection == CellBlock{})
        return {active.column, active.row, active.column, active.row};
    return selection;
}

}  // namespace

bool GridControl::copySelection() const
{
    const auto text = blockText(selectedOrActive(selection_, activeCell_));
    if (!text)
        return false;
    platform::setClipboardText(*text);
    return true;
}

bool GridControl::cutSelection()
{
    const auto range = resolve(selectedOrActive(selection_, activeCell_));
    if (!range || !copySelection())
        return false;
    for (int c = range->firstColumn; c <= range->lastColumn; ++c)
        for (int r = range->firstRow; r <= range->lastRow; ++r)
            if (!isLocked(c, r))
                column(c)->texts.setText(static_cast<std::size_t>(r - 1), {});
    cellsChanged(*range);
    return true;
}

bool GridControl::pasteSelection()
{
    const auto range = resolve(selectedOrActive(selection_, activeCell_));
    const auto text = platform::clipboardText();
    if (!range || !text)
        return false;
    return pasteText({range->firstColumn, range->firstRow}, *text);
}

bool GridControl::saveToFile(const std::filesystem::path& file) const
{
    std::string content(kFileSignature);
    content += "\nsize " + std::to_string(maxColumns()) + ' ' + std::to_string(maxRows_) + '\n';
    for (int c = 1; c <= maxColumns(); ++c) {
        const Column& each = *column(c);
        content += "width " + std::to_string(c) + ' ' + platform::formatShortest(each.width) + '\n';
        if (!each.header.empty())
            content += "header " + std::to_string(c) + ' ' + escaped(each.header) + '\n';
        for (std::size_t r = 0; r < each.texts.extent(); ++r) {
            const std::string_view text = each.texts.text(r);
            if (!text.empty())
                content += "cell " + std::to_string(c) + ' ' + std::to_string(r + 1) + ' ' + escaped(text) + '\n';
        }
    }
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(content.data(), static_cast<std::streamsize>(content.size()));
        out.close();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, file, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

bool GridControl::loadFromFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::string line;
    if (!in || !std::getline(in, line) || line != kFileSignature || !std::getline(in, line))
        return false;
    std::string_view rest(line);
    if (nextWord(rest) != "size")
        return false;
    const auto columnCount = wordToInt(nextWord(rest));
    const auto rowCount = wordToInt(rest);
    if (!columnCount || !rowCount || *columnCount < 0 || *columnCount > kGridColumnLimit || *rowCount < 0 ||
        *rowCount > kGridRowLimit)
        return false;

    std::vector<std::unique_ptr<Column>> loaded;
    for (int c = 0; c < *columnCount; ++c)
        loaded.push_back(freshColumn());
    const auto columnAt = [&](std::string_view word) -> Column* {
        const auto c = wordToInt(word);
        return c && *c >= 1 && *c <= *columnCount ? loaded[static_cast<std::size_t>(*c - 1)].get() : nullptr;
    };
    while (std::getline(in, line)) {
        rest = line;
        const std::string_view kind = nextWord(rest);
        Column* target = columnAt(nextWord(rest));
        if (!target)
            return false;
        if (kind == "width") {
            const auto width = platform::parseDouble(rest);
            if (!width || !(*width >= 0.0))
                return false;
            target->width = *width;
        } else if (kind == "header") {
            const auto text = unescaped(rest);
            if (!text)
                return false;
            target->header = *text;
        } else if (kind == "cell") {
            const auto row = wordToInt(nextWord(rest));
            const auto text = unescaped(rest);
            if (!row || *row < 1 || *row > *rowCount || !text || text->size() > kCellTextLimit)
                return false;
            target->texts.setText(static_cast<std::size_t>(*row - 1), *text);
        } else {
            return false;
        }
    }

    setMaxColumns(0);
    setMaxRows(*rowCount);
    for (GridObserver* observer : observers_)
        observer->columnsAboutToBeInserted(1, *columnCount);
    columns_ = std::move(loaded);
    for (GridObserver* observer : observers_)
        observer->columnsInserted();
    return true;
}

void GridControl::notify(int notification) const
{
    if (notificationHandler_)
        notificationHandler_(notification);
}

void GridControl::addObserver(GridObserver* observer)
{
    if (observer && std::find(observers_.begin(), observers_.end(), observer) == observers_.end())
        observers_.push_back(observer);
}

void GridControl::removeObserver(GridObserver* observer)
{
    observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

}  // namespace tobrin
