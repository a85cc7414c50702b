/*
 * Presents a GridControl to Qt's item views as a table model. Reads go straight to the grid, and
 * just the converted font is kept here. Changes travel back through the nested Observer, which
 * turns the grid's announcements into the model's signals, while user edits enter through setData.
 * The grid counts from 1 and Qt from 0, so each crossing shifts the index by one. When the grid is
 * destroyed first, the model lives on as an empty table.
 */
#include "calllayer/grid_table_model.h"

#include <QColor>

#include <algorithm>
#include <cstdlib>

#include "platform/text_encoding.h"

namespace tobrin {
namespace {

QString toQt(const std::string& text)
{
    return QString::fromStdString(platform::cp1252ToUtf8(text));
}

// Red sits in the lowest byte: 0x00FF8040 gives red 0x40, green 0x80 and blue 0xFF.
QColor toQColor(Colour colour)
{
    return QColor(static_cast<int>(colour & 0xFF), static_cast<int>(colour >> 8 & 0xFF),
                  static_cast<int>(colour >> 16 & 0xFF));
}

QFont toQFont(const CellFont& cell)
{
    QFont font;
    if (!cell.face.empty())
        font.setFamily(toQt(cell.face));
    // Qt wants a positive pixel size, so the sign is dropped; a height of 0 keeps Qt's default
    // size.
    if (cell.height != 0)
        font.setPixelSize(std::abs(cell.height));
    // A weight of 0 or less counts as 400, the normal weight, and others are held within 100 to
    // 900.
    font.setWeight(static_cast<QFont::Weight>(std::clamp(cell.weight > 0 ? cell.weight : 400, 100, 900)));
    font.setItalic(cell.italic);
    font.setUnderline(cell.underline);
    font.setStrikeOut(cell.strikeOut);
    if ((cell.pitchAndFamily & 0x3) == platform::kFixedPitch) {
        font.setFixedPitch(true);
        font.setStyleHint(QFont::TypeWriter);
    }
    return font;
}

}  // namespace

// Qt requires each begin call to be matched by its end call with the change in between, which the
// grid's before and after announcements provide.
class GridTableModel::Observer : public GridObserver {
public:
    explicit Observer(GridTableModel& model) : model_(model) {}

    void rowsAboutToBeInserted(int first, int count) override
    {
        // Qt takes the first and last index, both included and counted from 0: three rows from row
        // 5 on become 4 to 6.
        model_.beginInsertRows(QModelIndex(), first - 1, first + count - 2);
    }
    void rowsInserted() override { model_.endInsertRows(); }
    void rowsAboutToBeRemoved(int first, int count) override
    {
        model_.beginRemoveRows(QModelIndex(), first - 1, first + count - 2);
    }
    void rowsRemoved() override { model_.endRemoveRows(); }
    void columnsAboutToBeInserted(int first, int count) override
    {
        model_.beginInsertColumns(QModelIndex(), first - 1, first + count - 2);
    }
    void columnsInserted() override { model_.endInsertColumns(); }
    void columnsAboutToBeRemoved(int first, int count) override
    {
        model_.beginRemoveColumns(QModelIndex(), first - 1, first + count - 2);
    }
    void columnsRemoved() override { model_.endRemoveColumns(); }
    void cellsChanged(const CellBlock& block) override { model_.cellsChanged(block); }
    void headerChanged(int column) override { emit model_.headerDataChanged(Qt::Horizontal, column - 1, column - 1); }
    void fontChanged() override
    {
        // The kept font is replaced before the views are told, since they may ask for it again at
        // once.
        model_.font_ = toQFont(model_.grid_->font());
        model_.cellsChanged({kAll, kAll, kAll, kAll});
    }
    void gridDestroyed() override
    {
        // The pointer is cleared inside the reset, so views that query afterwards find no rows or
        // columns, and the destructor won't touch the grid that is gone.
        model_.beginResetModel();
        model_.grid_ = nullptr;
        model_.endResetModel();
    }

private:
    GridTableModel& model_;
};

GridTableModel::GridTableModel(GridControl* grid, QObject* parent)
    : QAbstractTableModel(parent), grid_(grid), observer_(std::make_unique<Observer>(*this))
{
    if (grid_) {
        grid_->addObserver(observer_.get());
        font_ = toQFont(grid_->font());
    }
}

GridTableModel::~GridTableModel()
{
    // Unregistered while the observer still exists, so the grid keeps no dangling pointer to it.
    if (grid_)
        grid_->removeObserver(observer_.get());
}

int GridTableModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and cells of a table have no children.
    return parent.isValid() || !grid_ ? 0 : grid_->maxRows();
}

int GridTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() || !grid_ ? 0 : grid_->maxColumns();
}

QVariant GridTableModel::data(const QModelIndex& index, int role) const
{
    if (!grid_ || !index.isValid())
        return {};
    const int column = index.column() + 1;
    const int row = index.row() + 1;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // The stored text in full; numbers are not rounded to the cell's width here.
        return toQt(grid_->cellText(column, row));
    case Qt::BackgroundRole:
        return toQColor(grid_->displayColours(column, row).background);
    case Qt::ForegroundRole:
        return toQColor(grid_->displayColours(column, row).text);
    case Qt::FontRole:
        return font_;
    default:
        return {};
    }
}

QVariant GridTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || !grid_)
        return {};
    if (orientation == Qt::Vertical)
        return section + 1;
    const std::string header = grid_->cellText(section + 1, kHeaderRow);
    // A column without a header text shows its number, as on the printed page.
    if (header.empty())
        return section + 1;
    return toQt(header);
}

Qt::ItemFlags GridTableModel::flags(const QModelIndex& index) const
{
    if (!grid_ || !index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (!grid_->isLocked(index.column() + 1, index.row() + 1))
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool GridTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!grid_ || !index.isValid() || role != Qt::EditRole)
        return false;
    const int column = index.column() + 1;
    const int row = index.row() + 1;
    // The lock is tested here as well as in flags, because setData can be called without asking
    // for the flags. A text with no converted form is refused too. No signal is emitted here; that
    // is left to the observer.
    const auto text = platform::utf8ToCp1252(value.toString().toStdString());
    if (!text || grid_->isLocked(column, row) || !grid_->acceptsText(column, *text))
        return false;
    return grid_->setCellText(column, row, *text);
}

void GridTableModel::cellsChanged(const CellBlock& block)
{
    // Resolving spells out kAll and clips to the grid: all of column 3 in a grid of 100 rows
    // becomes index (0, 2) to (99, 2). A block wholly outside emits nothing.
    const auto range = grid_ ? grid_->resolve(block) : std::nullopt;
    if (range)
        emit dataChanged(index(range->firstRow - 1, range->firstColumn - 1),
                         index(range->lastRow - 1, range->lastColumn - 1));
}

}  // namespace tobrin
