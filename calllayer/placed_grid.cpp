// The grid control as the platform's dialog grid: the program installs it when the call layer
// is loaded, so that any dialog, a module's included, can show a grid in a reserved frame.

#include "platform/dialog_grid.h"

#include <QWidget>

#include <memory>

#include "calllayer/grid_control.h"
#include "calllayer/grid_view.h"
#include "platform/dialog.h"

namespace tobrin {
namespace {

class PlacedGrid final : public platform::DialogGrid {
public:
    explicit PlacedGrid(platform::DialogItem& frame)
    {
        // The grid's window covers the frame; the dialog owns the window.
        if (QWidget* place = frame.widget()) {
            auto* view = new GridView(grid_, place->parentWidget());
            view->setGeometry(place->geometry());
            view->show();
        }
    }

    void setSize(int columns, int rows) override
    {
        grid_.setMaxColumns(columns);
        grid_.setMaxRows(rows);
    }
    int rows() const override { return grid_.maxRows(); }
    void setCellText(int column, int row, std::string_view text) override
    {
        grid_.setCellText(column, row == 0 ? kHeaderRow : row, text);
    }
    std::string cellText(int column, int row) const override
    {
        return grid_.cellText(column, row == 0 ? kHeaderRow : row);
    }
    void setEditCells(int maxLength) override
    {
        CellType edit;
        edit.kind = CellKind::Edit;
        edit.maxLength = maxLength;
        grid_.setCellType(kAll, edit);
    }
    void setActiveCell(int column, int row) override { grid_.setActiveCell(column, row); }
    std::pair<int, int> activeCell() const override
    {
        const CellRef cell = grid_.activeCell();
        return {cell.column, cell.row};
    }

private:
    GridControl grid_;
};

std::unique_ptr<platform::DialogGrid> placeGrid(platform::DialogItem& frame)
{
    return std::make_unique<PlacedGrid>(frame);
}

const bool installed = [] {
    platform::installDialogGrid(placeGrid);
    return true;
}();

} // namespace
} // namespace tobrin
