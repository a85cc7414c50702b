#pragma once

// The window of a grid control: a table view over GridTableModel that keeps the control's
// selected block, active cell and visible range in step with what the user does, scrolls when
// the control is asked to show a cell, sizes columns from their widths in characters, and
// tells the control's owner when the user edits a cell.

#include <QTableView>

#include <memory>
#include <string>

#include "calllayer/grid_control.h"
#include "records/export.h"

namespace tobrin {

class GridTableModel;
class GridDelegate;

class ORVAN_EXPORT GridView : public QTableView {
public:
    explicit GridView(GridControl& grid, QWidget* parent = nullptr);
    ~GridView() override;

    GridTableModel* gridModel() const { return model_; }
    // Takes the text of a cell the user is still typing into, as Enter would, so that a
    // command chosen meanwhile sees it.
    void commitOpenEdit();
    // What a cell shows at its column's width: in a column of numbers a number too wide for the
    // cell is rounded to fit; any other text is the cell's own.
    std::string shownCellText(int column, int row) const;
    // The text of the option's cell fitted into the room the option's rectangle leaves it.
    std::string fittedText(const QStyleOptionViewItem& option) const;

protected:
    // An edit the user starts in a locked cell is announced first: the sheet may unlock it.
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    // Enter takes what was typed and goes down a row, as in a spreadsheet; so does Enter on a
    // cell that is not being edited.
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    class Observer;
    friend class Observer;
    void applyColumnWidths();
    void applyFont();
    void scrollToCell(const CellRef& cell, int position);
    void moveDownFrom(const QModelIndex& index);
    void detachGrid();
    int pixelsFor(double characters) const;
    void pushSelection();
    void pullSelection();
    void reportVisibleRange();

    GridControl* grid_;
    GridTableModel* model_;
    GridDelegate* delegate_;
    std::unique_ptr<Observer> observer_;
    bool syncing_ = false;
};

}  // namespace tobrin
