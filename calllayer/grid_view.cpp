/*
 * Shows a grid control in a Qt table view and carries changes both ways between them. What the
 * user selects goes to the control through pushSelection; the control's own changes come back
 * through the Observer, and syncing_ keeps either direction from answering its own echo. The
 * delegate opens and closes the cell editors, notifies the control at each stage and has numbers
 * fitted to the cell before they are painted. Qt counts rows and columns from 0 and the control
 * from 1, so indexes shift by one at each crossing. View and control may die in either order, and
 * a notification may end the control, which is why grid_ is tested again after one.
 */
#include "calllayer/grid_view.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QStyle>
#include <QValidator>

#include <algorithm>
#include <cmath>

#include "calllayer/grid_table_model.h"
#include "calllayer/number_fit.h"
#include "platform/text_encoding.h"

namespace tobrin {

namespace {

// Lets through only what Windows-1252 can hold, so that no typed character is lost later.
class SingleByteValidator : public QValidator {
public:
    using QValidator::QValidator;
    // Invalid, rather than Intermediate, makes the line edit refuse the change at once and keep
    // its former text: "é" goes in, "Ω" does not.
    State validate(QString& input, int&) const override
    {
        return platform::utf8ToCp1252(input.toStdString()) ? Acceptable : Invalid;
    }
};

// The row numbers down the side. The toolkit sizes a header by measuring its first and last
// hundred labels, which for the sheet's many rows was a good part of opening it. Row numbers in
// a font whose digits are all of one width are as wide as their count of digits, so the first
// and last label give the same size; other fonts are measured as the toolkit does.
class RowNumberHeader : public QHeaderView {
public:
    // A QHeaderView built directly starts with both properties off; without clickable sections, a
    // press on a row number would not select the row.
    explicit RowNumberHeader(QWidget* parent) : QHeaderView(Qt::Vertical, parent)
    {
        // As the table's own header.
        setSectionsClickable(true);
        setHighlightSections(true);
    }

    QSize sizeHint() const override
    {
        const int sections = count();
        if (sections == 0 || hiddenSectionCount() > 0 || !digitsOfOneWidth())
            return QHeaderView::sizeHint();
        // The last label has the most digits, so in a sheet of 32767 rows the width of "32767" is
        // enough for all labels before it.
        return sectionSizeFromContents(0).expandedTo(sectionSizeFromContents(sections - 1));
    }

private:
    // As the labels are measured: in the header's font, bold.
    bool digitsOfOneWidth() const
    {
        QFont bold = font();
        bold.setBold(true);
        // sizeHint is asked for often, so the digits are measured once per font and the answer
        // kept until the font changes.
        if (bold != measuredFont_) {
            const QFontMetrics metrics(bold);
            const int zero = metrics.horizontalAdvance(QLatin1Char('0'));
            oneWidth_ = true;
            for (char digit = '1'; digit <= '9'; ++digit)
                oneWidth_ = oneWidth_ && metrics.horizontalAdvance(QLatin1Char(digit)) == zero;
            measuredFont_ = bold;
        }
        return oneWidth_;
    }

    mutable QFont measuredFont_;
    // Starting at false is the cautious side: if the header's bold font equals the
    // default-constructed measuredFont_, nothing is measured and the toolkit's own sizing is used.
    mutable bool oneWidth_ = false;
};

}  // namespace

// Makes the cell editors and supplies the painted text. It keeps its own pointer to the control,
// so detach() must be called when the control goes; the view is its QObject parent and deletes it.
class GridDelegate : public QStyledItemDelegate {
public:
    GridDelegate(GridControl* grid, GridView* view) : QStyledItemDelegate(view), grid_(grid), view_(view) {}

    void detach() { grid_ = nullptr; }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override
    {
        if (!grid_)
            return nullptr;
        const int column = index.column() + 1;
        const int row = index.row() + 1;
        // Sent before the lock is read, so that the receiver can still unlock the cell. The
        // receiver may also destroy the control, which clears grid_ through detach(), hence the
        // second test.
        grid_->notify(kNotifyEditRequested);
        if (!grid_ || grid_->isLocked(column, row))
            return nullptr;
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            const CellType type = grid_->cellType(column);
            // A maxLength of 0 sets no limit here and leaves the line edit's own.
            if (type.kind == CellKind::Edit && type.maxLength > 0)
                line->setMaxLength(type.maxLength);
            line->setValidator(new SingleByteValidator(line));
        }
        // Not sent for a cell that stayed locked; destroyEditor sends the matching
        // kNotifyEditEnded.
        grid_->notify(kNotifyEditStarted);
        return editor;
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        // The cell is compared before and after, not with the editor's text: the model may refuse
        // what was typed, and typing "12" over "12" changes nothing. Neither case is notified.
        const QVariant before = model->data(index, Qt::EditRole);
        QStyledItemDelegate::setModelData(editor, model, index);
        if (grid_ && model->data(index, Qt::EditRole) != before)
            grid_->notify(kNotifyTextChanged);
    }

    void destroyEditor(QWidget* editor, const QModelIndex& index) const override
    {
        // The view comes here whether the text was taken or dropped, and after setModelData, so
        // the end of an edit is notified after any change of text.
        QStyledItemDelegate::destroyEditor(editor, index);
        if (grid_)
            grid_->notify(kNotifyEditEnded);
    }

    // The cell's look as the toolkit's delegate gives it, before a number is fitted.
    void cellOption(QStyleOptionViewItem* option, const QModelIndex& index) const
    {
        QStyledItemDelegate::initStyleOption(option, index);
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // fittedText reads the full text from the control, not option->text, so rounding starts
        // from the whole number at each paint and a widened column shows its digits again.
        if (grid_ && grid_->holdsNumbers(index.column() + 1))
            option->text = QString::fromStdString(platform::cp1252ToUtf8(view_->fittedText(*option)));
    }

private:
    GridControl* grid_;
    GridView* view_;
};

// Passes the control's notices on to the view. The control is given a plain pointer to it, so it
// has to be removed before the view that owns it is gone.
class GridView::Observer : public GridObserver {
public:
    explicit Observer(GridView& view) : view_(view) {}
    void columnsInserted() override { view_.applyColumnWidths(); }
    void columnWidthChanged(int column) override
    {
        view_.setColumnWidth(column - 1, view_.pixelsFor(view_.grid_->columnWidth(column)));
    }
    void fontChanged() override { view_.applyFont(); }
    void selectionChanged() override { view_.pullSelection(); }
    void scrollRequested(const CellRef& cell, int position) override { view_.scrollToCell(cell, position); }
    void gridDestroyed() override { view_.detachGrid(); }

private:
    GridView& view_;
};

bool GridView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    const bool byUser = trigger == DoubleClicked || trigger == EditKeyPressed || trigger == AnyKeyPressed ||
                        trigger == SelectedClicked;
    // Qt also calls edit() for triggers the view is not set to act on, so only a user's trigger
    // that is enabled in editTriggers() is announced.
    if (grid_ && index.isValid() && byUser && editTriggers().testFlag(trigger) &&
        grid_->isLocked(index.column() + 1, index.row() + 1)) {
        grid_->notify(kNotifyEditRequested);
        // The lock is read again because the receiver may have lifted it, in which case the edit
        // goes on as usual.
        if (!grid_ || grid_->isLocked(index.column() + 1, index.row() + 1))
            return false;
    }
    return QTableView::edit(index, trigger, event);
}

void GridView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Read before the base call, which for some hints moves the current cell.
    const QModelIndex edited = currentIndex();
    QTableView::closeEditor(editor, hint);
    // Enter arrives with this hint, while Tab brings EditNextItem and Escape RevertModelCache, so
    // those two do not go down a row.
    if (hint == QAbstractItemDelegate::SubmitModelCache)
        moveDownFrom(edited);
}

void GridView::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // The keypad's Enter carries KeypadModifier, which is masked out so that both keys work; with
    // Shift or Ctrl the key is left to the table view.
    if (enter && state() != EditingState && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        moveDownFrom(currentIndex());
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void GridView::moveDownFrom(const QModelIndex& index)
{
    // On the last row the current cell stays: with 10 rows, index 9 gives 10 >= 10.
    if (!index.isValid() || index.row() + 1 >= model_->rowCount())
        return;
    const QModelIndex below = model_->index(index.row() + 1, index.column());
    // Moving through the selection model raises the signals that run pushSelection, so the control
    // learns of the move.
    selectionModel()->setCurrentIndex(below, QItemSelectionModel::ClearAndSelect);
    scrollTo(below);
}

// Goes through the steps of painting without painting, so that the text returned is the one on
// screen.
std::string GridView::shownCellText(int column, int row) const
{
    if (!grid_)
        return {};
    if (!grid_->holdsNumbers(column))
        return grid_->cellText(column, row);
    const QModelIndex index = model_->index(row - 1, column - 1);
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    // The grid line takes one pixel of the column's width: a column of 80 leaves the cell 79.
    option.rect = QRect(0, 0, columnWidth(column - 1) - (showGrid() ? 1 : 0), rowHeight(row - 1));
    delegate_->cellOption(&option, index);
    return fittedText(option);
}

std::string GridView::fittedText(const QStyleOptionViewItem& option) const
{
    const int column = option.index.column() + 1;
    const std::string text = grid_ ? grid_->cellText(column, option.index.row() + 1) : std::string();
    if (!grid_)
        return text;
    // The room the style leaves for an item's text, less the margins it draws the text within.
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    const int room = style()->subElementRect(QStyle::SE_ItemViewItemText, &option, this).width() - 2 * margin;
    // Measured to the fraction of a pixel, as the style lays the text out: a whole-pixel width
    // rounded down would let through a text the style then cuts short.
    const QFontMetricsF metrics(option.font);
    // Widths are rounded up, so a text of 63.2 pixels counts as 64 and is refused a room of 63.
    return fittedNumberText(text, grid_->numberFormat().decimal, room, [&](std::string_view shown) {
        return static_cast<int>(
            std::ceil(metrics.horizontalAdvance(QString::fromStdString(platform::cp1252ToUtf8(shown)))));
    });
}

GridView::GridView(GridControl& grid, QWidget* parent)
    : QTableView(parent), grid_(&grid), model_(new GridTableModel(&grid, this)),
      delegate_(new GridDelegate(&grid, this)), observer_(std::make_unique<Observer>(*this))
{
    setVerticalHeader(new RowNumberHeader(this));
    // setModel gives the view its selection model, so the connections below have to come after it.
    setModel(model_);
    setItemDelegate(delegate_);
    grid.addObserver(observer_.get());
    // Users cannot drag the row heights; they follow the font through applyFont.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    applyFont();
    // Both signals are needed: the current cell can move while the selection stays, and the
    // selection can grow while the current cell stays.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { pushSelection(); });
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { pushSelection(); });
}

// If the control went first, detachGrid has cleared grid_ and there is nothing left to unregister
// from.
GridView::~GridView()
{
    if (grid_)
        grid_->removeObserver(observer_.get());
}

int GridView::pixelsFor(double characters) const
{
    // A column so many characters wide holds that many of the characters its cells show most,
    // the digits of numbers and dates (wider than the font's average), within the margins the
    // style lays a cell's text out in: its text rectangle's and the text's own, on either side.
    const QFontMetricsF metrics(model_->cellFont());
    const double character = std::max(metrics.averageCharWidth(), metrics.horizontalAdvance(QLatin1Char('0')));
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    // The counterpart of the room worked out in fittedText. With digits 7 pixels wide and a margin
    // of 3, 10 characters give 70 + 12 + 1 = 83; less the grid line and four margins, 70 remain
    // for the text.
    return static_cast<int>(std::ceil(characters * character)) + 4 * margin + (showGrid() ? 1 : 0);
}

void GridView::applyColumnWidths()
{
    if (!grid_)
        return;
    // The notice of inserted columns does not say where they are, so all widths are set again.
    for (int c = 1; c <= grid_->maxColumns(); ++c)
        setColumnWidth(c - 1, pixelsFor(grid_->columnWidth(c)));
}

void GridView::applyFont()
{
    // The default size sets all rows in one call. Column widths are counted in characters of the
    // same font, so they have to follow it too.
    verticalHeader()->setDefaultSectionSize(QFontMetrics(model_->cellFont()).height() + 4);
    applyColumnWidths();
}

void GridView::pushSelection()
{
    if (!grid_ || syncing_)
        return;
    // Changes made to the control below may come back as selectionChanged; the flag makes
    // pullSelection ignore them while the Qt selection is still being read.
    syncing_ = true;
    const QModelIndex current = currentIndex();
    if (current.isValid())
        grid_->setActiveCell(current.column() + 1, current.row() + 1);
    const QItemSelection selected = selectionModel()->selection();
    if (selected.isEmpty()) {
        grid_->clearSelection();
    } else {
        // The control takes a single block, so separate ranges become the block around them all:
        // rows 1 to 2 of column 1 with row 5 of column 3 give columns 1 to 3, rows 1 to 5.
        int top = selected.first().top(), bottom = selected.first().bottom();
        int left = selected.first().left(), right = selected.first().right();
        for (const QItemSelectionRange& range : selected) {
            top = std::min(top, range.top());
            bottom = std::max(bottom, range.bottom());
            left = std::min(left, range.left());
            right = std::max(right, range.right());
        }
        CellRef first{left + 1, top + 1};
        CellRef last{right + 1, bottom + 1};
        const bool allRows = top == 0 && bottom == model_->rowCount() - 1;
        const bool allColumns = left == 0 && right == model_->columnCount() - 1;
        // A selection from the first to the last row is passed on as kAll, not as numbers. With
        // the whole sheet selected only the rows become kAll; the columns keep their numbers.
        if (allRows) {
            first.row = last.row = kAll;
        } else if (allColumns) {
            first.column = last.column = kAll;
        }
        grid_->setSelection(first, last);
    }
    syncing_ = false;
}

void GridView::pullSelection()
{
    if (!grid_ || syncing_)
        return;
    syncing_ = true;
    const CellRef active = grid_->activeCell();
    // NoUpdate moves the current cell without touching the selection, which is replaced as a whole
    // below.
    selectionModel()->setCurrentIndex(model_->index(active.row - 1, active.column - 1), QItemSelectionModel::NoUpdate);
    const CellBlock block = grid_->selection();
    // A default-constructed block counts as no selection. Both it and a block that resolve() finds
    // no range for clear the view's selection.
    const auto range = block == CellBlock{} ? std::nullopt : grid_->resolve(block);
    if (range) {
        const QItemSelection selection(model_->index(range->firstRow - 1, range->firstColumn - 1),
                                       model_->index(range->lastRow - 1, range->lastColumn - 1));
        selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    } else {
        selectionModel()->clearSelection();
    }
    syncing_ = false;
}

void GridView::scrollToCell(const CellRef& cell, int position)
{
    // The inner max keeps the upper bound from dropping below 1 in a sheet without columns, which
    // std::clamp does not allow. With 5 columns, column 9 becomes 5. Rows are not clamped: one
    // outside the sheet gives an invalid index and no scrolling.
    const int column = std::clamp(cell.column, 1, std::max(1, grid_->maxColumns()));
    const QModelIndex index = model_->index(cell.row - 1, column - 1);
    if (!index.isValid())
        return;
    const ScrollHint hint = position == kShowAtTop      ? PositionAtTop
                            : position == kShowAtBottom ? PositionAtBottom
                                                        : EnsureVisible;
    scrollTo(index, hint);
    // If the cell was already in view nothing scrolls and scrollContentsBy is not called, so the
    // range is reported here as well.
    reportVisibleRange();
}

// Runs when the control is destroyed before the view. The delegate's pointer is separate and must
// be cleared too.
void GridView::detachGrid()
{
    grid_ = nullptr;
    delegate_->detach();
}

void GridView::commitOpenEdit()
{
    if (state() != QAbstractItemView::EditingState)
        return;
    // indexWidget also finds the editor open on a cell. The text must be committed before closing,
    // which by itself would drop it.
    if (QWidget* editor = indexWidget(currentIndex())) {
        commitData(editor);
        // NoHint leaves the current cell where it is; SubmitModelCache would go down a row in
        // closeEditor.
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void GridView::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    reportVisibleRange();
}

void GridView::scrollContentsBy(int dx, int dy)
{
    // The base call comes first, since rowAt and columnAt must see the new scroll position.
    QTableView::scrollContentsBy(dx, dy);
    reportVisibleRange();
}

void GridView::reportVisibleRange()
{
    if (!grid_ || grid_->maxRows() == 0 || grid_->maxColumns() == 0)
        return;
    const int lastRow = grid_->maxRows();
    const int lastColumn = grid_->maxColumns();
    // rowAt and columnAt give -1 where there is no cell, and the sheet's edge stands in: 10 rows
    // in a window with room for 30 report 10 as the bottom row.
    const auto visible = [](int found, int fallback) { return found < 0 ? fallback : found + 1; };
    const int top = visible(rowAt(0), 1);
    const int bottom = visible(rowAt(viewport()->height() - 1), lastRow);
    const int left = visible(columnAt(0), 1);
    const int right = visible(columnAt(viewport()->width() - 1), lastColumn);
    grid_->setVisibleRange({left, top}, {right, bottom});
}

}  // namespace tobrin
